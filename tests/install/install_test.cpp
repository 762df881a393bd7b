// The installation: `cmake --install` into a temporary prefix gives a whole
// program that runs from there, with a valid desktop entry and label file
// type; the Debian package holds the same files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/program.h"
#include "files/label_file_writer.h"
#include "samples/sample_labels.h"
#include "support/pdf_barcodes.h"

namespace pelvanto {
namespace {

struct ToolRun {
    int exitCode = -1;
    QString output;  // standard output and error
};

ToolRun runTool(const QString& program, const QStringList& args, const QProcessEnvironment& env = {}) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!env.isEmpty()) p.setProcessEnvironment(env);
    p.start(program, args);
    // As long as the test's own time-out lets it (an installation on a
    // loaded machine takes minutes).
    if (!p.waitForFinished(-1)) {
        p.kill();
        p.waitForFinished();
        return {-1, "timed out: " + program};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// One installation for the whole suite.
class InstallTest : public ::testing::Test {
  protected:
    static QTemporaryDir* prefix;
    static ToolRun install;
    static void SetUpTestSuite() {
        prefix = new QTemporaryDir;
        install =
            runTool(PELVANTO_CMAKE_COMMAND, {"--install", PELVANTO_BINARY_DIR, "--prefix", prefix->path()});
    }
    static void TearDownTestSuite() {
        delete prefix;
        prefix = nullptr;
    }
    static QString at(const QString& relative) { return QDir(prefix->path()).filePath(relative); }
    void SetUp() override { ASSERT_EQ(install.exitCode, 0) << install.output.toStdString(); }
};
QTemporaryDir* InstallTest::prefix = nullptr;
ToolRun InstallTest::install;

TEST_F(InstallTest, InstallsAWholeProgramFolder) {
    for (const char* file :
         {"lib/pelvanto/pelvanto", "lib/pelvanto/liblabelaid.so", "lib/pelvanto/libpvtrans.so",
          "lib/pelvanto/libpvupdate.so", "lib/pelvanto/libpvhelp.so", "lib/pelvanto/libPvtrChs.so",
          "lib/pelvanto/libPvtrCht.so", "lib/pelvanto/libPvtrCsy.so", "lib/pelvanto/help/help.html",
          "lib/pelvanto/help/help-cht.html", "lib/pelvanto/help/help-en.html", "lib/pelvanto/Pvsystem.ini",
          "lib/pelvanto/vnfuknkf.snf", "share/applications/pelvanto.desktop",
          "share/mime/packages/pelvanto.xml", "share/icons/hicolor/scalable/apps/pelvanto.svg"})
        EXPECT_TRUE(QFileInfo(at(file)).isFile()) << file;
    for (const char* folder :
         {"lib/pelvanto/Object/barcodeob", "lib/pelvanto/Object/dataob", "lib/pelvanto/Object/imageob"})
        EXPECT_TRUE(QFileInfo(at(folder)).isDir()) << folder;
    EXPECT_FALSE(
        QDir(at("lib/pelvanto/Template")).entryList({"*"}, QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    // The command on bin is a link to the program, so its folder is the program folder.
    const QFileInfo command(at("bin/pelvanto"));
    EXPECT_TRUE(command.isSymLink());
    EXPECT_EQ(command.canonicalFilePath(), QFileInfo(at("lib/pelvanto/pelvanto")).canonicalFilePath());
    // The program finds its libraries beside it.
    const ToolRun elf = runTool("readelf", {"-d", at("lib/pelvanto/pelvanto")});
    EXPECT_TRUE(elf.output.contains("[$ORIGIN]")) << elf.output.toStdString();
    // Stripped, as the package is: no debugging information in the program or its libraries.
    for (const char* binary :
         {"lib/pelvanto/pelvanto", "lib/pelvanto/liblabelaid.so", "lib/pelvanto/libpvhelp.so"}) {
        const ToolRun sections = runTool("readelf", {"-S", "-W", at(binary)});
        EXPECT_EQ(sections.exitCode, 0) << binary;
        EXPECT_FALSE(sections.output.contains(".debug_info")) << binary;
        EXPECT_FALSE(sections.output.contains(".symtab")) << binary;
    }
    // No tests, benchmarks or build tools.
    EXPECT_FALSE(QFileInfo::exists(at("lib/pelvanto/pelvanto_templates")));
    EXPECT_FALSE(QFileInfo::exists(at("lib/pelvanto/libpvprobe.so")));
}

TEST_F(InstallTest, DesktopEntryAndLabelFileTypeAreValid) {
    const ToolRun desktop = runTool("desktop-file-validate", {at("share/applications/pelvanto.desktop")});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output.toStdString();
    EXPECT_TRUE(desktop.output.trimmed().isEmpty()) << desktop.output.toStdString();
    // The shared MIME database built from the installed type knows *.kvx.
    const ToolRun mime = runTool("update-mime-database", {"-V", at("share/mime")});
    EXPECT_EQ(mime.exitCode, 0) << mime.output.toStdString();
    QFile globs(at("share/mime/globs2"));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    EXPECT_TRUE(globs.readAll().contains("application/x-pelvanto-label:*.kvx"));
}

TEST_F(InstallTest, InstalledProgramPrintsALabel) {
    QTemporaryDir work;
    const std::string label = QDir(work.path()).filePath("serial.kvx").toStdString();
    const std::string pdf = QDir(work.path()).filePath("serial.pdf").toStdString();
    resetProgram();
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("501"), label));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("PELVANTO_HOME");  // the installed program folder
    env.insert("PELVANTO_SPLASH_MS", "0");
    env.insert("PELVANTO_PRINT_TO", QString::fromStdString(pdf));
    env.insert("XDG_DATA_HOME", QDir(work.path()).filePath("data"));
    const ToolRun print = runTool(at("bin/pelvanto"), {"pp/", QString::fromStdString(label)}, env);
    ASSERT_EQ(print.exitCode, 0) << print.output.toStdString();
    const std::vector<QImage> pages = test::pdfPages(pdf, work.path());
    ASSERT_FALSE(pages.empty());
    // The first label cell of the default A4 sheet: margins 5 and 4 mm, labels 90 × 55 mm.
    EXPECT_EQ(test::code128In(pages[0], 5, 4, 90, 55), "501");

    // A folder of one's own gets the installed user's files on its first start;
    // the libraries still come from the installed folder.
    const QString own = QDir(work.path()).filePath("own");
    env.insert("PELVANTO_HOME", own);
    QFile::remove(QString::fromStdString(pdf));
    const ToolRun again = runTool(at("bin/pelvanto"), {"pp/", QString::fromStdString(label)}, env);
    ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(pdf)));
    for (const char* file : {"vnfuknkf.snf", "Pvsystem.ini", "Template", "Object/barcodeob"})
        EXPECT_TRUE(QFileInfo::exists(QDir(own).filePath(file))) << file;
    EXPECT_FALSE(QFileInfo::exists(QDir(own).filePath("libpvtrans.so")));
}

