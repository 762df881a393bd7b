/*
 * Lays out width-based linear symbols in the barcode box and places their human-readable text, for
 * use by the symbology drawers. A Symbol holds either bar states or alternating bar and space
 * widths in modules (bars at even indexes), with its leading and trailing quiet room kept apart
 * from the widths. appendModulesAsWidths builds the widths from module strings, symbolModuleCount
 * gives the total length in modules, and drawSymbolBars divides the box by that count to get the
 * module width. Bars go out through addBar as both truncated design-view positions and exact ones,
 * and placeBarcodeText uses the returned module width together with per-rotation insets.
 */
#include "barcode/frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "barcode/text_grouping.h"
#include "core/records.h"
#include "platform/numbers.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

float symbolModuleCount(const Symbol& symbol) {
    // States count as 2n - 1 modules, matching the pitch that drawBarStates uses.
    if (!symbol.states.empty()) return 2.0f * static_cast<float>(symbol.states.size()) - 1.0f;
    float n = symbol.leadingQuiet + symbol.trailingQuiet;
    // For example, widths {2, 1, 1} with 10 modules of quiet room on each side give 24.
    for (float w : symbol.widths) n += w;
    return n;
}

void appendModulesAsWidths(Symbol& symbol, const std::string& modules) {
    size_t i = 0;
    const size_t n = modules.size();
    // On an empty symbol, "0011011" gives leadingQuiet 2 and widths {2, 1, 2}. A later "0010" then
    // adds a space of 2, a bar of 1 and a space of 1, and the final step moves that last space
    // into trailingQuiet.
    if (symbol.widths.empty()) {
        // The leading zeros of the first string become quiet room, so widths always begin with a
        // bar.
        while (i < n && modules[i] != '1') {
            symbol.leadingQuiet += 1;
            ++i;
        }
    } else if (symbol.widths.size() % 2 == 0 && symbol.trailingQuiet > 0) {
        // Spaces held back as trailing quiet become a space element again.
        symbol.widths.push_back(symbol.trailingQuiet);
        symbol.trailingQuiet = 0;
    }
    while (i < n) {
        char c = modules[i];
        size_t j = i;
        while (j < n && modules[j] == c) ++j;
        float run = static_cast<float>(j - i);
        bool isBar = c == '1';
        // The parity of the element count says which kind comes next: an even count means a bar.
        bool expectBar = symbol.widths.size() % 2 == 0;
        if (isBar == expectBar) {
            symbol.widths.push_back(run);
        } else if (!symbol.widths.empty()) {
            symbol.widths.back() += run;  // cannot happen for alternating runs
        }
        i = j;
    }
    // A symbol ends with a bar: a final space run is trailing room.
    if (!symbol.widths.empty() && symbol.widths.size() % 2 == 0) {
        // Keeps the count odd, so the last element is always a bar.
        symbol.trailingQuiet += symbol.widths.back();
        symbol.widths.pop_back();
    }
}

namespace {

// Advances the design-view position over one element: a whole-module element
// module by module, as the module strings are walked, so its edges are exactly
// those of a module-by-module fill.
inline void advanceAlong(float& p, float w, float m) {
    // Adding m k times in float can differ in its last bits from w * m, so stepping keeps the
    // edges identical to a module-by-module fill. The limit of 64 caps the loop; wider whole
    // elements and fractional ones use a single multiply.
    if (std::floor(w) == w && w <= 64) {
        for (int i = 0, k = static_cast<int>(w); i < k; ++i) p += m;
    } else {
        p += w * m;
    }
}

}  // namespace

void addBar(std::vector<SurfaceBar>& bars, bool horizontal, float start, float end, double exactStart,
            double exactEnd, float nearEdge, float farEdge) {
    // Both cuts are truncated from the same float edges that are passed as exact ones.
    addBar(bars, horizontal, start, end, exactStart, exactEnd, nearEdge, farEdge, truncToInt32(nearEdge),
           truncToInt32(farEdge));
}

