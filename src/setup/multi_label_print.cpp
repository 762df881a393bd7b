/*
 * Prints a multi-label sheet. runMultiLabelPrint checks every listed label's bindings and any
 * header label, starts the printer job, then calls composeMultiLabelPage for each copy.
 * composeMultiLabelPage draws the header, places each readable label with a MultiLabelPlacer in
 * hundredths of a millimetre, draws it at its whole-millimetre corner with an optional border and
 * cut marks, and ends with the page number. The database run is dropped before the checks and
 * started only after the printer dialog. A value the connection refuses stops the run.
 */
#include "setup/multi_label_print.h"

#include <QString>

#include "core/origin_move.h"
#include "core/program.h"
#include "core/translation.h"
#include "data/label_renderer.h"
#include "data/source_connection.h"
#include "files/label_file_reader.h"
#include "platform/numbers.h"
#include "platform/process_info.h"
#include "print/header_label_file.h"
#include "print/label_printer.h"
#include "print/page_numbers.h"
#include "print/print_sheet.h"
#include "print/sheet_layout.h"
#include "print/source_check.h"
#include "setup/finite_trunc.h"
#include "setup/multi_label_layout.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// The label's page and objects with their top-left corner at whole
// millimetres (xMm, yMm).
void drawLabelAt(DrawingSurface& printer, SourceConnection& database, LabelDocument& doc, int32_t xMm,
                 int32_t yMm) {
    // Width and height are read from the page's text fields. A fill pattern of 1 fills with the
    // label colour, and any other pattern with the pattern colour.
    const LabelPage& page = doc.page;
    const int32_t w = textToInt(page.labelWidth);
    const int32_t h = textToInt(page.labelHeight);
    const Colour fill = page.fillPattern == 1 ? page.labelColour : page.patternColour;
    drawLabelOutline(printer, 0, 0, w, h, 1.0f, w, h, page.shape, page.showBackground, page.labelColour,
                     static_cast<Colour>(program().systemSettings.pageblco), page.fillPattern, fill, xMm, yMm,
                     page.cornerSize, false, 0, true, 0, true, false, false, false);
    // Layers are passed as 1 through the page's layer count, at the same millimetre corner as the
    // outline.
    printLabelLayers(1, page.layerCount, printer, doc, 0, 0, 1.0f, xMm, yMm, 1, database);
}

void drawHeader(DrawingSurface& printer, SourceConnection& database, const MultiLabelJob& job, int32_t W,
                int32_t H) {
    const PageHeaderSettings& h = job.header;
    // Only content kind 0 carries typed text. Kind 2 draws a label file, and any other kind draws
    // nothing.
    const std::string text = h.contentKind == 0 ? h.text : std::string();
    setPrinterTextFont(printer, h.fontName, h.fontSize, h.bold, h.italic, h.underline, h.strikeOut,
                       h.fontColour);
    letPendingEventsRun();
    // An empty text is not measured, so its width counts as 0 in the alignment below.
    const int tw = text.empty() ? 0 : printer.textWidth(text);
    // Any alignment other than 1 and 2 starts at the horizontal margin (mm × 100). Alignment 1
    // centres: W 21000 with text 3000 wide gives x 9000. Alignment 2 ends the text one margin from
    // the right edge.
    int32_t x = finiteTrunc(h.horizontalMargin * 100.0);
    if (h.alignment == 1)
        x = finiteTrunc(W / 2.0 - tw / 2.0);
    else if (h.alignment == 2)
        x = finiteTrunc(W - tw - h.horizontalMargin * 100.0);
    // Position 1 measures the vertical margin up from the bottom edge, and any other value
    // measures it down from the top.
    const int32_t y =
        h.position == 1 ? finiteTrunc(H - h.verticalMargin * 100.0) : finiteTrunc(h.verticalMargin * 100.0);
    if (h.contentKind == 0) {
        if (!text.empty()) printer.drawText(x, y, text);
    } else if (h.contentKind == 2) {
        LabelDocument header;
        if (!readLabelFile(h.labelFile, header)) return;
        moveObjectsToOrigin(header, 0, 0, 0, 0);
        // The header label's own width in units aligns the label itself. With alignment 1 its left
        // edge is x minus half that width.
        const double labelW = textToNumber(header.page.labelWidth) * 100.0;
        double left = x;
        if (h.alignment == 1)
            left = x - labelW / 2.0;
        else if (h.alignment == 2)
            left = x - labelW;
        // drawLabelAt takes whole millimetres. left is divided by 100 and truncated, and y uses
        // integer division, so y 1550 gives 15 mm.
        drawLabelAt(printer, database, header, finiteTrunc(left / 100.0), y / 100);
    }
    // A header object belongs to a label that is not on this sheet; there is
    // nothing to draw for it.
}

