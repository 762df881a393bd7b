#include "canvas/arrange/rotate_commands.h"

#include <cmath>

#include "core/program.h"
#include "core/undo_history.h"
#include "properties/text_page.h"

namespace pelvanto {

namespace {

bool validAngle(int32_t angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }
bool upright(int32_t angle) { return angle == 90 || angle == 270; }

// Turns one record's box about (cx, cy): width and height change places when
// the turn goes between lying and upright. The sizes are kept positive, so
// the turned box has its first corner at the top left.
template <class T>
void turnBox(T& o, double cx, double cy, int32_t angle) {
    const double across = std::fabs(static_cast<double>(o.x2) - o.x1);
    const double down = std::fabs(static_cast<double>(o.y2) - o.y1);
    const bool swap = upright(o.rotation) != upright(angle);
    const double w = swap ? down : across, h = swap ? across : down;
    o.width = static_cast<float>(w);
    o.height = static_cast<float>(h);
    o.x1 = static_cast<float>(cx - w / 2);
    o.y1 = static_cast<float>(cy - h / 2);
    o.x2 = static_cast<float>(cx + w / 2);
    o.y2 = static_cast<float>(cy + h / 2);
    o.rotation = angle;
}

template <class T>
bool rotateCurrent(T& defaults, std::vector<T>& list, int32_t angle) {
    if (!validAngle(angle) || defaults.locked || defaults.rotation == angle) return false;
    const double cx = defaults.x1 + (static_cast<double>(defaults.x2) - defaults.x1) / 2;
    const double cy = defaults.y1 + (static_cast<double>(defaults.y2) - defaults.y1) / 2;
    turnBox(defaults, cx, cy, angle);
    const int32_t index = program().currentObjectIndex;
    if (index >= 1 && index <= static_cast<int32_t>(list.size())) turnBox(list[index - 1], cx, cy, angle);
    if (!defaults.hidden) notifyRedraw();
    pushUndoSnapshot();
    return true;
}

}  // namespace

bool rotateCurrentBarcodeTo(int32_t angle) {
    Program& p = program();
    return rotateCurrent(p.barcodeDefaults, p.currentDocument.barcodes, angle);
}

// The text page's turn: the current text takes the extents of the record's
// box by its own angle.
bool rotateCurrentTextTo(int32_t angle) { return turnCurrentText(angle); }

bool rotateCurrentObject(int32_t typeCode, int32_t angle) {
    if (program().objectSelected != 1) return false;
    if (typeCode == ObjectType::Barcode) {
        rotateCurrentBarcodeTo(angle);
        return true;
    }
    if (typeCode == ObjectType::Text) {
        rotateCurrentTextTo(angle);
        return true;
    }
    return false;
}

}  // namespace pelvanto
