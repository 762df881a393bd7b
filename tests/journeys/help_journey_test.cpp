// F1 and the Help buttons open the help topic of the window they are pressed
// in: the new-label wizard, the main window, the data-source window by the
// kind of its page, the print preview, the settings window and the object
// property windows. The topics
// opened are read from the file PELVANTO_HELP_TO names.
#include <unistd.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "journey_fixture.h"
#include "platform/program_home.h"

namespace pelvanto {
namespace {

class HelpJourney : public test::Journey {
  protected:
    void SetUp() override {
        Journey::SetUp();
        if (const char* old = std::getenv("PELVANTO_HELP_TO")) savedLog_ = old;
        ::setenv("PELVANTO_HELP_TO", path("help.log").c_str(), 1);
        setInstalledProgramFolder(installedFolder());
    }
    // An installed folder that holds the help library and the help of the
    // build (and no other library), one for the whole process: the library,
    // once loaded, finds its help beside the folder it was first loaded from.
    static std::string installedFolder() {
        // Kept apart from the string returned, which ends before the exit
        // handlers that remove the folder run.
        static const char* made = nullptr;
        if (!made) {
            const std::filesystem::path built(PELVANTO_PROGRAM_DIR);
            const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                                 ("pelvanto-help-installed-" + std::to_string(::getpid()));
            std::filesystem::remove_all(folder);
            std::filesystem::create_directory(folder);
            std::filesystem::create_symlink(built / "libpvhelp.so", folder / "libpvhelp.so");
            std::filesystem::create_directory_symlink(built / "help", folder / "help");
            made = ::strdup(folder.c_str());
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(made, ec);
            });
        }
        return made;
    }
    void TearDown() override {
        setInstalledProgramFolder({});
        ::setenv("PELVANTO_HELP_TO", savedLog_.c_str(), 1);
        Journey::TearDown();
    }

    // The topics opened since the last call, in order.
    std::vector<int> topicsOpened() {
        QFile log(QString::fromStdString(path("help.log")));
        std::vector<int> topics;
        if (log.open(QIODevice::ReadOnly)) {
            const QRegularExpression topic("help(-cht|-en)?\\.html#topic-(\\d+)$");
            for (const QByteArray& line : log.readAll().split('\n'))
                if (const auto m = topic.match(QString::fromUtf8(line)); m.hasMatch())
                    topics.push_back(m.captured(2).toInt());
            log.remove();
        }
        return topics;
    }

    static void pressF1(QWidget& widget) {
        QTest::keyClick(&widget, Qt::Key_F1);
        QApplication::processEvents();
    }

  private:
    std::string savedLog_;
};

TEST_F(HelpJourney, F1AndTheHelpButtonsOpenTheTopicOfTheirWindow) {
    whenWindowOpens([](QWidget& wizard) {
        if (auto* pages = in(wizard, "选择夹1")) pressF1(*pages);
        click(wizard, "按钮4");          // Help
        click(wizard, "新建标签_按钮");  // a new label
        click(wizard, "按钮2");          // OK
    });
    start({}, true);
    EXPECT_EQ(topicsOpened(), (std::vector<int>{14, 14})) << "the new-label wizard";

    pressF1(canvas());
    EXPECT_EQ(topicsOpened(), std::vector<int>{1}) << "the main window";

    drawWithTool(12, at(60, 30), at(66, 36));
    whenWindowOpens([this](QWidget& window) {
        pressF1(window);
        click(window, "按钮8");  // Help
        auto* kinds = in<QComboBox>(window, "数据源属性组合框1");
        if (!kinds) return;
        // Excel, SQL Server and a custom source (which shares the MySQL topic).
        for (int kind : {3, 9, 10}) {
            kinds->setCurrentIndex(kind - 1);
            emit kinds->activated(kind - 1);
            QApplication::processEvents();
            if (auto* ok = in(window, "按钮3")) pressF1(*ok);
        }
        click(window, "按钮8");
        EXPECT_EQ(topicsOpened(), (std::vector<int>{38, 38, 39, 44, 43, 43})) << "the data-source window";
        click(window, "按钮4");  // Cancel
    });
    doubleClickAt(at(62, 32));
    ASSERT_EQ(windowsNotOpened(), 0u) << "the data source's window did not open";

    whenWindowOpens([](QWidget& preview) { pressF1(preview); });
    trigger("标签(&F)/打印预览(&V)");
    ASSERT_EQ(windowsNotOpened(), 0u);
    EXPECT_EQ(topicsOpened(), std::vector<int>{36}) << "the print preview";

    whenWindowOpens([](QWidget& settings) {
        pressF1(settings);
        click(settings, "帮助");
        click(settings, "取消");
    });
    trigger("工具(&T)/系统设置");
    ASSERT_EQ(windowsNotOpened(), 0u);
    EXPECT_EQ(topicsOpened(), (std::vector<int>{56, 56})) << "the settings window";
}

TEST_F(HelpJourney, F1InTheObjectPropertyWindowsOpensTheirTopic) {
    start();
    const struct {
        int tool;
        double x, y;
        const char* window;
    } objects[] = {
        {1, 10, 10, "BarcodePropertiesWindow"},
        {10, 10, 35, "TextPropertiesWindow"},
        {11, 60, 35, "PicturePropertiesWindow"},
        {5, 70, 5, "RectanglePropertiesWindow"},
    };
    // The picture tool asks for its picture first.
    const std::string picture = path("dot.png");
    QImage dot(16, 16, QImage::Format_RGB32);
    dot.fill(Qt::darkBlue);
    ASSERT_TRUE(dot.save(QString::fromStdString(picture)));
    prompts.answerFile(picture);
    for (const auto& o : objects) {
        SCOPED_TRACE(o.window);
        drawWithTool(o.tool, at(o.x, o.y), at(o.x + 12, o.y + 8));
        std::string opened;
        whenWindowOpens([&opened](QWidget& window) {
            opened = window.objectName().toStdString();
            // The key goes to the widget that has the focus, as a user's does.
            QWidget* focused = QApplication::focusWidget();
            pressF1(focused && focused->window() == &window ? *focused : window);
        });
        doubleClickAt(at(o.x + 4, o.y + 4));
        ASSERT_EQ(windowsNotOpened(), 0u);
        EXPECT_EQ(opened, o.window);
        EXPECT_EQ(topicsOpened(), std::vector<int>{0});
    }
}

}  // namespace
}  // namespace pelvanto
