// A program folder named relative to the working folder
// (PELVANTO_HOME=homes/en) is the folder it names at start, whatever the run
// does: a command-line run that fails says so in the language of that
// folder's settings, every line of it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace pelvanto {
namespace {

TEST(RelativeHome, AFailingCommandLineRunSpeaksTheLanguageOfItsSettings) {
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkpath("homes/en"));
    QFile settings(work.filePath("homes/en/Pvsystem.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Otherset]\nlanguage=2\n");
    settings.close();
    ASSERT_TRUE(
        QFile::copy(PELVANTO_SOURCE_DIR "/samples/command-line-values.kvx", work.filePath("label.kvx")));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PELVANTO_SPLASH_MS", "0");
    env.insert("PELVANTO_HOME", "homes/en");
    env.remove("PELVANTO_PRINT_TO");
    // A queue named for the user on a server that is not there: the run fails.
    env.insert("PRINTER", "NOSUCH");
    env.insert("CUPS_SERVER", work.filePath("no-cupsd.sock"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(work.path());
    p.start(PELVANTO_PROGRAM_DIR "/pelvanto", {"zd/", "label.kvx", "", "0|2"});
    ASSERT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 1);
    const std::string said = p.readAllStandardError().toStdString();
    EXPECT_NE(said.find("pelvanto: printing failed: A printer is set up, but the CUPS server "),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("打印"), std::string::npos) << said;
    // The settings were read from the folder named, and no other was made.
    EXPECT_FALSE(QDir(work.filePath("homes/en/homes")).exists());
}

}  // namespace
}  // namespace pelvanto
