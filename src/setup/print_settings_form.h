#pragma once
// The print settings window's state apart from its widgets: what its boxes,
// options and switches hold and which of them are enabled, loaded from the
// settings file and the label, changed by the window's rules and saved back.
// The window shows a form and reads it again after every user action.
#include <cstdint>
#include <string>

#include "core/document_records.h"
#include "print/sheet_summary.h"

namespace pelvanto {

struct LabelDocument;

struct PrintSettingsForm {
    SheetSettingsValues sheet;  // the boxes and options the summary and the miniature read
    int32_t printerType = 0;    // 0 ordinary printer, 1 label printer
    int32_t paperIndex = 5;
    bool labelPaper = false;  // the label printer's paper: the group off, the paper box editable
    bool sizeBoxesEnabled = false;
    bool quantityEnabled = true;  // off while the label's data sources give the quantity
    bool cutMarksEnabled = true;
    bool printHeader = false;
    bool printPageNumber = false;
};

// The window's opening state: the settings file's keys (their defaults when
// missing) and the label's own layout values; a positive record count stands
// in the quantity box, which is then disabled.
PrintSettingsForm loadPrintSettingsForm(const LabelDocument& document, int recordCount);

// The printer-type switch: an ordinary printer gets A4 and the usual gaps and
// margins; a label printer prints on paper the size of the label, portrait,
// without gaps, margins or cut marks.
void useOrdinaryPrinter(PrintSettingsForm& form);
void useLabelPrinter(PrintSettingsForm& form, const LabelPage& page);

// A paper kind was chosen: its size into the boxes, or the boxes opened for a
// custom size. True when the summary is to be recomputed.
bool applyPaperSize(PrintSettingsForm& form);

// The border, cut lines and cut points make one choice of four.
enum class SheetMark { Border, CutLines, CutPoints };
void setSheetMark(PrintSettingsForm& form, SheetMark mark, bool checked);
// "0" none, "1" border, "2" cut lines, "3" cut points.
std::string sheetMarkCode(const SheetSettingsValues& sheet);

// The window's number boxes with their spin rules.
enum class SettingsBox { Quantity, Rows, Columns, StartPosition, Gap, Margin, Offset };
// A spin step (+1 or −1): counts by 1, lengths by 0.01 written with two
// decimals, with a lower bound only.
std::string spinSettingsBox(SettingsBox box, const std::string& text, int direction);
// Enter in a gap, margin or offset box rewrites its number with two
// decimals; the other boxes keep their text.
std::string enteredSettingsBox(SettingsBox box, const std::string& text);

// Writes the settings file's keys and the label's layout (with the header
// and page-number records given); the label is not marked modified.
void savePrintSettingsForm(const PrintSettingsForm& form, LabelDocument& document,
                           const PageHeaderSettings& header, const PageNumberSettings& pageNumbers);

}  // namespace pelvanto
