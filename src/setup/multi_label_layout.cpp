#include "setup/multi_label_layout.h"

#include <algorithm>
#include <cmath>

namespace pelvanto {

namespace {

int32_t truncInt(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(std::trunc(v));
}

}  // namespace

MultiLabelPlacer::MultiLabelPlacer(const MultiLabelSheet& sheet) : sheet_(sheet) {
    const int32_t left = truncInt(sheet.originX + sheet.leftMargin * sheet.scaleX);
    const int32_t top = truncInt(sheet.originY + sheet.topMargin * sheet.scaleY);
    rowLeft_ = truncInt(left + sheet.horizontalOffset * sheet.scaleX);
    x_ = rowLeft_;
    y_ = truncInt(top + sheet.verticalOffset * sheet.scaleY);
    rowBottom_ = truncInt(sheet.originY);
}

MultiLabelBox MultiLabelPlacer::place(float widthMm, float heightMm) {
    const float w = static_cast<float>(widthMm * sheet_.scaleX);
    const float h = static_cast<float>(heightMm * sheet_.scaleY);
    const double sheetRight = sheet_.originX + sheet_.sheetWidth;
    if (placedAny_ && static_cast<double>(x_) + w - sheetRight > 1e-7) {
        x_ = rowLeft_;
        y_ = truncInt(rowBottom_ + sheet_.verticalGap * sheet_.scaleY);
    }
    MultiLabelBox box;
    box.x = x_;
    box.y = y_;
    box.right = truncInt(static_cast<double>(x_) + w);
    box.bottom = truncInt(static_cast<double>(y_) + h);
    x_ = truncInt(box.right + sheet_.horizontalGap * sheet_.scaleX);
    rowBottom_ = std::max(rowBottom_, box.bottom);
    placedAny_ = true;
    return box;
}

std::string multiLabelMarkText(const std::string& markObject, const std::string& joiningSymbol,
                               int32_t labelCount, bool showPageNumber, const std::string& pageNumberText) {
    std::string text = markObject + " 1" + joiningSymbol + std::to_string(labelCount);
    if (showPageNumber) text += " " + pageNumberText;
    return text;
}

}  // namespace pelvanto
