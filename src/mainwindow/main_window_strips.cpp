// The six toolbar strips of the main window: building them, showing and
// hiding, floating and docking.
#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include "core/program.h"
#include "mainwindow/command_table.h"
#include "mainwindow/main_window.h"
#include "mainwindow/toolbar_icons.h"
#include "mainwindow/toolbar_strip_widgets.h"
#include "mainwindow/toolbar_strips.h"
#include "mainwindow/zoom_box.h"
#include "platform/process_info.h"

namespace pelvanto {

namespace {

// The strip board: the zoom and settings strips draw two lines along their
// top edge, grey over white.
class StripBoard : public QWidget {
  public:
    StripBoard(bool edgeLines, QWidget* parent) : QWidget(parent), edgeLines_(edgeLines) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!edgeLines_) return;
        QPainter p(this);
        p.setPen(QColor(132, 130, 132));
        p.drawLine(0, 0, width(), 0);
        p.setPen(Qt::white);
        p.drawLine(0, 1, width(), 1);
    }

  private:
    bool edgeLines_;
};

// The settings strip's boxes before its toolbar: the font box with its font
// button, then for each of the three colour swatches its apply and its choose
// button over the swatch's bar.
void addSettingsBoxes(QWidget& board) {
    auto* fontFrame = new QFrame(&board);
    fontFrame->setObjectName("排列工具字体外形框");
    fontFrame->setGeometry(9, 4, kFontComboWidth, 19);
    auto* font = new QLineEdit(fontFrame);
    font->setObjectName("排列工具字体编辑框");
    font->setGeometry(0, 0, kFontComboWidth - 15, 19);
    font->setReadOnly(true);
    font->setText("Arial,9");
    auto* fontButton = new QToolButton(fontFrame);
    fontButton->setObjectName("排列工具字体按钮");
    fontButton->setGeometry(kFontComboWidth - 15, 0, 15, 19);
    fontButton->setText("…");
    fontButton->setAutoRaise(true);
    const char* buttons[] = {"排列工具颜色操作",  "排列工具颜色操作1", "排列工具颜色操作2",
                             "排列工具颜色操作3", "排列工具颜色操作4", "排列工具颜色操作5"};
    const char* glyphs[] = {"A", "▾", "▭", "▾", "◧", "▾"};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton(&board);
        b->setObjectName(buttons[i]);
        b->setText(glyphs[i]);
        b->setAutoRaise(true);
        b->setGeometry(kFontComboWidth + 12 + 13 * i, 3, 13, 16);
    }
    const QColor colours[] = {Qt::black, Qt::white, Qt::white};
    for (int i = 0; i < 3; ++i) {
        auto* bar = new QLabel(&board);
        bar->setObjectName(QString("排列工具颜色标签%1").arg(i + 1));
        bar->setAutoFillBackground(true);
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, colours[i]);
        bar->setPalette(pal);
        bar->setGeometry(kFontComboWidth + 12 + 26 * i, 19, 26, 3);
    }
}

}  // namespace

void MainWindow::buildStrips() {
    QMenu* buttonsMenu = popupMenu("添加或删除按钮");
    for (int n = 0; n < 6; ++n) {
        const StripDefinition& s = toolbarStrips()[n];
        QWidget* container = control(s.container);
        auto* board = new StripBoard(n == 2 || n == 5, container);
        board->setObjectName(QString::fromStdString(s.board));
        auto* grip = new StripGrip(*this, n, board);
        auto* bar = new QToolBar(board);
        bar->setObjectName(QString::fromStdString(s.toolbar));
        bar->setIconSize(QSize(16, 16));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setStyleSheet(
            "QToolBar { border: 0px; spacing: 0px; padding: 0px; } QToolButton { padding: 1px; }");
        QActionGroup* tools = nullptr;
        if (s.toolbar == "对象工具栏") {
            tools = new QActionGroup(bar);
            tools->setExclusive(true);
        }
        for (size_t i = 0; i < s.buttons.size(); ++i) {
            const ToolbarButtonDefinition& b = s.buttons[i];
            if (b.separator()) {
                bar->addSeparator();
                continue;
            }
            QAction* a = bar->addAction(commandIcon(b.command, b.argument), {});
            a->setToolTip(QString::fromStdString(b.tip));
            a->setObjectName(QString::fromStdString(s.toolbar + "/" + std::to_string(i)));
            a->setProperty("command", QString::fromStdString(b.command));
            a->setProperty("argument", b.argument);
            a->setProperty("itemEnabled", true);
            if (tools) {
                a->setCheckable(true);
                a->setChecked(i == 0);
                tools->addAction(a);
            }
            connect(a, &QAction::triggered, this, [a] {
                commandTable().run(a->property("command").toString().toStdString(),
                                   a->property("argument").toInt());
            });
        }
        auto* drop = new QToolButton(board);
        drop->setObjectName(QString::fromStdString(s.dropButton));
        drop->setArrowType(Qt::DownArrow);
        drop->setAutoRaise(true);
        connect(drop, &QToolButton::clicked, this, [drop, buttonsMenu] {
            if (buttonsMenu) buttonsMenu->popup(drop->mapToGlobal(QPoint(0, drop->height())));
        });
        toolbars_[s.toolbar] = bar;
        if (n == 2) {
            auto* frame = new QFrame(board);
            frame->setObjectName("缩放外形框");
            frame->setGeometry(101, 3, 63, 19);
            zoomBox_ = std::make_unique<ZoomBox>(*frame);
        }
        if (n == 5) addSettingsBoxes(*board);
        const StripGeometry g = stripGeometry(s, false);
        board->setGeometry(g.board);
        grip->setGeometry(g.grip);
        bar->setGeometry(g.toolbar);
        drop->setGeometry(g.dropButton);
        grip->raise();
        // The tip of every button stays in its own toolbar; the rows'
        // background bands lie behind the containers.
        container->raise();
    }
    // The initial states of the file toolbar: nothing to cut, copy, paste or
    // duplicate yet, no undo step.
    for (int i : {4, 5, 6, 7, 9, 10}) toolbarButton("文件工具栏", i)->setProperty("itemEnabled", false);
}

