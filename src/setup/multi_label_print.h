#pragma once
// The multi-label sheet: several label files on one sheet, printed once per
// copy through the same printer layer as every print run, with the page
// header, borders or cut marks and the page number.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/document_records.h"
#include "setup/multi_label_layout.h"

namespace pelvanto {

class DrawingSurface;
class LabelPrinter;
class SourceConnection;

// What the multi-label wizard hands to a run, read from its boxes.
struct MultiLabelJob {
    float paperWidth = 210, paperHeight = 297;  // mm, as typed
    bool portrait = true;
    float leftMargin = 0, topMargin = 0;
    float horizontalOffset = 0, verticalOffset = 0;
    float horizontalGap = 0, verticalGap = 0;
    std::vector<std::string> labelFiles;  // list order
    bool printBorder = false;
    bool printCutLines = false;
    bool printCutPoints = false;
    bool printHeader = false;
    PageHeaderSettings header;
    bool printPageNumber = false;
    PageNumberSettings pageNumbers;
    int32_t copies = 1;  // the copy count the printer dialog starts from
    std::string jobName = "多标签打印";
};

// The sheet's width and height in units (swapped for landscape).
int32_t multiLabelSheetWidth(const MultiLabelJob& job);
int32_t multiLabelSheetHeight(const MultiLabelJob& job);

// Where the job's labels go on a sheet `sheetWidth` units across: its
// margins, offsets and gaps, at the printer's scale from the corner (0, 0).
MultiLabelSheet multiLabelSheetOf(const MultiLabelJob& job, double sheetWidth);

// Draws one sheet on the printer's page. A label file that cannot be read
// takes no room. Each label, its border and its cut marks share the label's
// whole-millimetre corner, so a label sits exactly in its border.
void composeMultiLabelPage(DrawingSurface& printer, SourceConnection& database, const MultiLabelJob& job);

struct MultiLabelOutcome {
    bool printed = false;
    bool cancelled = false;  // the printer dialog was cancelled: nothing printed
    int sheets = 0;
    std::string message;
    std::string output;
};

// The whole run: starts the job (printer dialog shown), prints the sheet
// once per copy, stops at a failed page break or at `abortFlag`. `pause`
// runs before every sheet (where the window lets its abort button be
// pressed); unset, pending events run without user input.
MultiLabelOutcome runMultiLabelPrint(LabelPrinter& printer, SourceConnection& database,
                                     const MultiLabelJob& job, const int32_t* abortFlag = nullptr,
                                     const std::function<void()>& pause = {});

}  // namespace pelvanto