// An installed folder nobody may write (chmod -R a-w): the first start of a
// user makes a per-user folder that is a whole copy (every template) which
// that user may change. Run as the user "nobody" when the tests run as root,
// who may write everywhere.
TEST_F(InstallTest, AReadOnlyInstallationGivesEachUserAWholeWritableCopy) {
    const bool root = ::geteuid() == 0;
    if (root && QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "setpriv is needed as root";
    QTemporaryDir work;
    const QString folder = at("lib/pelvanto");
    // The prefix may be entered by the other user; the program folder is read-only for everyone.
    QFile::setPermissions(prefix->path(),
                          QFile::permissions(prefix->path()) | QFile::ExeOther | QFile::ReadOther);
    ASSERT_EQ(runTool("chmod", {"-R", "a-w", folder}).exitCode, 0);
    ASSERT_EQ(runTool("chmod", {"0777", work.path()}).exitCode, 0);
    const QString label = QDir(work.path()).filePath("serial.kvx");
    resetProgram();
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("601"), label.toStdString()));
    QFile::setPermissions(label, QFile::permissions(label) | QFile::ReadOther);
    QProcessEnvironment env;
    env.insert("PATH", "/usr/bin:/bin");
    env.insert("HOME", work.path());
    env.insert("XDG_DATA_HOME", QDir(work.path()).filePath("data"));
    env.insert("PELVANTO_SPLASH_MS", "0");
    env.insert("PELVANTO_PRINT_TO", QDir(work.path()).filePath("out.pdf"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QStringList command{at("bin/pelvanto"), "pp/", label};
    if (root) command = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups"} + command;
    const ToolRun print = runTool(root ? "setpriv" : command.takeFirst(), command, env);
    runTool("chmod", {"-R", "u+w", folder});
    ASSERT_EQ(print.exitCode, 0) << print.output.toStdString();

    const QString user = QDir(work.path()).filePath("data/pelvanto");
    const auto filesUnder = [](const QString& top) {
        QStringList files;
        QDirIterator it(top, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next().mid(top.size());
        files.sort();
        return files;
    };
    const QStringList templates = filesUnder(at("lib/pelvanto/Template"));
    EXPECT_FALSE(templates.isEmpty());
    EXPECT_EQ(filesUnder(user + "/Template"), templates);
    for (const char* file :
         {"Pvsystem.ini", "vnfuknkf.snf", "Object/barcodeob", "Object/dataob", "Object/imageob"})
        EXPECT_TRUE(QFileInfo::exists(QDir(user).filePath(file))) << file;
    QDirIterator all(user, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QFileInfo entry(all.next());
        EXPECT_TRUE(entry.permissions() & QFile::WriteOwner) << entry.filePath().toStdString();
        if (entry.isDir()) {
            EXPECT_TRUE(entry.permissions() & QFile::ExeOwner) << entry.filePath().toStdString();
        }
    }
}

}  // namespace
}  // namespace pelvanto
