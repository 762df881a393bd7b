// The Debian package: built by CPack from the build, it holds the installed
// program under /usr and depends on the libraries the program links.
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
    const bool finished = p.waitForFinished(55000);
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

    const QString depends = run("dpkg-deb", {"-f", deb, "Depends"});
    for (const char* library : {"libqt6widgets6", "libqt6printsupport6", "libsodium23", "libc6"})
        EXPECT_TRUE(depends.contains(library)) << library << ": " << depends.toStdString();
}

}  // namespace
}  // namespace pelvanto
