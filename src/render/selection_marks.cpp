#include "render/selection_marks.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>

#include "core/changed_objects.h"
#include "core/program.h"
#include "platform/numbers.h"
#include "render/label_view.h"
#include "render/render_rules.h"
#include "surface/bmp_image.h"

namespace pelvanto {

namespace {

SelectionMarkState& markStorage() {
    static SelectionMarkState state;
    return state;
}

[[maybe_unused]] const bool kMarksReset =
    (addProgramResetHook([] { markStorage() = SelectionMarkState{}; }), true);

QRgb glyphColour(char c) {
    switch (c) {
        case 'W':
            return qRgb(255, 255, 255);
        case 'G':
            return qRgb(0, 255, 0);
        case 'S':
            return qRgb(192, 192, 192);
        case 'K':
            return qRgb(0, 0, 0);
        case 'D':
            return qRgb(128, 128, 128);
        case 'P':
            return qRgb(128, 0, 128);
        case 'C':
            return qRgb(0, 255, 255);
        case 'Y':
            return qRgb(255, 255, 0);
        case 'M':
            return qRgb(128, 0, 0);
        case 'N':
            return qRgb(0, 0, 128);
        case 'O':
            return qRgb(128, 128, 0);
        default:
            return qRgb(255, 255, 255);
    }
}

std::vector<uint8_t> glyphFromRows(const std::vector<const char*>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(std::char_traits<char>::length(rows[0]));
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) image.setPixel(x, y, glyphColour(rows[static_cast<std::size_t>(y)][x]));
    }
    return encodeBmp24(image);
}

std::vector<uint8_t> squareGlyph(char inner) {
    std::vector<std::string> rows(8, std::string(8, 'W'));
    for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 7; ++x) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = inner;
    }
    std::vector<const char*> ptrs;
    for (const std::string& r : rows) ptrs.push_back(r.c_str());
    return glyphFromRows(ptrs);
}

std::vector<uint8_t> centreGlyph(char colour) {
    std::vector<std::string> rows = {"GGWWWGG", "GGGWGGG", "WGGGGGW", "WWGGGWW",
                                     "WGGGGGW", "GGGWGGG", "GGWWWGG"};
    for (std::string& r : rows) std::replace(r.begin(), r.end(), 'G', colour);
    std::vector<const char*> ptrs;
    for (const std::string& r : rows) ptrs.push_back(r.c_str());
    return glyphFromRows(ptrs);
}

// Handle order on the canvas; a later glyph covers an earlier one.
constexpr int kBoxHandleOrder[8] = {1, 2, 5, 6, 7, 8, 3, 4};

// labelToSurface, its arithmetic here so that a pass over many objects
// makes no call for a coordinate within the int range.
inline int markCoordinate(float millimetres, int rulerOrigin, int scroll, float zoom) {
    const double value =
        (static_cast<double>(millimetres) + std::abs(static_cast<double>(rulerOrigin)) - scroll) *
        static_cast<double>(zoom) * 100.0;
    if (value > -2147483648.0 && value < 2147483647.0) return static_cast<int>(value);
    return labelToSurface(millimetres, rulerOrigin, scroll, zoom);
}

void clearMarks() {
    SelectionMarkState& m = markStorage();
    m.markLeft = m.markTop = m.markRight = m.markBottom = kNoMark;
}

constexpr int kReach = 1000;

// Whether an object's handles, which stay within a glyph's reach of its box,
// can reach the board.
bool handlesMayShow(int W, int H, int left, int top, int right, int bottom) {
    const int x1 = std::min(left, right), x2 = std::max(left, right);
    const int y1 = std::min(top, bottom), y2 = std::max(top, bottom);
    return x2 >= -kReach && x1 <= W + kReach && y2 >= -kReach && y1 <= H + kReach;
}

