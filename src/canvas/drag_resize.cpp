/*
 * Resizes the current object by one of eight handles, and dispatches a handle drag in which handle
 * 9 moves the object through dragMoveObject. The handle number selects which edges move (edgesOf)
 * and which stored corner the curve and polygon points stretch around (anchorOf). resizeObject
 * shifts those edges in canvas units, reports the size, writes the new box on a final nonzero
 * drag, and draws the outline over a fresh copy of the transfer board. EAN and UPC barcodes also
 * snap their length along the symbol to a 0.1 magnification step, and every barcode gets its
 * module width recomputed. With Shift alone, corner drags keep the proportions and a move follows
 * the larger axis.
 */
#include "canvas/drag_resize.h"

#include <cmath>

#include "canvas/canvas_events.h"
#include "canvas/drag_move.h"
#include "canvas/object_access.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

constexpr double kSlack = 1e-7;

struct MovingEdges {
    // Which box edges a handle moves, in canvas orientation.
    bool left = false, right = false, top = false, bottom = false;
};

// Handles 1 to 4 are corners (top-left, bottom-left, top-right, bottom-right) and 5 to 8 are edges
// (top, bottom, left, right); any other number moves nothing.
MovingEdges edgesOf(int handle) {
    switch (handle) {
        case 1:
            return {true, false, true, false};
        case 2:
            return {true, false, false, true};
        case 3:
            return {false, true, true, false};
        case 4:
            return {false, true, false, true};
        case 5:
            return {false, false, true, false};
        case 6:
            return {false, false, false, true};
        case 7:
            return {true, false, false, false};
        case 8:
            return {false, true, false, false};
        default:
            return {};
    }
}

// Which stored corner the curve and polygon points stretch around.
template <class T>
std::pair<float, float> anchorOf(int handle, const T& o) {
    // Handles 1, 5 and 7 anchor at (x1, y1), handle 2 at (x1, y2), handle 3 at (x2, y1), and all
    // others at (x2, y2).
    switch (handle) {
        case 2:
            return {o.x1, o.y2};
        case 3:
            return {o.x2, o.y1};
        case 1:
        case 5:
        case 7:
            return {o.x1, o.y1};
        default:
            return {o.x2, o.y2};
    }
}

// The moved values of one axis: the stored value that is now the low (left,
// top) or high edge takes the displacement.
void moveAxis(float v1, float v2, bool low, bool high, double d, double& out1, double& out2) {
    out1 = v1;
    out2 = v2;
    // Decides which stored value is currently the low edge, so a reversed box still moves the edge
    // the user sees. With v1 100, v2 40, low set and d 5, ordered is false, so out2 becomes 45 and
    // out1 stays 100.
    const bool ordered = v2 - v1 >= -kSlack;
    if (low) (ordered ? out1 : out2) += d;
    if (high) (ordered ? out2 : out1) += d;
}

