/*
 * Answers what lies under a canvas point and, on a hit, makes it current. The geometric tests work
 * in doubles with a small slack, so a point on an edge counts as inside, and they accept corners
 * in either order. hitTestObjects finds the topmost object through findTopmostObject with its
 * kind's test. It then copies the winner into the program's current index, type, defaults and
 * selection marks. hitTestGuideLines clears the guide selection and selects the last guide line
 * hit. Both reset the marks to kNoMark first, so a miss leaves no mark.
 */
#include "canvas/hit_tests.h"

#include <cmath>

#include "canvas/object_access.h"
#include "core/selection.h"
#include "render/selection_marks.h"

namespace pelvanto {

namespace {

constexpr double kSlack = 1e-7;
// A line's bounding box is widened by about three pixels before the
// distance test, so that exactly horizontal and vertical lines can be hit.
constexpr double kLineBoxSlack = 80.0;
constexpr double kLineTolerance = 5.0;
constexpr double kGuideTolerance = 50.0;  // |py - y1| + |py - y2| for a guide line

// The product is not positive only when value lies between a and b, in either order. Example:
// between(5, 10, 0) gives (5 - 10) * (5 - 0) = -25, so it is true.
bool between(double value, double a, double b) { return (value - a) * (value - b) <= kSlack; }

}  // namespace

bool isPointInBox(double x1, double y1, double x2, double y2, double px, double py) {
    return between(px, x1, x2) && between(py, y1, y2);
}

bool isPointNearLine(double x1, double y1, double x2, double y2, double px, double py) {
    const double left = std::min(x1, x2) - kLineBoxSlack, right = std::max(x1, x2) + kLineBoxSlack;
    const double top = std::min(y1, y2) - kLineBoxSlack, bottom = std::max(y1, y2) + kLineBoxSlack;
    if (!isPointInBox(left, top, right, bottom, px, py)) return false;
    const double length = std::hypot(x2 - x1, y2 - y1);
    // The sum of the distances to both ends exceeds the length by 0 on the segment, and by more
    // the further the point lies from it. Example: on (0, 0)-(100, 0), the point (50, 10) gives
    // 101.98 - 100 = 1.98, a hit, while (50, 20) gives 7.7, a miss.
    const double d = std::hypot(px - x1, py - y1) + std::hypot(px - x2, py - y2) - length;
    return d >= -kSlack && d - kLineTolerance <= kSlack;
}

// The disc of radius max(a, b) + 1 around the centre, clipped to the box;
// the half-axes are taken as magnitudes, so a box dragged from bottom-right
// to top-left is hit like any other.
bool isPointInEllipse(double x1, double y1, double x2, double y2, double px, double py) {
    if (!isPointInBox(x1, y1, x2, y2, px, py)) return false;
    const double a = std::abs(x2 - x1) / 2, b = std::abs(y2 - y1) / 2;
    const double d = std::hypot(px - (x1 + x2) / 2, py - (y1 + y2) / 2);
    return d - (a + 1) <= kSlack || d - (b + 1) <= kSlack;
}

bool isNearHorizontalSegment(double x1, double y1, double x2, double y2, double px, double py) {
    // For a guide line y1 equals y2, so the product is a square and never negative. The sum is
    // then twice the distance, which means a hit within 25 units: a pointer 20 units off gives 40,
    // which is within 50.
    return between(px, x1, x2) && (py - y1) * (py - y2) >= -kSlack &&
           std::abs(py - y1) + std::abs(py - y2) - kGuideTolerance <= kSlack;
}

bool isNearVerticalSegment(double x1, double y1, double x2, double y2, double px, double py) {
    return (px - x1) * (px - x2) >= -kSlack &&
           std::abs(px - x1) + std::abs(px - x2) - kGuideTolerance <= kSlack && between(py, y1, y2);
}

bool objectKindHit(int32_t typeCode, double x1, double y1, double x2, double y2, double px, double py) {
    // Only Line and Circle have their own tests; every other kind is hit by its box.
    if (typeCode == ObjectType::Line) return isPointNearLine(x1, y1, x2, y2, px, py);
    if (typeCode == ObjectType::Circle) return isPointInEllipse(x1, y1, x2, y2, px, py);
    return isPointInBox(x1, y1, x2, y2, px, py);
}

bool hitTestObjects(CanvasState& state, const CanvasFrame& frame, int32_t x, int32_t y) {
    Program& p = program();
    LabelDocument& doc = p.currentDocument;
    SelectionMarkState& marks = selectionMarkState();
    // The marks are cleared before the walk, so a miss leaves no mark.
    marks.markLeft = marks.markTop = marks.markRight = marks.markBottom = kNoMark;
    const int32_t layerCount = doc.page.layerCount;
    bool wasSelected = false;
    const bool hit = findTopmostObject(
        doc,
        [&](int32_t type, const auto& o) {
            return objectKindHit(type, frame.labelXToScreen(o.x1), frame.labelYToScreen(o.y1),
                                 frame.labelXToScreen(o.x2), frame.labelYToScreen(o.y2), x, y);
        },
        [&](int32_t type, int32_t index, auto& o) {
            using T = std::decay_t<decltype(o)>;
            // The winning callback runs once per hit test, after the walk, so only the topmost
            // object changes the program state.
            forgetUnchosenObject();  // the user chose this one
            // The list index comes from the layer count minus the object's sequence number.
            // Example: a layer count of 5 and sequence number 2 give 3.
            p.objectList.currentIndex = layerCount - o.sequenceNumber;
            // The hit object's whole record becomes the defaults of its kind.
            p.defaultsFor<T>() = o;
            doc.currentType = type;
            marks.markLeft = frame.markX(o.x1);
            marks.markTop = frame.markY(o.y1);
            marks.markRight = frame.markX(o.x2);
            marks.markBottom = frame.markY(o.y2);
            state.objectHit = true;
            p.currentObjectIndex = index;
            p.objectSelected = 1;
            marks.hitObjectLocked = o.locked ? 1 : 0;
            marks.hitObjectHidden = o.hidden ? 1 : 0;
            // Nothing in this callback changes selected, so this is the state from before the
            // press.
            wasSelected = o.selected;
        });
    if (hit) return wasSelected;
    doc.currentType = ObjectType::LabelPage;
    state.objectHit = false;
    marks.hitObjectLocked = 0;
    marks.hitObjectHidden = 0;
    // On a miss the list index is the layer count itself, with the page as the current type.
    p.objectList.currentIndex = layerCount;
    // The sizing squares lie outside the object's box, so a press on one misses every object.
    // objectSelected is kept in that case so the handle gesture still has its object.
    if (!state.handleUnderPointer) p.objectSelected = 0;
    return false;
}

bool hitTestGuideLines(const CanvasFrame& frame, int32_t canvasWidth, int32_t canvasHeight, int32_t x,
                       int32_t y) {
    Program& p = program();
    SelectionMarkState& marks = selectionMarkState();
    marks.markLeft = marks.markTop = marks.markRight = marks.markBottom = kNoMark;
    // Every guide line is deselected first, so a miss leaves none selected.
    deselectGuideLines();
    std::optional<size_t> hitIndex;
    for (size_t i = 0; i < p.currentDocument.guideLines.size(); ++i) {
        const GuideLine& g = p.currentDocument.guideLines[i];
        bool hit = false;
        if (g.orientation == 0) {
            const double gy = frame.labelYToScreen(g.y);
            // A horizontal guide is tested across the whole canvas width at its canvas y.
            hit = isNearHorizontalSegment(0, gy, canvasWidth, gy, x, y);
        } else if (g.orientation == 1) {
            const double gx = frame.labelXToScreen(g.x);
            hit = isNearVerticalSegment(gx, 0, gx, canvasHeight, x, y);
        }
        if (!hit) continue;
        hitIndex = i;
        // The marks are overwritten on each hit, so they end on the last one, which is the line
        // selected below.
        marks.markLeft = truncUnits(frame.labelXToScreen(g.x));
        marks.markTop = truncUnits(frame.labelYToScreen(g.y));
    }
    // The last line hit is the one drawn on top.
    if (hitIndex) selectGuideLine(*hitIndex);
    return hitIndex.has_value();
}

}  // namespace pelvanto
