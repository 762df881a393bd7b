/*
 * Passes each drawing call on to a board while growing a running pixel box, extent_, by the area
 * the call may touch. The only exception is clear, which becomes a fill when clipped. Coordinates
 * in the board's current unit become pixels through the board's own conversion and are padded for
 * pen width and rounding. Calls that replace or resize the board's whole content set the box to
 * PixelBox::whole(), and takeExtent hands the box out and empties it. When measuring only,
 * pixel-changing calls are skipped but state still reaches the board. A non-empty clip is set in
 * pixels at construction, re-set after clearClip, intersected with the drawer's clips and dropped
 * by the destructor.
 */
#include "render/extent_surface.h"

#include <algorithm>
#include <cmath>

namespace pelvanto {

// Empty boxes are skipped on both sides, so the INT_MAX/INT_MIN defaults never enter a min or max.
// For example, {0,0,10,10} plus {5,5,20,8} gives {0,0,20,10}.
void PixelBox::add(const PixelBox& b) {
    if (b.empty()) return;
    if (empty()) {
        *this = b;
        return;
    }
    x1 = std::min(x1, b.x1), y1 = std::min(y1, b.y1);
    x2 = std::max(x2, b.x2), y2 = std::max(y2, b.y2);
}

// Edges are half-open, so boxes that only share an edge (x2 == b.x1) do not intersect, and an
// empty box intersects nothing.
bool PixelBox::intersects(const PixelBox& b) const {
    return !empty() && !b.empty() && x1 < b.x2 && b.x1 < x2 && y1 < b.y2 && b.y1 < y2;
}

// A box lying wholly outside the board comes back as the default empty box rather than an inverted
// one, so it compares equal to PixelBox{}.
PixelBox PixelBox::clippedTo(int width, int height) const {
    PixelBox c{std::max(x1, 0), std::max(y1, 0), std::min(x2, width), std::min(y2, height)};
    return c.empty() ? PixelBox{} : c;
}

namespace {

// Clamps to a quarter of the int range, the same bounds PixelBox::whole uses, so pen, slack and
// size offsets added later in long long still fit back into int.
int toInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN / 4, INT_MAX / 4)); }

}  // namespace

ExtentSurface::ExtentSurface(DrawingSurface& board, bool measureOnly, PixelBox clip)
    : board_(board), measureOnly_(measureOnly), clip_(clip) {
    applyClip();
}

// Resets the board's clip only if this wrapper set one, its own or the drawer's.
ExtentSurface::~ExtentSurface() {
    if (!clip_.empty() || drawerClip_) board_.clearClip();
}

PixelBox ExtentSurface::takeExtent() {
    const PixelBox e = extent_;
    extent_ = {};
    return e;
}

// The clip is in pixels, so the unit is switched for the call and restored afterwards. Without the
// restore, the drawer's later coordinates would be read as pixels.
void ExtentSurface::applyClip() {
    if (clip_.empty()) return;
    const SurfaceUnit unit = board_.state().unit;
    board_.setUnit(SurfaceUnit::Pixels);
    board_.setClipRectangle(clip_.x1, clip_.y1, clip_.x2, clip_.y2);
    board_.setUnit(unit);
}

// Sorts the corners, converts them to pixels unless the unit is already pixels, then widens each
// side by the converted pen-plus-reach and kSlack, adding one more on the exclusive right and
// bottom. For example, in pixels with pen width 3, a line from 10,20 to 40,25 notes {5,15,46,31}.
void ExtentSurface::note(long long x1, long long y1, long long x2, long long y2, long long reach) {
    const SurfaceState& s = board_.state();
    const bool pixels = s.unit == SurfaceUnit::Pixels;
    // The reach is added before conversion, so it is counted in the current unit like the pen
    // width.
    const long long pen = std::abs(static_cast<long long>(s.penWidth)) + reach;
    const int penX = pixels ? toInt(pen) : board_.toPixelsX(toInt(pen));
    const int penY = pixels ? toInt(pen) : board_.toPixelsY(toInt(pen));
    auto px = [&](long long v) { return pixels ? toInt(v) : board_.toPixelsX(toInt(v)); };
    auto py = [&](long long v) { return pixels ? toInt(v) : board_.toPixelsY(toInt(v)); };
    // Two pixels more for the rounding of units to pixels and for wide
    // pen joins.
    constexpr int kSlack = 2;
    const int a = px(std::min(x1, x2)), b = px(std::max(x1, x2));
    const int c = py(std::min(y1, y2)), d = py(std::max(y1, y2));
    extent_.add({toInt(static_cast<long long>(a) - penX - kSlack),
                 toInt(static_cast<long long>(c) - penY - kSlack),
                 toInt(static_cast<long long>(b) + penX + kSlack + 1),
                 toInt(static_cast<long long>(d) + penY + kSlack + 1)});
}