void drawPageNumber(DrawingSurface& printer, const MultiLabelJob& job, int32_t W, int32_t H) {
    const PageNumberSettings& p = job.pageNumbers;
    // A style that formatPageNumber rejects leaves the text empty rather than failing the sheet.
    std::string text = formatPageNumber(p.style, p.startNumber, p.prefix, p.suffix).value_or(std::string());
    int32_t skip = 0;
    text = pageNumberTextForPage(p, text, p.startNumber, skip);
    // The count is the number of listed files, including any that cannot be read and so are not
    // drawn.
    if (p.printDataMark)
        text = multiLabelMarkText(p.markObjectName, p.joiningSymbol,
                                  static_cast<int32_t>(job.labelFiles.size()), p.showPageNumber, text);
    setPrinterTextFont(printer, p.fontName, p.fontSize, p.bold, p.italic, p.underline, p.strikeOut,
                       p.fontColour);
    letPendingEventsRun();
    const int tw = text.empty() ? 0 : printer.textWidth(text);
    // The default (alignment 2 or any other value) keeps 400 units, 4 mm, from the right edge.
    // Alignment 0 puts the number 400 from the left, and 1 centres it.
    int32_t x = W - tw - 400;
    if (p.alignment == 0)
        x = 400;
    else if (p.alignment == 1)
        x = finiteTrunc(W / 2.0 - tw / 2.0);
    // Position 0 puts the number one margin up from the bottom, and any other value one margin
    // down from the top.
    const int32_t y = p.position == 0 ? finiteTrunc(H - p.margin * 100.0) : finiteTrunc(p.margin * 100.0);
    if (!text.empty()) printer.drawText(x, y, text);
}

}  // namespace

// Landscape swaps the sides: a 210 × 297 mm sheet is 21000 units wide in portrait and 29700 in
// landscape.
int32_t multiLabelSheetWidth(const MultiLabelJob& job) {
    return finiteTrunc((job.portrait ? job.paperWidth : job.paperHeight) * 100.0);
}

int32_t multiLabelSheetHeight(const MultiLabelJob& job) {
    return finiteTrunc((job.portrait ? job.paperHeight : job.paperWidth) * 100.0);
}

// Scale and origin keep their defaults, 100 units per millimetre from (0, 0), matching the unit
// composeMultiLabelPage sets.
MultiLabelSheet multiLabelSheetOf(const MultiLabelJob& job, double sheetWidth) {
    MultiLabelSheet sheet;
    sheet.sheetWidth = sheetWidth;
    sheet.leftMargin = job.leftMargin;
    sheet.topMargin = job.topMargin;
    sheet.horizontalOffset = job.horizontalOffset;
    sheet.verticalOffset = job.verticalOffset;
    sheet.horizontalGap = job.horizontalGap;
    sheet.verticalGap = job.verticalGap;
    return sheet;
}

void composeMultiLabelPage(DrawingSurface& printer, SourceConnection& database, const MultiLabelJob& job) {
    letPendingEventsRun();
    // Header positions, placer boxes and marks are all in hundredths of a millimetre, so the unit
    // is set before anything is drawn.
    printer.setUnit(SurfaceUnit::DrawingUnit);
    const int32_t W = multiLabelSheetWidth(job), H = multiLabelSheetHeight(job);
    if (job.printHeader) drawHeader(printer, database, job, W, H);

    // A single placer serves the whole sheet, so labels from different files flow on in list
    // order.
    MultiLabelPlacer placer(multiLabelSheetOf(job, W));
    for (const std::string& file : job.labelFiles) {
        LabelDocument doc;
        // An unreadable file is skipped before place is called, so it leaves no gap.
        if (!readLabelFile(file, doc)) continue;
        moveObjectsToOrigin(doc, 0, 0, 0, 0);
        const MultiLabelBox box = placer.place(static_cast<float>(textToNumber(doc.page.labelWidth)),
                                               static_cast<float>(textToNumber(doc.page.labelHeight)));
        // Corners are cut down to whole millimetres. A box at x 1250 draws at 12 mm, and the
        // border below starts at 1200 with the box's own width, so label and border coincide.
        const int32_t xMm = box.x / 100, yMm = box.y / 100;
        drawLabelAt(printer, database, doc, xMm, yMm);
        // Border and marks around the label as drawn, in the same unit.
        const int32_t left = xMm * 100, top = yMm * 100;
        const int32_t right = left + (box.right - box.x), bottom = top + (box.bottom - box.y);
        // After the label is drawn, the unit, pen and brush are set again so the border and marks
        // use solid lines with no fill.
        printer.setUnit(SurfaceUnit::DrawingUnit);
        printer.setPenStyle(kPenSolid);
        printer.setBrushKind(kBrushNone);
        if (job.printBorder)
            drawLabelShapeOutline(doc.page.shape, printer, static_cast<float>(left), static_cast<float>(top),
                                  static_cast<float>(right), static_cast<float>(bottom), doc.page.cornerSize);
        if (job.printCutLines) drawCornerMarks(printer, left, top, right, bottom);
        if (job.printCutPoints) drawSmallCornerMarks(printer, left, top, right, bottom);
        // The solid brush is restored before the next label.
        printer.setBrushKind(kBrushSolid);
    }
    if (job.printPageNumber) drawPageNumber(printer, job, W, H);
}