void addBar(std::vector<SurfaceBar>& bars, bool horizontal, float start, float end, double exactStart,
            double exactEnd, float nearEdge, float farEdge, int32_t nearCut, int32_t farCut) {
    SurfaceBar b;
    if (horizontal) {
        // Horizontal: the along positions are x and the across edges are y. A SurfaceBar holds the
        // truncated corners first, then the exact ones.
        b = {truncToInt32(start), nearCut,  truncToInt32(end), farCut,
             exactStart,          nearEdge, exactEnd,          farEdge};
    } else {
        // Vertical: the same values with the axes swapped.
        b = {nearCut,  truncToInt32(start), farCut,  truncToInt32(end),
             nearEdge, exactStart,          farEdge, exactEnd};
    }
    bars.push_back(b);
}

float drawSymbolBars(DrawingSurface& surface, const BarcodeObject& object, const Symbol& symbol,
                     const BarBox& box) {
    const int rotation = object.rotation;
    // Only right angles are handled; any other rotation draws nothing and returns 0.
    if (rotation != 0 && rotation != 90 && rotation != 180 && rotation != 270) return 0;
    const float n = symbolModuleCount(symbol);
    // Written as !(n > 0) so that a NaN count is rejected along with zero.
    if (!(n > 0)) return 0;
    const float W = std::fabs(static_cast<float>(box.x2) - static_cast<float>(box.x1));
    const float H = std::fabs(static_cast<float>(box.y2) - static_cast<float>(box.y1));
    const bool horizontal = rotation == 0 || rotation == 180;
    // For example, W = 9500 across n = 95 modules gives m = 100.
    const float m = (horizontal ? W : H) / n;
    if (!std::isfinite(m)) return 0;
    const double exactM = static_cast<double>(horizontal ? W : H) / static_cast<double>(n);

    int nearEdge = horizontal ? box.y1 : box.x1;
    int farEdge = horizontal ? box.y2 : box.x2;
    if (object.showText != 0) {
        // The room is the height of barcodeData plus 200 units, truncated to whole units before
        // the edge is moved.
        const int room = truncToInt32(static_cast<double>(surface.textHeight(object.barcodeData)) + 200.0);
        const bool above = object.textAbove == 1;
        // The text side: bottom at 0, left at 90, top at 180, right at 270
        // (text below); the opposite side for text above.
        bool textOnFar;  // the far edge is y2 / x2
        switch (rotation) {
            case 0:
                textOnFar = !above;
                break;
            case 90:
                textOnFar = above;
                break;
            case 180:
                textOnFar = above;
                break;
            default:
                textOnFar = !above;
                break;
        }
        if (textOnFar)
            farEdge -= room;
        else
            nearEdge += room;
    }

    const bool reversed = rotation == 180 || rotation == 270;
    const float origin = static_cast<float>(horizontal ? box.x1 : box.y1);
    // At 180 and 270 the elements are walked from the end, so the quiet room before the first
    // drawn element is the trailing one.
    const double lead = reversed ? symbol.trailingQuiet : symbol.leadingQuiet;
    float p = origin + static_cast<float>(lead) * m;
    double modules = lead;  // modules before p, for the exact position
    const size_t count = symbol.widths.size();
    std::vector<SurfaceBar> bars;
    bars.reserve(count / 2 + 1);
    // The bars' ends across the symbol, the same for every bar.
    const auto nearAcross = static_cast<float>(nearEdge), farAcross = static_cast<float>(farEdge);
    // The across edges are the same for every bar, so their truncation is done once rather than
    // per bar.
    const int32_t nearCut = truncToInt32(nearAcross), farCut = truncToInt32(farAcross);
    for (size_t k = 0; k < count; ++k) {
        const size_t i = reversed ? count - 1 - k : k;
        const float w = symbol.widths[i];
        const float start = p;
        // Derived from the count of modules walked so far times exactM, so it never picks up the
        // float drift of p.
        const double exactStart = static_cast<double>(origin) + modules * exactM;
        advanceAlong(p, w, m);
        modules += w;
        // i is the index in the original order, so an even i marks a bar even during a reversed
        // walk.
        if (i % 2 == 0)
            addBar(bars, horizontal, start, p, exactStart, static_cast<double>(origin) + modules * exactM,
                   nearAcross, farAcross, nearCut, farCut);
    }
    surface.fillBars(bars);
    return m;
}

