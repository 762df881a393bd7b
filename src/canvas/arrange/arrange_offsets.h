// The arithmetic under the align, page-centre and distribute commands: the
// offset that puts an object's box in relation to a reference box, and the
// point-list helpers that keep curves, polygons and diamonds in step.
#pragma once

#include <cstdint>

#include "core/object_records.h"
#include "print/print_sheet.h"

namespace pelvanto {

struct LabelPage;

namespace ArrangeOperation {
enum Code : int32_t {
    AlignLeft = 0,
    AlignRight = 1,
    AlignTop = 2,
    AlignBottom = 3,
    AlignCentresHorizontally = 4,
    AlignCentresVertically = 5,
    CentreOnPageVertically = 6,
    CentreOnPageHorizontally = 7,
    SpaceHorizontally = 8,  // reference x1 = the gap, x2 = the edge to space from
    SpaceVertically = 9,
};
}  // namespace ArrangeOperation

// (dx, dy) that moves the object's box into place; page centring takes the
// page's box in place of the reference. Any other operation gives (0, 0).
void computeArrangeOffset(int32_t operation, const LabelPage& page, float refX1, float refY1, float refX2,
                          float refY2, float objX1, float objY1, float objX2, float objY2, float& dx,
                          float& dy);

// The point-list helpers are the print engine's, shared with the header
// object: offsetPoints, offsetPointsRounded, buildDiamondPoints (print_sheet.h).

}  // namespace pelvanto
