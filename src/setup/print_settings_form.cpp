/*
 * Keeps the print settings form as plain values, apart from any widgets. loadPrintSettingsForm
 * fills the form from the settings file's Newlabel and PrintSetting sections and from the
 * document's layout and label size. The printer, paper and mark functions change the form as its
 * controls would, keeping the enabled flags in step. savePrintSettingsForm writes it back to the
 * settings file and to the document's print layout. The fallback gaps and margins used on load are
 * the same figures useOrdinaryPrinter resets to.
 */
#include "setup/print_settings_form.h"

#include <cmath>
#include <string_view>

#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "setup/paper_sizes.h"

namespace pelvanto {

namespace {

constexpr std::string_view kNewLabel = "Newlabel";
constexpr std::string_view kPrintSetting = "PrintSetting";

std::string setting(std::string_view section, std::string_view key, std::string_view fallback) {
    return readSetting(section, key, fallback);
}
// Compares the stored text as a number within a 1e-7 tolerance instead of as text.
bool settingIs(std::string_view section, std::string_view key, std::string_view fallback, double code) {
    return std::fabs(textToNumber(setting(section, key, fallback)) - code) <= 1e-7;
}
// An index outside kPaperKinds, such as -1, falls back to kA4Paper.
int32_t paperIndexOf(const std::string& text) {
    const int32_t index = textToInt(text);
    return index >= 0 && index < static_cast<int32_t>(kPaperKinds.size()) ? index : kA4Paper;
}

// Cut lines and cut points can be chosen only on an ordinary printer (type 0) with no border. Each
// path that changes the printer type or the border calls this or sets the flag directly.
void setCutMarksEnabled(PrintSettingsForm& form) {
    form.cutMarksEnabled = form.printerType == 0 && !form.sheet.border;
}

}  // namespace

PrintSettingsForm loadPrintSettingsForm(const LabelDocument& document, int recordCount) {
    PrintSettingsForm form;
    SheetSettingsValues& s = form.sheet;
    const PrintLayout& layout = document.printLayout;
    form.paperIndex = paperIndexOf(setting(kNewLabel, "patype", "5"));
    s.paperWidth = setting(kNewLabel, "paperwi", "210.00");
    s.paperHeight = setting(kNewLabel, "paperhi", "297.00");
    // Any stored type other than 0 reads as 1, so the form only ever holds 0 or 1.
    form.printerType = textToInt(setting(kNewLabel, "printype", "0")) == 0 ? 0 : 1;
    form.labelPaper = form.printerType != 0;
    // Portrait only when PaperDirec reads as 0; landscape is always its opposite, so exactly one
    // of them is set.
    s.portrait = settingIs(kPrintSetting, "PaperDirec", "0", 0);
    s.landscape = !s.portrait;
    s.quantity = setting(kPrintSetting, "PrinVolu", "10");
    // When there are records to print, the quantity is fixed at the record count and its box is
    // disabled; 37 records show "37" whatever PrinVolu holds.
    if (recordCount > 0) {
        form.quantityEnabled = false;
        s.quantity = std::to_string(recordCount);
    }
    // Rows come from the document, while columns come from the settings file.
    s.rows = std::to_string(layout.rows);
    s.columns = setting(kPrintSetting, "Pouto", "1");
    s.autoLayout = layout.autoLayout;
    s.horizontalGap = setting(kPrintSetting, "PitchLevel", "2.00");
    s.verticalGap = setting(kPrintSetting, "VerticSpac", "2.00");
    s.topMargin = setting(kPrintSetting, "TopSpac", "4.00");
    s.leftMargin = setting(kPrintSetting, "LeftSpac", "5.00");
    s.horizontalOffset = setting(kPrintSetting, "PitchMigrat", "0.00");
    s.verticalOffset = setting(kPrintSetting, "VerticMigrat", "0.00");
    s.startPosition = setting(kPrintSetting, "StartPosit", "1");
    // OrderSun 0 means row order; the save writes true back as "0" and false as "1".
    s.rowOrder = settingIs(kPrintSetting, "OrderSun", "0", 0);
    s.mirror = settingIs(kPrintSetting, "MirrorLoc", "0", 1);
    // PrinBorder holds one code, so at most one of border, cut lines and cut points loads as true.
    s.border = settingIs(kPrintSetting, "PrinBorder", "0", 1);
    s.cutLines = settingIs(kPrintSetting, "PrinBorder", "0", 2);
    s.cutPoints = settingIs(kPrintSetting, "PrinBorder", "0", 3);
    s.labelWidth = document.page.labelWidth;
    s.labelHeight = document.page.labelHeight;
    form.printHeader = layout.printHeader;
    form.printPageNumber = layout.printPageNumbers;
    // The size boxes are editable only for the custom paper on an ordinary printer.
    form.sizeBoxesEnabled = form.printerType == 0 && form.paperIndex == kCustomPaper;
    setCutMarksEnabled(form);
    return form;
}

// Selects A4 and copies its size through applyPaperSize, then recomputes whether cut marks may be
// chosen; the order matters because applyPaperSize also resets the size boxes.
void useOrdinaryPrinter(PrintSettingsForm& form) {
    SheetSettingsValues& s = form.sheet;
    form.printerType = 0;
    form.labelPaper = false;
    s.horizontalGap = s.verticalGap = "2.00";
    s.topMargin = "4.00";
    s.leftMargin = "5.00";
    form.paperIndex = kA4Paper;
    applyPaperSize(form);
    setCutMarksEnabled(form);
}

// The paper size becomes the label size, with zero gaps and margins, portrait only, and no size
// boxes or cut marks. The paper index is left as it was.
void useLabelPrinter(PrintSettingsForm& form, const LabelPage& page) {
    SheetSettingsValues& s = form.sheet;
    form.printerType = 1;
    form.labelPaper = true;
    form.sizeBoxesEnabled = false;
    s.horizontalGap = s.verticalGap = s.topMargin = s.leftMargin = "0.00";
    s.paperWidth = page.labelWidth;
    s.paperHeight = page.labelHeight;
    s.portrait = true;
    s.landscape = false;
    form.cutMarksEnabled = false;
}

// Returns false only for the custom paper, whose typed size stays and whose boxes are enabled. An
// index out of range returns true and changes nothing. Table sizes are "width*height" text, so
// "210*297" gives 210 and 297; a size without "*" leaves the paper size untouched.
bool applyPaperSize(PrintSettingsForm& form) {
    form.sizeBoxesEnabled = false;
    if (form.paperIndex == kCustomPaper) {
        form.sizeBoxesEnabled = true;
        return false;
    }
    if (form.paperIndex < 0 || form.paperIndex >= kCustomPaper) return true;
    const std::string_view size = kPaperKinds[static_cast<size_t>(form.paperIndex)].size;
    const size_t star = size.find('*');
    if (star != std::string_view::npos) {
        form.sheet.paperWidth = std::string(size.substr(0, star));
        form.sheet.paperHeight = std::string(size.substr(star + 1));
    }
    return true;
}

// Border clears both cut marks, whichever way it is set, and re-evaluates whether they may be
// chosen. A checked cut line or cut point clears the other, so at most one mark is on, which fits
// the single code that sheetMarkCode writes.
void setSheetMark(PrintSettingsForm& form, SheetMark mark, bool checked) {
    SheetSettingsValues& s = form.sheet;
    switch (mark) {
        case SheetMark::Border:
            s.border = checked;
            s.cutLines = s.cutPoints = false;
            setCutMarksEnabled(form);
            break;
        case SheetMark::CutLines:
            s.cutLines = checked;
            if (checked) s.cutPoints = false;
            break;
        case SheetMark::CutPoints:
            s.cutPoints = checked;
            if (checked) s.cutLines = false;
            break;
    }
}

// Border takes precedence when several flags are set, so the code always names one mark.
std::string sheetMarkCode(const SheetSettingsValues& s) {
    if (s.border) return "1";
    if (s.cutLines) return "2";
    if (s.cutPoints) return "3";
    return "0";
}

// Counts (quantity, rows, columns, start position) step by 1 and never go below 1, so rows "1"
// with direction -1 gives 0 and returns "1". Offsets step by 0.01 with a floor of -5.00, so
// "-4.995" down gives -5.005 and returns "-5.00". Other measures step by 0.01 with a floor of
// 0.01.
std::string spinSettingsBox(SettingsBox box, const std::string& text, int direction) {
    const bool counts = box == SettingsBox::Quantity || box == SettingsBox::Rows ||
                        box == SettingsBox::Columns || box == SettingsBox::StartPosition;
    const double value = textToNumber(text) + (counts ? 1.0 : 0.01) * direction;
    if (counts) return value <= 1e-7 ? "1" : formatNumber(value);
    if (box == SettingsBox::Offset) return value < -5.0 - 1e-7 ? "-5.00" : formatFixed(value, 2);
    return value <= 1e-7 ? "0.01" : formatFixed(value, 2);
}

// Gaps, margins and offsets are brought to two decimals when entered, so "3.5" becomes "3.50";
// every other box keeps its text as typed.
std::string enteredSettingsBox(SettingsBox box, const std::string& text) {
    if (box == SettingsBox::Gap || box == SettingsBox::Margin || box == SettingsBox::Offset)
        return formatFixed(textToNumber(text), 2);
    return text;
}

// Writes back each key that the load reads, apart from rows, which go only to the document. A
// quantity fixed to the record count is written to PrinVolu as well.
void savePrintSettingsForm(const PrintSettingsForm& form, LabelDocument& document,
                           const PageHeaderSettings& header, const PageNumberSettings& pageNumbers) {
    const SheetSettingsValues& s = form.sheet;
    writeSetting(kNewLabel, "patype", std::to_string(form.paperIndex));
    writeSetting(kNewLabel, "paperwi", s.paperWidth);
    writeSetting(kNewLabel, "paperhi", s.paperHeight);
    writeSetting(kNewLabel, "printype", std::to_string(form.printerType));
    writeSetting(kPrintSetting, "PaperDirec", s.portrait ? "0" : "1");
    writeSetting(kPrintSetting, "PrinVolu", s.quantity);
    writeSetting(kPrintSetting, "Pouto", s.columns);
    writeSetting(kPrintSetting, "PitchLevel", s.horizontalGap);
    writeSetting(kPrintSetting, "VerticSpac", s.verticalGap);
    writeSetting(kPrintSetting, "TopSpac", s.topMargin);
    writeSetting(kPrintSetting, "LeftSpac", s.leftMargin);
    writeSetting(kPrintSetting, "PitchMigrat", s.horizontalOffset);
    writeSetting(kPrintSetting, "VerticMigrat", s.verticalOffset);
    writeSetting(kPrintSetting, "StartPosit", s.startPosition);
    writeSetting(kPrintSetting, "OrderSun", s.rowOrder ? "0" : "1");
    writeSetting(kPrintSetting, "MirrorLoc", s.mirror ? "1" : "0");
    writeSetting(kPrintSetting, "PrinBorder", sheetMarkCode(s));
    PrintLayout& layout = document.printLayout;
    layout.printerType = form.printerType;
    layout.paperType = form.paperIndex;
    layout.paperWidth = s.paperWidth;
    layout.paperHeight = s.paperHeight;
    layout.autoLayout = s.autoLayout;
    // The rows text is parsed and truncated, so "3.9" stores 3.
    layout.rows = truncToInt32(textToNumber(s.rows));
    layout.printHeader = form.printHeader;
    layout.printPageNumbers = form.printPageNumber;
    layout.header = header;
    layout.pageNumbers = pageNumbers;
}

}  // namespace pelvanto