// Whether any of an object's glyphs can cover a pixel of the board. Every
// glyph starts between 360 units before the box's near side and 40 after its
// far side and spans at most 8 pixels; `marginX` and `marginY` (12 pixels
// in drawing units) leave room for the rounding to pixels.
bool glyphsMayTouch(int W, int H, int marginX, int marginY, int left, int top, int right, int bottom) {
    const long long x1 = std::min(left, right), x2 = std::max(left, right);
    const long long y1 = std::min(top, bottom), y2 = std::max(top, bottom);
    return x2 + 40 + marginX >= 0 && x1 - 360 - marginX <= W && y2 + 40 + marginY >= 0 &&
           y1 - 360 - marginY <= H;
}

// The millimetres beyond which a coordinate on one axis surely lies outside
// a pass's reach: each one below `below` comes out under -kReach, each one
// above `above` over the board's size plus kReach and 40 (the second lines'
// inset). markCoordinate never falls as millimetres grow (a positive zoom),
// so the two bounds, found near the reach and checked by markCoordinate
// itself, hold for every value past them; an unchecked bound is left
// infinite, and a NaN is never past one.
struct AxisReach {
    float below = -std::numeric_limits<float>::infinity();
    float above = std::numeric_limits<float>::infinity();

    bool bothOut(float a, float b) const { return (a < below && b < below) || (a > above && b > above); }
};

AxisReach axisReach(int rulerOrigin, int scroll, float zoom, int size) {
    AxisReach reach;
    if (!(zoom > 0.0f) || !std::isfinite(zoom)) return reach;
    auto millimetresAt = [&](double coordinate) {
        return static_cast<float>(coordinate / (static_cast<double>(zoom) * 100.0) -
                                  std::abs(static_cast<double>(rulerOrigin)) + scroll);
    };
    const long long top = static_cast<long long>(size) + kReach + 40;
    const float below = millimetresAt(-kReach - 100.0);
    if (markCoordinate(below, rulerOrigin, scroll, zoom) < -kReach) reach.below = below;
    const float above = millimetresAt(static_cast<double>(top) + 100.0);
    if (markCoordinate(above, rulerOrigin, scroll, zoom) > top) reach.above = above;
    return reach;
}

// An object's dotted auxiliary lines: each starts on the board's top or
// left edge and runs across (at y) or down (at x) to `end`.
struct AuxiliaryLine {
    bool across;
    int at, end;
    friend auto operator<=>(const AuxiliaryLine&, const AuxiliaryLine&) = default;
};

struct AuxiliaryLineHash {
    std::size_t operator()(const AuxiliaryLine& l) const {
        const uint64_t key = (uint64_t{static_cast<uint32_t>(l.at)} << 32) ^ static_cast<uint32_t>(l.end) ^
                             (l.across ? 0x9e3779b97f4a7c15u : 0);
        return std::hash<uint64_t>{}(key * 0xff51afd7ed558ccdu);
    }
};

// At most four lines an object, kept in place.
struct AuxiliaryLines {
    std::array<AuxiliaryLine, 4> lines{};
    std::size_t count = 0;
};

AuxiliaryLines auxiliaryLines(int32_t style, int left, int top, int right, int bottom, int W, int H) {
    AuxiliaryLines l;
    switch (style) {
        case 1:
            l.lines = {{{true, top, W}, {false, left, H}}};
            l.count = 2;
            break;
        case 2:
            l.lines = {{{true, top, W}, {false, left, H}, {true, bottom - 40, W}, {false, right - 40, H}}};
            l.count = 4;
            break;
        case 3:
            l.lines = {
                {{true, top, left}, {false, left, top}, {true, bottom - 40, left}, {false, right - 40, top}}};
            l.count = 4;
            break;
        default:
            break;
    }
    return l;
}

void drawAuxiliaryLine(DrawingSurface& canvas, const AuxiliaryLine& line) {
    if (line.across)
        canvas.drawLine(0, line.at, line.end, line.at);
    else
        canvas.drawLine(line.at, 0, line.at, line.end);
}

MarkGlyph centreGlyphFor(bool locked, bool visible) {
    return !locked && visible ? MarkGlyph::GreenCentre : MarkGlyph::GreyCentre;
}
MarkGlyph handleGlyphFor(bool locked, bool visible) {
    if (!locked && visible) return MarkGlyph::GreenHandle;
    return locked ? MarkGlyph::LockHandle : MarkGlyph::GreyHandle;
}

