#include "mainwindow/main_window_startup.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <optional>

#include "canvas/design_canvas.h"
#include "core/new_document.h"
#include "core/object_list.h"
#include "core/program.h"
#include "core/program_settings.h"
#include "core/translation.h"
#include "core/undo_history.h"
#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "mainwindow/command_table.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_hooks.h"
#include "mainwindow/program_commands.h"
#include "platform/ini_file.h"
#include "platform/library_loader.h"
#include "platform/numbers.h"
#include "platform/prompts.h"
#include "properties/property_panel.h"
#include "render/label_view.h"

namespace pelvanto {

namespace {

// Holds the main window's paints from before its show until its texts,
// lists, settings and label are in place, so the event runs of the start
// paint nothing and the window is painted whole once, then only where the
// property panel's fitting changes it; the canvas's paints are held to the
// end of the start, so the label is drawn once, at the window's final size.
// A window shown meanwhile (the login, the new-label wizard, a message) ends
// both holds first, so it never stands over an unpainted main window, nor
// over a canvas that shows a board not drawn yet (black, made before the
// settings gave the design area its colour).
class StartPaintHold : public QObject {
  public:
    explicit StartPaintHold(QWidget& window) : window_(window) {
        window_.setUpdatesEnabled(false);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~StartPaintHold() override {
        release();
        releaseCanvas();
    }
    StartPaintHold(const StartPaintHold&) = delete;
    StartPaintHold& operator=(const StartPaintHold&) = delete;

    // The canvas's paints held too, unless a window showed already.
    void holdCanvas(DesignCanvas* canvas) {
        if (!watching_) return;
        canvas_.emplace(canvas);
    }

    // The whole window is to be painted, at the next event run; the canvas
    // stays held.
    void release() {
        if (released_) return;
        released_ = true;
        window_.setUpdatesEnabled(true);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched != &window_)
            if (auto* shown = qobject_cast<QWidget*>(watched); shown && shown->isWindow()) {
                release();
                releaseCanvas();
            }
        return false;
    }

  private:
    void releaseCanvas() {
        canvas_.reset();
        if (!watching_) return;
        watching_ = false;
        QCoreApplication::instance()->removeEventFilter(this);
    }

    QWidget& window_;
    std::optional<CanvasPaintHold> canvas_;
    bool released_ = false;
    bool watching_ = true;
};

}  // namespace

bool askLoginAtStart() {
    const double loginWin = textToNumber(readSetting("Loginpass", "Loginwin", "1"));
    const int32_t ask = nearlyEqual(loginWin, 1.0) ? 1 : 0;
    using Login = int32_t(int32_t);
    auto* login = resolveProgramRoutineAs<Login>("labelaid", "输入系统登录密码");
    return !login || login(ask) != 0;
}

void startNewLabel() {
    Program& p = program();
    initNewLabelDocument(p.currentDocument);
    refreshObjectList(1, p.currentDocument.page.layerCount, true);
    restartUndoHistory();
    p.documentModified = 0;
}

bool openLabelFile(const std::string& path) {
    Program& p = program();
    LabelDocument document;
    initNewLabelDocument(document);
    removeStaleSaveFiles(path);
    if (!readLabelFile(path, document)) return false;
    p.currentDocument = std::move(document);
    refreshObjectList(1, p.currentDocument.page.layerCount, true);
    restartUndoHistory();
    p.documentModified = 0;
    return true;
}

void dispatchDesignerCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) {
        if (!commandTable().run("createNewLabelAtStart")) startNewLabel();
        return;
    }
    // Any other command line shows a blank label unless it names something to
    // open; it never brings up the new-label wizard.
    startNewLabel();
    if (args.size() == 1 && QFileInfo::exists(QString::fromStdString(args[0]))) {
        const auto& open = mainWindowHooks().openLabelFile;
        if (open)
            open(args[0]);
        else
            openLabelFile(args[0]);
    } else if (args.size() == 1) {
        // As the command-line print does, a label that is not there is told.
        prompts().messageBox(translateText(8, 82, "MaConMoManConWinPubInfo2", "打开标签 ") + args[0] +
                                 translateText(8, 82, "MaConMoManConWinPubInfo11", " 不存在！"),
                             MsgStyle::IconError);
    } else if (args.size() == 2 && args[0] == "bd/") {
        openBatchDataWindow(args[1], true);
    }
}

std::unique_ptr<MainWindow> startDesigner(const std::vector<std::string>& args) {
    auto window = std::make_unique<MainWindow>();
    StartPaintHold windowHold(*window);
    window->onMainWindowCreated();
    // The window is shown; the label it opens and the layouts that follow
    // are drawn once, at the first paint after the start.
    windowHold.holdCanvas(qobject_cast<DesignCanvas*>(window->canvas()));
    commandTable().run("refreshRecentFileMenu");
    clearUndoHistory();
    readSystemSettings();
    // The design area takes its colour before the login question can show
    // over it, so the canvas behind the question is never an unfilled board.
    if (!commandTable().run("applyCanvasBackgroundColour")) window->applyCanvasBackgroundColour();
    window->setEditingAllowed(askLoginAtStart());
    dispatchDesignerCommandLine(args);
    // Painted whole at the fitting's first event run; its layouts paint what
    // they change at their later runs, as before.
    windowHold.release();
    window->fitPropertyPanel();
    window->refreshRulersAndCanvas();
    return window;
}

}  // namespace pelvanto