MultiLabelOutcome runMultiLabelPrint(LabelPrinter& printer, SourceConnection& database,
                                     const MultiLabelJob& job, const int32_t* abortFlag,
                                     const std::function<void()>& pause) {
    MultiLabelOutcome outcome;
    letPendingEventsRun();
    PrintJobRequest request;
    request.documentName = job.jobName;
    // The first listed file stands for the job, and an empty list passes an empty path.
    request.labelFilePath = job.labelFiles.empty() ? std::string() : job.labelFiles.front();
    request.showPrinterDialog = true;
    request.orientation = job.portrait ? 0 : 1;
    // The request takes tenths of a millimetre, so 210 mm becomes 2100.
    request.paperWidthTenths = finiteTrunc(job.paperWidth * 10.0);
    request.paperHeightTenths = finiteTrunc(job.paperHeight * 10.0);
    request.copies = job.copies;
    // The output name is read now and again at the end, so a run that returns early still reports
    // one.
    outcome.output = printer.outputName();
    // Every label of the sheet is checked as every print run checks its
    // label, before the printer dialog: a bound value that cannot be
    // resolved would print empty.
    database.dropRun();
    for (const std::string& file : job.labelFiles) {
        LabelDocument doc;
        if (!readLabelFile(file, doc)) continue;
        // The sheet prints its own page header, never a label's.
        doc.printLayout.printHeader = false;
        // The first failing label ends the run with its message, before the printer dialog is
        // shown.
        if (const std::optional<SourceCheckFailure> failure = checkLabelBindings(doc, database)) {
            outcome.message = failure->message;
            return outcome;
        }
    }
    // A header label that cannot be read would leave every sheet without it.
    if (job.printHeader && job.header.contentKind == 2 && !job.header.labelFile.empty()) {
        LabelDocument header;
        if (const std::optional<SourceCheckFailure> unread =
                readHeaderLabelFile(job.header.labelFile, header)) {
            outcome.message =
                translateText(7, 70, "LabTriPubTriInfo71", "标签打印失败！") + "\r\n" + unread->message;
            return outcome;
        }
    }
    if (!printer.startJob(request)) {
        // A cancelled printer dialog ends the run before anything is drawn.
        outcome.cancelled = printer.wasCancelled();
        outcome.message = printer.errorShown();
        return outcome;
    }
    // The copy count is read back from the printer after its dialog, so a count changed there
    // overrides job.copies.
    const int copies = printer.copies();
    // The database run starts only once the dialog has been accepted, just before the first sheet.
    database.startRun();
    for (int copy = 1; copy <= copies; ++copy) {
        // The caller's pause can let the abort button be clicked between sheets.
        if (pause)
            pause();
        else
            letPendingEventsRun();
        DrawingSurface* page = printer.beginSheet();
        // A sheet the printer cannot begin ends the loop, and sheets already counted stand.
        if (!page) break;
        composeMultiLabelPage(*page, database, job);
        // A value that cannot be printed ends the job unfinished.
        if (!database.refusedValue().empty()) break;
        // The count rises only after the refused-value check, so a sheet cut short is not counted.
        ++outcome.sheets;
        // The page is only begun by the next sheet, so no blank page ends the job.
        if (!printer.newPage()) break;
        // The abort flag is read after the page break, so a sheet in progress is always finished.
        if (abortFlag && *abortFlag == 1) break;
    }
    const bool refused = !database.refusedValue().empty();
    // A run counts as printed only if the job ended well, at least one sheet was counted and no
    // value was refused. endJob is told false when a value was refused.
    outcome.printed = printer.endJob(!refused) && outcome.sheets > 0 && !refused;
    if (refused) outcome.message = database.refusedValue();
    outcome.output = printer.outputName();
    // The printer's error fills the message only when no refused value or earlier message is
    // already there.
    if (!outcome.printed && outcome.message.empty()) outcome.message = printer.errorShown();
    return outcome;
}

}  // namespace pelvanto
