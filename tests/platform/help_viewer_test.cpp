// Help topics open as sections of the help file; PELVANTO_HELP_TO takes the
// address instead of the desktop's viewer.
#include "platform/help_viewer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace pelvanto {
namespace {

TEST(HelpViewerTest, TopicIsTheSectionOfTheFile) {
    // The topic number becomes the fragment "#topic-N" of a file URL made from the absolute path.
    EXPECT_EQ(helpTopicUrl("/opt/pelvanto/help/help.html", 48).toString(),
              "file:///opt/pelvanto/help/help.html#topic-48");
    // FullyEncoded percent-encodes the Chinese folder name as UTF-8 bytes and the blank as %20;
    // plain toString() would show them decoded.
    EXPECT_EQ(helpTopicUrl("/opt/帮助 文件/help.html", 0).toString(QUrl::FullyEncoded),
              "file:///opt/%E5%B8%AE%E5%8A%A9%20%E6%96%87%E4%BB%B6/help.html#topic-0");
}

TEST(HelpViewerTest, OpeningWritesTheAddressAndRefusesAMissingFile) {
    QTemporaryDir dir;
    const QString help = dir.filePath("help.html");
    const QString log = dir.filePath("opened.txt");
    // The old value is copied, since the pointer from getenv need not survive setenv; it is
    // restored at the end so later tests see the environment unchanged.
    const char* old = std::getenv("PELVANTO_HELP_TO");
    const std::string saved = old ? old : "";
    ::setenv("PELVANTO_HELP_TO", log.toLocal8Bit().constData(), 1);

    // With PELVANTO_HELP_TO set, each successful open appends its URL and a newline to that file;
    // the refused opens add nothing, as the two-line check at the end confirms.
    EXPECT_FALSE(openHelpTopic(help, 1)) << "no help file yet";
    EXPECT_FALSE(openHelpTopic("", 1));
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(openHelpTopic(help, 1));
    EXPECT_TRUE(openHelpTopic(help, 56));
    QFile opened(log);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    // There is exactly one line per successful open, in the order of the calls.
    EXPECT_EQ(opened.readAll().toStdString(), helpTopicUrl(help, 1).toString().toStdString() + "\n" +
                                                  helpTopicUrl(help, 56).toString().toStdString() + "\n");
    if (old)
        ::setenv("PELVANTO_HELP_TO", saved.c_str(), 1);
    else
        ::unsetenv("PELVANTO_HELP_TO");
}

}  // namespace
}  // namespace pelvanto
