#pragma once
// The multi-label printing wizard's state apart from its widgets: the paper,
// the list of label files with the page size each had when it was added, the
// copies, the border or cut marks and the lengths of the layout. Every opening
// starts from these defaults; nothing is read from or written to the settings
// file. The window shows a form and reads it again after every user action.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "setup/multi_label_print.h"
#include "setup/print_settings_form.h"

namespace pelvanto {

// One row of the label list: the file as the file dialog gave it and its
// page size in mm, taken when the row was added and never refreshed.
struct LabelSizeEntry {
    std::string path;
    float width = 0;
    float height = 0;
};

struct MultiLabelWizardForm {
    int32_t paperIndex = 5;
    std::string paperWidth = "210.00", paperHeight = "297.00";  // mm, as typed
    bool sizeBoxesEnabled = false;
    bool portrait = true;
    std::vector<LabelSizeEntry> sheetLabelSizes;  // list order
    int32_t selected = -1;                        // selected row, -1 none
    bool printHeader = false;
    bool printPageNumber = false;
    std::string copies = "1";
    bool border = false, cutLines = false, cutPoints = false;
    bool cutMarksEnabled = true;
    std::string horizontalGap = "2.00", verticalGap = "2.00";
    std::string topMargin = "4.00", leftMargin = "5.00";
    std::string horizontalOffset = "0.00", verticalOffset = "0.00";
};

// The multi-label sheet's header and page number: kept from one opening of
// the wizard to the next while the program runs (a fresh program starts them
// empty), never written to a file.
struct MultiLabelSheetExtras {
    PageHeaderSettings header;
    PageNumberSettings pageNumbers;
};
MultiLabelSheetExtras& multiLabelSheetExtras();

// A paper kind was chosen: its size into the boxes, which lock, or the boxes
// unlocked for a custom size (keeping their values). True when the preview
// is to be redrawn.
bool applyMultiLabelPaperSize(MultiLabelWizardForm& form, int32_t index);

// The border locks and clears both cut marks; cut lines and cut points
// exclude each other. At most one of the three is on.
void setMultiLabelMark(MultiLabelWizardForm& form, SheetMark mark, bool checked);

// How many times a chosen file is added: the quantity answered, at least 1
// (Cancel, nothing, 0 or a negative number add it once).
int32_t labelQuantity(const std::optional<std::string>& answer);

// Appends a row and selects it.
void addSheetLabel(MultiLabelWizardForm& form, const std::string& path, float width, float height);

// The most rows the sheet list takes: more labels than fit on the largest
// paper of small labels, and the bound that keeps one add from running on.
inline constexpr int32_t kMostSheetLabels = 1000;
// Rows that can still be added.
int32_t sheetLabelsLeft(const MultiLabelWizardForm& form);
// Appends `quantity` rows of one label and selects the last; false, with
// nothing added, when that would pass kMostSheetLabels.
bool addSheetLabels(MultiLabelWizardForm& form, const std::string& path, float width, float height,
                    int32_t quantity);
// The message for a quantity beyond sheetLabelsLeft.
std::string tooManySheetLabelsText(const MultiLabelWizardForm& form);
// The selected row removed, or moved one place up or down with the selection;
// false (nothing changed) where the row cannot go.
bool removeSheetLabel(MultiLabelWizardForm& form);
bool moveSheetLabelUp(MultiLabelWizardForm& form);
bool moveSheetLabelDown(MultiLabelWizardForm& form);

// The description line: the selected row's size, or the window's own line
// when nothing is selected.
std::string multiLabelSelectionLine(const MultiLabelWizardForm& form);

// The copy count the printer dialog starts from: the copies box as a whole
// number, at least 1.
int32_t multiLabelCopies(const MultiLabelWizardForm& form);

// What a print run reads from the form, with the wizard's header and page
// number records.
MultiLabelJob multiLabelJobOf(const MultiLabelWizardForm& form, const PageHeaderSettings& header,
                              const PageNumberSettings& pageNumbers);

}  // namespace pelvanto
