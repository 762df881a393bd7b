/*
 * Editing commands that align, centre, distribute and resize the arranged objects of the current
 * document. Every pass goes through forEachArrangedObject, which visits the objects in one walk
 * order. The first object visited serves as the reference, and each moved record is written back
 * through the walk's second argument. The public wrappers check the selection, run one pass, then
 * redraw and push a single undo snapshot.
 */
#include "canvas/arrange/arrange_commands.h"

#include <cmath>

#include "canvas/arrange/arrange_offsets.h"
#include "canvas/arrange/arrange_walk.h"
#include "core/undo_history.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

// A reference width or height at or below this value counts as zero, meaning "keep the object's
// own size".
constexpr double kSlack = 1e-7;

// Moves a record by (dx, dy) and keeps its points in step. Every point moves
// by the exact offset: truncating them to whole millimetres would shift a
// polygon that should not move at all.
template <class T>
void moveArranged(T& o, float dx, float dy) {
    // The sum is done in double, then narrowed back to float.
    o.x1 = static_cast<float>(static_cast<double>(o.x1) + dx);
    o.y1 = static_cast<float>(static_cast<double>(o.y1) + dy);
    o.x2 = static_cast<float>(static_cast<double>(o.x2) + dx);
    o.y2 = static_cast<float>(static_cast<double>(o.y2) + dy);
    if constexpr (T::kTypeCode == ObjectType::Curve || T::kTypeCode == ObjectType::Polygon) {
        offsetPoints(o.points, dx, dy);
    } else if constexpr (T::kTypeCode == ObjectType::Diamond) {
        // A diamond's points are rebuilt from the moved box rather than offset.
        buildDiamondPoints(o.x1, o.y1, o.x2, o.y2, o.points);
    }
}

// Every command that changed objects ends here: a redraw, then one undo step for the whole
// command.
void finishCommand() {
    notifyRedraw();
    pushUndoSnapshot();
}

bool severalSelected() { return program().objectSelected == 1 && program().multipleSelection; }

}  // namespace

void alignSelectedObjects(int32_t operation) {
    LabelDocument& doc = program().currentDocument;
    bool haveReference = false;
    float r1 = 0, r2 = 0, r3 = 0, r4 = 0;
    forEachArrangedObject(doc, [&](auto& o, auto& defaults) {
        if (!haveReference) {
            // The first object visited fixes the reference box, and it goes through
            // computeArrangeOffset like every other object.
            r1 = o.x1, r2 = o.y1, r3 = o.x2, r4 = o.y2;
            haveReference = true;
        }
        float dx = 0, dy = 0;
        computeArrangeOffset(operation, doc.page, r1, r2, r3, r4, o.x1, o.y1, o.x2, o.y2, dx, dy);
        moveArranged(o, dx, dy);
        defaults = o;
    });
}

void alignSelection(int32_t operation) {
    // Only operations 0 to 5 are alignments; anything else does nothing and records no undo step.
    if (!severalSelected() || operation < 0 || operation > 5) return;
    alignSelectedObjects(operation);
    finishCommand();
}

void centreSelectionOnPage(int32_t operation) {
    Program& p = program();
    // Centring also works on a single selection; in that case the property panel is refreshed for
    // the object type.
    if (p.objectSelected != 1) return;
    alignSelectedObjects(operation);
    notifyRedraw();
    if (!p.multipleSelection) notifyPropertyPanel(p.currentObjectType);
    pushUndoSnapshot();
}

float measureMeanGap(int32_t operation) {
    const bool across = operation == ArrangeOperation::SpaceHorizontally;
    float sum = 0;
    int count = 0;
    bool havePredecessor = false;
    float predecessorFar = 0;
    forEachArrangedObject(program().currentDocument, [&](auto& o, auto&) {
        if (havePredecessor) {
            ++count;
            const double nearEdge = across ? leftEdge(o) : topEdge(o);
            // The gap is the absolute distance from the previous object's far edge to this one's
            // near edge. Example: A has right edge 10, B spans 14 to 20, and C's left edge is 30.
            // The gaps are 4 and 10, so the mean is 7.
            sum = static_cast<float>(sum + std::abs(nearEdge - predecessorFar));
        }
        havePredecessor = true;
        predecessorFar = across ? rightEdge(o) : bottomEdge(o);
    });
    // With fewer than two objects there is no gap, and the mean is 0.
    return count > 0 ? static_cast<float>(static_cast<double>(sum) / count) : 0.0f;
}

int distributeSelectedObjects(int32_t operation) {
    LabelDocument& doc = program().currentDocument;
    const float meanGap = measureMeanGap(operation);
    int matched = 0;
    float predecessorRight = 0, predecessorBottom = 0, carriedDx = 0, carriedDy = 0;
    forEachArrangedObject(doc, [&](auto& o, auto& defaults) {
        // The edges are taken before the move, so the next object is spaced against its
        // predecessor's old position. The carried offset then adds the predecessor's own shift on
        // top.
        const float right = rightEdge(o), bottom = bottomEdge(o);
        // The first object stays where it is. Each later one moves by its own offset plus all
        // earlier offsets.
        if (matched > 0) {
            float cx = 0, cy = 0;
            computeArrangeOffset(operation, doc.page, meanGap, meanGap, predecessorRight, predecessorBottom,
                                 o.x1, o.y1, o.x2, o.y2, cx, cy);
            carriedDx = static_cast<float>(static_cast<double>(cx) + carriedDx);
            carriedDy = static_cast<float>(static_cast<double>(cy) + carriedDy);
            moveArranged(o, carriedDx, carriedDy);
            defaults = o;
        }
        ++matched;
        predecessorRight = right;
        predecessorBottom = bottom;
    });
    return matched;
}

