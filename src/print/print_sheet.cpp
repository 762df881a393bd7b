/*
 * Draws one sheet of a print run on a printer surface in drawing units of a hundredth of a
 * millimetre. The optional page header comes first: a text, the objects of one layer placed at an
 * anchor, or a separate label file. Each label cell the sheet walk yields follows, with its
 * background, its data-bound objects clipped to the label, and any outline or corner marks, and
 * the optional page number comes last. printSheet reads program().printDocument and
 * printRun().settings, so the run must fill both before calling it. previewDrawHeaderObject
 * renders a header object on a label board and copies its box onto a sheet board for the preview.
 */
#include "print/print_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "core/origin_move.h"
#include "core/program.h"
#include "core/records.h"
#include "data/connection_texts.h"
#include "data/data_drawing.h"
#include "data/label_renderer.h"
#include "data/source_connection.h"
#include "platform/numbers.h"
#include "print/header_label_file.h"
#include "print/page_numbers.h"
#include "print/print_run.h"
#include "print/sheet_layout.h"
#include "print/sheet_walk.h"
#include "render/layer_drawing.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// The label's background under a cell (or a label-file header) at the given
// whole-millimetre offset.
void drawCellBackground(DrawingSurface& printer, const LabelPage& page, int32_t offsetXmm,
                        int32_t offsetYmm) {
    const int32_t w = textToInt(page.labelWidth);
    const int32_t h = textToInt(page.labelHeight);
    // Fill pattern 1 fills with the label colour; every other pattern uses the pattern colour.
    const Colour fill = page.fillPattern == 1 ? page.labelColour : page.patternColour;
    drawLabelOutline(printer, 0, 0, w, h, 1.0f, w, h, page.shape, page.showBackground, page.labelColour,
                     static_cast<Colour>(program().systemSettings.pageblco), page.fillPattern, fill,
                     offsetXmm, offsetYmm, page.cornerSize, false, 0, true, 0, true, false, false, false);
}

// Moves the object so its top lands on anchorY and, by alignment, its left edge (0), centre (1) or
// right edge (2) lands on anchorX, using the stored width rather than x2 - x1. The shift is handed
// back in dx, dy so point lists can follow; for example width 20, anchorX 50 and alignment 1 give
// x 40, and a left of 10 gives dx 30.
template <class Obj>
void placeAtAnchor(Obj& o, int32_t alignment, float anchorX, float anchorY, float& dx, float& dy) {
    const float left = std::min(o.x1, o.x2);
    const float top = std::min(o.y1, o.y2);
    double x = anchorX;
    if (alignment == 1)
        x = anchorX - o.width / 2.0;
    else if (alignment == 2)
        x = anchorX - o.width;
    dx = static_cast<float>(x - left);
    dy = static_cast<float>(static_cast<double>(anchorY) - top);
    o.x1 += dx;
    o.x2 += dx;
    o.y1 += dy;
    o.y2 += dy;
}

}  // namespace

void setPrinterTextFont(DrawingSurface& s, const std::string& face, int32_t size, bool bold, bool italic,
                        bool underline, bool strikeOut, Colour colour) {
    SurfaceFont font;
    font.face = face;
    font.sizePoints = size;
    font.bold = bold;
    font.italic = italic;
    font.underline = underline;
    font.strikeOut = strikeOut;
    s.setFont(font);
    // A stored colour of 0 would read as "no colour set" on some printers;
    // the nearest black that is a colour stands in.
    s.setTextColour(colour == 0 ? 0x010101 : colour);
    s.setTextBackground(kNoColour);
}

// Points are flat x, y pairs; an empty, single or odd-length list is left unchanged and answers
// false.
bool offsetPoints(std::vector<float>& points, float dx, float dy) {
    if (points.size() < 2 || points.size() % 2 != 0) return false;
    for (size_t i = 0; i < points.size(); i += 2) {
        points[i] += dx;
        points[i + 1] += dy;
    }
    return true;
}

