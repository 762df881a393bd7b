#pragma once
// The program started as main() starts it (its services, its start window,
// the designer's main window with every hook it installs), in a program
// folder of the test's own, and driven as a user drives it: menu items and
// toolbar buttons triggered, real mouse and key events on the canvas, the
// message boxes and file dialogs answered through the scripted prompts and
// each modal window by the next handler the journey queued. What the user
// would check is checked: the canvas as the screen shows it against the
// document drawn afresh, the panel's texts, the files written.
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <QWindow>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "canvas/design_area.h"
#include "canvas/design_canvas.h"
#include "canvas/object_access.h"
#include "core/object_list.h"
#include "core/program.h"
#include "mainwindow/command_table.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_hooks.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "render/label_view.h"
#include "support/fresh_canvas.h"
#include "surface/painter_surface.h"
#include "windows/window_definition.h"

namespace pelvanto::test {

class Journey : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"PELVANTO_HOME", "PELVANTO_PRINT_TO", "PELVANTO_SPLASH_MS"})
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
        char pattern[] = "/tmp/pelvanto-journey-XXXXXX";
        folder_ = mkdtemp(pattern);
        ::setenv("PELVANTO_HOME", folder_.c_str(), 1);
        ::setenv("PELVANTO_SPLASH_MS", "0", 1);
        ::setenv("PELVANTO_PRINT_TO", printedPdf().c_str(), 1);
        resetCommandTable();
        mainWindowHooks() = {};
        guard_ = std::make_unique<PromptsGuard>(prompts);
        previousDriver_ = setModalWindowDriver([this](QWidget& window) { answerModalWindow(window); });
    }
    void TearDown() override {
        window_.reset();
        setModalWindowDriver(previousDriver_);
        guard_.reset();
        resetProgram();
        resetCommandTable();
        mainWindowHooks() = {};
        for (const char* name : {"PELVANTO_HOME", "PELVANTO_PRINT_TO", "PELVANTO_SPLASH_MS"})
            ::unsetenv(name);
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
        std::error_code ec;
        if (::testing::Test::HasFailure())
            std::cerr << "journey folder kept: " << folder_ << "\n";
        else
            std::filesystem::remove_all(folder_, ec);
    }

    // Starts the program; without `wizard` the start makes its new label
    // without the new-label wizard, as a user who ticked it off has it.
    MainWindow& start(const std::vector<std::string>& args = {}, bool wizard = false) {
        if (!wizard) writeSetting("Shownew", "isshow", "1");
        ProgramStart started = startProgram(args);
        EXPECT_FALSE(started.status.has_value());
        window_ = std::move(started.window);
        QApplication::setActiveWindow(window_.get());
        settle();
        return *window_;
    }

    // Ends the running designer and starts the program afresh.
    MainWindow& restart(const std::vector<std::string>& args = {}, bool wizard = false) {
        window_.reset();
        handlers_.clear();
        windowsOpened.clear();
        resetCommandTable();
        mainWindowHooks() = {};
        return start(args, wizard);
    }

    static void settle() {
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    }

    // --- modal windows -----------------------------------------------------
    // The next modal window is answered by `handler`; a window nobody
    // answers is closed as its close box closes it.
    void whenWindowOpens(std::function<void(QWidget&)> handler) { handlers_.push_back(std::move(handler)); }
    // Called by a handler: its window stays open when the handler returns
    // (a window that works on, such as the print status window).
    void keepWindowOpen() { keepOpen_ = true; }
    // The handlers still queued (their windows did not open), then none.
    size_t windowsNotOpened() {
        const size_t left = handlers_.size();
        handlers_.clear();
        return left;
    }
    // The object names of the modal windows opened, in order.
    std::vector<std::string> windowsOpened;

    static void closeWindow(QWidget& window) {
        if (!window.isVisible()) return;
        if (auto* close = window.findChild<QPushButton*>("关闭"); close && close->isVisible())
            close->click();
        else
            window.close();
    }
    template <class T = QWidget>
    static T* in(QWidget& window, const char* name) {
        T* found = findControl<T>(window, name);
        EXPECT_NE(found, nullptr) << name << " in " << window.objectName().toStdString();
        return found;
    }
    static void click(QWidget& window, const char* button) {
        if (auto* b = in<QPushButton>(window, button)) b->click();
    }

    // A click on `target` as the pointer makes it: queued by the window
    // system, delivered when the program next lets input events through.
    static void queuePointerClick(QWidget& target) {
        QWidget* top = target.window();
        QWindow* window = top->windowHandle();
        if (!window) return;
        const QPointF local = QPointF(target.mapTo(top, target.rect().center()));
        const QPointF global = QPointF(top->mapToGlobal(local.toPoint()));
        using Queued = QWindowSystemInterface::AsynchronousDelivery;
        QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::LeftButton,
                                                         Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                         QEvent::MouseButtonRelease);
    }

    // --- commands ----------------------------------------------------------
    void trigger(const std::string& path) {
        QAction* item = window_->menuItem(path);
        ASSERT_NE(item, nullptr) << path;
        ASSERT_TRUE(item->isEnabled()) << path;
        item->trigger();
        settle();
    }
    // Clicks button `index` of a toolbar strip (separators counted).
    void clickToolbar(const std::string& toolbar, int index) {
        QAction* button = window_->toolbarButton(toolbar, index);
        ASSERT_NE(button, nullptr) << toolbar << " " << index;
        QToolBar* bar = window_->toolbar(toolbar);
        ASSERT_NE(bar, nullptr) << toolbar;
        QWidget* widget = bar->widgetForAction(button);
        if (widget && widget->isVisible())
            QTest::mouseClick(widget, Qt::LeftButton);
        else
            button->trigger();
        settle();
    }

    // --- the canvas --------------------------------------------------------
    DesignCanvas& canvas() { return *qobject_cast<DesignCanvas*>(window_->canvas()); }
    // The canvas pixel where label position (x, y) mm lies.
    QPoint at(double x, double y) {
        const CanvasFrame f = canvas().controller().frame();
        return {DesignCanvas::unitsToPixelsX(static_cast<int32_t>(f.labelXToScreen(x))),
                DesignCanvas::unitsToPixelsY(static_cast<int32_t>(f.labelYToScreen(y)))};
    }
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = Qt::NoModifier, bool held = true) {
        QWidget& target = canvas();
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease || !held ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(p), target.mapToGlobal(QPointF(p)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons, keys);
        QApplication::sendEvent(&target, &event);
    }
    void hover(QPoint p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoModifier, false); }
    void clickAt(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        hover(p);
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, keys);
        mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, keys);
        settle();
    }
    void rightClickAt(QPoint p) {
        hover(p);
        mouse(QEvent::MouseButtonPress, p, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::RightButton);
        settle();
    }
    void doubleClickAt(QPoint p) {
        clickAt(p);
        mouse(QEvent::MouseButtonDblClick, p);
        mouse(QEvent::MouseButtonRelease, p);
        settle();
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        hover(from);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, keys);
        for (int step = 1; step <= 4; ++step)
            mouse(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton, keys);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, keys);
        settle();
    }
    // Row `row` of a list box chosen from its open list with the keyboard.
    static void chooseFromOpenList(QComboBox& list, int row) {
        list.showPopup();
        settle();
        QAbstractItemView* view = list.view();
        view->setCurrentIndex(list.model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
        settle();
    }
    void key(int key, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::keyClick(&canvas(), static_cast<Qt::Key>(key), keys);
        settle();
    }

    // Clicks into the box, types `text` over what it shows, presses Enter.
    void typeInto(QLineEdit& edit, const QString& text) {
        QTest::mouseClick(&edit, Qt::LeftButton);
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Return);
        settle();
    }

    // A guide line pulled out of a ruler onto the canvas at `onCanvas`: the
    // vertical ruler gives an upright line, the horizontal one a level line.
    void pullGuideLine(bool upright, QPoint onCanvas) {
        auto* area = w().client().findChild<DesignArea*>("标签设计区域");
        ASSERT_NE(area, nullptr);
        QWidget* ruler = upright ? area->verticalRuler() : area->horizontalRuler();
        const QPoint start = ruler->mapFromGlobal(canvas().mapToGlobal(upright ? QPoint(0, onCanvas.y())
                                                                               : QPoint(onCanvas.x(), 0))) +
                             (upright ? QPoint(5, 0) : QPoint(0, 5));
        const QPoint end = ruler->mapFromGlobal(canvas().mapToGlobal(onCanvas));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), ruler->mapToGlobal(QPointF(start)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ruler, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(end), ruler->mapToGlobal(QPointF(end)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ruler, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(end), ruler->mapToGlobal(QPointF(end)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ruler, &release);
        settle();
    }

    // The entry of the object list whose text begins with `name`, chosen
    // from the open list with the keyboard.
    void chooseInObjectList(const std::string& name) {
        auto* list = w().control<QComboBox>("对象组件组合框");
        ASSERT_NE(list, nullptr);
        int row = -1;
        for (int i = 0; i < list->count(); ++i)
            if (list->itemText(i).startsWith(QString::fromStdString(name))) row = i;
        ASSERT_GE(row, 0) << name;
        chooseFromOpenList(*list, row);
        ASSERT_EQ(list->currentIndex(), row);
    }

    // Draws a box object with object toolbar button `tool` (1 the barcode
    // ... 12 the data source); its property window opens and is answered.
    void drawWithTool(int tool, QPoint from, QPoint to) {
        clickToolbar("对象工具栏", tool);
        drag(from, to);
    }
    // Draws a paragraph and types its text in place; a click on the empty
    // place `away` ends the typing.
    void drawParagraph(QPoint from, QPoint to, const QString& text, QPoint away) {
        drawWithTool(9, from, to);
        auto* editor = canvas().findChild<QPlainTextEdit*>(QStringLiteral("段落内容写字板"));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        QTest::keyClicks(editor, text);
        clickAt(away);
    }

    // The canvas as the screen shows it: the window's pixels where the
    // canvas lies, after every pending paint.
    QImage shownCanvas() {
        settle();
        QWidget& c = canvas();
        QWidget* top = c.window();
        const QPoint origin = c.mapTo(top, QPoint(0, 0));
        return top->screen()
            ->grabWindow(top->winId(), origin.x(), origin.y(), c.width(), c.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The part of the canvas no other widget lies over (the scroll bars lie
    // over its edges, the paragraph editor over it while it is open).
    QRegion uncoveredCanvas() {
        QWidget& c = canvas();
        QRegion region(c.rect());
        for (QWidget* child : c.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible()) region -= child->geometry();
        QWidget* parent = c.parentWidget();
        if (!parent) return region;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(&c) + 1; i < siblings.size(); ++i)
            if (auto* above = qobject_cast<QWidget*>(siblings[i]); above && above->isVisible())
                region -= QRect(c.mapFrom(parent, above->pos()), above->size());
        return region;
    }
    // The document drawn afresh on boards of the canvas's size, at its
    // scroll positions and zoom, with the selection marks.
    QImage freshCanvas() { return freshCanvasDrawing(canvas()); }
    // A label file dropped on the canvas, as from a file manager.
    void drop(const std::string& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
        const QPoint where = at(40, 30);
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &enter);
        QDropEvent event(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &event);
        settle();
    }
    // After a step: the screen shows the document as it now is.
    void expectCanvasShowsTheDocument(const std::string& step) {
        const QImage shown = shownCanvas();
        const QImage fresh = freshCanvas();
        bool same = shown.size() == fresh.size();
        for (const QRect& r : uncoveredCanvas())
            if (same) same = shown.copy(r) == fresh.copy(r);
        EXPECT_TRUE(same) << "the canvas does not show the document after: " << step;
        if (!same) {
            const std::string name = folder_ + "/canvas-" + std::to_string(++mismatches_);
            shown.save(QString::fromStdString(name + "-shown.png"));
            fresh.save(QString::fromStdString(name + "-fresh.png"));
        }
    }

    // --- files -------------------------------------------------------------
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    std::string printedPdf() const { return folder_ + "/printed.pdf"; }
    const std::string& folder() const { return folder_; }

    MainWindow& w() { return *window_; }
    ScriptedPrompts prompts;

  private:
    void answerModalWindow(QWidget& window) {
        windowsOpened.push_back(window.objectName().toStdString());
        if (!handlers_.empty()) {
            const std::function<void(QWidget&)> handler = std::move(handlers_.front());
            handlers_.pop_front();
            handler(window);
        }
        if (!keepOpen_) closeWindow(window);
        keepOpen_ = false;
    }

    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<PromptsGuard> guard_;
    ModalWindowDriver previousDriver_;
    std::deque<std::function<void(QWidget&)>> handlers_;
    std::string folder_;
    std::vector<std::pair<std::string, std::string>> saved_;
    int mismatches_ = 0;
    bool keepOpen_ = false;
};

}  // namespace pelvanto::test