template <class T>
void resizeObject(int handle, DragBoards boards, const CanvasFrame& frame, T& object, T& defaults, double dx,
                  double dy, bool final, const SizeReadout& readout) {
    // A handle released where it was pressed resizes nothing: no rounding
    // shift of the stored edges, no barcode snap.
    final = final && (dx != 0 || dy != 0);
    const MovingEdges e = edgesOf(handle);
    const bool isLine = T::kTypeCode == ObjectType::Line;
    // Returns before the transfer copy and any drawing, so a line's edge handles leave the back
    // board and the canvas untouched for this frame.
    if (isLine && handle > 4) return;  // a line offers only its two ends and its body
    const float X1 = frame.labelXToScreen(object.x1), Y1 = frame.labelYToScreen(object.y1);
    const float X2 = frame.labelXToScreen(object.x2), Y2 = frame.labelYToScreen(object.y2);
    double nx1, ny1, nx2, ny2;
    if (isLine) {
        // Handles 1 to 3 move the first end (x1, y1) by the full offset and handle 4 moves the
        // second end; the other end stays put.
        const bool first = handle != 4;
        nx1 = X1 + (first ? dx : 0);
        ny1 = Y1 + (first ? dy : 0);
        nx2 = X2 + (first ? 0 : dx);
        ny2 = Y2 + (first ? 0 : dy);
    } else {
        moveAxis(X1, X2, e.left, e.right, dx, nx1, nx2);
        moveAxis(Y1, Y2, e.top, e.bottom, dy, ny1, ny2);
    }
    const auto lx = [&](double u) { return frame.screenXToLabel(static_cast<float>(u)); };
    const auto ly = [&](double v) { return frame.screenYToLabel(static_cast<float>(v)); };
    const bool isDataSource = T::kTypeCode == ObjectType::DataSource;
    // Width and height in label units to two decimals, taken before any barcode snap; a data
    // source gets no readout.
    if (readout && !isDataSource)
        readout(formatFixed(std::abs(lx(nx2) - lx(nx1)), 2), formatFixed(std::abs(ly(ny2) - ly(ny1)), 2));
    // Edge drags shift curve and polygon points along their own axis only.
    const double pdx = (e.left || e.right) ? dx : 0.0, pdy = (e.top || e.bottom) ? dy : 0.0;
    // Read from the stored values before the final write below changes them.
    const auto [anchorX, anchorY] = anchorOf(handle, object);
    // A data source still draws its outline but never stores a new box.
    if (final && !isDataSource) {
        defaults.x1 = object.x1 = lx(nx1);
        defaults.y1 = object.y1 = ly(ny1);
        defaults.x2 = object.x2 = lx(nx2);
        defaults.y2 = object.y2 = ly(ny2);
        // Runs after the box is written, since it reads the geometry from the default record, and
        // before width and height, so those include a snapped corner.
        if constexpr (T::kTypeCode == ObjectType::Barcode) {
            updateBarcodeAfterResize(defaults, object, e.left || e.right, e.top || e.bottom);
        }
        defaults.width = object.width = std::abs(defaults.x2 - defaults.x1);
        defaults.height = object.height = std::abs(defaults.y2 - defaults.y1);
    }
    DrawingSurface& back = boards.back;
    // Each frame starts from a fresh copy of the press-time canvas, which erases the previous
    // frame's outline.
    boards.transfer.copyTo(back);
    const Colour pen = back.state().backgroundColour;
    back.setPenColour(pen);
    const int32_t l = truncUnits(nx1), t = truncUnits(ny1), r = truncUnits(nx2), b = truncUnits(ny2);
    if constexpr (T::kTypeCode == ObjectType::Line) {
        back.drawLine(l, t, r, b);
    } else if constexpr (T::kTypeCode == ObjectType::Circle) {
        back.drawEllipse(l, t, r, b);
    } else if constexpr (T::kTypeCode == ObjectType::Diamond) {
        drawDragOutline(back, pen, static_cast<float>(nx1), static_cast<float>(ny1), static_cast<float>(nx2),
                        static_cast<float>(ny2));
    } else if constexpr (T::kTypeCode == ObjectType::Curve) {
        shiftCurveEdgePoints(back, frame, pen, object.points, static_cast<float>(pdx),
                             static_cast<float>(pdy), anchorX, anchorY, final, defaults.points,
                             object.smoothness);
    } else if constexpr (T::kTypeCode == ObjectType::Polygon) {
        shiftPolygonEdgePoints(back, frame, object.points, static_cast<float>(pdx), static_cast<float>(pdy),
                               anchorX, anchorY, final, defaults.points);
    } else {
        back.drawRectangle(l, t, r, b);
    }
    back.copyTo(boards.canvas);
}

// With first 10, second 51.5 and nominal 37.29, m is about 1.113, step is 1.1, magnification is
// "1.10", and second becomes 10 + 41.019 = 51.019; a reversed pair moves second the same distance
// below first.
void snapAxis(float first, float& second, double nominal, std::string& magnification) {
    const double m = std::abs(static_cast<double>(second) - first) / nominal;
    const double step = textToNumber(formatFixed(m, 1));
    magnification = formatFixed(step, 2);
    second = static_cast<float>(second - first >= -kSlack ? first + step * nominal : first - step * nominal);
}

}  // namespace

double eanUpcNominalSize(int32_t symbology) {
    switch (symbology) {
        case Symbology::Ean13:
        case Symbology::UpcA:
            return 37.29;
        case Symbology::Ean8:
        case Symbology::UpcE:
            return 26.73;
        default:
            return 0.0;
    }
}

void updateBarcodeAfterResize(BarcodeObject& defaults, BarcodeObject& object, bool horizontal,
                              bool vertical) {
    const double nominal = eanUpcNominalSize(defaults.symbology);
    // Only rotations of exactly 0, 90, 180 or 270 can snap; any other angle goes straight to the
    // module width.
    const bool upright = defaults.rotation == 0 || defaults.rotation == 180;
    const bool turned = defaults.rotation == 90 || defaults.rotation == 270;
    if (nominal > 0 && ((upright && horizontal) || (turned && vertical))) {
        if (upright) {
            snapAxis(defaults.x1, defaults.x2, nominal, defaults.magnification);
            object.x2 = defaults.x2;
        } else {
            snapAxis(defaults.y1, defaults.y2, nominal, defaults.magnification);
            object.y2 = defaults.y2;
        }
        object.magnification = defaults.magnification;
    }
    // The box lengths are passed to the hook multiplied by 100; its result is stored in both
    // records through formatFloat32.
    const float module = program().hooks.computeBarcodeModuleWidth(
        defaults.symbology, defaults.barcodeData, defaults.checkDigit, defaults.rotation,
        defaults.wideNarrowRatio, std::abs(defaults.x2 - defaults.x1) * 100.0f,
        std::abs(defaults.y2 - defaults.y1) * 100.0f);
    defaults.narrowWidth = object.narrowWidth = formatFloat32(module);
}