void ExtentSurface::noteText(int x, int y, const std::string& text) {
    const long long w = board_.textWidth(text);
    const long long h = board_.textHeight(text);
    // Escapement is in tenths of a degree, so any angle other than whole turns counts as turned.
    // The square of half-side w+h around the anchor holds the text at any angle.
    if (board_.state().font.escapement % 3600 != 0) {
        // A turned text stays within its length and height around its corner.
        const long long r = std::abs(w) + std::abs(h);
        note(x - r, y - r, x + r, y + r);
        return;
    }
    // Italic and underlined glyphs reach past the measured box.
    note(x, y, x + w, y + h, std::abs(h));
}

// The flag makes the destructor clear this clip too. Without an own clip the rectangle passes
// straight through. Otherwise it is converted to pixels and cut to clip_.
void ExtentSurface::setClipRectangle(int x1, int y1, int x2, int y2) {
    drawerClip_ = true;
    if (clip_.empty()) {
        board_.setClipRectangle(x1, y1, x2, y2);
        return;
    }
    // The drawer's clip within the damaged part, in pixels.
    const SurfaceState& s = board_.state();
    const bool pixels = s.unit == SurfaceUnit::Pixels;
    PixelBox own{pixels ? std::min(x1, x2) : board_.toPixelsX(std::min(x1, x2)),
                 pixels ? std::min(y1, y2) : board_.toPixelsY(std::min(y1, y2)),
                 pixels ? std::max(x1, x2) : board_.toPixelsX(std::max(x1, x2)),
                 pixels ? std::max(y1, y2) : board_.toPixelsY(std::max(y1, y2))};
    PixelBox both{std::max(own.x1, clip_.x1), std::max(own.y1, clip_.y1), std::min(own.x2, clip_.x2),
                  std::min(own.y2, clip_.y2)};
    // An empty intersection becomes a zero-size rectangle at the clip's corner rather than an
    // inverted box.
    if (both.empty()) both = {clip_.x1, clip_.y1, clip_.x1, clip_.y1};
    const SurfaceUnit unit = s.unit;
    board_.setUnit(SurfaceUnit::Pixels);
    board_.setClipRectangle(both.x1, both.y1, both.x2, both.y2);
    board_.setUnit(unit);
}

// The board's clearClip also drops the own clip, so applyClip must follow it.
void ExtentSurface::clearClip() {
    drawerClip_ = false;
    board_.clearClip();
    applyClip();
}

// Clearing touches every pixel, so the extent becomes whole even when measuring only.
void ExtentSurface::clear() {
    extent_ = PixelBox::whole();
    if (measureOnly_) return;
    if (clip_.empty()) {
        board_.clear();
        return;
    }
    // Within the clip: the background colour the board's clear would show.
    const SurfaceState saved = board_.state();
    const SurfaceColour background = saved.backgroundColour;
    board_.setUnit(SurfaceUnit::Pixels);
    board_.setDrawMode(kDrawModeCopy);
    board_.setBrushKind(kBrushSolid);
    // A background colour with any of its top eight bits set is replaced by kWhite.
    board_.setBrushColour((background & 0xff000000u) == 0 ? background : kWhite);
    // The fill reaches two pixels past the clip on each side, and the clip set on the board bounds
    // what is actually painted.
    board_.fillRectangle(clip_.x1 - 2, clip_.y1 - 2, clip_.x2 + 2, clip_.y2 + 2);
    board_.setState(saved);
}

