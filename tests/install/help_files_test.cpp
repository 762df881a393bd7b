// The shipped help: every topic a window sets has its section in each
// language's file, and a window's Help button and F1 open their sections.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdlib>
#include <set>

#include "core/program.h"
#include "mainwindow/program_commands.h"
#include "platform/program_home.h"
#include "setup/page_number_window.h"

namespace pelvanto {
namespace {

QString textOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The topic numbers the windows' code gives their help: the help routine's
// topic argument, a "helpTopic" property or a help-topic constant.
std::set<int> topicsSetInTheCode() {
    static const QRegularExpression forms[] = {
        QRegularExpression(R"((?:takeHelpFile|setHelp)\((?:\*this|window),\s*(\d+)\))"),
        QRegularExpression(R"(setProperty\("helpTopic",\s*(\d+)\))"),
        QRegularExpression(R"(kHelpTopic\s*=\s*(\d+))"),
        QRegularExpression(R"(openHelpTopic\([^;]*,\s*(\d+)\);)"),
        QRegularExpression(R"(openHelpContents\((\d+)\))"),
    };
    std::set<int> topics;
    QDirIterator files(PELVANTO_SOURCE_DIR "/src", {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString text = textOf(files.next());
        for (const QRegularExpression& form : forms)
            for (auto m = form.globalMatch(text); m.hasNext();) topics.insert(m.next().captured(1).toInt());
    }
    return topics;
}

// The topics of the data-source pages, which the window takes from a table
// by the kind of the page.
const std::set<int> kFurtherTopics = {38, 39, 40, 41, 42, 43, 44, 45, 46};

TEST(HelpFilesTest, EveryTopicHasItsSectionInEachLanguage) {
    std::set<int> topics = topicsSetInTheCode();
    // The scan sees the windows: the main window's 1, the batch data's 48 and the page number's 50 at least.
    for (int known : {0, 1, 14, 35, 36, 48, 49, 50, 51, 56}) EXPECT_TRUE(topics.count(known)) << known;
    topics.insert(kFurtherTopics.begin(), kFurtherTopics.end());
    for (const char* name : {"help.html", "help-cht.html", "help-en.html"}) {
        const QString text = textOf(QString(PELVANTO_PROGRAM_DIR "/help/") + name);
        ASSERT_FALSE(text.isEmpty()) << name;
        for (int topic : topics)
            EXPECT_TRUE(text.contains(QString("<section id=\"topic-%1\">").arg(topic)))
                << name << " lacks topic " << topic;
        // Every picture a section shows ships with it.
        static const QRegularExpression picture(R"re(<img src="([^"]+)")re");
        for (auto m = picture.globalMatch(text); m.hasNext();) {
            const QString file = m.next().captured(1);
            EXPECT_TRUE(QFile::exists(QString(PELVANTO_PROGRAM_DIR "/help/") + file)) << file.toStdString();
        }
    }
}

class HelpOpeningTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString log() const { return dir.filePath("opened.txt"); }
    void SetUp() override {
        resetProgram();
        ::setenv("PELVANTO_HOME", PELVANTO_PROGRAM_DIR, 1);
        setInstalledProgramFolder(PELVANTO_PROGRAM_DIR);
        ::setenv("PELVANTO_HELP_TO", log().toLocal8Bit().constData(), 1);
    }
    void TearDown() override {
        setInstalledProgramFolder({});
        ::unsetenv("PELVANTO_HOME");
        ::setenv("PELVANTO_HELP_TO", "/dev/null", 1);
    }
    QString opened() const { return textOf(log()).trimmed(); }
    static QString section(int topic) {
        return QUrl::fromLocalFile(QDir(PELVANTO_PROGRAM_DIR "/help/help.html").absolutePath()).toString() +
               QString("#topic-%1").arg(topic);
    }
};

TEST_F(HelpOpeningTest, HelpButtonOpensTheWindowsTopic) {
    PageNumberWindow window;
    auto* help = window.findChild<QPushButton*>("页码设置按钮3");
    ASSERT_NE(help, nullptr);
    help->click();
    EXPECT_EQ(opened(), section(50));
}

TEST_F(HelpOpeningTest, HelpContentsOpensTheMainWindowsTopic) {
    cmdHelpContents();
    EXPECT_EQ(opened(), section(1));
}

}  // namespace
}  // namespace pelvanto
