/*
 * Turns a PropertyWindowLayout and a window's own control table into a built, frameless modal
 * dialog. frameControls derives the shared frame rows from the layout's size and flags. The
 * constructor appends the window's rows after them, builds everything, then adds colons and sets
 * size, position, focus, close handling and page visibility. bindingContext passes the fill gate
 * to the bindings, and runPropertyWindow shows the dialog.
 */
#include "properties/windows/property_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "core/translation.h"
#include "datawindows/window_help.h"
#include "windows/control_rows.h"

namespace pelvanto {

namespace {

constexpr int kModule = 7;
constexpr int kSharedWindow = 711;

// Labels shown as the translated text and a colon.
void addColons(QWidget& window, const std::vector<ControlDefinition>& controls) {
    // Runs only after buildWindow has set the label texts; a named label that was not built is
    // skipped.
    for (const ControlDefinition& c : controls)
        if (c.kind == ControlKind::Label && controlProperty(c, "colon") == "1")
            if (auto* label = findControl<QLabel>(window, c.name)) label->setText(label->text() + ":");
}

}  // namespace

ControlDefinition windowLabel(std::string name, std::string parent, int x, int y, int w, std::string key,
                              int window, std::string caption, bool colon) {
    ControlDefinition c = controlRow(ControlKind::Label, std::move(name), std::move(parent), x, y, w, 20);
    c.captionKey = std::move(key);
    c.captionModule = kModule;
    c.captionWindow = window;
    c.caption = std::move(caption);
    if (colon) c.properties.push_back({"colon", "1"});
    return c;
}

ControlDefinition windowControl(ControlKind kind, std::string name, std::string parent, int x, int y, int w,
                                ControlProperties properties) {
    ControlDefinition c = controlRow(kind, std::move(name), std::move(parent), x, y, w, 20);
    // The given properties replace the row's list. No caption module is set here, so callers such
    // as list() add their own.
    c.properties = std::move(properties);
    return c;
}

ControlDefinition windowGroup(std::string name, std::string parent, int x, int y, int w, int h,
                              std::string key, int window, std::string caption) {
    ControlDefinition c = controlRow(ControlKind::GroupBox, std::move(name), std::move(parent), x, y, w, h);
    c.captionKey = std::move(key);
    c.captionModule = kModule;
    c.captionWindow = window;
    c.caption = std::move(caption);
    return c;
}

std::vector<ControlDefinition> frameControls(const PropertyWindowLayout& s) {
    // For the default 416 by 243: the shape is 412 by 239 and the title is 395 wide with the close
    // button at x 396. The board is 410 by 223, the check boxes sit at y 186, and the tabs are 392
    // wide and 243 − 66 − 12 = 165 high.
    const int w = s.width, h = s.height;
    std::vector<ControlDefinition> controls;
    controls.push_back(controlRow(ControlKind::Shape, "外形框1", {}, 2, 2, w - 4, h - 4));
    ControlDefinition title = controlRow(ControlKind::Label, "标签", "外形框1", 1, 1, w - 21, 15);
    title.captionKey = s.titleKey;
    title.caption = s.caption;
    title.properties = {{"drag", "1"}};
    controls.push_back(title);
    ControlDefinition close = controlRow(ControlKind::PictureButton, "关闭", "外形框1", w - 20, 1, 15, 15);
    close.caption = "×";
    controls.push_back(close);
    controls.push_back(controlRow(ControlKind::Board, "父画板", "外形框1", 1, 16, w - 6, h - 20));
    controls.push_back(controlRow(ControlKind::Board, "标签设计画板", "父画板", 352, 43, 19, 18));
    // Pass 1 makes the hide box and pass 2 the lock box. With flagBoxes off, no box is made and
    // the tabs extend to h − 28.
    for (int n = 1; s.flagBoxes && n <= 2; ++n) {
        const int number = n == 1 ? s.hideBox : s.lockBox;
        ControlDefinition box =
            controlRow(ControlKind::CheckBox, s.prefix + "选择框" + std::to_string(number), "父画板",
                       n == 1 ? 64 : 206, h - 57, 120, 20);
        box.captionKey = n == 1 ? "LabTriBarCodeTrWinSeBoTitle1" : "LabTriBarCodeTrWinSeBoTitle2";
        box.captionModule = kModule;
        box.captionWindow = kSharedWindow;
        box.caption = n == 1 ? "隐藏" : "锁定";
        controls.push_back(box);
    }
    ControlDefinition tabs = controlRow(ControlKind::TabPages, s.prefix + "选择夹1", "父画板", 9, s.tabTop,
                                        w - 24, (s.flagBoxes ? h - 66 : h - 28) - s.tabTop);
    tabs.captionModule = kModule;
    tabs.captionWindow = s.pageKeyWindow;
    tabs.properties = {{"itemKey", s.pageKey}};
    controls.push_back(tabs);
    for (size_t n = 0; n < s.pages.size(); ++n) {
        ControlDefinition page =
            controlRow(ControlKind::Page, s.prefix + "页" + std::to_string(n + 1), tabs.name, 0, 0, 0, 0);
        page.caption = s.pages[n];
        // Only the first pagesFromTabTop pages get the origin marker; with the default of 1, that
        // is page 1 alone.
        if (static_cast<int>(n) < s.pagesFromTabTop) page.properties.push_back({"origin", "tabs"});
        controls.push_back(page);
    }
    return controls;
}

PropertyWindow::PropertyWindow(const PropertyWindowLayout& layout, std::vector<ControlDefinition> controls)
    : layout_(layout) {
    WindowDefinition d;
    d.name = layout.name;
    d.captionKey = layout.titleKey;
    d.caption = layout.caption;
    d.module = kModule;
    d.window = layout.window;
    d.width = layout.width;
    d.height = layout.height;
    d.frameless = true;
    d.controls = frameControls(layout);
    // The frame rows come first, before the window's own rows that name the page board or the
    // pages as parents.
    d.controls.insert(d.controls.end(), controls.begin(), controls.end());
    buildWindow(d, *this);
    addColons(*this, d.controls);
    setFixedSize(layout.width, layout.height);
    move(50, 50);
    if (auto* board = control("标签设计画板")) {
        board->setFocusPolicy(Qt::StrongFocus);
        // StrongFocus lets the board take the focus focusBoard gives it; lower puts it beneath its
        // sibling controls.
        board->lower();
    }
    if (auto* close = control<QPushButton>("关闭"))
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // F1 opens the topic of the object windows.
    takeHelpFile(*this, 0);
    if (auto* tabs = control<QTabWidget>(controlName("选择夹1")))
        connect(tabs, &QTabWidget::currentChanged, this, [this] { focusBoard(); });
    // The builder shows every page it makes; a page behind the current one
    // (in a tab control on another page too) would show through.
    for (QTabWidget* tabs : findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (i != tabs->currentIndex()) tabs->widget(i)->hide();
}

BindingContext PropertyWindow::bindingContext() {
    // The flag is read through this at each call, so the context reports the gate as it is then,
    // not as it was when the context was made.
    BindingContext c = windowBindingContext([this] { return filling_; });
    c.focusCanvas = [this] { focusBoard(); };
    return c;
}

void PropertyWindow::focusBoard() {
    if (auto* board = control("标签设计画板")) board->setFocus(Qt::OtherFocusReason);
}

void runPropertyWindow(PropertyWindow& window) {
    // The driver is scheduled first because exec does not return until the window closes.
    scheduleModalWindowDriver(window);
    window.exec();
}

}  // namespace pelvanto