// Each draw method notes first and forwards second, so measure-only calls still grow the extent.
void ExtentSurface::drawLine(int x1, int y1, int x2, int y2) {
    note(x1, y1, x2, y2);
    if (!measureOnly_) board_.drawLine(x1, y1, x2, y2);
}

void ExtentSurface::drawEllipse(int x1, int y1, int x2, int y2) {
    note(x1, y1, x2, y2);
    if (!measureOnly_) board_.drawEllipse(x1, y1, x2, y2);
}

void ExtentSurface::drawRectangle(int x1, int y1, int x2, int y2) {
    note(x1, y1, x2, y2);
    if (!measureOnly_) board_.drawRectangle(x1, y1, x2, y2);
}

void ExtentSurface::drawRoundRectangle(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) {
    note(x1, y1, x2, y2);
    if (!measureOnly_) board_.drawRoundRectangle(x1, y1, x2, y2, cornerWidth, cornerHeight);
}

namespace {

// Accumulates in long long so the LLONG sentinels and int coordinates mix without overflow.
template <class Points>
void boxOf(const Points& points, long long& x1, long long& y1, long long& x2, long long& y2) {
    for (const SurfacePoint& p : points) {
        x1 = std::min<long long>(x1, p.x), y1 = std::min<long long>(y1, p.y);
        x2 = std::max<long long>(x2, p.x), y2 = std::max<long long>(y2, p.y);
    }
}

}  // namespace

void ExtentSurface::drawPolygon(const std::vector<SurfacePoint>& points) {
    // With no points the sentinels stay inverted, which is why note is skipped for an empty list.
    long long x1 = LLONG_MAX, y1 = LLONG_MAX, x2 = LLONG_MIN, y2 = LLONG_MIN;
    boxOf(points, x1, y1, x2, y2);
    if (!points.empty()) note(x1, y1, x2, y2);
    if (!measureOnly_) board_.drawPolygon(points);
}

void ExtentSurface::drawPolyline(const std::vector<SurfacePoint>& points) {
    long long x1 = LLONG_MAX, y1 = LLONG_MAX, x2 = LLONG_MIN, y2 = LLONG_MIN;
    boxOf(points, x1, y1, x2, y2);
    if (!points.empty()) note(x1, y1, x2, y2);
    if (!measureOnly_) board_.drawPolyline(points);
}

void ExtentSurface::drawPath(const SurfacePath& path) {
    long long x1 = LLONG_MAX, y1 = LLONG_MAX, x2 = LLONG_MIN, y2 = LLONG_MIN;
    for (const SurfacePath::Element& e : path.elements) {
        if (e.kind == SurfacePath::Kind::Close) continue;
        // Close carries no point. Non-cubic elements repeat p1, so only cubics add p2 and p3, and
        // a cubic curve stays inside the box of its control points.
        const SurfacePoint points[] = {e.p1, e.kind == SurfacePath::Kind::CubicTo ? e.p2 : e.p1,
                                       e.kind == SurfacePath::Kind::CubicTo ? e.p3 : e.p1};
        boxOf(points, x1, y1, x2, y2);
    }
    // x1 <= x2 holds only if some element contributed a point.
    if (x1 <= x2) note(x1, y1, x2, y2);
    if (!measureOnly_) board_.drawPath(path);
}

void ExtentSurface::fillRectangle(int x1, int y1, int x2, int y2) {
    note(x1, y1, x2, y2);
    if (!measureOnly_) board_.fillRectangle(x1, y1, x2, y2);
}