void placeBarcodeText(DrawingSurface& surface, const BarcodeObject& object, const std::string& text,
                      float moduleWidth, const BarBox& box, const InsetTable& insets) {
    const int rotation = object.rotation;
    const TextInsets* in = nullptr;
    switch (rotation) {
        case 0:
            in = &insets.at0;
            break;
        case 90:
            in = &insets.at90;
            break;
        case 180:
            in = &insets.at180;
            break;
        case 270:
            in = &insets.at270;
            break;
        default:
            // Any other rotation writes nothing and leaves the escapement unchanged.
            return;
    }
    const int alignment = object.textAlignment;
    // Alignments outside 0..3 and empty text write nothing. This also ensures characters > 0 for
    // the spread step below.
    if (alignment < 0 || alignment > 3 || text.empty()) return;
    const float m = moduleWidth;
    const float th = static_cast<float>(surface.textHeight(text));
    const bool above = object.textAbove == 1;
    const float x1 = static_cast<float>(box.x1), y1 = static_cast<float>(box.y1);
    const float x2 = static_cast<float>(box.x2), y2 = static_cast<float>(box.y2);

    float across = 0;
    switch (rotation) {
        case 0:
            // The text sits 100 units inside the box edge on the text side. Below the bars at
            // rotation 0, its top is at y2 - th - 100, so its bottom lies 100 above y2.
            across = above ? y1 + 100 : y2 - th - 100;
            break;
        case 90:
            across = above ? x2 - 100 : x1 + th + 100;
            break;
        case 180:
            across = above ? y2 - 100 : y1 + th + 100;
            break;
        default:
            across = above ? x1 + 100 : x2 - th - 100;
            break;
    }
    const bool horizontal = rotation == 0 || rotation == 180;
    const bool backwards = rotation == 180 || rotation == 270;
    const float lo = horizontal ? x1 : y1;
    const float hi = horizontal ? x2 : y2;
    float along = 0;
    if (alignment == 0 || alignment == 3) {
        // Alignments 0 and 3 begin start modules in from the start of reading, which is hi at 180
        // and 270.
        along = backwards ? hi - in->start * m : lo + in->start * m;
    } else {
        const float w = static_cast<float>(surface.textWidth(text));
        if (alignment == 1)
            along = backwards ? lo + w + in->end * m : hi - w - in->end * m;
        else
            along = backwards ? lo + (hi - lo) / 2 + w / 2 : lo + (hi - lo) / 2 - w / 2;
    }

    surface.setFontEscapement(truncToInt32(-static_cast<double>(rotation) * 10.0));
    auto write = [&](float a, const std::string& t) {
        if (horizontal)
            surface.writeText(truncToInt32(a), truncToInt32(across), t);
        else
            surface.writeText(truncToInt32(across), truncToInt32(a), t);
    };
    if (alignment != 3) {
        write(along, text);
        return;
    }
    // Every character by itself; a multi-byte character stays whole.
    size_t characters = 0;
    // Counts characters by their UTF-8 lead bytes, so a multi-byte character counts once.
    for (size_t i = 0; i < text.size(); i += utf8CharLength(static_cast<unsigned char>(text[i])))
        ++characters;
    const float span = hi - lo;
    // For example, span 5000, spread 52 and m 20 give |5000 - 1040| / 10 characters = 396 per
    // character, truncated.
    const int step = truncToInt32(std::fabs(span - in->spread * m) / static_cast<float>(characters));
    std::vector<SurfaceTextPiece> pieces;
    pieces.reserve(characters);
    for (size_t i = 0; i < text.size();) {
        const size_t len =
            std::min<size_t>(utf8CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const int a = truncToInt32(along), c = truncToInt32(across);
        pieces.push_back({horizontal ? a : c, horizontal ? c : a, text.substr(i, len)});
        i += len;
        // At 180 and 270 the pieces step back toward lo.
        along += backwards ? -static_cast<float>(step) : static_cast<float>(step);
    }
    surface.writeTextPieces(pieces);
}

}  // namespace pelvanto
