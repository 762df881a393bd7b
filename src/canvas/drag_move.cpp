/*
 * Drag moves of one object or of the whole selection. Each frame is composed on the back board:
 * the transfer board is copied in, the dotted outline of every moving object is drawn over it at
 * the offset, and the result is copied onto the canvas. moveObjectByOffset does the per-kind work
 * for both entry points. It writes the new box, or the new point list for curves and polygons,
 * into the object and its default record only on a final call with a nonzero offset. Each entry
 * point returns the kind and zero-based index of every object it wrote.
 */
#include "canvas/drag_move.h"

#include <type_traits>

#include "canvas/object_access.h"

namespace pelvanto {

namespace {

// Whether the move wrote the object.
template <class T>
bool moveObjectByOffset(DrawingSurface& board, const CanvasFrame& frame, T& object, T& defaults, double dx,
                        double dy, bool final) {
    // Canvas positions of the stored corners, taken before any write so the outline and the stored
    // values start from the same place.
    const float X1 = frame.labelXToScreen(object.x1), Y1 = frame.labelYToScreen(object.y1);
    const float X2 = frame.labelXToScreen(object.x2), Y2 = frame.labelYToScreen(object.y2);
    // A release where the press was moves nothing: storing the values back
    // through the canvas would still shift them by a rounding step, and the
    // click would record an undo step the user cannot see.
    final = final && (dx != 0 || dy != 0);
    if (final) {
        const float x1 = frame.screenXToLabel(static_cast<float>(X1 + dx));
        const float y1 = frame.screenYToLabel(static_cast<float>(Y1 + dy));
        const float x2 = frame.screenXToLabel(static_cast<float>(X2 + dx));
        const float y2 = frame.screenYToLabel(static_cast<float>(Y2 + dy));
        defaults.x1 = object.x1 = x1;
        defaults.y1 = object.y1 = y1;
        defaults.x2 = object.x2 = x2;
        defaults.y2 = object.y2 = y2;
    }
    const Colour pen = board.state().backgroundColour;
    // Truncated once for the kinds drawn from the box; curves and polygons convert their own
    // points.
    const int32_t l = truncUnits(X1 + dx), t = truncUnits(Y1 + dy), r = truncUnits(X2 + dx),
                  b = truncUnits(Y2 + dy);
    board.setPenColour(pen);
    if constexpr (T::kTypeCode == ObjectType::Line) {
        board.drawLine(l, t, r, b);
    } else if constexpr (T::kTypeCode == ObjectType::Circle) {
        board.drawEllipse(l, t, r, b);
    } else if constexpr (T::kTypeCode == ObjectType::Curve) {
        dragCurvePoints(board, frame, pen, object.points, static_cast<float>(dx), static_cast<float>(dy),
                        final, defaults.points, object.smoothness);
    } else if constexpr (T::kTypeCode == ObjectType::Diamond) {
        // The diamond gets the unrounded floats and truncates its midpoints itself.
        drawDragOutline(board, pen, static_cast<float>(X1 + dx), static_cast<float>(Y1 + dy),
                        static_cast<float>(X2 + dx), static_cast<float>(Y2 + dy));
    } else if constexpr (T::kTypeCode == ObjectType::Polygon) {
        dragPolygonPoints(board, frame, object.points, static_cast<float>(dx), static_cast<float>(dy), final,
                          defaults.points);
    } else {
        board.drawRectangle(l, t, r, b);
    }
    // This reflects the zero-offset rule above, so a click with no motion reports no change.
    return final;
}

}  // namespace

ChangedObjects dragMoveObject(DragBoards boards, const CanvasFrame& frame, int32_t typeCode, int32_t index,
                              int32_t sx, int32_t sy, int32_t dx, int32_t dy, bool final) {
    ChangedObjects moved;
    boards.back.clear();
    setOutlinePen(boards.back);
    withObject(program().currentDocument, typeCode, index, [&](auto& object, auto& defaults) {
        // A locked object returns before the transfer board is copied, so the canvas keeps its
        // last frame.
        if (object.locked) return;
        boards.transfer.copyTo(boards.back);
        // The offset is formed in double so the subtraction of two int32 values cannot overflow;
        // start (40, 10) and drag point (55, 4) give an offset of (15, -6).
        if (moveObjectByOffset(boards.back, frame, object, defaults, static_cast<double>(dx) - sx,
                               static_cast<double>(dy) - sy, final))
            moved.push_back({typeCode, static_cast<size_t>(index - 1)});
        boards.back.copyTo(boards.canvas);
    });
    return moved;
}

ChangedObjects dragMoveSelection(DragBoards boards, const CanvasFrame& frame, int32_t sx, int32_t sy,
                                 int32_t dx, int32_t dy, bool final) {
    ChangedObjects moved;
    boards.back.clear();
    setOutlinePen(boards.back);
    // Copied once, before the loop, so every selected outline lands on the same frame.
    boards.transfer.copyTo(boards.back);
    LabelDocument& document = program().currentDocument;
    const double ox = static_cast<double>(dx) - sx, oy = static_cast<double>(dy) - sy;
    // Layer by layer, so each kind's default record ends holding the
    // topmost moved object of that kind.
    forEachObjectByLayer(document, 1, document.page.layerCount, [&](auto& object, auto& defaults) {
        using T = std::remove_reference_t<decltype(object)>;
        if (object.selected && !object.locked &&
            moveObjectByOffset(boards.back, frame, object, defaults, ox, oy, final))
            moved.push_back({T::kTypeCode, static_cast<size_t>(&object - objectList<T>(document).data())});
    });
    boards.back.copyTo(boards.canvas);
    return moved;
}

}  // namespace pelvanto
