// Print-only use, the login question at start cancelled: the object
// toolbar's drawing tools show disabled like the other commands that change
// the label (each button looks other than it does in editing use), and a
// drag on the canvas draws nothing. Offscreen the library answers its
// question as cancelled; on an X screen (print_only_x.sh) its real question
// window shows and is cancelled as a user cancels it.
#include <QGuiApplication>
#include <QInputDialog>
#include <QTimer>
#include <QToolBar>

#include "canvas/design_canvas.h"
#include "journey_fixture.h"
#include "labelaid/login_password_file.h"
#include "platform/program_home.h"

namespace pelvanto {
namespace {

class PrintOnlyJourney : public test::Journey {
  protected:
    void TearDown() override {
        setInstalledProgramFolder({});
        Journey::TearDown();
    }
    // Cancels the library's login question whenever it shows (looked for
    // while the program starts, until it has shown).
    struct CancelTheLoginQuestion {
        CancelTheLoginQuestion() {
            timer.setInterval(20);
            QObject::connect(&timer, &QTimer::timeout, [this] {
                if (auto* question = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                    canvasBehind = canvasShown();
                    question->reject();
                    cancelled = true;
                    timer.stop();
                }
            });
            timer.start();
        }
        // What the designer's canvas shows behind the question.
        static QImage canvasShown() {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<MainWindow*>(w); window && window->isVisible())
                    if (auto* canvas = qobject_cast<DesignCanvas*>(window->canvas()))
                        return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return {};
        }
        QTimer timer;
        bool cancelled = false;
        QImage canvasBehind;
    };
    // Each button of the object toolbar as the screen shows it.
    std::vector<QImage> toolButtons() {
        std::vector<QImage> shown;
        QToolBar* tools = w().toolbar("对象工具栏");
        EXPECT_NE(tools, nullptr);
        if (!tools) return shown;
        settle();
        for (int n = 0; n <= 12; ++n) {
            QWidget* button = tools->widgetForAction(w().toolbarButton("对象工具栏", n));
            shown.push_back(button ? button->grab().toImage() : QImage());
        }
        return shown;
    }
};

TEST_F(PrintOnlyJourney, TheDrawingToolsShowDisabled) {
    setInstalledProgramFolder(PELVANTO_PROGRAM_DIR);
    ASSERT_TRUE(writeInstalledLoginPasswordFile(path(kLoginPasswordFileName)));
    start();
    ASSERT_TRUE(w().menuItem("编辑(&E)")->isVisible()) << "editing use";
    const std::vector<QImage> editing = toolButtons();

    // A password in the login file of the program folder: the question at
    // start is asked, and offscreen the library answers it as cancelled.
    ASSERT_TRUE(writeLoginPasswordFile("秘密", path(kLoginPasswordFileName)));
    CancelTheLoginQuestion cancel;
    restart();
    if (QGuiApplication::platformName() != "offscreen") {
        EXPECT_TRUE(cancel.cancelled) << "the login question did not show";
    }
    ASSERT_FALSE(w().menuItem("编辑(&E)")->isVisible()) << "print-only use";
    const std::vector<QImage> printOnly = toolButtons();
    ASSERT_EQ(printOnly.size(), editing.size());
    for (size_t n = 1; n < printOnly.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(w().toolbarButton("对象工具栏", static_cast<int>(n))->isEnabled());
        EXPECT_FALSE(printOnly[n].isNull());
        EXPECT_NE(printOnly[n], editing[n]) << "the tool looks as it does in editing use";
    }
    const int32_t objects = program().currentDocument.page.layerCount;
    clickToolbar("对象工具栏", 5);
    drag(at(10, 10), at(30, 20));
    EXPECT_EQ(program().currentDocument.page.layerCount, objects) << "the drag drew";
}

// Behind the login question the canvas shows the design area's colour as the
// settings give it, not a board that nothing has filled yet.
TEST_F(PrintOnlyJourney, TheCanvasBehindTheLoginQuestionShowsTheDesignAreasColour) {
    setInstalledProgramFolder(PELVANTO_PROGRAM_DIR);
    ASSERT_TRUE(writeInstalledLoginPasswordFile(path(kLoginPasswordFileName)));
    start();
    ASSERT_TRUE(writeLoginPasswordFile("秘密", path(kLoginPasswordFileName)));
    writeSetting("Systemset", "pagecolor", "3381555");  // 0x339933, a green
    CancelTheLoginQuestion cancel;
    restart();
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the question shows as a window on X only";
    ASSERT_TRUE(cancel.cancelled) << "the login question did not show";
    const QImage& shown = cancel.canvasBehind;
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)).name().toStdString(), "#339933");
}

}  // namespace
}  // namespace pelvanto
