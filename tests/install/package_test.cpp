// The Debian package: built by CPack from the build, it holds the installed
// program under /usr, depends on the libraries the program links and says
// the size its files take.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace pelvanto {
namespace {

QString run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // As long as the test's own time-out lets it: cpack on a loaded machine
    // takes minutes.
    const bool finished = p.waitForFinished(-1);
    if (exitCode) *exitCode = finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

TEST(PackageTest, DebianPackageHoldsTheProgramAndNamesItsDependencies) {
    QTemporaryDir out;
    int status = -1;
    const QString log =
        run(PELVANTO_CPACK_COMMAND,
            {"-G", "DEB", "-B", out.path(), "--config", PELVANTO_BINARY_DIR "/CPackConfig.cmake"}, &status);
    ASSERT_EQ(status, 0) << log.toStdString();
    const QStringList packages = QDir(out.path()).entryList({"pelvanto_*.deb"}, QDir::Files);
    ASSERT_EQ(packages.size(), 1) << log.toStdString();
    const QString deb = QDir(out.path()).filePath(packages[0]);

    const QString contents = run("dpkg-deb", {"-c", deb});
    for (const char* file :
         {"./usr/bin/pelvanto -> ../lib/pelvanto/pelvanto", "./usr/lib/pelvanto/pelvanto",
          "./usr/lib/pelvanto/liblabelaid.so", "./usr/lib/pelvanto/libPvtrCsy.so",
          "./usr/lib/pelvanto/help/help.html", "./usr/lib/pelvanto/vnfuknkf.snf",
          "./usr/lib/pelvanto/Pvsystem.ini", "./usr/lib/pelvanto/Object/barcodeob/",
          "./usr/share/applications/pelvanto.desktop", "./usr/share/mime/packages/pelvanto.xml",
          "./usr/share/icons/hicolor/scalable/apps/pelvanto.svg"})
        EXPECT_TRUE(contents.contains(file)) << file << "\n" << contents.toStdString();

    // The size of its files in KiB, each rounded up, and at most one more for
    // each entry (the links and folders); a link's target counted again
    // (bin/pelvanto is the program) would be megabytes more.
    qint64 fileKib = 0, entries = 0;
    for (const QString& line : contents.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.size() < 3) continue;
        ++entries;
        fileKib += (fields[2].toLongLong() + 1023) / 1024;
    }
    const qint64 installed = run("dpkg-deb", {"-f", deb, "Installed-Size"}).trimmed().toLongLong();
    EXPECT_GE(installed, fileKib);
    EXPECT_LE(installed, fileKib + entries);

    const QString depends = run("dpkg-deb", {"-f", deb, "Depends"});
    // libcups2, libcurl4, the data sources' libraries and SQLCipher are
    // loaded at their first use: no link names them.
    for (const char* library :
         {"libqt6widgets6", "libqt6printsupport6", "libsodium23", "libc6", "libcups2", "libcurl4",
          "libsqlite3-0", "libodbc2", "libmariadb3", "libfreexl1", "libshp2", "libsqlcipher0"})
        EXPECT_TRUE(depends.contains(library)) << library << ": " << depends.toStdString();
}

}  // namespace
}  // namespace pelvanto
