/*
 * Prepares and draws one sheet of the print preview. loadPreview copies the current document into
 * program().previewDocument and works out the run settings, the sheet count and the status texts.
 * renderPreviewSheet then paints the grey surround and the white paper placed by
 * computePreviewGeometry on the sheet board, and adds the optional page header. For each cell from
 * walkSheetCells it composes a label on the scratch label board and copies it across, then draws
 * the page number. The label board's size and picture are overwritten for every label, and the
 * page-number skip counter is shared across every sheet drawn.
 */
#include "setup/preview_sheet.h"

#include <algorithm>
#include <cmath>

#include "core/origin_move.h"
#include "core/program.h"
#include "core/translation.h"
#include "data/connection_texts.h"
#include "data/label_renderer.h"
#include "data/reconnect.h"
#include "data/record_values.h"
#include "data/source_connection.h"
#include "files/label_file_reader.h"
#include "platform/numbers.h"
#include "print/page_numbers.h"
#include "print/print_sheet.h"
#include "print/sheet_layout.h"
#include "print/sheet_walk.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// The module and window numbers that translateText takes for this file's status texts.
constexpr int32_t kModule = 7;
constexpr int32_t kWindow = 74;
constexpr Colour kSurround = 0x808080;

// The preview's own page-number skip counter: it advances with every sheet
// drawn and is never reset while the program runs.
int32_t& previewSkipCounter() {
    static int32_t counter = 0;
    // The lambda runs only on the first call, so the reset hook is added once however often the
    // counter is asked for.
    static const bool registered = [] {
        addProgramResetHook([] { counter = 0; });
        return true;
    }();
    (void)registered;
    return counter;
}

int32_t truncInt(double v) {
    // Truncates toward zero within the int32 range: NaN or infinity gives 0, 1234.9 gives 1234,
    // -3.7 gives -3 and 3e9 gives 2147483647.
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(std::trunc(v));
}

void setBoardFont(DrawingSurface& s, const std::string& face, int32_t size, double z, bool bold, bool italic,
                  bool underline, bool strikeOut, Colour colour) {
    SurfaceFont font;
    font.face = face;
    // The point size follows the zoom, so 10 points at 150 % becomes 15.
    font.sizePoints = truncInt(size * z);
    font.bold = bold;
    font.italic = italic;
    font.underline = underline;
    font.strikeOut = strikeOut;
    s.setFont(font);
    s.setTextColour(colour);
    // With no text background, text lies over whatever is already drawn beneath it.
    s.setTextBackground(kNoColour);
}

// One whole label of `doc` with the data of label n on the label board.
void composeLabel(DrawingSurface& labelBoard, SourceConnection& database, LabelDocument& doc, float z,
                  int n) {
    const float w = static_cast<float>(textToNumber(doc.page.labelWidth) * 100.0);
    const float h = static_cast<float>(textToNumber(doc.page.labelHeight) * 100.0);
    labelBoard.setUnit(SurfaceUnit::DrawingUnit);
    // The board is resized to the zoomed label and kept at least 1 pixel each way, so a zero or
    // unreadable label size still leaves a board to draw on.
    labelBoard.resize(std::max(1, labelBoard.toPixelsX(truncInt(w * z))),
                      std::max(1, labelBoard.toPixelsY(truncInt(h * z))));
    labelBoard.setBackgroundColour(0xffffff);
    labelBoard.clear();
    const LabelPage& page = doc.page;
    const int32_t wm = truncInt(w / 100), hm = truncInt(h / 100);
    // A fill pattern of 1 fills with the label colour; any other pattern uses the pattern colour.
    const Colour fill = page.fillPattern == 1 ? page.labelColour : page.patternColour;
    drawLabelOutline(labelBoard, 0, 0, wm, hm, z, wm, hm, page.shape, page.showBackground, page.labelColour,
                     static_cast<Colour>(program().systemSettings.pageblco), page.fillPattern, fill, 0, 0,
                     page.cornerSize, false, 0, true, 0, true, true, false, false);
    // The objects of layers 1 to layerCount are drawn with the values of record n.
    drawLabelObjectsWithData(1, page.layerCount, labelBoard, doc, 0, 0, z, 0, 0, n, database);
}