void updateBarcodeAfterCornerResize(BarcodeObject& defaults, BarcodeObject& object) {
    updateBarcodeAfterResize(defaults, object, true, true);
}
void updateBarcodeAfterVerticalResize(BarcodeObject& defaults, BarcodeObject& object) {
    updateBarcodeAfterResize(defaults, object, false, true);
}
void updateBarcodeAfterHorizontalResize(BarcodeObject& defaults, BarcodeObject& object) {
    updateBarcodeAfterResize(defaults, object, true, false);
}

void resizeByHandle(int handle, DragBoards boards, const CanvasFrame& frame, int32_t typeCode, int32_t index,
                    int32_t startX, int32_t startY, int32_t cornerX, int32_t cornerY, bool final,
                    const SizeReadout& readout) {
    setOutlinePen(boards.back);
    // The outline pen is set even for an out-of-range handle, which then draws nothing.
    if (handle < 1 || handle > 8) return;
    withObject(program().currentDocument, typeCode, index, [&](auto& object, auto& defaults) {
        if (object.locked) return;
        resizeObject(handle, boards, frame, object, defaults, static_cast<double>(cornerX) - startX,
                     static_cast<double>(cornerY) - startY, final, readout);
    });
}

// Each generated routine forwards to resizeByHandle with its handle number fixed, in the numbering
// edgesOf uses.
#define PV_HANDLE_ROUTINE(name, handle)                                                                     \
    void name(DragBoards boards, const CanvasFrame& frame, int32_t typeCode, int32_t index, int32_t startX, \
              int32_t startY, int32_t x, int32_t y, bool final, const SizeReadout& readout) {               \
        resizeByHandle(handle, boards, frame, typeCode, index, startX, startY, x, y, final, readout);       \
    }
PV_HANDLE_ROUTINE(dragTopLeftCorner, 1)
PV_HANDLE_ROUTINE(dragBottomLeftCorner, 2)
PV_HANDLE_ROUTINE(dragTopRightCorner, 3)
PV_HANDLE_ROUTINE(resizeByBottomRightCorner, 4)
PV_HANDLE_ROUTINE(resizeByTopEdge, 5)
PV_HANDLE_ROUTINE(resizeByBottomEdge, 6)
PV_HANDLE_ROUTINE(resizeByLeftEdge, 7)
PV_HANDLE_ROUTINE(resizeByRightEdge, 8)
#undef PV_HANDLE_ROUTINE

SurfacePoint proportionalCorner(int32_t startX, int32_t startY, int32_t dragX, int32_t dragY, int keys,
                                float proportion) {
    // Any key state other than Shift alone, or a proportion that is not a positive finite number,
    // leaves the drag point as it is.
    if (keys != kKeyShift || !(proportion > 0.0f) || !std::isfinite(proportion)) return {dragX, dragY};
    const double dx = static_cast<double>(dragX) - startX, dy = static_cast<double>(dragY) - startY;
    // A coordinate equal to its start counts as moving in the negative direction.
    const double sx = dragX > startX ? 1.0 : -1.0, sy = dragY > startY ? 1.0 : -1.0;
    // The larger offset leads and the other follows from the proportion, with ties going to x.
    // Start (100, 100), drag (160, 120) and proportion 0.5 give (160, 130).
    if (std::abs(dx) - std::abs(dy) >= -kSlack)
        return {dragX, truncUnits(startY + sy * std::abs(dx) * proportion)};
    return {truncUnits(startX + sx * std::abs(dy) / proportion), dragY};
}

void dragResizeByHandle(int handle, DragBoards boards, const CanvasFrame& frame, const CanvasState& state,
                        int32_t px, int32_t py, int keys, bool final, const SizeReadout& readout) {
    const Program& p = program();
    const int32_t type = p.currentDocument.currentType, index = p.currentObjectIndex;
    const int32_t sx = state.dragStartX, sy = state.dragStartY;
    // Corner handles pass through the proportion rule; edge handles take the drag point as it is.
    if (handle >= 1 && handle <= 4) {
        const SurfacePoint c =
            proportionalCorner(sx, sy, state.dragCurrentX, state.dragCurrentY, keys, state.pointerProportion);
        resizeByHandle(handle, boards, frame, type, index, sx, sy, c.x, c.y, final, readout);
    } else if (handle >= 5 && handle <= 8) {
        resizeByHandle(handle, boards, frame, type, index, sx, sy, state.dragCurrentX, state.dragCurrentY,
                       final, readout);
    } else if (handle == 9) {
        int32_t tx = state.dragCurrentX, ty = state.dragCurrentY;
        // With Shift alone the move keeps to the axis of larger offset, ties going horizontal: a
        // drag from (0, 0) to (30, 20) becomes (30, 0).
        if (keys == kKeyShift) {
            if (std::abs(static_cast<double>(tx) - sx) - std::abs(static_cast<double>(ty) - sy) >= -kSlack)
                ty = sy;
            else
                tx = sx;
        }
        (void)px;
        (void)py;
        dragMoveObject(boards, frame, type, index, sx, sy, tx, ty, final);
    }
}

}  // namespace pelvanto