// Each shifted coordinate is truncated toward zero, so 3.7 shifted by 1.5 gives 5, not 5.2; the
// same size checks as offsetPoints apply.
bool offsetPointsRounded(std::vector<float>& points, float dx, float dy) {
    if (points.size() < 2 || points.size() % 2 != 0) return false;
    for (size_t i = 0; i < points.size(); i += 2) {
        points[i] = static_cast<float>(std::trunc(points[i] + dx));
        points[i + 1] = static_cast<float>(std::trunc(points[i + 1] + dy));
    }
    return true;
}

// Vertices go left-middle, bottom-middle, right-middle, top-middle; the box 0,0 to 10,6 gives
// {0,3, 5,6, 10,3, 5,0}.
void buildDiamondPoints(float x1, float y1, float x2, float y2, std::vector<float>& points) {
    const float xm = x1 + (x2 - x1) / 2;
    const float ym = y1 + (y2 - y1) / 2;
    points = {x1, ym, xm, y2, x2, ym, xm, y1};
}

// Renumbers every layer of 1 or more to its rank among the used layers, keeping their order, so
// used layers {2, 5, 9} become {1, 2, 3}. Layers below 1 are left alone, and layerCount becomes
// the number of distinct layers, so printing layers 1 to layerCount reaches every object.
void compactLayerNumbers(LabelDocument& document) {
    std::vector<int32_t> used;
    forEachObjectList(document, [&](const auto& list) {
        for (const auto& o : list)
            if (o.layer >= 1) used.push_back(o.layer);
    });
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    auto rank = [&](int32_t layer) {
        return static_cast<int32_t>(std::lower_bound(used.begin(), used.end(), layer) - used.begin()) + 1;
    };
    forEachObjectList(document, [&](auto& list) {
        for (auto& o : list)
            if (o.layer >= 1) o.layer = rank(o.layer);
    });
    int32_t& ref = document.printLayout.header.objectRef;
    // The header's object layer follows the renumbering; a layer that no object uses becomes -1,
    // which selects no objects.
    if (ref >= 1) ref = std::binary_search(used.begin(), used.end(), ref) ? rank(ref) : -1;
    document.page.layerCount = static_cast<int32_t>(used.size());
}

void printLabelLayers(int32_t firstLayer, int32_t lastLayer, DrawingSurface& printer, LabelDocument& document,
                      int32_t scrollX, int32_t scrollY, float zoom, int32_t originX, int32_t originY,
                      int labelNumber, SourceConnection& database) {
    // One walk in stacking order, whatever layer numbers the file holds.
    drawLabelObjectsWithData(firstLayer, lastLayer, printer, document, scrollX, scrollY, zoom, originX,
                             originY, labelNumber, database);
}