// The label board's picture copied onto the sheet board with its top-left
// corner at (x, y) in sheet units.
void copyLabelTo(DrawingSurface& labelBoard, DrawingSurface& sheetBoard, int32_t x, int32_t y) {
    const int picture = sheetBoard.loadPicture(labelBoard.snapshot());
    // A picture id of 0 means nothing was loaded, so nothing is drawn and there is nothing to
    // release.
    if (picture == 0) return;
    // The caller's unit, draw mode and other state are saved here and restored afterwards. The
    // position is converted in drawing units but drawn in pixels.
    const SurfaceState saved = sheetBoard.state();
    sheetBoard.setUnit(SurfaceUnit::DrawingUnit);
    const int px = sheetBoard.toPixelsX(x), py = sheetBoard.toPixelsY(y);
    sheetBoard.setUnit(SurfaceUnit::Pixels);
    sheetBoard.setDrawMode(kDrawModeCopy);
    sheetBoard.drawPicture(picture, px, py);
    sheetBoard.setState(saved);
    sheetBoard.releasePicture(picture);
}

void drawPreviewHeader(DrawingSurface& sheet, DrawingSurface& labelBoard, SourceConnection& database,
                       const PreviewGeometry& g, int32_t paperW, double zoomPct, int64_t before) {
    LabelDocument& doc = program().previewDocument;
    const PageHeaderSettings& h = doc.printLayout.header;
    const double z = zoomPct / 100.0;
    setBoardFont(sheet, h.fontName, h.fontSize, z, h.bold, h.italic, h.underline, h.strikeOut, h.fontColour);
    // Only content kind 0 draws text. The width is measured after the font is set, so centring and
    // right alignment use the zoomed font.
    const std::string text = h.contentKind == 0 ? h.text : std::string();
    const int tw = text.empty() ? 0 : sheet.textWidth(text);
    // Left alignment is the default: the margin in millimetres times zoomPct gives board units.
    // Alignment 1 centres the text on the paper and alignment 2 ends it one margin before the
    // paper's right edge.
    int32_t x = truncInt(g.left + h.horizontalMargin * zoomPct);
    if (h.alignment == 1)
        x = truncInt(g.left + paperW * z / 2 - tw / 2.0);
    else if (h.alignment == 2)
        x = truncInt(g.right - tw - h.horizontalMargin * zoomPct);
    // Position 1 measures the margin up from the paper's bottom; any other position measures it
    // down from the top.
    const int32_t y = h.position == 1 ? truncInt(g.bottom - h.verticalMargin * zoomPct)
                                      : truncInt(g.top + h.verticalMargin * zoomPct);
    // The header takes the values of the sheet's first label, before + 1, capped at the int range.
    const int n = static_cast<int>(std::min<int64_t>(before + 1, 2147483647));
    if (h.contentKind == 0) {
        if (!text.empty()) sheet.drawText(x, y, text);
    } else if (h.contentKind == 1) {
        composeLabel(labelBoard, database, doc, static_cast<float>(z), n);
        // The board keeps the size that composeLabel gave it, but its picture is cleared to white
        // before the header object is drawn at (x, y).
        labelBoard.setBackgroundColour(0xffffff);
        labelBoard.clear();
        previewDrawHeaderObject(h.objectRef, h.objectRef, labelBoard, sheet, doc, 0, 0, static_cast<float>(z),
                                0, 0, n, static_cast<float>(x), static_cast<float>(y), database);
    } else if (h.contentKind == 2) {
        // Content kind 2 reads another label file into a fresh document and moves it to the
        // origin. Its zoomed width moves it left for right or centre alignment: a 50 mm label at
        // 100 % is 5000 units, shifted by 2500 when centred.
        LabelDocument header;
        readLabelFile(h.labelFile, header);
        moveObjectsToOrigin(header, 0, 0, 0, 0);
        const double w = textToNumber(header.page.labelWidth) * zoomPct;
        double left = x;
        if (h.alignment == 2)
            left -= w;
        else if (h.alignment == 1)
            left -= w / 2;
        composeLabel(labelBoard, database, header, static_cast<float>(z), n);
        copyLabelTo(labelBoard, sheet, truncInt(left), y);
    }
}

