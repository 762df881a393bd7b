/*
 * Keeps the multi-label wizard's rules as plain edits of a MultiLabelWizardForm, so the window
 * only shows a form, calls one of these functions and shows the result. Paper choice, the border
 * and cut-mark exclusions, the label list's add, remove and move operations and the selection line
 * all read or change the rows and the selected index together. multiLabelJobOf turns the typed
 * strings into the millimetre lengths that a print run and the preview use. multiLabelSheetExtras
 * holds the header and page-number records between openings.
 */
#include "setup/multi_label_wizard_form.h"

#include <algorithm>
#include <string_view>

#include "core/program.h"
#include "core/translation.h"
#include "platform/numbers.h"
#include "setup/paper_sizes.h"

namespace pelvanto {

namespace {

// Converts a typed length to float millimetres through textToNumber, with no range check here.
float mm(const std::string& text) { return static_cast<float>(textToNumber(text)); }

// True only when selected indexes an existing row, so -1 or an index past the end never reaches
// the vector.
bool hasSelection(const MultiLabelWizardForm& form) {
    return form.selected >= 0 && form.selected < static_cast<int32_t>(form.sheetLabelSizes.size());
}

}  // namespace

// One instance for the program's lifetime; the reset hook is registered only the first time this
// runs, and a program reset sets the header and page-number records back to their defaults.
MultiLabelSheetExtras& multiLabelSheetExtras() {
    static MultiLabelSheetExtras extras;
    static const bool hooked = (addProgramResetHook([] { extras = {}; }), true);
    (void)hooked;
    return extras;
}

// kCustomPaper is tested before the range check because it is the upper bound; it unlocks the
// boxes and returns false because the typed size is unchanged. A known kind locks the boxes, and
// the text before the star becomes the width and the text after it the height; a size without a
// star leaves both boxes as they were.
bool applyMultiLabelPaperSize(MultiLabelWizardForm& form, int32_t index) {
    form.sizeBoxesEnabled = false;
    if (index == kCustomPaper) {
        form.paperIndex = index;
        form.sizeBoxesEnabled = true;
        return false;
    }
    if (index < 0 || index > kCustomPaper) return false;
    form.paperIndex = index;
    const std::string_view size = kPaperKinds[static_cast<size_t>(index)].size;
    const size_t star = size.find('*');
    if (star != std::string_view::npos) {
        form.paperWidth = std::string(size.substr(0, star));
        form.paperHeight = std::string(size.substr(star + 1));
    }
    return true;
}

// Checking the border clears both cut marks and disables them; unchecking it re-enables them
// without restoring their earlier values.
void setMultiLabelMark(MultiLabelWizardForm& form, SheetMark mark, bool checked) {
    switch (mark) {
        case SheetMark::Border:
            form.border = checked;
            form.cutLines = form.cutPoints = false;
            form.cutMarksEnabled = !checked;
            break;
        case SheetMark::CutLines:
            form.cutLines = checked;
            form.cutPoints = false;
            break;
        case SheetMark::CutPoints:
            form.cutPoints = checked;
            form.cutLines = false;
            break;
    }
}

// Cancel counts as 0, so Cancel, "0" or "-3" all give 1, while "4" gives 4.
int32_t labelQuantity(const std::optional<std::string>& answer) {
    const int32_t n = answer ? textToInt(*answer) : 0;
    return std::max<int32_t>(n, 1);
}

// Adds one row without the kMostSheetLabels check that addSheetLabels makes.
void addSheetLabel(MultiLabelWizardForm& form, const std::string& path, float width, float height) {
    form.sheetLabelSizes.push_back({path, width, height});
    form.selected = static_cast<int32_t>(form.sheetLabelSizes.size()) - 1;
}

// Clamped at 0, so a list already past the limit reports none left rather than a negative count.
int32_t sheetLabelsLeft(const MultiLabelWizardForm& form) {
    return std::max<int32_t>(kMostSheetLabels - static_cast<int32_t>(form.sheetLabelSizes.size()), 0);
}

// The whole quantity is checked first: asking for 5 with 3 left adds nothing rather than 3. All
// added rows are copies of one entry.
bool addSheetLabels(MultiLabelWizardForm& form, const std::string& path, float width, float height,
                    int32_t quantity) {
    if (quantity < 1 || quantity > sheetLabelsLeft(form)) return false;
    form.sheetLabelSizes.insert(form.sheetLabelSizes.end(), static_cast<size_t>(quantity),
                                LabelSizeEntry{path, width, height});
    form.selected = static_cast<int32_t>(form.sheetLabelSizes.size()) - 1;
    return true;
}

// %1 is the fixed limit and %2 the room left, e.g. 1000 and 997 with three rows listed.
std::string tooManySheetLabelsText(const MultiLabelWizardForm& form) {
    return fillTextMarks(translateText(7, 725, "LabTriMorPriWinOwnInfo1",
                                       "打印数量过大：标签列表最多可有 %1 个标签，现在还能添加 %2 个。"),
                         {std::to_string(kMostSheetLabels), std::to_string(sheetLabelsLeft(form))});
}

bool removeSheetLabel(MultiLabelWizardForm& form) {
    if (!hasSelection(form)) return false;
    form.sheetLabelSizes.erase(form.sheetLabelSizes.begin() + form.selected);
    // The list box selects nothing once its selected row is gone.
    form.selected = -1;
    return true;
}

// Row 0 cannot go higher; the selection follows the row, so repeated calls carry one label to the
// top.
bool moveSheetLabelUp(MultiLabelWizardForm& form) {
    if (!hasSelection(form) || form.selected < 1) return false;
    std::swap(form.sheetLabelSizes[form.selected], form.sheetLabelSizes[form.selected - 1]);
    --form.selected;
    return true;
}

// The last row cannot go lower; with 3 rows and selected 1, rows 1 and 2 swap and selected becomes
// 2.
bool moveSheetLabelDown(MultiLabelWizardForm& form) {
    const int32_t n = static_cast<int32_t>(form.sheetLabelSizes.size());
    if (!hasSelection(form) || form.selected + 1 >= n) return false;
    std::swap(form.sheetLabelSizes[form.selected], form.sheetLabelSizes[form.selected + 1]);
    ++form.selected;
    return true;
}

std::string multiLabelSelectionLine(const MultiLabelWizardForm& form) {
    if (!hasSelection(form))
        return translateText(7, 725, "LabTriMorPriWinLabelTitle1",
                             "在同一张纸张上同时打印多个不同设计的标签");
    const LabelSizeEntry& e = form.sheetLabelSizes[static_cast<size_t>(form.selected)];
    return translateText(7, 725, "LabTriMorPriWinPubInfo3", "当前选中标签尺寸： ") + formatFloat32(e.width) +
           " X " + formatFloat32(e.height);
}

// A typed 0 or negative count still gives one copy.
int32_t multiLabelCopies(const MultiLabelWizardForm& form) {
    return std::max<int32_t>(textToInt(form.copies), 1);
}

// Only the paths are handed on; the sizes stored in the rows serve the preview and the selection
// line. The lengths are converted on each call, so the job follows the boxes as they are typed at
// that moment.
MultiLabelJob multiLabelJobOf(const MultiLabelWizardForm& form, const PageHeaderSettings& header,
                              const PageNumberSettings& pageNumbers) {
    MultiLabelJob job;
    job.paperWidth = mm(form.paperWidth);
    job.paperHeight = mm(form.paperHeight);
    job.portrait = form.portrait;
    job.leftMargin = mm(form.leftMargin);
    job.topMargin = mm(form.topMargin);
    job.horizontalOffset = mm(form.horizontalOffset);
    job.verticalOffset = mm(form.verticalOffset);
    job.horizontalGap = mm(form.horizontalGap);
    job.verticalGap = mm(form.verticalGap);
    for (const LabelSizeEntry& e : form.sheetLabelSizes) job.labelFiles.push_back(e.path);
    job.printBorder = form.border;
    job.printCutLines = form.cutLines;
    job.printCutPoints = form.cutPoints;
    job.printHeader = form.printHeader;
    job.header = header;
    job.printPageNumber = form.printPageNumber;
    job.pageNumbers = pageNumbers;
    job.copies = multiLabelCopies(form);
    job.jobName = translateText(7, 725, "LabTriMorPriWinPubInfo5", "多标签打印");
    return job;
}

}  // namespace pelvanto