void distributeSelection(int32_t operation) {
    if (!severalSelected()) return;
    int matched = 0;
    forEachArrangedObject(program().currentDocument, [&](auto&, auto&) { ++matched; });
    // The counting pass walks the same objects as the real pass; with fewer than two, nothing
    // moves and no undo step is recorded.
    if (matched < 2) return;  // nothing to space against
    distributeSelectedObjects(operation);
    finishCommand();
}

void stretchPointsX(PointList& points, float threshold, float delta) {
    // Points are stored as x,y pairs; an empty list, a single value or an odd count is left alone.
    if (points.size() < 2 || points.size() % 2 != 0) return;
    // Only points at or beyond the threshold shift. The threshold passed in is the old centre:
    // when a box from 0 to 10 widens to 16, points at x ≥ 5 move by 6 and points left of that
    // stay.
    for (size_t i = 0; i + 1 < points.size(); i += 2)
        if (points[i] >= threshold) points[i] = static_cast<float>(static_cast<double>(points[i]) + delta);
}

void stretchPointsY(PointList& points, float threshold, float delta) {
    if (points.size() < 2 || points.size() % 2 != 0) return;
    for (size_t i = 0; i + 1 < points.size(); i += 2)
        if (points[i + 1] >= threshold)
            points[i + 1] = static_cast<float>(static_cast<double>(points[i + 1]) + delta);
}

void matchSelectionSize(int32_t mode) {
    bool haveReference = false;
    float referenceWidth = 0, referenceHeight = 0;
    forEachArrangedObject(program().currentDocument, [&](auto& o, auto& defaults) {
        using T = std::decay_t<decltype(o)>;
        if (!haveReference) {
            // The Height mode zeroes the reference width and the Width mode zeroes the reference
            // height, so each object keeps its own value on that axis. A zero-sized first object
            // has the same effect.
            referenceWidth = mode == SameSizeMode::Height ? 0.0f : o.width;
            referenceHeight = mode == SameSizeMode::Width ? 0.0f : o.height;
            haveReference = true;
        }
        const float newWidth = std::abs(referenceWidth) > kSlack ? referenceWidth : o.width;
        const float newHeight = std::abs(referenceHeight) > kSlack ? referenceHeight : o.height;
        const float halfWidth = o.width / 2, halfHeight = o.height / 2;
        const float deltaX = newWidth - o.width, deltaY = newHeight - o.height;
        if constexpr (T::kTypeCode == ObjectType::Barcode) {
            // A barcode's narrow-bar width is recomputed through the hook from the new size scaled
            // by 100.
            o.narrowWidth = formatFloat32(program().hooks.computeBarcodeModuleWidth(
                o.symbology, o.barcodeData, o.checkDigit, o.rotation, o.wideNarrowRatio, newWidth * 100.0f,
                newHeight * 100.0f));
        }
        o.width = newWidth;
        o.height = newHeight;
        float keptX, keptY;
        // The edge with the smaller coordinate stays and the other is moved. For a reversed box
        // (x2 < x1), x2 is kept and x1 becomes x2 plus the width.
        if (o.x2 >= o.x1) {
            keptX = o.x1;
            o.x2 = static_cast<float>(static_cast<double>(o.x1) + o.width);
        } else {
            keptX = o.x2;
            o.x1 = static_cast<float>(static_cast<double>(o.x2) + o.width);
        }
        if (o.y2 >= o.y1) {
            keptY = o.y1;
            o.y2 = static_cast<float>(static_cast<double>(o.y1) + o.height);
        } else {
            keptY = o.y2;
            o.y1 = static_cast<float>(static_cast<double>(o.y2) + o.height);
        }
        if constexpr (T::kTypeCode == ObjectType::Curve || T::kTypeCode == ObjectType::Polygon) {
            stretchPointsX(o.points, keptX + halfWidth, deltaX);
            stretchPointsY(o.points, keptY + halfHeight, deltaY);
        }
        defaults = o;
    });
}

void makeSameSize(int32_t mode) {
    if (!severalSelected()) return;
    matchSelectionSize(mode);
    finishCommand();
}

void onFormatToolbarClick(int buttonIndex) {
    using namespace ArrangeOperation;
    // Buttons 6 and 11 do nothing. Buttons 12 to 14 map to SameSizeMode::Width plus 0, 1 or 2.
    if (buttonIndex >= 0 && buttonIndex <= 5) alignSelection(buttonIndex);
    if (buttonIndex == 7) centreSelectionOnPage(CentreOnPageVertically);
    if (buttonIndex == 8) centreSelectionOnPage(CentreOnPageHorizontally);
    if (buttonIndex == 9) distributeSelection(SpaceHorizontally);
    if (buttonIndex == 10) distributeSelection(SpaceVertically);
    if (buttonIndex >= 12 && buttonIndex <= 14) makeSameSize(SameSizeMode::Width + (buttonIndex - 12));
}

}  // namespace pelvanto