void drawPreviewPageNumber(DrawingSurface& sheet, const PreviewGeometry& g, int32_t paperW, double zoomPct,
                           int64_t page, int64_t before, int64_t last) {
    const PageNumberSettings& p = program().previewDocument.printLayout.pageNumbers;
    const double z = zoomPct / 100.0;
    // The number is startNumber + page - 1, so start 1 on page 3 gives 3.
    const int32_t number = truncInt(static_cast<double>(p.startNumber) + page - 1);
    std::string text = formatPageNumber(p.style, number, p.prefix, p.suffix).value_or(std::string());
    text = pageNumberTextForPage(p, text, number, previewSkipCounter());
    // For example, mark name "Item", before 10, last 20 and joining symbol "-" give "Item 11-20",
    // followed by the page number text when showPageNumber is set. Note that last is page ×
    // perSheet.
    if (p.printDataMark)
        text = p.markObjectName + " " + std::to_string(before + 1) + p.joiningSymbol + std::to_string(last) +
               (p.showPageNumber ? " " + text : std::string());
    setBoardFont(sheet, p.fontName, p.fontSize, z, p.bold, p.italic, p.underline, p.strikeOut, p.fontColour);
    const int tw = text.empty() ? 0 : sheet.textWidth(text);
    // By default the text ends 4 mm (400 × z units) before the paper's right edge. Alignment 0
    // starts it 4 mm in from the left edge and alignment 1 centres it.
    int32_t x = truncInt(g.right - tw - 400 * z);
    if (p.alignment == 0)
        x = truncInt(g.left + 400 * z);
    else if (p.alignment == 1)
        x = truncInt(g.left + paperW * z / 2 - tw / 2.0);
    const int32_t y =
        p.position == 0 ? truncInt(g.bottom - p.margin * zoomPct) : truncInt(g.top + p.margin * zoomPct);
    if (!text.empty()) sheet.drawText(x, y, text);
}

}  // namespace

PreviewLoad loadPreview(SourceConnection& database) {
    Program& p = program();
    PreviewLoad load;
    p.previewDocument = p.currentDocument;
    LabelDocument& doc = p.previewDocument;
    moveObjectsToOrigin(doc, 0, 0, 0, 0);
    load.records =
        countRecordsToPrint(doc.barcodes, doc.paragraphs, doc.texts, doc.pictures, doc.dataSources);
    load.settings = readPrintRunSettings();
    PrintRunSettings& s = load.settings;
    // The status shows the record count when there are records, and otherwise the configured label
    // count.
    const int32_t shownCount = load.records >= 1 ? load.records : s.labelCount;
    // The status texts are built before fitRunToSheet, so they show the settings as they were
    // read.
    load.statusTexts[0] = translateText(kModule, kWindow, "LabTriPriVieWinPubInfo1", "标签打印: ") +
                          std::to_string(s.startPosition) + "x" + std::to_string(shownCount);
    load.statusTexts[1] = translateText(kModule, kWindow, "LabTriPriVieWinPubInfo2", "纸张: ") +
                          doc.printLayout.paperWidth + " mm ×" + doc.printLayout.paperHeight + " mm";
    load.statusTexts[2] = translateText(kModule, kWindow, "LabTriPriVieWinPubInfo3", "标签: ") +
                          doc.page.labelWidth + " mm ×" + doc.page.labelHeight + " mm";
    load.statusTexts[3] =
        translateText(kModule, kWindow, "LabTriPriVieWinPubInfo4", "数据库: ") +
        reconnectAllDataSources(labelFileFolder(doc.info.filePath), doc.dataSources, database);
    // fitRunToSheet may change the settings, so perSheet and pages are computed from them only
    // afterwards.
    fitRunToSheet(doc, s, load.records);
    const int64_t rows = doc.printLayout.rows, perRow = s.labelsPerRow;
    // A non-positive row count or per-row count makes perSheet 0, which makes pages 0 without
    // calling sheetCountFor.
    load.perSheet = rows > 0 && perRow > 0 ? rows * perRow : 0;
    load.pages = load.perSheet > 0 ? sheetCountFor(s.labelCount, static_cast<double>(load.perSheet)) : 0;
    return load;
}

void previewPaperSize(const PreviewLoad& load, int32_t& paperW, int32_t& paperH) {
    const PrintLayout& layout = program().previewDocument.printLayout;
    // Millimetre text times 100, truncated. A non-zero paper direction swaps the sides, so 21000 ×
    // 29700 becomes 29700 × 21000.
    paperW = truncInt(textToNumber(layout.paperWidth) * 100.0);
    paperH = truncInt(textToNumber(layout.paperHeight) * 100.0);
    if (load.settings.paperDirection != 0) std::swap(paperW, paperH);
}

