#pragma once
// Giving a document a new design-area place and new ruler minimums. Object
// coordinates are design coordinates, so every object is shifted by the
// difference between the new and the stored place and keeps its position on
// the label.
#include <cstdint>

#include "core/document_records.h"

namespace pelvanto {

// Shifts every object (x1, y1, x2, y2 and any point list; for guide lines x,
// y, reservedFloat1, reservedFloat2) by (newX - designAreaX, newY -
// designAreaY), then stores the four new page values. Each selected object
// replaces its kind's default record (currentGuideLine for guide lines); the
// last selected of a kind wins. Nothing is redrawn or recorded for undo.
void moveObjectsToOrigin(LabelDocument& document, int32_t newX, int32_t newY, int32_t newRulerMinX,
                         int32_t newRulerMinY);

// Shifts x, y pairs by (newX - oldX, newY - oldY). A list with fewer than two
// values, or an odd count, is left as it is.
void movePointList(PointList& points, int32_t newX, int32_t newY, int32_t oldX, int32_t oldY);

}  // namespace pelvanto