// Where in a pass an auxiliary line is drawn: at the turn of its last
// drawer, before the handles of the `turn`-th object with handles (after
// all of them for the last turn), after the lines of earlier drawers (by
// `drawer`, the drawer's place among the objects looked at from 1, 0 for
// no line) and in its own drawer's order (`n`).
struct LineTurn {
    uint32_t turn = 0, drawer = 0, n = 0;
    bool operator<(const LineTurn& o) const {
        return std::tie(turn, drawer, n) < std::tie(o.turn, o.drawer, o.n);
    }
};

struct PendingLine {
    LineTurn when;
    AuxiliaryLine line;
};

// The last drawer of each auxiliary line of a pass. A line of style 1 or 2
// always ends on the board's far edge, so its direction and place alone
// name it, and the places the pass keeps lie within a glyph's reach of the
// board: a flat table for each direction holds them. A line of style 3 ends
// at its object's box, anywhere, and is looked up by all three.
class LastDrawers {
  public:
    LastDrawers(int32_t style, int W, int H) {
        const long long cells = static_cast<long long>(W) + H + 4LL * kReach + 2;
        flat_ = (style == 1 || style == 2) && W >= 0 && H >= 0 && cells <= kMaxFlatCells;
        if (!flat_) return;
        across_.assign(static_cast<std::size_t>(H) + 2 * kReach + 1, LineTurn{});
        down_.assign(static_cast<std::size_t>(W) + 2 * kReach + 1, LineTurn{});
    }

    // The line's place is within the pass's range (-kReach to the board's
    // height or width plus kReach); a later drawer replaces an earlier one.
    void set(const AuxiliaryLine& line, const LineTurn& when) {
        if (!flat_) {
            byLine_[line] = when;
            return;
        }
        LineTurn& cell = (line.across ? across_ : down_)[static_cast<std::size_t>(line.at + kReach)];
        if (cell.drawer == 0) kept_.push_back(line);
        cell = when;
    }

    // Every line once, in the order the pass draws them.
    std::vector<PendingLine> inDrawingOrder() const {
        std::vector<PendingLine> lines;
        if (flat_) {
            for (const AuxiliaryLine& line : kept_)
                lines.push_back(
                    {(line.across ? across_ : down_)[static_cast<std::size_t>(line.at + kReach)], line});
        } else {
            for (const auto& [line, when] : byLine_) lines.push_back({when, line});
        }
        std::sort(lines.begin(), lines.end(),
                  [](const PendingLine& a, const PendingLine& b) { return a.when < b.when; });
        return lines;
    }

  private:
    static constexpr long long kMaxFlatCells = 1LL << 24;
    bool flat_ = false;
    std::vector<LineTurn> across_, down_;
    std::vector<AuxiliaryLine> kept_;  // each line of the tables once
    std::unordered_map<AuxiliaryLine, LineTurn, AuxiliaryLineHash> byLine_;
};

// The marks of many selected objects drawn as one, object by object as
// drawing each alone would draw them, with what costs without showing left
// out: a line that a later object draws again is drawn only then (the later
// drawing paints the same dots over whatever lay between, and an object
// drawing one line twice paints it once), a line off the board not at all,
// and handles only of objects near the board whose glyphs can reach it,
// each glyph picture loaded once.
class MarksPass {
  public:
    // The mark variables are left as they were (no box): the pass places
    // each object's marks from its own box.
    MarksPass(DrawingSurface& canvas, int32_t scrollX, int32_t scrollY, float zoom)
        : canvas_(canvas),
          W_(canvas.fromPixelsX(canvas.pixelWidth())),
          H_(canvas.fromPixelsY(canvas.pixelHeight())),
          glyphMarginX_(canvas.fromPixelsX(12)),
          glyphMarginY_(canvas.fromPixelsY(12)),
          page_(program().currentDocument.page),
          style_(program().systemSettings.auxiline),
          withLines_(style_ >= 1 && style_ <= 3),
          scrollX_(scrollX),
          scrollY_(scrollY),
          zoom_(zoom),
          reachX_(axisReach(page_.rulerMinX, scrollX, zoom, W_)),
          reachY_(axisReach(page_.rulerMinY, scrollY, zoom, H_)),
          lastDrawers_(style_, W_, H_) {}

