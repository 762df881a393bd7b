/*
 * Converts label positions in millimetres to screen offsets, and moves the current object by pixel
 * steps. commitPositionBox uses labelToScreen to turn an edited position box into a screen offset,
 * while nudgeSelection goes the other way by dividing pixel steps by the zoom. Corner lookups and
 * nudges both reach the current object through withCurrentObject and act only on object types that
 * have x1.
 */
#include "mainwindow/position_bar.h"

#include <algorithm>
#include <cmath>

#include "core/program.h"
#include "core/undo_history.h"
#include "platform/numbers.h"

namespace pelvanto {

float labelToScreen(float mm, float origin, float scroll, float zoomPercent) {
    // Example: 10 mm with origin -5, scroll 2 and zoom 3 gives (10 + 5 - 2) * 3 = 39.
    return (mm + std::fabs(origin) - scroll) * zoomPercent;
}

PositionBoxCommit commitPositionBox(const std::string& text, const std::string& tag, float origin,
                                    float scroll, float zoomPercent, std::optional<float> from) {
    PositionBoxCommit commit;
    commit.text = formatFixed(textToNumber(text), 2);
    if (tag.empty()) return commit;
    // now is read back from the reformatted text, so the offset follows the two-decimal value
    // shown. Origin and scroll cancel in the difference: tag "10", text "12.5" and zoom 4 give
    // (12.5 - 10) * 4 = 10.
    const float now = static_cast<float>(textToNumber(commit.text));
    const float before = from ? *from : static_cast<float>(textToNumber(tag));
    const float d =
        labelToScreen(now, origin, scroll, zoomPercent) - labelToScreen(before, origin, scroll, zoomPercent);
    commit.offset = truncToInt32(d);
    return commit;
}

namespace {

template <class F>
bool withCurrentObject(F&& f) {
    Program& p = program();
    bool found = false;
    withObjectList(p.currentDocument, p.currentDocument.currentType, [&](auto& list) {
        const int32_t i = p.currentObjectIndex;
        // currentObjectIndex is 1-based; if it is out of range, f is not called and false is
        // returned.
        if (i >= 1 && i <= static_cast<int32_t>(list.size())) {
            f(list[i - 1]);
            found = true;
        }
    });
    return found;
}

template <class T>
void shift(T& o, float dx, float dy) {
    o.x1 += dx;
    o.x2 += dx;
    o.y1 += dy;
    o.y2 += dy;
    if constexpr (requires { o.points; }) {
        // points holds x, y pairs; an odd last value is left unmoved.
        for (size_t k = 0; k + 1 < o.points.size(); k += 2) {
            o.points[k] += dx;
            o.points[k + 1] += dy;
        }
    }
}

}  // namespace

std::optional<Corner> currentObjectCorner() {
    std::optional<Corner> corner;
    withCurrentObject([&](const auto& o) {
        // Types without x1 leave corner empty, and so does having no current object.
        if constexpr (requires { o.x1; }) corner = Corner{std::min(o.x1, o.x2), std::min(o.y1, o.y2)};
    });
    return corner;
}

void nudgeSelection(int32_t dx, int32_t dy, float zoomPercent) {
    Program& p = program();
    // Only a single, not multiply selected object moves; a zoom of zero or less returns before the
    // division below.
    if (p.objectSelected != 1 || p.multipleSelection || zoomPercent <= 0) return;
    const float mx = static_cast<float>(dx) / zoomPercent;
    const float my = static_cast<float>(dy) / zoomPercent;
    withCurrentObject([&](auto& o) {
        using T = std::remove_reference_t<decltype(o)>;
        if constexpr (requires { o.x1; }) {
            // A locked object stays where it is.
            if (o.locked) return;
            shift(o, mx, my);
            // The moved object becomes the stored defaults for its type.
            p.defaultsFor<T>() = o;
        }
    });
    // The redraw and the undo snapshot run whenever the guard above passed, even if the object was
    // locked or not found.
    notifyRedraw();
    pushUndoSnapshot();
}

}  // namespace pelvanto
