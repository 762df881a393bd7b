/*
 * Computes the move that puts an object's box in relation to a reference box for the align,
 * page-centre and space operations. Boxes arrive as two corners in either order, so lo, hi and mid
 * normalise each pair before the subtraction. Page centring first replaces the reference with the
 * label's design area, whose size comes from the page's width and height text.
 */
#include "canvas/arrange/arrange_offsets.h"

#include <cmath>

#include "core/document_records.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

double lo(double p, double q) { return q >= p ? p : q; }
double hi(double p, double q) { return q >= p ? q : p; }
// The midpoint does not depend on corner order: mid(10, 4) = 4 + 6 / 2 = 7, the same as mid(4,
// 10).
double mid(double p, double q) { return lo(p, q) + std::abs(q - p) / 2; }

}  // namespace

void computeArrangeOffset(int32_t operation, const LabelPage& page, float refX1, float refY1, float refX2,
                          float refY2, float objX1, float objY1, float objX2, float objY2, float& dx,
                          float& dy) {
    using namespace ArrangeOperation;
    // Both are cleared first, so an operation that moves one axis leaves the other at 0, and an
    // unknown operation gives (0, 0).
    dx = dy = 0;
    if (operation == CentreOnPageVertically || operation == CentreOnPageHorizontally) {
        refX1 = static_cast<float>(page.designAreaX);
        refY1 = static_cast<float>(page.designAreaY);
        // The label's width and height are stored as text, so they go through textToNumber before
        // being added to the design area's corner.
        refX2 = static_cast<float>(page.designAreaX + textToNumber(page.labelWidth));
        refY2 = static_cast<float>(page.designAreaY + textToNumber(page.labelHeight));
    }
    switch (operation) {
        case AlignLeft:
            dx = static_cast<float>(lo(refX1, refX2) - lo(objX1, objX2));
            break;
        case AlignRight:
            dx = static_cast<float>(hi(refX1, refX2) - hi(objX1, objX2));
            break;
        case AlignTop:
            dy = static_cast<float>(lo(refY1, refY2) - lo(objY1, objY2));
            break;
        case AlignBottom:
            dy = static_cast<float>(hi(refY1, refY2) - hi(objY1, objY2));
            break;
        case AlignCentresHorizontally:
        case CentreOnPageHorizontally:
            dx = static_cast<float>(mid(refX1, refX2) - mid(objX1, objX2));
            break;
        case AlignCentresVertically:
        case CentreOnPageVertically:
            dy = static_cast<float>(mid(refY1, refY2) - mid(objY1, objY2));
            break;
        case SpaceHorizontally:
            // The reference x1 is the gap and x2 the edge. For gap 5, edge 100 and an object whose
            // left is at 103, dx = 5 - |103 - 100| = 2, which moves the left edge to 105, five
            // past the edge.
            dx = static_cast<float>(refX1 - std::abs(lo(objX1, objX2) - static_cast<double>(refX2)));
            break;
        case SpaceVertically:
            dy = static_cast<float>(refY1 - std::abs(lo(objY1, objY2) - static_cast<double>(refY2)));
            break;
        default:
            break;
    }
}

}  // namespace pelvanto