    // An object surely out of reach on one axis shows no handles and no
    // lines running down (or across); with no lines of the other direction
    // either (out on both axes, or no auxiliary lines) it shows nothing.
    // Found from its millimetres alone.
    template <bool WithLines, class T>
    bool showsNothingIn(const T& object) const {
        if constexpr (WithLines)
            return reachX_.bothOut(object.x1, object.x2) && reachY_.bothOut(object.y1, object.y2);
        else
            return reachX_.bothOut(object.x1, object.x2) || reachY_.bothOut(object.y1, object.y2);
    }
    template <class T>
    bool showsNothing(const T& object) const {
        return withLines_ ? showsNothingIn<true>(object) : showsNothingIn<false>(object);
    }
    bool withLines() const { return withLines_; }

    // An object that may show something (showsNothing false). One out of
    // reach on one axis has lines of style 1 or 2 only in the other
    // direction, and no handles.
    template <class T>
    void add(const T& object) {
        const bool outX = reachX_.bothOut(object.x1, object.x2);
        const bool outY = reachY_.bothOut(object.y1, object.y2);
        if ((outX || outY) && (style_ == 1 || style_ == 2)) {
            addLinesAcrossOrDown(object, outX);
            return;
        }
        const int left = markCoordinate(object.x1, page_.rulerMinX, scrollX_, zoom_);
        const int top = markCoordinate(object.y1, page_.rulerMinY, scrollY_, zoom_);
        const int right = markCoordinate(object.x2, page_.rulerMinX, scrollX_, zoom_);
        const int bottom = markCoordinate(object.y2, page_.rulerMinY, scrollY_, zoom_);
        const uint32_t drawer = ++drawers_;
        const uint32_t turn = static_cast<uint32_t>(handles_.size());
        const AuxiliaryLines lines = auxiliaryLines(style_, left, top, right, bottom, W_, H_);
        for (std::size_t n = 0; n < lines.count; ++n) {
            const AuxiliaryLine& line = lines.lines[n];
            if (line.at < -kReach || line.at > (line.across ? H_ : W_) + kReach) continue;
            lastDrawers_.set(line, {turn, drawer, static_cast<uint32_t>(n)});
        }
        if (!handlesMayShow(W_, H_, left, top, right, bottom) ||
            !glyphsMayTouch(W_, H_, glyphMarginX_, glyphMarginY_, left, top, right, bottom))
            return;
        handles_.push_back({T::kTypeCode, left, top, right, bottom,
                            centreGlyphFor(object.locked, !object.hidden),
                            handleGlyphFor(object.locked, !object.hidden)});
    }

    // The lines of style 1 or 2 of an object out of reach on one axis (no
    // handles): those across the board (of its top, then bottom) when out
    // across, else those down it (of its left, then right), in their order
    // among the object's lines (auxiliaryLines).
    template <class T>
    void addLinesAcrossOrDown(const T& object, bool across) {
        const uint32_t drawer = ++drawers_;
        const uint32_t turn = static_cast<uint32_t>(handles_.size());
        const int size = across ? H_ : W_;
        auto keep = [&](int at, uint32_t n) {
            if (at < -kReach || at > size + kReach) return;
            lastDrawers_.set({across, at, across ? W_ : H_}, {turn, drawer, n});
        };
        const int first = across ? markCoordinate(object.y1, page_.rulerMinY, scrollY_, zoom_)
                                 : markCoordinate(object.x1, page_.rulerMinX, scrollX_, zoom_);
        keep(first, across ? 0 : 1);
        if (style_ != 2) return;
        const int second = across ? markCoordinate(object.y2, page_.rulerMinY, scrollY_, zoom_)
                                  : markCoordinate(object.x2, page_.rulerMinX, scrollX_, zoom_);
        keep(second - 40, across ? 2 : 3);
    }