PreviewGeometry renderPreviewSheet(DrawingSurface& sheetBoard, DrawingSurface& labelBoard,
                                   SourceConnection& database, const PreviewLoad& load,
                                   const PreviewView& view) {
    LabelDocument& doc = program().previewDocument;
    const PrintRunSettings& s = load.settings;
    sheetBoard.setUnit(SurfaceUnit::DrawingUnit);
    // The visible board's pixel size is converted into drawing units, the same units as the paper
    // size.
    const int32_t boardW = sheetBoard.fromPixelsX(sheetBoard.pixelWidth());
    const int32_t boardH = sheetBoard.fromPixelsY(sheetBoard.pixelHeight());
    int32_t paperW = 0, paperH = 0;
    previewPaperSize(load, paperW, paperH);
    const double zoomPct = view.zoomPct;
    const double z = zoomPct / 100.0;
    const PreviewGeometry g =
        computePreviewGeometry(boardW, boardH, paperW, paperH, zoomPct, view.hPos, view.vPos);

    sheetBoard.setBackgroundColour(kSurround);
    sheetBoard.clear();
    sheetBoard.setPenStyle(kPenSolid);
    sheetBoard.setPenWidth(1);
    // The pen is white like the brush, so the paper rectangle has no visible border against the
    // grey surround.
    sheetBoard.setPenColour(0xffffff);
    sheetBoard.setBrushKind(kBrushSolid);
    sheetBoard.setBrushColour(0xffffff);
    sheetBoard.fillRectangle(g.left, g.top, g.right, g.bottom);

    // Page 0, or a perSheet of 0, gives the empty range {0, 0}.
    const PreviewPageRange range = previewPageRange(view.page, load.perSheet);
    if (doc.printLayout.printHeader)
        drawPreviewHeader(sheetBoard, labelBoard, database, g, paperW, zoomPct, range.before);

    SheetWalk walk;
    walk.paperLeft = g.left;
    walk.paperTop = g.top;
    walk.paperRight = g.right;
    walk.paperBottom = g.bottom;
    // At 100 %, one millimetre of label or gap is 100 board units; the walk scales every
    // millimetre value by zoomPct.
    walk.unitsPerMm = zoomPct;
    walk.labelWidth = static_cast<float>(textToNumber(doc.page.labelWidth));
    walk.labelHeight = static_cast<float>(textToNumber(doc.page.labelHeight));
    walk.rows = doc.printLayout.rows;
    walk.columns = s.labelsPerRow;
    walk.rowFirst = s.rowFirst;
    walk.mirrored = s.mirrored;
    walk.horizontalGap = s.horizontalGap;
    walk.verticalGap = s.verticalGap;
    walk.topMargin = s.topMargin;
    walk.leftMargin = s.leftMargin;
    walk.horizontalOffset = s.horizontalOffset;
    walk.verticalOffset = s.verticalOffset;
    walk.startPosition = s.startPosition;
    walk.labelCount = s.labelCount;
    walk.before = range.before;
    walk.last = range.last;
    // Each cell is composed with its own label number and copied with its top-left corner at the
    // cell's corner, then gets its outline or marks on top.
    walkSheetCells(walk, [&](const SheetCell& cell) {
        composeLabel(labelBoard, database, doc, static_cast<float>(z), static_cast<int>(cell.number));
        copyLabelTo(labelBoard, sheetBoard, cell.left(), cell.top());
        sheetBoard.setUnit(SurfaceUnit::DrawingUnit);
        // A thin dark pen keeps outlines and marks visible on the white paper.
        sheetBoard.setPenStyle(kPenSolid);
        sheetBoard.setPenWidth(1);
        sheetBoard.setPenColour(0x000000);
        sheetBoard.setBrushKind(kBrushNone);
        if (s.printOutline)
            drawLabelShapeOutline(doc.page.shape, sheetBoard, static_cast<float>(cell.x1),
                                  static_cast<float>(cell.y1), static_cast<float>(cell.x2),
                                  static_cast<float>(cell.y2), doc.page.cornerSize);
        if (s.printCornerMarks)
            drawCornerMarks(sheetBoard, cell.left(), cell.top(), cell.right(), cell.bottom());
        if (s.printSmallCornerMarks)
            drawSmallCornerMarks(sheetBoard, cell.left(), cell.top(), cell.right(), cell.bottom());
        // The brush is set back to solid so that later fills find it as the sheet started.
        sheetBoard.setBrushKind(kBrushSolid);
    });

    // The page number is drawn last, so it lies over any label beneath it.
    if (doc.printLayout.printPageNumbers)
        drawPreviewPageNumber(sheetBoard, g, paperW, zoomPct, view.page, range.before, range.last);
    return g;
}

}  // namespace pelvanto
