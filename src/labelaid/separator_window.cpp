/*
 * Builds the export separator window from a static definition, maps a combo box choice to a
 * separator string, and runs the window modally. runExportSeparatorWindow translates the five
 * fixed choices, then wires OK and the Enter key of the edit box so that each writes into the
 * caller's workingText before closing the window. The lambdas capture the locals by reference and
 * use the window as their connection context, so they are disconnected when the window is
 * destroyed at the end of the call.
 */
#include "labelaid/separator_window.h"

#include <QPushButton>

#include "core/translation.h"
#include "labelaid/labelaid_window.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {

const WindowDefinition& exportSeparatorWindowDefinition() {
    // The lambda runs once, on the first call; every later call returns the same definition
    // object.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "ExportSeparatorWindow";
        w.captionKey = "FuzInfoOutTxSeWinTitle1";
        w.caption = "导出文本设置";
        w.module = 4;
        w.window = 42;
        w.width = 230;
        w.height = 134;
        w.frameless = true;
        w.controls = commonWindowParts(230, 134, w.captionKey, w.caption);
        w.controls.push_back({ControlKind::GroupBox, "分组框1", "", 11, 28, 208, 68,
                              "FuzInfoOutTxSeWinFnZuTitle1", "数据分隔选项:"});
        // The order of the items must match the cases of separatorOfChoice and the order of
        // kChoiceKeys, because all three are linked only by index.
        w.controls.push_back({ControlKind::ComboBox,
                              "组合框1",
                              "分组框1",
                              9,
                              18,
                              190,
                              20,
                              "",
                              "",
                              0,
                              0,
                              true,
                              {{"item", "0.一行一个数据记录"},
                               {"item", "1.以空格分隔"},
                               {"item", "2.以斜杠“/”分隔"},
                               {"item", "3.以逗号分隔"},
                               {"item", "4.其他分隔符"},
                               {"index", "0"}}});
        w.controls.push_back({ControlKind::Edit, "编辑框1", "分组框1", 9, 42, 190, 20, "", ""});
        w.controls.push_back({ControlKind::PictureButton, "按钮1", "", 75, 103, 80, 23,
                              "FuzInfoLabSeObjWiBto1", "确定(O)", 4, 40});
        return w;
    }();
    return definition;
}

// Case 0 yields an empty string, not nothing, so OK with choice 0 still overwrites workingText.
// Only an index outside 0 to 4 (for example -1) gives nullopt and leaves workingText unchanged.
std::optional<std::string> separatorOfChoice(int index, const std::string& typed) {
    switch (index) {
        case 0:
            return std::string();
        case 1:
            return std::string(" ");
        case 2:
            return std::string("/");
        case 3:
            return std::string(",");
        case 4:
            return typed;
        default:
            return std::nullopt;
    }
}

namespace {

// These are the translation keys of the five combo items, in item order: item i is translated with
// kChoiceKeys[i].
const char* const kChoiceKeys[] = {"FuzInfoOutTxSeWinOnSelTitle1", "FuzInfoOutTxSeWinOnSelTitle2",
                                   "FuzInfoOutTxSeWinOnSelTitle3", "FuzInfoOutTxSeWinOnSelTitle4",
                                   "FuzInfoOutTxSeWinOnSelTitle5"};

void translateChoices(ComboBox& combo) {
    // The limit of 5 keeps i inside kChoiceKeys even if the combo holds more items. The item's
    // current text is passed as the default, so a key with no translation keeps the built-in
    // Chinese item.
    for (int i = 0; i < combo.count() && i < 5; ++i) {
        const std::string item = combo.itemText(i).toStdString();
        combo.setItemText(i, QString::fromStdString(translateText(4, 42, kChoiceKeys[i], item)));
    }
}

}  // namespace

void runExportSeparatorWindow(std::string& workingText) {
    LabelaidWindow window(exportSeparatorWindowDefinition());
    // Only OK or the Enter path below can end the modal loop through closeLabelaidWindow.
    window.setSystemCloseAllowed(false);
    auto* combo = findControl<ComboBox>(window, "组合框1");
    auto* box = findControl<EditBox>(window, "编辑框1");
    translateChoices(*combo);
    // OK reads the choice when it is clicked. With choice 3 workingText becomes ",", and with
    // choice 4 it becomes the box text, even if that text is empty.
    QObject::connect(findControl<QPushButton>(window, "按钮1"), &QPushButton::clicked, &window, [&] {
        if (auto chosen = separatorOfChoice(combo->currentIndex(), box->text().toStdString()))
            workingText = *chosen;
        closeLabelaidWindow(window);
    });
    // Enter (key code 13) accepts only when choice 4 is selected, and it stores the typed text
    // just as separatorOfChoice(4, text) would. With any other choice Enter is ignored.
    QObject::connect(box, &EditBox::keyDown, &window, [&](int code, int) {
        if (code != 13 || combo->currentIndex() != 4) return;
        workingText = box->text().toStdString();
        closeLabelaidWindow(window);
    });
    window.runModal();
}

}  // namespace pelvanto
