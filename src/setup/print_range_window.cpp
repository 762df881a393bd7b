/*
 * Builds the print range dialog from a static control table and wires its buttons. It writes the
 * answer into the program's shared state rather than returning it. confirmPrintRange sets
 * printRangeChosen to 1 and replaces printRangeText. Every way of closing without confirming runs
 * cancelPrintRange, which zeros the flag and empties the text. showPrintRangeWindow reads the flag
 * back after the modal run.
 */
#include "setup/print_range_window.h"

#include <QPushButton>
#include <QRadioButton>

#include "core/program.h"
#include "setup/print_range_rules.h"
#include "windows/edit_box.h"

namespace pelvanto {

const WindowDefinition& printRangeWindowDefinition() {
    // Built once, on the first call, by an immediately invoked lambda; every later window reuses
    // it.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "PrintRangeWindow";
        w.captionKey = "LabTriPriPafawiWinTitle1";
        w.caption = "标签打印范围";
        w.module = 7;
        w.window = 75;
        w.width = 420;
        w.height = 210;
        w.frameless = true;
        // Controls are looked up below by these names, so renaming one here needs the same change
        // in those lookups.
        w.controls = {
            {ControlKind::Shape, "外形框", "", 0, 0, 420, 210, "", ""},
            {ControlKind::Label,
             "标签",
             "",
             1,
             1,
             392,
             22,
             "LabTriPriPafawiWinTitle1",
             "标签打印范围",
             0,
             0,
             true,
             {{"drag", "1"}, {"backColour", "8404992"}, {"textColour", "16777215"}}},
            {ControlKind::PictureButton, "关闭", "", 394, 2, 22, 20, "", "×", 0, 0, true, {{"skin", "0"}}},
            {ControlKind::GroupBox, "页码范围分组框1", "", 12, 30, 396, 128, "LabTriPriPafwiWinFzboxTitle1",
             "打印页码范围"},
            {ControlKind::RadioButton, "页码范围单选框1", "页码范围分组框1", 12, 22, 120, 20,
             "LabTriPriPafawiWinOnSelTitle1", "全部"},
            {ControlKind::RadioButton, "页码范围单选框2", "页码范围分组框1", 12, 46, 120, 20,
             "LabTriPriPafawiWinOnSelTitle2", "当前页"},
            {ControlKind::RadioButton, "页码范围单选框3", "页码范围分组框1", 12, 70, 90, 20,
             "LabTriPriPafawiWinOnSelTitle3", "页码范围"},
            {ControlKind::Edit, "页码范围编辑框1", "页码范围分组框1", 104, 70, 276, 20, "", ""},
            {ControlKind::Label, "页码范围标签1", "页码范围分组框1", 12, 94, 376, 30,
             "LabTriPriPafawiWinLablTitle1",
             "请输入页码和用\",\"或\"/\"分隔的页码范围(如:1,3,5-12 ; 1/3/5-12)"},
            {ControlKind::PictureButton, "页码范围按钮1", "", 220, 170, 88, 26, "LabTriPubTriInfo72",
             "确定(O)", 7, 70},
            {ControlKind::PictureButton, "页码范围按钮2", "", 320, 170, 88, 26, "LabTriPubTriInfo73",
             "取消(C)", 7, 70},
            {ControlKind::Board, "按钮绘制画板", "", 0, 0, 0, 0, "", "", 0, 0, false},
        };
        return w;
    }();
    return definition;
}

PrintRangeWindow::PrintRangeWindow(QWidget* parent) : QDialog(parent) {
    buildWindow(printRangeWindowDefinition(), *this);
    setModal(true);
    // All pages is the starting choice, so confirming without touching the radio buttons prints
    // every sheet.
    if (auto* all = findControl<QRadioButton>(*this, "页码范围单选框1")) all->setChecked(true);
    if (auto* box = findControl<EditBox>(*this, "页码范围编辑框1"))
        box->characterFilter = [](char32_t c) { return acceptsPageRangeChar(c); };
    if (auto* ok = findControl<QPushButton>(*this, "页码范围按钮1"))
        connect(ok, &QPushButton::clicked, this, &PrintRangeWindow::confirmPrintRange);
    // The cancel button and the title bar's close button both cancel, which clears the shared
    // answer.
    for (const char* name : {"页码范围按钮2", "关闭"})
        if (auto* b = findControl<QPushButton>(*this, name))
            connect(b, &QPushButton::clicked, this, &PrintRangeWindow::cancelPrintRange);
}

void PrintRangeWindow::confirmPrintRange() {
    Program& p = program();
    PrintRangeChoice choice = PrintRangeChoice::AllPages;
    // The radio buttons are read in order and a later checked one wins; when neither 2 nor 3 is
    // checked, the choice stays AllPages.
    if (auto* r = findControl<QRadioButton>(*this, "页码范围单选框2"); r && r->isChecked())
        choice = PrintRangeChoice::CurrentPage;
    if (auto* r = findControl<QRadioButton>(*this, "页码范围单选框3"); r && r->isChecked())
        choice = PrintRangeChoice::TypedRange;
    std::string typed;
    if (auto* box = findControl<EditBox>(*this, "页码范围编辑框1")) typed = box->text().toStdString();
    // printRangeText is passed as currentPage before it is overwritten, so the current-page choice
    // hands back whatever sheet number the caller stored there.
    p.printRangeChosen = 1;
    p.printRangeText = chosenPrintRange(choice, typed, p.printRangeText);
    accept();
}

// Clears both shared fields before closing, so a caller never sees a stale range after a cancel.
void PrintRangeWindow::cancelPrintRange() {
    program().printRangeChosen = 0;
    program().printRangeText.clear();
    QDialog::reject();
}

// Escape and every other rejection of the dialog go through cancelPrintRange, so the shared state
// is cleared exactly as with the Cancel button.
void PrintRangeWindow::reject() { cancelPrintRange(); }

bool showPrintRangeWindow(QWidget* parent) {
    PrintRangeWindow window(parent);
    // Cleared before exec, so a 1 left over from an earlier run cannot read as a choice.
    program().printRangeChosen = 0;
    scheduleModalWindowDriver(window);
    window.exec();
    return program().printRangeChosen == 1;
}

}  // namespace pelvanto
