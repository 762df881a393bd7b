/*
 * Builds the control rows shared by the text windows. Each builder takes a copy of a windowControl
 * row and sets the extra fields on it. fixedList turns a SharedList into item properties plus its
 * caption module and window. The focus hook makes the white button board take the keyboard focus
 * whenever the tab control changes page.
 */
#include "properties/windows/text_window_controls.h"

#include <QTabWidget>

#include "windows/control_colours.h"

namespace pelvanto {

// Takes the row by value and returns the altered copy, so it can wrap a windowControl call inline.
ControlDefinition sizedControl(ControlDefinition c, int height) {
    c.height = height;
    return c;
}

ControlDefinition fixedList(const std::string& name, const std::string& parent, int x, int y, int width,
                            const SharedList& items) {
    // The key prefix comes first, then one "item" entry per list item in list order, so a combo
    // index matches the item's position in items.items.
    ControlProperties properties{{"itemKey", items.keyPrefix}};
    for (const std::string& item : items.items) properties.push_back({"item", item});
    ControlDefinition c = windowControl(ControlKind::ComboBox, name, parent, x, y, width, properties);
    c.captionModule = items.module;
    c.captionWindow = items.window;
    return c;
}

ControlDefinition captionButton(const std::string& name, const std::string& parent, int x, int y, int width,
                                const std::string& caption, const std::string& key) {
    ControlDefinition c = windowControl(ControlKind::PictureButton, name, parent, x, y, width);
    c.caption = caption;
    c.captionKey = key;
    // The module and window are set even when the key is empty.
    c.captionModule = 7;
    c.captionWindow = 711;
    return c;
}

ControlDefinition tabPage(const std::string& name, const std::string& tabs, const std::string& caption) {
    // A page has no geometry of its own; its parent is the tab control named `tabs`.
    ControlDefinition c = windowControl(ControlKind::Page, name, tabs, 0, 0, 0);
    c.caption = caption;
    return c;
}

ControlDefinition buttonBoard() {
    return sizedControl(windowControl(ControlKind::Board, "按钮绘制画板", "父画板", 380, 43, 8), 8);
}

void focusButtonBoardOnPageChange(PropertyWindow& w) {
    QWidget* board = w.control("按钮绘制画板");
    // Windows without the board are left alone.
    if (!board) return;
    board->setFocusPolicy(Qt::StrongFocus);
    setBackgroundColour(*board, 0xffffff);
    // Puts the board beneath its sibling widgets so it does not cover the page controls.
    board->lower();
    // Connected after the frame's own handler, so this board has the last word.
    if (auto* tabs = w.control<QTabWidget>(w.controlName("选择夹1")))
        QObject::connect(tabs, &QTabWidget::currentChanged, board,
                         [board] { board->setFocus(Qt::OtherFocusReason); });
}

}  // namespace pelvanto
