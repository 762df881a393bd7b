// The designer's start holds the main window's paints while it fills the
// window and paints it whole once; a window shown during the start ends the
// hold first.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <optional>

#include "canvas/design_canvas.h"
#include "main_window_fixture.h"

namespace pelvanto::test {
namespace {

MainWindow* shownMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<MainWindow*>(w); window && window->isVisible()) return window;
    return nullptr;
}

// A message of the start shown as a real window of the main window's, which
// notes what it finds when it is shown.
class WindowedMessages : public ScriptedPrompts {
  public:
    int messageBox(std::string_view text, int style, std::string_view title) override {
        if (MainWindow* window = shownMainWindow()) {
            QWidget message(window, Qt::Dialog);
            message.resize(200, 80);
            message.show();
            mainWindowUpdates = window->updatesEnabled();
            messageUpdates = message.updatesEnabled();
            // What the canvas paints behind the message, then its board as
            // the label draws it.
            if (auto* canvas = qobject_cast<DesignCanvas*>(window->canvas())) {
                canvasShown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
                canvasDrawn = canvas->canvasImage().convertToFormat(QImage::Format_RGB32);
            }
        }
        return ScriptedPrompts::messageBox(text, style, title);
    }
    std::optional<bool> mainWindowUpdates;
    std::optional<bool> messageUpdates;
    QImage canvasShown;
    QImage canvasDrawn;
};

using StartPaintTest = MainWindowTest;

TEST_F(StartPaintTest, TheScreenHoldsTheWholeWindowWhenTheStartEnds) {
    window_ = startDesigner({});
    ASSERT_TRUE(window_->windowHandle()->isExposed());
    EXPECT_TRUE(window_->updatesEnabled());
    for (QWidget* child : window_->findChildren<QWidget*>())
        EXPECT_TRUE(child->updatesEnabled()) << child->objectName().toStdString();
    // What the screen shows, with no event run after the start: the menu bar
    // as the window draws it afresh.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(window_->winId()).toImage();
    QWidget* menus = window_->menuWidget();
    ASSERT_NE(menus, nullptr);
    const QRect part = menus->geometry();
    const QImage drawn = window_->grab(part).toImage();
    ASSERT_FALSE(part.isEmpty());
    EXPECT_EQ(screen.copy(part).convertToFormat(QImage::Format_RGB32),
              drawn.convertToFormat(QImage::Format_RGB32));
}

TEST_F(StartPaintTest, AWindowShownDuringTheStartFindsTheMainWindowPaintable) {
    WindowedMessages messages;
    const PromptsGuard guard(messages);
    window_ = startDesigner({folder() + "/none.lbl"});
    ASSERT_TRUE(messages.mainWindowUpdates.has_value());
    EXPECT_TRUE(*messages.mainWindowUpdates);
    EXPECT_TRUE(*messages.messageUpdates);
    EXPECT_TRUE(window_->updatesEnabled());
    // Nor does it stand over a canvas that shows a board not drawn yet.
    ASSERT_FALSE(messages.canvasDrawn.isNull());
    const QPoint middle(messages.canvasDrawn.width() / 2, messages.canvasDrawn.height() / 2);
    EXPECT_EQ(messages.canvasShown, messages.canvasDrawn)
        << "the canvas showed " << std::hex << messages.canvasShown.pixel(middle)
        << " at its middle, its board holds " << messages.canvasDrawn.pixel(middle);
}

}  // namespace
}  // namespace pelvanto::test
