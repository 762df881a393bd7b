/*
 * Moves a document's design area to a new place while keeping every object where it sits on the
 * label. Each stored coordinate has the old place subtracted and the new one added, and only then
 * does the page take the new place and ruler minimums. Point lists are shifted pair by pair
 * through movePointList, and selected objects are copied into the program-wide per-kind defaults
 * as they pass.
 */
#include "core/origin_move.h"

#include "core/program.h"

namespace pelvanto {

namespace {
float shifted(float value, int32_t oldPlace, int32_t newPlace) {
    // The sum is formed in double and rounded to float once. For example, value 150 with old place
    // 100 and new place 40 gives 90.
    return static_cast<float>(static_cast<double>(value) - oldPlace + newPlace);
}
}  // namespace

void movePointList(PointList& points, int32_t newX, int32_t newY, int32_t oldX, int32_t oldY) {
    const size_t n = points.size();
    if (n < 2 || n % 2 != 0) return;
    for (size_t i = 0; i < n; i += 2) {
        points[i] = shifted(points[i], oldX, newX);
        points[i + 1] = shifted(points[i + 1], oldY, newY);
    }
}

void moveObjectsToOrigin(LabelDocument& d, int32_t newX, int32_t newY, int32_t newRulerMinX,
                         int32_t newRulerMinY) {
    Program& p = program();
    const int32_t oldX = d.page.designAreaX;
    // The old place is read once here, and the page fields are overwritten only after every list
    // is done, so every object is shifted by the same difference.
    const int32_t oldY = d.page.designAreaY;
    forEachObjectList(d, [&](auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        for (T& o : list) {
            o.x1 = shifted(o.x1, oldX, newX);
            o.y1 = shifted(o.y1, oldY, newY);
            o.x2 = shifted(o.x2, oldX, newX);
            o.y2 = shifted(o.y2, oldY, newY);
            if constexpr (kHasPoints<T>) movePointList(o.points, newX, newY, oldX, oldY);
            // This copies the record after its shift, so the default already holds the object's
            // new coordinates.
            if (o.selected) p.defaultsFor<T>() = o;
        }
    });
    for (GuideLine& g : d.guideLines) {
        g.x = shifted(g.x, oldX, newX);
        g.y = shifted(g.y, oldY, newY);
        g.reservedFloat1 = shifted(g.reservedFloat1, oldX, newX);
        g.reservedFloat2 = shifted(g.reservedFloat2, oldY, newY);
        if (g.selected) p.currentGuideLine = g;
    }
    d.page.designAreaX = newX;
    d.page.designAreaY = newY;
    d.page.rulerMinX = newRulerMinX;
    d.page.rulerMinY = newRulerMinY;
}

}  // namespace pelvanto