    void draw() {
        std::map<MarkGlyph, int> pictures;
        auto picture = [&](MarkGlyph glyph) {
            auto it = pictures.find(glyph);
            if (it == pictures.end())
                it = pictures.emplace(glyph, canvas_.loadPicture(markGlyphPicture(glyph))).first;
            return it->second;
        };
        canvas_.setPenWidth(0);
        canvas_.setPenColour(program().systemSettings.linecolor);
        canvas_.setBrushKind(kBrushNone);
        const std::vector<PendingLine> lines = lastDrawers_.inDrawingOrder();
        std::size_t next = 0;
        for (std::size_t k = 0; k <= handles_.size(); ++k) {
            canvas_.setPenStyle(kPenDot);
            canvas_.setDrawMode(kDrawModeCopy);
            for (; next < lines.size() && lines[next].when.turn == k; ++next)
                drawAuxiliaryLine(canvas_, lines[next].line);
            if (k == handles_.size()) break;
            const Handles& m = handles_[k];
            drawHandleGlyphs(canvas_, m.typeCode, m.left, m.top, m.right, m.bottom, picture(m.centre),
                             picture(m.handle));
        }
        for (const auto& [glyph, id] : pictures) canvas_.releasePicture(id);
        canvas_.setPenStyle(kPenSolid);
        canvas_.setDrawMode(kDrawModeCopy);
        canvas_.setPenColour(0);
        canvas_.setBrushKind(kBrushSolid);
    }

  private:
    // An object near the board: its box and glyphs.
    struct Handles {
        int32_t typeCode;
        int left, top, right, bottom;
        MarkGlyph centre, handle;
    };
    DrawingSurface& canvas_;
    int W_, H_;
    int glyphMarginX_, glyphMarginY_;
    const LabelPage& page_;
    int32_t style_;
    bool withLines_;
    int32_t scrollX_, scrollY_;
    float zoom_;
    AxisReach reachX_, reachY_;
    LastDrawers lastDrawers_;
    uint32_t drawers_ = 0;
    std::vector<Handles> handles_;
};

// Adds the selected objects of one list to the pass, the objects
// kOutlineLookAhead ahead asked for meanwhile; whether any is selected.
template <bool WithLines, class List>
bool addSelectedObjects(MarksPass& pass, const List& list) {
    bool any = false;
    auto visit = [&](const auto& object) {
        if (!object.selected) return;
        any = true;
        if (!pass.showsNothingIn<WithLines>(object)) pass.add(object);
    };
    const std::size_t count = list.size();
    const std::size_t ahead = count > kOutlineLookAhead ? count - kOutlineLookAhead : 0;
    std::size_t i = 0;
    for (; i < ahead; ++i) {
        prefetchOutline(list[i + kOutlineLookAhead]);
        visit(list[i]);
    }
    for (; i < count; ++i) visit(list[i]);
    return any;
}

}  // namespace

SelectionMarkState& selectionMarkState() { return markStorage(); }
void resetSelectionMarkState() { markStorage() = SelectionMarkState{}; }

const std::vector<uint8_t>& markGlyphPicture(MarkGlyph glyph) {
    static const std::vector<uint8_t> green = squareGlyph('G');
    static const std::vector<uint8_t> grey = squareGlyph('S');
    static const std::vector<uint8_t> lock = glyphFromRows(
        {"WWWDDWWW", "WWNWWOWW", "WPWWWWDW", "WNWWWWOW", "WKMDDDDW", "WKPCYWDW", "WKKKKDDW", "WWWWWWWW"});
    static const std::vector<uint8_t> greenCentre = centreGlyph('G');
    static const std::vector<uint8_t> greyCentre = centreGlyph('S');
    switch (glyph) {
        case MarkGlyph::GreenHandle:
            return green;
        case MarkGlyph::GreyHandle:
            return grey;
        case MarkGlyph::LockHandle:
            return lock;
        case MarkGlyph::GreenCentre:
            return greenCentre;
        case MarkGlyph::GreyCentre:
            return greyCentre;
    }
    return green;
}