bool MainWindow::stripFloating(int n) const { return floating_[n] != nullptr; }

FloatingToolbarWindow* MainWindow::floatingWindow(int n) const { return floating_[n]; }

void MainWindow::toggleStrip(int n) {
    const StripDefinition& s = toolbarStrips()[n];
    QWidget* container = control(s.container);
    QWidget* board = control(s.board);
    if (!board || board->parentWidget() != container) return;
    QAction* item = menuItem("查看(&V)/" + s.menuCaption);
    const bool checked = item && item->isChecked();
    if (item) item->setChecked(!checked);
    container->resize(checked ? QSize(0, 0) : stripGeometry(s, false).board.size());
    layoutMainWindow();
}

namespace {

void placeStripParts(MainWindow& w, const StripDefinition& s, bool upright) {
    const StripGeometry g = stripGeometry(s, upright);
    QWidget* board = w.control(s.board);
    board->setGeometry(g.board);
    w.control(s.grip)->setGeometry(g.grip);
    static_cast<StripGrip*>(w.control(s.grip))->setUpright(upright);
    auto* bar = w.control<QToolBar>(s.toolbar);
    bar->setOrientation(upright ? Qt::Vertical : Qt::Horizontal);
    bar->setGeometry(g.toolbar);
    w.control(s.dropButton)->setGeometry(g.dropButton);
    if (auto* drop = w.control<QToolButton>(s.dropButton))
        drop->setArrowType(upright ? Qt::RightArrow : Qt::DownArrow);
    // The fixed boxes of the zoom and settings strips stand only across.
    for (const char* extra : {"缩放外形框", "排列工具字体外形框"})
        if (QWidget* e = board->findChild<QWidget*>(extra)) e->setVisible(!upright);
}

}  // namespace

void MainWindow::stripDragged(int n, int left, int top) {
    const StripDefinition& s = toolbarStrips()[n];
    QWidget* board = control(s.board);
    if (!stripLeavesDock(left, top)) {
        board->move(0, 0);
        return;
    }
    // The strip floats where it was dropped: its board keeps its place on
    // the screen inside the floating window.
    const QPoint dropped =
        board->parentWidget()->mapToGlobal(QPoint(left, top)) - FloatingToolbarWindow::boardOffset();
    control(s.container)->resize(0, 0);
    QWidget* dock = control("对象组件区");
    dock->resize(board->width() != 25 && dock->width() != 0 ? kRightDockWidth : 0, dock->height());
    placeStripParts(*this, s, false);
    floatStrip(n, dropped);
}

void MainWindow::floatStrip(int n, std::optional<QPoint> at) {
    if (!floating_[n]) {
        auto* window = new FloatingToolbarWindow(*this, n);
        floating_[n] = window;
        window->takeBoard(*control(toolbarStrips()[n].board));
        // Without a drop place it floats over the design area, clear of the
        // band where a move docks it again (a manager that moves a new
        // window once more would dock it at once).
        const QPoint place = at ? *at : mapToGlobal(QPoint(300, 300));
        window->move(place);
        window->show();
        // A window manager may place a new window by its own rule; asked
        // again once it is shown, it puts it where it was dropped.
        window->move(place);
    }
    layoutMainWindow();
}

void MainWindow::checkFloatingToolbarDocking(int n) {
    FloatingToolbarWindow* window = floating_[n];
    if (!window || closing_) return;
    const QRect outer = frameGeometry();
    // Everything of the outer rectangle above the client area (caption,
    // frame, menu bar) counts as the difference of outer and client height.
    const int clientTop = client_->mapToGlobal(QPoint(0, 0)).y();
    const DockingInput in{outer.x(),
                          outer.y(),
                          outer.width(),
                          outer.height(),
                          outer.height() - (clientTop - outer.y()),
                          control("主底板")->y(),
                          control("对象组件区")->width(),
                          window->x(),
                          window->y(),
                          window->width()};
    const DockingDecision decision = checkDocking(in);
    if (decision == DockingDecision::Stay) return;
    docksUpright_[n] = decision == DockingDecision::DockUpright ? 1 : 0;
    window->close();
}

void MainWindow::floatingWindowClosed(int n) {
    FloatingToolbarWindow* window = floating_[n];
    floating_[n] = nullptr;
    if (!window) return;
    dockStrip(n, docksUpright_[n] == 1);
}

void MainWindow::dockStrip(int n, bool upright) {
    const StripDefinition& s = toolbarStrips()[n];
    QWidget* board = control(s.board);
    if (!board) return;
    placeStripParts(*this, s, upright);
    QWidget* parent = nullptr;
    int left = 0;
    if (upright) {
        QWidget* dock = control("对象组件区");
        dock->resize(kRightDockWidth, dock->height());
        QWidget* area = control("竖型工具栏");
        area->resize(kRightDockWidth, area->height());
        parent = area;
        left = 7;
    } else {
        parent = control(s.container);
        parent->resize(stripGeometry(s, false).board.size());
    }
    board->setParent(parent);
    board->move(left, 0);
    board->show();
    if (closing_) return;
    letPendingEventsRun();
    layoutMainWindow();
}

void MainWindow::closeFloatingToolbarWindows() {
    for (int n = 0; n < 6; ++n)
        if (FloatingToolbarWindow* window = floating_[n]) window->close();
}

}  // namespace pelvanto
