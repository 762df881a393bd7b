/*
 * Wires the format, view, arrange and colour toolbars, the paragraph entries of the right-click
 * menu and the font button into the command table. Handlers hand their work to the canvas and
 * properties code, and the button states those calls return go back to the arrange toolbar through
 * showButtonStates, which refreshes the property panel first when asked. Colour buttons come in
 * pairs on a shared swatch: one applies the swatch's colour, the other lets the user choose it
 * first. Handlers capture the window by reference, so they hold only while it lives, and the
 * returned names let it remove them.
 */
#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "canvas/arrange/arrange_commands.h"
#include "canvas/arrange/colour_commands.h"
#include "canvas/arrange/rotate_commands.h"
#include "canvas/arrange/style_commands.h"
#include "canvas/arrange/z_order.h"
#include "core/program.h"
#include "imaging/picture_export.h"
#include "mainwindow/command_table.h"
#include "mainwindow/command_wiring.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_hooks.h"
#include "properties/font_commands.h"

namespace pelvanto {

namespace {

constexpr const char* kArrangeToolbar = "排列工具栏";

void refreshPropertyPanel() {
    if (mainWindowHooks().refreshPropertyPanel) mainWindowHooks().refreshPropertyPanel();
}

// The style buttons (0-2) and the alignment group (4-6) are check buttons.
void makeCheckButtons(MainWindow& window) {
    // Button 3 stays a plain, non-checkable button.
    for (int i : {0, 1, 2, 4, 5, 6})
        if (QAction* a = window.toolbarButton(kArrangeToolbar, i)) a->setCheckable(true);
}

void showButtonStates(MainWindow& window, const ArrangeButtonStates& states) {
    // The panel's refresh releases the buttons first; the command's states
    // are shown over it.
    if (states.refreshPanel) refreshPropertyPanel();
    // Entries without a value leave their button as it is; index i is the button's place on the
    // arrange toolbar.
    for (size_t i = 0; i < states.pressed.size(); ++i)
        if (states.pressed[i])
            if (QAction* a = window.toolbarButton(kArrangeToolbar, static_cast<int>(i)))
                a->setChecked(*states.pressed[i]);
}

// Swatch colours are 0x00BBGGRR like every colour of the document.
Colour swatchColour(QLabel& swatch) {
    const QColor c = swatch.palette().color(QPalette::Window);
    // Packs the palette colour as 0x00BBGGRR: red 0x12, green 0x34 and blue 0x56 give 0x563412.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void setSwatchColour(QLabel& swatch, Colour colour) {
    QPalette pal = swatch.palette();
    pal.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    swatch.setPalette(pal);
}

using ApplyColour = void (*)(int32_t typeCode, Colour colour);

// A choose button opens the colour window from the swatch's colour; a cancel
// leaves the swatch and the document as they are.
void connectColourButton(MainWindow& window, const char* button, const char* swatchName, ApplyColour apply,
                         bool choose) {
    auto* b = window.control<QToolButton>(button);
    auto* swatch = window.control<QLabel>(swatchName);
    if (!b || !swatch) return;
    // The swatch colour and the current object type are read at click time, not when the button is
    // connected.
    QObject::connect(b, &QToolButton::clicked, &window, [swatch, apply, choose] {
        if (choose) {
            const int64_t chosen = chooseColour(swatchColour(*swatch));
            // -1 is the colour window's cancel.
            if (chosen == -1) return;
            setSwatchColour(*swatch, static_cast<Colour>(chosen));
        }
        apply(program().currentObjectType, swatchColour(*swatch));
    });
}

void connectColourToolbar(MainWindow& window) {
    // Each swatch has an apply button (choose false) and a choose button (choose true) sharing it.
    connectColourButton(window, "排列工具颜色操作", "排列工具颜色标签1", applyPatternColour, false);
    connectColourButton(window, "排列工具颜色操作1", "排列工具颜色标签1", applyPatternColour, true);
    connectColourButton(window, "排列工具颜色操作2", "排列工具颜色标签2", applyLineColour, false);
    connectColourButton(window, "排列工具颜色操作3", "排列工具颜色标签2", applyLineColour, true);
    connectColourButton(window, "排列工具颜色操作4", "排列工具颜色标签3", applyFillColour, false);
    connectColourButton(window, "排列工具颜色操作5", "排列工具颜色标签3", applyFillColour, true);
}

}  // namespace

std::vector<std::string> registerArrangeCommands(MainWindow& window) {
    CommandTable& t = commandTable();
    std::vector<std::string> names;
    const auto reg = [&](const char* name, CommandHandler h) {
        names.push_back(name);
        t.registerHandler(name, std::move(h));
    };
    reg("onFormatToolbarClick", [](int button) {
        // Buttons 16 to 19 pass the angle (button-16)*90 to the rotation, so button 18 gives 180;
        // the panel is refreshed only when the rotation reports success.
        if (button >= 16 && button <= 19) {
            if (rotateCurrentObject(program().currentObjectType, (button - 16) * 90)) refreshPropertyPanel();
            return;
        }
        onFormatToolbarClick(button);
    });
    reg("changeZOrder", [](int mode) { changeZOrder(mode); });
    reg("onSettingsToolbarClick",
        [&window](int button) { showButtonStates(window, onArrangeToolbarClick(button)); });
    // The right-click menu's paragraph entries: the opposite of the style the
    // paragraph has.
    const auto styleEntry = [&](const char* name, TextStyle style) {
        reg(name, [&window, style](int) {
            const ParagraphObject& p = program().paragraphDefaults;
            const bool now =
                style == TextStyle::Bold ? p.bold : (style == TextStyle::Italic ? p.italic : p.underline);
            // The new value is the opposite of the paragraph defaults' current flag, so each call
            // toggles the style.
            showButtonStates(window, setParagraphStyle(style, !now));
        });
    };
    styleEntry("cmdToggleBold", TextStyle::Bold);
    styleEntry("cmdToggleItalic", TextStyle::Italic);
    styleEntry("cmdToggleUnderline", TextStyle::Underline);
    reg("setParagraphAlignment", [&window](int alignment) {
        ArrangeButtonStates s = setParagraphAlignment(alignment);
        // Forced on so the panel's refresh releases the buttons before the alignment states are
        // shown over it.
        s.refreshPanel = true;
        showButtonStates(window, s);
    });
    reg("cmdExportObjectImage", [](int) { cmdExportObjectImage(); });
    reg("onArrangeFontButtonClicked", [](int) { chooseFontForCurrentType(program().currentObjectType); });
    t.markEditing("onArrangeFontButtonClicked");
    // The font button calls run rather than the handler, so the switch, the rule and the editing
    // mark set above all apply to it.
    if (auto* font = window.control<QToolButton>("排列工具字体按钮"))
        QObject::connect(font, &QToolButton::clicked, &window,
                         [] { commandTable().run("onArrangeFontButtonClicked"); });
    makeCheckButtons(window);
    connectColourToolbar(window);
    return names;
}

}  // namespace pelvanto