std::optional<SurfacePoint> handleGlyphPosition(int number, int32_t typeCode, int x1, int y1, int x2,
                                                int y2) {
    const double minX = std::min(x1, x2);
    const double maxX = std::max(x1, x2);
    const double minY = std::min(y1, y2);
    const double maxY = std::max(y1, y2);
    const double midX = x1 + (static_cast<double>(x2) - x1) / 2.0;
    const double midY = y1 + (static_cast<double>(y2) - y1) / 2.0;
    auto at = [](double x, double y) { return SurfacePoint{truncToInt32(x), truncToInt32(y)}; };
    if (number == 9) return at(midX - 140, midY - 140);
    if (typeCode == ObjectType::Line) {
        if (number == 1) return at(x1 - 160.0, y1 - 160.0);
        if (number == 4) return at(x2 - 160.0, y2 - 160.0);
        return std::nullopt;
    }
    switch (number) {
        case 1:
            return at(minX - 360, minY - 360);
        case 2:
            return at(minX - 360, maxY + 40);
        case 3:
            return at(maxX + 40, minY - 360);
        case 4:
            return at(maxX + 40, maxY + 40);
        case 5:
            return at(midX - 160, minY - 360);
        case 6:
            return at(midX - 160, maxY + 40);
        case 7:
            return at(minX - 360, midY - 160);
        case 8:
            return at(maxX + 40, midY - 160);
        default:
            return std::nullopt;
    }
}

int handleAt(int32_t typeCode, int x1, int y1, int x2, int y2, int x, int y) {
    auto inside = [&](int number, int size) {
        const auto p = handleGlyphPosition(number, typeCode, x1, y1, x2, y2);
        return p && x >= p->x && x < p->x + size && y >= p->y && y < p->y + size;
    };
    // Reverse drawing order: the glyph drawn last lies on top.
    const int lineOrder[2] = {4, 1};
    if (typeCode == ObjectType::Line) {
        for (int n : lineOrder) {
            if (inside(n, kHandleBoxSize)) return n;
        }
    } else {
        for (int i = 7; i >= 0; --i) {
            if (inside(kBoxHandleOrder[i], kHandleBoxSize)) return kBoxHandleOrder[i];
        }
    }
    return inside(9, kCentreBoxSize) ? 9 : 0;
}

void drawHandleGlyphs(DrawingSurface& canvas, int32_t typeCode, int x1, int y1, int x2, int y2,
                      int centrePicture, int handlePicture) {
    const auto centre = handleGlyphPosition(9, typeCode, x1, y1, x2, y2);
    canvas.drawPicture(centrePicture, centre->x, centre->y, std::nullopt, std::nullopt, -16777215);
    if (typeCode == ObjectType::Line) {
        for (int n : {1, 4}) {
            const auto p = handleGlyphPosition(n, typeCode, x1, y1, x2, y2);
            canvas.drawPicture(handlePicture, p->x, p->y);
        }
        return;
    }
    for (int n : kBoxHandleOrder) {
        const auto p = handleGlyphPosition(n, typeCode, x1, y1, x2, y2);
        canvas.drawPicture(handlePicture, p->x, p->y);
    }
}