// Works on a copy, so the document keeps its own positions. Each visible object of the layer range
// is moved to the same anchor on its own, so several objects overlap there; every other object is
// switched off through its output flag.
void printHeaderObject(int32_t firstLayer, int32_t lastLayer, DrawingSurface& printer,
                       const LabelDocument& document, int32_t scrollX, int32_t scrollY, float zoom,
                       int32_t originX, int32_t originY, int labelNumber, float anchorX, float anchorY,
                       SourceConnection& database) {
    // An empty range (such as a layer reference of -1 from compactLayerNumbers) draws nothing.
    if (firstLayer > lastLayer) return;
    LabelDocument copy = document;
    const int32_t alignment = copy.printLayout.header.alignment;
    auto inRange = [&](const auto& o) { return o.layer >= firstLayer && o.layer <= lastLayer && !o.hidden; };
    // Every object of the range goes to the anchor by itself; the output flag
    // is set so that the shared walk draws it whatever the file stores.
    auto place = [&](auto& list) {
        for (auto& o : list) {
            if (!inRange(o)) {
                o.outputFlag = false;
                continue;
            }
            float dx = 0, dy = 0;
            placeAtAnchor(o, alignment, anchorX, anchorY, dx, dy);
            using T = std::decay_t<decltype(o)>;
            // Curves shift their points exactly, diamonds rebuild their vertices from the moved
            // box, and polygons shift with truncation.
            if constexpr (std::is_same_v<T, CurveObject>) offsetPoints(o.points, dx, dy);
            if constexpr (std::is_same_v<T, DiamondObject>)
                buildDiamondPoints(o.x1, o.y1, o.x2, o.y2, o.points);
            if constexpr (std::is_same_v<T, PolygonObject>) offsetPointsRounded(o.points, dx, dy);
            o.outputFlag = true;
        }
    };
    // Data-source objects are not in these twelve lists, so they keep their place and flag.
    place(copy.barcodes);
    place(copy.lines);
    place(copy.curves);
    place(copy.circles);
    place(copy.rectangles);
    place(copy.diamonds);
    place(copy.polygons);
    place(copy.filledRectangles);
    place(copy.paragraphs);
    place(copy.texts);
    place(copy.pictures);
    place(copy.rfids);
    printLabelLayers(firstLayer, lastLayer, printer, copy, scrollX, scrollY, zoom, originX, originY,
                     labelNumber, database);
}

// Renders the header object's layer range on the label board, then copies only the box of the last
// object in drawing order onto the sheet board at the anchor, aligned like the printed header.
// Formula results of the walk are written back into the document.
void previewDrawHeaderObject(int32_t firstLayer, int32_t lastLayer, DrawingSurface& labelBoard,
                             DrawingSurface& sheetBoard, LabelDocument& document, int32_t scrollX,
                             int32_t scrollY, float zoom, int32_t originX, int32_t originY, int labelNumber,
                             float anchorX, float anchorY, SourceConnection& database) {
    // Millimetres to board units: the absolute origin is added and the scroll taken away before
    // scaling; c 10, origin -5, scroll 0 and zoom 1 give 1500.
    auto unit = [&](float c, int32_t origin, int32_t scroll) {
        return static_cast<float>((c + std::fabs(static_cast<double>(origin)) - scroll) *
                                  static_cast<double>(zoom) * 100.0);
    };
    auto inRange = [&](const auto& o) { return o.layer >= firstLayer && o.layer <= lastLayer && !o.hidden; };

    // The box of the last object in walk order (layer by layer, the lists in
    // drawing order); all 0 when none is drawn.
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr int kDataSourceKind = 11;
    const std::vector<DrawingStep> order = drawingOrder(document, firstLayer, lastLayer);
    // Steps are searched from the end, skipping data sources, so the box is that of the object
    // drawn last.
    const auto last = std::find_if(order.rbegin(), order.rend(),
                                   [](const DrawingStep& s) { return s.kind != kDataSourceKind; });
    if (last != order.rend()) {
        // The counter pairs the lists in forEachObjectList's visiting order with the step's kind,
        // so both must list the kinds in the same order.
        int kind = 0;
        forEachObjectList(document, [&](const auto& list) {
            if (kind++ != last->kind) return;
            const auto& o = list[last->index];
            left = unit(o.x1, originX, scrollX);
            top = unit(o.y1, originY, scrollY);
            right = unit(o.x2, originX, scrollX);
            bottom = unit(o.y2, originY, scrollY);
        });
    }

    // The chosen object is drawn whatever its output flag says.
    LabelDocument shown = document;
    forEachObjectList(shown, [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        if constexpr (!std::is_same_v<T, DataSourceObject>)
            for (auto& o : list)
                if (inRange(o)) o.outputFlag = true;
    });
    printLabelLayers(firstLayer, lastLayer, labelBoard, shown, scrollX, scrollY, zoom, originX, originY,
                     labelNumber, database);
    // Formula results stay in the drawn document, as with every walk.
    for (size_t i = 0; i < document.barcodes.size(); ++i)
        document.barcodes[i].barcodeData = shown.barcodes[i].barcodeData;
    for (size_t i = 0; i < document.paragraphs.size(); ++i)
        document.paragraphs[i].content = shown.paragraphs[i].content;
    for (size_t i = 0; i < document.texts.size(); ++i) document.texts[i].content = shown.texts[i].content;

    // Absolute sizes, since an object's x1, x2 or y1, y2 may be stored in either order.
    const float w = std::fabs(right - left), h = std::fabs(bottom - top);
    const int32_t alignment = document.printLayout.header.alignment;
    float destX = anchorX;
    if (alignment == 1)
        destX = anchorX - w / 2;
    else if (alignment == 2)
        destX = anchorX - w;
    const int sx = truncToInt32(left), sy = truncToInt32(top), cw = truncToInt32(w), ch = truncToInt32(h);
    const int dx = truncToInt32(destX), dy = truncToInt32(anchorY);
    // Nothing to copy when no object was found (the box stays all 0) or the box is thinner than
    // one unit.
    if (cw <= 0 || ch <= 0) return;
    const int number = sheetBoard.loadPicture(labelBoard.snapshot());
    // A picture number of 0 means the snapshot could not be loaded, so nothing is drawn.
    if (number == 0) return;
    // The label board's pixels one to one, the clip keeping the object's box.
    const SurfaceState saved = sheetBoard.state();
    sheetBoard.setUnit(SurfaceUnit::DrawingUnit);
    labelBoard.setUnit(SurfaceUnit::DrawingUnit);
    // Both boards are read in drawing units so that this pixel offset places the label board's
    // point sx, sy on the sheet board's dx, dy.
    const int px = sheetBoard.toPixelsX(dx) - labelBoard.toPixelsX(sx);
    const int py = sheetBoard.toPixelsY(dy) - labelBoard.toPixelsY(sy);
    sheetBoard.setClipRectangle(dx, dy, dx + cw, dy + ch);
    sheetBoard.setUnit(SurfaceUnit::Pixels);
    sheetBoard.setDrawMode(kDrawModeCopy);
    sheetBoard.drawPicture(number, px, py);
    // The clip is cleared before the saved state comes back, and the picture is released only
    // after drawing.
    sheetBoard.clearClip();
    sheetBoard.setState(saved);
    sheetBoard.releasePicture(number);
}