// Each bar's box takes both its integer corners and its exact corners, the exact ones rounded
// outward with floor and ceil.
void ExtentSurface::fillBars(const std::vector<SurfaceBar>& bars) {
    long long x1 = LLONG_MAX, y1 = LLONG_MAX, x2 = LLONG_MIN, y2 = LLONG_MIN;
    for (const SurfaceBar& b : bars) {
        x1 = std::min<long long>(
            {x1, b.x1, b.x2, static_cast<long long>(std::floor(std::min(b.exactX1, b.exactX2)))});
        y1 = std::min<long long>(
            {y1, b.y1, b.y2, static_cast<long long>(std::floor(std::min(b.exactY1, b.exactY2)))});
        x2 = std::max<long long>(
            {x2, b.x1, b.x2, static_cast<long long>(std::ceil(std::max(b.exactX1, b.exactX2)))});
        y2 = std::max<long long>(
            {y2, b.y1, b.y2, static_cast<long long>(std::ceil(std::max(b.exactY1, b.exactY2)))});
    }
    if (!bars.empty()) note(x1, y1, x2, y2);
    if (!measureOnly_) board_.fillBars(bars);
}

void ExtentSurface::fillGradient(int left, int top, int width, int height, int direction,
                                 SurfaceColour startColour, SurfaceColour endColour) {
    // The gradient is given as origin plus size, and the far corner is summed in long long so it
    // cannot overflow int.
    note(left, top, static_cast<long long>(left) + width, static_cast<long long>(top) + height);
    if (!measureOnly_) board_.fillGradient(left, top, width, height, direction, startColour, endColour);
}

void ExtentSurface::drawText(int x, int y, const std::string& text) {
    noteText(x, y, text);
    if (!measureOnly_) board_.drawText(x, y, text);
}

// The position is kept here because writeText without coordinates must know where to note the
// text.
void ExtentSurface::setWritePosition(int x, int y) {
    writePosition_ = {x, y};
    board_.setWritePosition(x, y);
}

void ExtentSurface::writeText(const std::string& text) {
    writeText(writePosition_.x, writePosition_.y, text);
}

void ExtentSurface::writeText(int x, int y, const std::string& text) {
    noteText(x, y, text);
    // The write position moves past the text along its direction.
    const double angle = board_.state().font.escapement * 3.14159265358979323846 / 1800.0;
    const double w = board_.textWidth(text);
    writePosition_ = {toInt(std::llround(x + w * std::cos(angle))),
                      toInt(std::llround(y - w * std::sin(angle)))};
    if (!measureOnly_) board_.writeText(x, y, text);
}

void ExtentSurface::writeTextPieces(const std::vector<SurfaceTextPiece>& pieces) {
    for (const SurfaceTextPiece& piece : pieces) noteText(piece.x, piece.y, piece.text);
    if (!pieces.empty()) {
        const SurfaceTextPiece& last = pieces.back();
        // After the pieces, the position is the last piece's end along x, with no turn applied.
        writePosition_ = {toInt(static_cast<long long>(last.x) + board_.textWidth(last.text)), last.y};
    }
    if (!measureOnly_) board_.writeTextPieces(pieces);
}

void ExtentSurface::drawPicture(int picture, int x, int y, std::optional<int> width,
                                std::optional<int> height, int mode) {
    // A missing width or height falls back to the picture's own size from the board.
    const long long w = width ? *width : board_.pictureWidth(picture);
    const long long h = height ? *height : board_.pictureHeight(picture);
    note(x, y, x + w, y + h);
    if (!measureOnly_) board_.drawPicture(picture, x, y, width, height, mode);
}

void ExtentSurface::drawPictureTransparent(int picture, int x, int y, int width, int height,
                                           SurfaceColour transparent) {
    note(x, y, static_cast<long long>(x) + width, static_cast<long long>(y) + height);
    if (!measureOnly_) board_.drawPictureTransparent(picture, x, y, width, height, transparent);
}

void ExtentSurface::setPicture(int picture) {
    // A new picture replaces the whole board content.
    extent_ = PixelBox::whole();
    if (!measureOnly_) board_.setPicture(picture);
}

void ExtentSurface::resize(std::optional<int> widthPixels, std::optional<int> heightPixels) {
    extent_ = PixelBox::whole();
    if (!measureOnly_) board_.resize(widthPixels, heightPixels);
}

// Forwarded in both modes and leaves the extent unchanged.
void ExtentSurface::copyTo(DrawingSurface& target) { board_.copyTo(target); }

}  // namespace pelvanto