void drawObjectSelectionMarks(DrawingSurface& canvas, int32_t style, Colour colour, int left, int top,
                              int right, int bottom, int32_t typeCode, int32_t locked, int32_t visible,
                              int32_t& selectionFlag) {
    selectionFlag = 1;
    canvas.setPenStyle(kPenDot);
    canvas.setDrawMode(kDrawModeCopy);
    canvas.setPenWidth(0);
    canvas.setPenColour(colour);
    canvas.setBrushKind(kBrushNone);

    const int W = canvas.fromPixelsX(canvas.pixelWidth());
    const int H = canvas.fromPixelsY(canvas.pixelHeight());
    switch (style) {
        case 1:
            canvas.drawLine(0, top, W, top);
            canvas.drawLine(left, 0, left, H);
            break;
        case 2:
            canvas.drawLine(0, top, W, top);
            canvas.drawLine(left, 0, left, H);
            canvas.drawLine(0, bottom - 40, W, bottom - 40);
            canvas.drawLine(right - 40, 0, right - 40, H);
            break;
        case 3:
            canvas.drawLine(0, top, left, top);
            canvas.drawLine(left, 0, left, top);
            canvas.drawLine(0, bottom - 40, left, bottom - 40);
            canvas.drawLine(right - 40, 0, right - 40, top);
            break;
        default:
            break;
    }

    MarkGlyph centre = MarkGlyph::GreenCentre;
    MarkGlyph handle = MarkGlyph::GreenHandle;
    if (locked == 0 && visible == 1) {
        // green, as set
    } else if (locked == 1) {
        centre = MarkGlyph::GreyCentre;
        handle = MarkGlyph::LockHandle;
    } else if (visible == 0) {
        centre = MarkGlyph::GreyCentre;
        handle = MarkGlyph::GreyHandle;
    }
    const int centrePicture = canvas.loadPicture(markGlyphPicture(centre));
    const int handlePicture = canvas.loadPicture(markGlyphPicture(handle));
    drawHandleGlyphs(canvas, typeCode, left, top, right, bottom, centrePicture, handlePicture);
    canvas.releasePicture(centrePicture);
    canvas.releasePicture(handlePicture);

    canvas.setPenStyle(kPenSolid);
    canvas.setDrawMode(kDrawModeCopy);
    canvas.setPenColour(0);
    canvas.setBrushKind(kBrushSolid);
}

void drawSelectionMarks(DrawingSurface& canvas, int32_t scrollX, int32_t scrollY, float zoom,
                        int32_t& selectionFlag) {
    const LabelDocument& doc = program().currentDocument;
    MarksPass pass(canvas, scrollX, scrollY, zoom);
    bool anySelected = false;
    forEachObjectList(doc, [&](const auto& list) {
        const bool any =
            pass.withLines() ? addSelectedObjects<true>(pass, list) : addSelectedObjects<false>(pass, list);
        anySelected = anySelected || any;
    });
    if (anySelected) selectionFlag = 1;
    pass.draw();
    clearMarks();
}

void drawNoSelectionMarks(DrawingSurface& canvas, int32_t scrollX, int32_t scrollY, float zoom) {
    MarksPass pass(canvas, scrollX, scrollY, zoom);
    pass.draw();
    clearMarks();
}

void drawAllSelectionMarks(int32_t typeCode, int32_t index, DrawingSurface& canvas, int32_t scrollX,
                           int32_t scrollY, float zoom, int32_t& selectionFlag) {
    selectionFlag = 0;
    Program& p = program();
    MarksPass pass(canvas, scrollX, scrollY, zoom);
    forEachObjectList(p.currentDocument, [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto& object = list[i];
            if (!object.selected) continue;
            const int32_t position = static_cast<int32_t>(i) + 1;
            if (T::kTypeCode == typeCode && position == index) {
                p.defaultsFor<T>().selected = false;
                object.selected = false;
            } else {
                p.currentObjectIndex = position;
                selectionFlag = 1;
                p.defaultsFor<T>() = object;
                if (!pass.showsNothing(object)) pass.add(object);
            }
        }
    });
    pass.draw();
    clearMarks();
}

void refreshSelectionMarks(int32_t typeCode) {
    Program& p = program();
    DesignView& view = designView();
    redrawStaleDesignCanvas();
    p.suppressRedraw = true;
    if (view.canvas != nullptr && view.backBuffer != nullptr) {
        view.backBuffer->copyTo(*view.canvas);
        if (typeCode != ObjectType::LabelPage) {
            const SelectionMarkState& m = markStorage();
            drawObjectSelectionMarks(*view.canvas, p.systemSettings.auxiline, p.systemSettings.linecolor,
                                     m.markLeft, m.markTop, m.markRight, m.markBottom, typeCode,
                                     m.hitObjectLocked, (m.hitObjectHidden & 1) == 0 ? 1 : 0,
                                     p.objectSelected);
        }
    }
    notifyPropertyPanel(typeCode);
    p.suppressRedraw = false;
}

}  // namespace pelvanto
