/*
 * Counts and records mirror and turn operations on pictures, on the picture defaults record and,
 * through writeKind, on the current picture. An operation bumps its counter and appends its code
 * to transformHistory, and the defaults' history is then folded. A reset empties the history and
 * the counters. A locked defaults record stops both, and each ends in recordChange.
 */
#include "properties/picture_transform.h"

#include "core/undo_history.h"
#include "properties/picture_history.h"
#include "properties/record_access.h"

namespace pelvanto {
namespace {

// The record keeps the four operation counters as transformReserved1-4.
int32_t& counterOf(PictureObject& p, int32_t code) {
    // Only codes 1-4 reach here, and any code past 3 lands on transformReserved4.
    switch (code) {
        case 1:
            return p.transformReserved1;
        case 2:
            return p.transformReserved2;
        case 3:
            return p.transformReserved3;
        default:
            return p.transformReserved4;
    }
}

void recordChange() {
    if (!kindDefaults<PictureObject>().hidden) notifyRedraw();
    pushUndoSnapshot();
}

}  // namespace

void recordPictureOperation(int32_t code) {
    if (code < 1 || code > 4 || kindDefaults<PictureObject>().locked) return;
    writeKind<PictureObject>([&](PictureObject& p) {
        ++counterOf(p, code);
        p.transformHistory = appendPictureOperation(p.transformHistory, code);
    });
    // The current picture takes the folded history of the defaults record,
    // whatever it held before.
    const std::string folded = foldPictureHistory(kindDefaults<PictureObject>().transformHistory, code);
    // The fold is taken once, after the append, and is written to the defaults record as well as
    // the current picture.
    writeKind<PictureObject>([&](PictureObject& p) { p.transformHistory = folded; });
    recordChange();
}

void resetPictureTransform() {
    if (kindDefaults<PictureObject>().locked) return;
    writeKind<PictureObject>([](PictureObject& p) {
        p.transformHistory.clear();
        p.transformReserved1 = p.transformReserved2 = p.transformReserved3 = p.transformReserved4 = 0;
    });
    recordChange();
}

void applyPictureTransformChoice(int index) {
    if (index >= 1 && index <= 4)
        recordPictureOperation(index);
    else
        resetPictureTransform();
}

}  // namespace pelvanto
