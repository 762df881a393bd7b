/*
 * Finds which handle of a selected object, or which selected guide line, lies under the pointer,
 * and which pointer shape to show. findHandleUnderPointer walks the selected objects through
 * findTopmostObject. It turns each stored corner into a canvas position with the frame and tests
 * it with hitTestHandles. That test writes hoverHandle and hoverCursor into the shared CanvasState
 * for every candidate, so the winner is tested again last. findGuideLineUnderPointer does the same
 * for selected guide lines. Both fall back to the current tool's pointer when nothing is found.
 */
#include "canvas/handle_hover.h"

#include <cmath>

#include "canvas/object_access.h"

namespace pelvanto {

namespace {

constexpr double kSlack = 1e-7;

bool inSquare(double a, double b, double width, double px, double py) {
    const double x = std::trunc(a), y = std::trunc(b);
    return px - x >= -kSlack && px - (x + width) <= kSlack && py - y >= -kSlack && py - (y + width) <= kSlack;
}

struct HandleSquare {
    int handle;
    double x, y, width;
    CanvasCursor cursor;
};

}  // namespace

CanvasCursor toolCursorFor(int32_t tool) {
    // The picture pointer covers every type code from Barcode to DataSource, so it relies on the
    // order of the ObjectType values.
    if (tool >= ObjectType::Barcode && tool <= ObjectType::DataSource) return CanvasCursor::ToolPicture;
    if (tool == ObjectType::Rfid) return CanvasCursor::Busy;
    return CanvasCursor::Arrow;
}

bool hitTestHandles(CanvasState& state, int32_t tool, int32_t typeCode, double x1, double y1, double x2,
                    double y2, double px, double py) {
    // Left, top, right and bottom are sorted so the box squares sit right whatever way the box was
    // drawn. The centre uses the raw corners, which give the same midpoint either way.
    const double left = x2 - x1 >= -kSlack ? x1 : x2, right = x2 - x1 >= -kSlack ? x2 : x1;
    const double top = y2 - y1 >= -kSlack ? y1 : y2, bottom = y2 - y1 >= -kSlack ? y2 : y1;
    const double cx = x1 + (x2 - x1) / 2, cy = y1 + (y2 - y1) / 2;
    using C = CanvasCursor;
    // Example: a box from (0, 0) to (1000, 600) has its centre at (500, 300), so its move square
    // spans 360..640 by 160..460.
    const HandleSquare centre{9, cx - 140, cy - 140, 280, C::Move};
    const HandleSquare lineSquares[] = {
        centre, {1, x1 - 160, y1 - 160, 320, C::Move}, {4, x2 - 160, y2 - 160, 320, C::Move}};
    // The sizing squares lie outside the box, from 360 to 40 units beyond its edge. The centre
    // comes first and the loop stops at the first hit, so on a small box the move square wins
    // wherever it overlaps a sizing square.
    const HandleSquare boxSquares[] = {centre,
                                       {1, left - 360, top - 360, 320, C::SizeDiagonalFall},
                                       {2, left - 360, bottom + 40, 320, C::SizeDiagonalRise},
                                       {5, cx - 160, top - 360, 320, C::SizeVertical},
                                       {6, cx - 160, bottom + 40, 320, C::SizeVertical},
                                       {7, left - 360, cy - 160, 320, C::SizeHorizontal},
                                       {8, right + 40, cy - 160, 320, C::SizeHorizontal},
                                       {3, right + 40, top - 360, 320, C::SizeDiagonalRise},
                                       {4, right + 40, bottom + 40, 320, C::SizeDiagonalFall}};
    auto test = [&](const auto& squares) {
        for (const HandleSquare& s : squares) {
            if (inSquare(s.x, s.y, s.width, px, py)) {
                state.hoverHandle = s.handle;
                state.hoverCursor = s.cursor;
                return true;
            }
        }
        return false;
    };
    // Only Line objects get the two end squares; every other type gets the nine box squares.
    if (typeCode == ObjectType::Line ? test(lineSquares) : test(boxSquares)) return true;
    // On a miss the hover handle is cleared and the pointer follows the tool.
    state.hoverHandle = 0;
    state.hoverCursor = toolCursorFor(tool);
    return false;
}

float findHandleUnderPointer(CanvasState& state, const CanvasFrame& frame, int32_t ux, int32_t uy) {
    Program& p = program();
    float ratio = 1.0f;
    const bool found = findTopmostObject(
        p.currentDocument,
        [&](int32_t type, const auto& o) {
            // Unselected objects are skipped before the handle test, so they never touch the hover
            // fields.
            return o.selected && hitTestHandles(state, p.currentTool, type, frame.labelXToScreen(o.x1),
                                                frame.labelYToScreen(o.y1), frame.labelXToScreen(o.x2),
                                                frame.labelYToScreen(o.y2), ux, uy);
        },
        [&](int32_t type, int32_t, const auto& o) {
            // Later candidates may have overwritten the hover result: take the winner's again.
            hitTestHandles(state, p.currentTool, type, frame.labelXToScreen(o.x1), frame.labelYToScreen(o.y1),
                           frame.labelXToScreen(o.x2), frame.labelYToScreen(o.y2), ux, uy);
            // An object of no width has no ratio; 1 keeps the Shift corner rule finite.
            if (o.width != 0.0f && std::isfinite(o.height / o.width)) ratio = o.height / o.width;
        });
    state.handleUnderPointer = found;
    // On a miss the ratio is 1 whatever was computed.
    return found ? ratio : 1.0f;
}

bool findGuideLineUnderPointer(CanvasState& state, const CanvasFrame& frame, int32_t canvasWidth,
                               int32_t canvasHeight, int32_t ux, int32_t uy) {
    state.guideLineUnderPointer = false;
    for (const GuideLine& g : program().currentDocument.guideLines) {
        if (!g.selected) continue;
        // Orientation 0 is tested by its canvas y, within 25 units, while the pointer is inside
        // the canvas width. Orientation 1 is tested by its canvas x, within 25 units, while the
        // pointer is inside the canvas height. Other values never match.
        if (g.orientation == 0) {
            const double y = frame.labelYToScreen(g.y);
            if (ux >= 0 && ux <= canvasWidth && std::abs(uy - y) - 25 <= kSlack) {
                state.guideLineUnderPointer = true;
                state.hoverCursor = CanvasCursor::SizeVertical;
                return true;
            }
        } else if (g.orientation == 1) {
            const double x = frame.labelXToScreen(g.x);
            if (uy >= 0 && uy <= canvasHeight && std::abs(ux - x) - 25 <= kSlack) {
                state.guideLineUnderPointer = true;
                state.hoverCursor = CanvasCursor::SizeHorizontal;
                return true;
            }
        }
    }
    // guideLineUnderPointer stays false from the reset at the top.
    state.hoverCursor = toolCursorFor(program().currentTool);
    return false;
}

}  // namespace pelvanto
