/*
 * Turns label sizes in millimetres into boxes on the sheet's surface by scaling with the sheet's
 * units per millimetre. Between calls the placer keeps the cursor, the row's left edge and the
 * lowest bottom so far, so labels must be placed in list order.
 */
#include "setup/multi_label_layout.h"

#include <algorithm>

#include "setup/finite_trunc.h"

namespace pelvanto {

// Margin and offset are scaled and truncated one after the other. rowBottom_ starts at the paper's
// top, but no wrap happens before the first label, so a wrap always follows at least one placed
// box.
MultiLabelPlacer::MultiLabelPlacer(const MultiLabelSheet& sheet) : sheet_(sheet) {
    const int32_t left = finiteTrunc(sheet.originX + sheet.leftMargin * sheet.scaleX);
    const int32_t top = finiteTrunc(sheet.originY + sheet.topMargin * sheet.scaleY);
    rowLeft_ = finiteTrunc(left + sheet.horizontalOffset * sheet.scaleX);
    x_ = rowLeft_;
    y_ = finiteTrunc(top + sheet.verticalOffset * sheet.scaleY);
    rowBottom_ = finiteTrunc(sheet.originY);
}

MultiLabelBox MultiLabelPlacer::place(float widthMm, float heightMm) {
    const float w = static_cast<float>(widthMm * sheet_.scaleX);
    const float h = static_cast<float>(heightMm * sheet_.scaleY);
    const double sheetRight = sheet_.originX + sheet_.sheetWidth;
    // At scale 100 on a 21000-unit sheet, a cursor at 19000 and a 30 mm label (3000 units) give
    // 22000 − 21000 > 1e-7, so the label wraps to rowLeft_.
    if (placedAny_ && static_cast<double>(x_) + w - sheetRight > 1e-7) {
        x_ = rowLeft_;
        y_ = finiteTrunc(rowBottom_ + sheet_.verticalGap * sheet_.scaleY);
    }
    MultiLabelBox box;
    box.x = x_;
    box.y = y_;
    box.right = finiteTrunc(static_cast<double>(x_) + w);
    box.bottom = finiteTrunc(static_cast<double>(y_) + h);
    x_ = finiteTrunc(box.right + sheet_.horizontalGap * sheet_.scaleX);
    rowBottom_ = std::max(rowBottom_, box.bottom);
    placedAny_ = true;
    return box;
}

// Example: "Mark", "/" and 4 labels give "Mark 1/4".
std::string multiLabelMarkText(const std::string& markObject, const std::string& joiningSymbol,
                               int32_t labelCount, bool showPageNumber, const std::string& pageNumberText) {
    std::string text = markObject + " 1" + joiningSymbol + std::to_string(labelCount);
    if (showPageNumber) text += " " + pageNumberText;
    return text;
}

}  // namespace pelvanto