// Sheet numbers count from 1; before is the number of labels on earlier sheets, and last is the
// last label number this sheet may print.
void printSheet(DrawingSurface& printer, SourceConnection& database, int32_t sheet, int64_t before,
                int64_t last) {
    LabelDocument& doc = program().printDocument;
    const PrintRunSettings& run = printRun().settings;
    const PrintLayout& layout = doc.printLayout;
    printer.setUnit(SurfaceUnit::DrawingUnit);

    // Paper sizes are millimetres in text, scaled to drawing units: 210 mm gives 21000.
    int pageWidth = truncToInt32(textToNumber(layout.paperWidth) * 100.0);
    int pageHeight = truncToInt32(textToNumber(layout.paperHeight) * 100.0);
    // Any direction other than 0 turns the paper, swapping width and height.
    if (run.paperDirection != 0) std::swap(pageWidth, pageHeight);
    // Label counts are 64-bit, but the data walk takes an int, so the first label number is capped
    // at the largest int.
    const int firstLabel = static_cast<int>(std::min<int64_t>(before + 1, 2147483647));

    if (layout.printHeader) {
        const PageHeaderSettings& h = layout.header;
        const std::string text = h.contentKind == 0 ? h.text : std::string();
        setPrinterTextFont(printer, h.fontName, h.fontSize, h.bold, h.italic, h.underline, h.strikeOut,
                           h.fontColour);
        // The width stays 0 for object and label-file headers, whose text is empty.
        const int w = text.empty() ? 0 : printer.textWidth(text);
        // Margins are millimetres, scaled by 100 like the paper.
        const int L = truncToInt32(h.horizontalMargin * 100.0);
        const int T = truncToInt32(h.verticalMargin * 100.0);
        int x = L;
        // Centring ignores the margin; right alignment keeps the margin from the right edge, so a
        // 21000-wide page, text width 3000 and margin 1000 give x 17000.
        if (h.alignment == 1)
            x = truncToInt32(pageWidth / 2.0 - w / 2.0);
        else if (h.alignment == 2)
            x = truncToInt32(static_cast<double>(pageWidth) - w - L);
        // Position 1 measures the margin up from the bottom; any other value measures it down from
        // the top.
        const int y = h.position == 1 ? truncToInt32(static_cast<double>(pageHeight) - T) : T;
        if (h.contentKind == 0) {
            printer.drawText(x, y, text);
        } else if (h.contentKind == 1) {
            // The layer reference is both first and last layer, so every object of that one layer
            // is drawn at the anchor, which goes back to millimetres.
            printHeaderObject(h.objectRef, h.objectRef, printer, doc, 0, 0, 1.0f, 0, 0, firstLabel,
                              static_cast<float>(x / 100.0), static_cast<float>(y / 100.0), database);
        } else if (h.contentKind == 2 && !h.labelFile.empty()) {
            LabelDocument header;
            // Checked before the run began, but it may have gone since: the
            // run stops rather than print sheets without their header.
            if (auto unread = readHeaderLabelFile(h.labelFile, header)) {
                database.refuseValue(unread->message);
                return;
            }
            // The file's objects are moved to the origin and their layers compacted, so layers 1
            // to layerCount cover them all.
            moveObjectsToOrigin(header, 0, 0, 0, 0);
            compactLayerNumbers(header);
            const int labelW = truncToInt32(textToNumber(header.page.labelWidth) * 100.0);
            int left = x;
            // The header label is aligned by its own width around x; for centring, x is already
            // the page middle, so half the label width is taken off.
            if (h.alignment == 1)
                left = truncToInt32(x - labelW / 2.0);
            else if (h.alignment == 2)
                left = truncToInt32(static_cast<double>(x) - labelW);
            // Integer division drops the fraction of a millimetre: 1250 gives 12.
            const int32_t ox = left / 100, oy = y / 100;
            drawCellBackground(printer, header.page, ox, oy);
            printLabelLayers(1, header.page.layerCount, printer, header, 0, 0, 1.0f, ox, oy, firstLabel,
                             database);
        }
    }

    SheetWalk walk;
    walk.paperLeft = 0;
    walk.paperTop = 0;
    walk.paperRight = pageWidth;
    walk.paperBottom = pageHeight;
    // Matches the paper's scale of 100 drawing units per millimetre.
    walk.unitsPerMm = 100;
    walk.labelWidth = static_cast<float>(textToNumber(doc.page.labelWidth));
    walk.labelHeight = static_cast<float>(textToNumber(doc.page.labelHeight));
    walk.rows = layout.rows;
    // Columns come from the run settings, rows from the document's layout.
    walk.columns = run.labelsPerRow;
    walk.rowFirst = run.rowFirst;
    walk.mirrored = run.mirrored;
    walk.horizontalGap = run.horizontalGap;
    walk.verticalGap = run.verticalGap;
    walk.topMargin = run.topMargin;
    walk.leftMargin = run.leftMargin;
    walk.horizontalOffset = run.horizontalOffset;
    walk.verticalOffset = run.verticalOffset;
    walk.startPosition = run.startPosition;
    walk.labelCount = run.labelCount;
    walk.before = before;
    walk.last = last;
    // Looked for once a sheet, not once a label.
    const std::string labelFolder = labelFileFolder(doc.info.filePath);
    walkSheetCells(walk, [&](const SheetCell& cell) {
        // Objects go to whole millimetres; outlines and marks stay exact.
        const int left = run.mirrored ? cell.x2 : cell.x1;
        // Cell positions are truncated to whole millimetres, so a cell at 1234 draws its objects
        // at 1200.
        const int32_t ox = left / 100, oy = cell.y1 / 100;
        drawCellBackground(printer, doc.page, ox, oy);
        // The label's objects stay on their own label: one that hangs over
        // the edge (a barcode turned about its centre) is cut there, not
        // printed on the label beside it.
        printer.setUnit(SurfaceUnit::DrawingUnit);
        // The clip is the label's size measured from that whole-millimetre position.
        printer.setClipRectangle(ox * 100, oy * 100, ox * 100 + truncToInt32(walk.labelWidth * 100.0),
                                 oy * 100 + truncToInt32(walk.labelHeight * 100.0));
        drawLabelObjectsWithData(1, doc.page.layerCount, printer, doc, 0, 0, 1.0f, ox, oy,
                                 static_cast<int>(cell.number), database, labelFolder);
        // Back to drawing units, whatever unit the object walk left, before clearing the clip and
        // drawing outlines.
        printer.setUnit(SurfaceUnit::DrawingUnit);
        printer.clearClip();
        // A solid pen with no brush draws outlines and marks without filling the label; the solid
        // brush is put back afterwards.
        printer.setPenStyle(kPenSolid);
        printer.setBrushKind(kBrushNone);
        if (run.printOutline)
            drawLabelShapeOutline(doc.page.shape, printer, static_cast<float>(cell.x1),
                                  static_cast<float>(cell.y1), static_cast<float>(cell.x2),
                                  static_cast<float>(cell.y2), doc.page.cornerSize);
        if (run.printCornerMarks)
            drawCornerMarks(printer, cell.left(), cell.top(), cell.right(), cell.bottom());
        if (run.printSmallCornerMarks)
            drawSmallCornerMarks(printer, cell.left(), cell.top(), cell.right(), cell.bottom());
        printer.setBrushKind(kBrushSolid);
    });

    if (layout.printPageNumbers) {
        const PageNumberSettings& p = layout.pageNumbers;
        // Page numbers continue from the start number: start 5 on sheet 3 gives 7.
        const int32_t number = truncToInt32(static_cast<double>(p.startNumber) + sheet - 1);
        // A style that cannot be formatted gives an empty text.
        std::string text = formatPageNumber(p.style, number, p.prefix, p.suffix).value_or(std::string());
        text = pageNumberTextForPage(p, text, number, program().pageNumberSkipCounter);
        // With the data mark, a name "Name", before 10, last 20 and joining symbol "-" give "Name
        // 11-20", followed by the page number when it is shown.
        if (p.printDataMark)
            text = p.markObjectName + " " + std::to_string(before + 1) + p.joiningSymbol +
                   std::to_string(last) + (p.showPageNumber ? " " + text : std::string());
        setPrinterTextFont(printer, p.fontName, p.fontSize, p.bold, p.italic, p.underline, p.strikeOut,
                           p.fontColour);
        const int w = text.empty() ? 0 : printer.textWidth(text);
        // Any alignment other than 0 or 1 puts the text's right end 4 mm from the right edge; 0
        // starts it 4 mm from the left.
        int x = truncToInt32(static_cast<double>(pageWidth) - w - 400);
        if (p.alignment == 0)
            x = 400;
        else if (p.alignment == 1)
            x = truncToInt32(pageWidth / 2.0 - w / 2.0);
        const int m = truncToInt32(p.margin * 100.0);
        // Position 0 measures from the bottom, the opposite of the header's position codes.
        const int y = p.position == 0 ? truncToInt32(static_cast<double>(pageHeight) - m) : m;
        // An empty text is never drawn.
        if (!text.empty()) printer.drawText(x, y, text);
    }
}

}  // namespace pelvanto
