/*
 * RecordingSurface implements DrawingSurface without painting anything: each call is appended to
 * calls_ as a SurfaceCall holding the operation name, its integer arguments, any text, and a copy
 * of the drawing state. Setters change state_ before they record, so each call carries the state
 * it leaves behind. The query helpers read calls_ back filtered by operation, and filledRectangles
 * expands fillBars into one entry per bar. Text sizes come from a byte-count model or from fixed
 * metrics, picture sizes from the shared PictureStore, and unit conversion uses 2540 drawing units
 * per inch.
 */
#include "surface/recording_surface.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/codepage.h"
#include "surface/bmp_image.h"
#include "surface/painter_surface.h"
#include "surface/picture_store.h"

namespace pelvanto {

namespace {
// Drawing units per inch: at 96 dpi one pixel is 2540 / 96 ≈ 26.46 units.
constexpr double kUnitsPerInch = 2540.0;

// NaN and infinities become 0, and clamping to ±2e9 keeps the rounded value inside int range
// before the cast; halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
int roundToInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::lround(std::clamp(v, -2.0e9, 2.0e9)));
}
}  // namespace

// Negative sizes are stored as 0, and a dpi of zero or below falls back to 96, so later divisions
// by dpi_ never divide by zero.
RecordingSurface::RecordingSurface(int widthPixels, int heightPixels, double dpi, bool board)
    : board_(board),
      width_(std::max(0, widthPixels)),
      height_(std::max(0, heightPixels)),
      dpi_(dpi > 0 ? dpi : 96.0) {}

void RecordingSurface::record(std::string op, std::vector<long long> args, std::string text) {
    // state_ is copied into the entry at this moment, so an entry is unaffected by later setter
    // calls.
    calls_.push_back(SurfaceCall{std::move(op), std::move(args), std::move(text), state_});
}

// Copies of the matching calls in recording order; empty when the operation never occurred.
std::vector<SurfaceCall> RecordingSurface::calls(std::string_view op) const {
    std::vector<SurfaceCall> out;
    for (const SurfaceCall& c : calls_) {
        if (c.op == op) out.push_back(c);
    }
    return out;
}

std::vector<SurfaceCall> RecordingSurface::drawingCalls() const {
    // setPicture and copyTo count as drawing here, while state setters, clip changes,
    // setWritePosition, picture loading, snapshot, resize and createScratchBoard do not.
    static const char* const kDrawing[] = {
        "clear",        "drawLine",     "drawEllipse", "drawRectangle", "drawRoundRectangle",
        "drawPolygon",  "drawPolyline", "drawPath",    "fillRectangle", "fillBars",
        "fillGradient", "drawText",     "writeText",   "drawPicture",   "drawPictureTransparent",
        "setPicture",   "copyTo"};
    std::vector<SurfaceCall> out;
    for (const SurfaceCall& c : calls_) {
        if (std::find(std::begin(kDrawing), std::end(kDrawing), c.op) != std::end(kDrawing)) out.push_back(c);
    }
    return out;
}

void RecordingSurface::setFixedTextMetrics(int byteWidth, int height) {
    // Once set, these metrics replace the font-based model in textWidth and textHeight for the
    // rest of the surface's life; the shown code never clears them.
    fixedMetrics_ = std::make_pair(byteWidth, height);
}

void RecordingSurface::setState(const SurfaceState& state) {
    // Recorded with no arguments; the whole new state is readable from the entry's state copy.
    state_ = state;
    record("setState");
}

void RecordingSurface::setUnit(SurfaceUnit unit) {
    state_.unit = unit;
    // The unit is recorded as 0 for Pixels and 1 for any other unit.
    record("setUnit", {unit == SurfaceUnit::Pixels ? 0 : 1});
}
void RecordingSurface::setPenStyle(int style) {
    state_.penStyle = style;
    record("setPenStyle", {style});
}
void RecordingSurface::setDrawMode(int mode) {
    state_.drawMode = mode;
    record("setDrawMode", {mode});
}
void RecordingSurface::setPenWidth(int width) {
    state_.penWidth = width;
    record("setPenWidth", {width});
}
void RecordingSurface::setPenColour(SurfaceColour colour) {
    state_.penColour = colour;
    record("setPenColour", {colour});
}
void RecordingSurface::setBrushKind(int kind) {
    state_.brushKind = kind;
    record("setBrushKind", {kind});
}
void RecordingSurface::setBrushColour(SurfaceColour colour) {
    state_.brushColour = colour;
    record("setBrushColour", {colour});
}
void RecordingSurface::setTextColour(SurfaceColour colour) {
    state_.textColour = colour;
    record("setTextColour", {colour});
}
void RecordingSurface::setTextBackground(SurfaceColour colour) {
    state_.textBackground = colour;
    record("setTextBackground", {colour});
}
void RecordingSurface::setBackgroundColour(SurfaceColour colour) {
    state_.backgroundColour = colour;
    record("setBackgroundColour", {colour});
}
void RecordingSurface::setFont(const SurfaceFont& font) {
    state_.font = font;
    record("setFont", {}, font.face);
}
void RecordingSurface::setFontFace(const std::string& face) {
    state_.font.face = face;
    record("setFontFace", {}, face);
}
void RecordingSurface::setFontSize(double points) {
    state_.font.sizePoints = points;
    // The recorded argument is truncated toward zero (10.5 records 10), while state_ keeps the
    // exact size.
    record("setFontSize", {static_cast<long long>(std::trunc(points))});
}
void RecordingSurface::setFontBold(bool on) {
    state_.font.bold = on;
    // Booleans are recorded as 0 or 1.
    record("setFontBold", {on});
}
void RecordingSurface::setFontItalic(bool on) {
    state_.font.italic = on;
    record("setFontItalic", {on});
}
void RecordingSurface::setFontUnderline(bool on) {
    state_.font.underline = on;
    record("setFontUnderline", {on});
}
void RecordingSurface::setFontStrikeOut(bool on) {
    state_.font.strikeOut = on;
    record("setFontStrikeOut", {on});
}
void RecordingSurface::setFontEscapement(int tenthsOfDegree) {
    state_.font.escapement = tenthsOfDegree;
    record("setFontEscapement", {tenthsOfDegree});
}

void RecordingSurface::setClipRectangle(int x1, int y1, int x2, int y2) {
    // The clip is only recorded; state_ is not changed by it.
    record("setClipRectangle", {x1, y1, x2, y2});
}
void RecordingSurface::clearClip() { record("clearClip"); }

void RecordingSurface::clear() { record("clear"); }
void RecordingSurface::drawLine(int x1, int y1, int x2, int y2) { record("drawLine", {x1, y1, x2, y2}); }
void RecordingSurface::drawEllipse(int x1, int y1, int x2, int y2) {
    record("drawEllipse", {x1, y1, x2, y2});
}
void RecordingSurface::drawRectangle(int x1, int y1, int x2, int y2) {
    record("drawRectangle", {x1, y1, x2, y2});
}
void RecordingSurface::drawRoundRectangle(int x1, int y1, int x2, int y2, int cw, int ch) {
    record("drawRoundRectangle", {x1, y1, x2, y2, cw, ch});
}

void RecordingSurface::drawPolygon(const std::vector<SurfacePoint>& points) {
    // Points are flattened as x, y pairs, so n points give 2n arguments and an empty list records
    // none.
    std::vector<long long> args;
    for (const SurfacePoint& p : points) {
        args.push_back(p.x);
        args.push_back(p.y);
    }
    record("drawPolygon", std::move(args));
}

void RecordingSurface::drawPolyline(const std::vector<SurfacePoint>& points) {
    std::vector<long long> args;
    for (const SurfacePoint& p : points) {
        args.push_back(p.x);
        args.push_back(p.y);
    }
    record("drawPolyline", std::move(args));
}

void RecordingSurface::drawPath(const SurfacePath& path) {
    // Each element adds seven values, its kind and then all three points, whether or not its kind
    // uses them.
    std::vector<long long> args;
    for (const SurfacePath::Element& e : path.elements) {
        args.push_back(static_cast<long long>(e.kind));
        for (const SurfacePoint& p : {e.p1, e.p2, e.p3}) {
            args.push_back(p.x);
            args.push_back(p.y);
        }
    }
    record("drawPath", std::move(args));
}

void RecordingSurface::fillRectangle(int x1, int y1, int x2, int y2) {
    record("fillRectangle", {x1, y1, x2, y2});
}

void RecordingSurface::fillBars(const std::vector<SurfaceBar>& bars) {
    std::vector<long long> args;
    args.reserve(bars.size() * 4);
    // Four arguments per bar, in the same order as fillRectangle's.
    for (const SurfaceBar& b : bars) args.insert(args.end(), {b.x1, b.y1, b.x2, b.y2});
    record("fillBars", std::move(args));
}

std::vector<SurfaceCall> RecordingSurface::filledRectangles() const {
    std::vector<SurfaceCall> out;
    for (const SurfaceCall& c : calls_) {
        if (c.op == "fillRectangle") out.push_back(c);
        // A fillRectangle entry is kept as it is; any other operation except fillBars is skipped.
        if (c.op != "fillBars") continue;
        // The bars are read in groups of four, and a trailing partial group is ignored by the i +
        // 3 bound; each produced entry carries the state of its fillBars call and empty text.
        for (size_t i = 0; i + 3 < c.args.size(); i += 4)
            out.push_back(
                {"fillRectangle", {c.args[i], c.args[i + 1], c.args[i + 2], c.args[i + 3]}, {}, c.state});
    }
    return out;
}

void RecordingSurface::fillGradient(int left, int top, int width, int height, int direction,
                                    SurfaceColour start, SurfaceColour end) {
    record("fillGradient", {left, top, width, height, direction, start, end});
}

void RecordingSurface::drawText(int x, int y, const std::string& text) { record("drawText", {x, y}, text); }

void RecordingSurface::setWritePosition(int x, int y) {
    writePosition_ = {x, y};
    record("setWritePosition", {x, y});
}

void RecordingSurface::writeText(const std::string& text) {
    // The call is recorded at the current position, then x advances by the text's width in the
    // current unit, so consecutive writeText calls run left to right.
    record("writeText", {writePosition_.x, writePosition_.y}, text);
    writePosition_.x += textWidth(text);
}

void RecordingSurface::writeText(int x, int y, const std::string& text) {
    writePosition_ = {x, y};
    writeText(text);
}

int RecordingSurface::textWidth(const std::string& text) {
    // The per-character widths are summed into the byte total that both metric branches scale.
    const std::vector<int> widths = gbkCharWidths(text);
    const int bytes = std::accumulate(widths.begin(), widths.end(), 0);
    if (fixedMetrics_) return bytes * fixedMetrics_->first;
    // A byte is points * dpi / 144 pixels wide, half the font's pixel height, with sizes below one
    // point treated as 1. For example, 12 points at 96 dpi gives 8 px per byte, so 3 bytes are 24
    // px, or 24 * 2540 / 96 = 635 in drawing units.
    const double bytePixels = std::max(state_.font.sizePoints, 1.0) * dpi_ / 144.0;
    const double px = bytes * bytePixels;
    return state_.unit == SurfaceUnit::DrawingUnit ? roundToInt(px * kUnitsPerInch / dpi_) : roundToInt(px);
}

int RecordingSurface::textHeight(const std::string&) {
    if (fixedMetrics_) return fixedMetrics_->second;
    // The text is ignored; 12 points at 96 dpi gives 16 px, or 423 drawing units after rounding
    // 423.33.
    const double px = std::max(state_.font.sizePoints, 1.0) * dpi_ / 72.0;
    return state_.unit == SurfaceUnit::DrawingUnit ? roundToInt(px * kUnitsPerInch / dpi_) : roundToInt(px);
}

int RecordingSurface::loadPicture(const std::vector<std::uint8_t>& bytes) {
    // The store is process-wide, so a picture number obtained here is valid on any surface that
    // uses it.
    const int number = PictureStore::instance().loadBytes(bytes);
    record("loadPicture", {number, static_cast<long long>(bytes.size())});
    return number;
}

int RecordingSurface::loadPicture(const std::string& filePath) {
    const int number = PictureStore::instance().loadFile(filePath);
    record("loadPicture", {number}, filePath);
    return number;
}

void RecordingSurface::releasePicture(int picture) {
    // The store releases the picture before the call is recorded.
    PictureStore::instance().release(picture);
    record("releasePicture", {picture});
}

void RecordingSurface::drawPicture(int picture, int x, int y, std::optional<int> width,
                                   std::optional<int> height, int mode) {
    // Left-out sizes are recorded as the picture's own size in the current unit.
    const int w = width ? *width : pictureWidth(picture);
    const int h = height ? *height : pictureHeight(picture);
    record("drawPicture", {picture, x, y, w, h, mode});
}

void RecordingSurface::drawPictureTransparent(int picture, int x, int y, int width, int height,
                                              SurfaceColour transparent) {
    record("drawPictureTransparent", {picture, x, y, width, height, transparent});
}

int RecordingSurface::pictureWidth(int picture) {
    // An unknown number yields 0; otherwise the image's pixel width is converted to the current
    // unit, so 96 px at 96 dpi reads 2540 in drawing units.
    const QImage* image = PictureStore::instance().find(picture);
    return image == nullptr ? 0 : fromPixelsX(image->width());
}

int RecordingSurface::pictureHeight(int picture) {
    const QImage* image = PictureStore::instance().find(picture);
    return image == nullptr ? 0 : fromPixelsY(image->height());
}

void RecordingSurface::setPicture(int picture) {
    // This value is what picture() later returns.
    picture_ = picture;
    record("setPicture", {picture});
}

std::vector<std::uint8_t> RecordingSurface::snapshot() {
    // The image ignores every recorded drawing call and holds only the background colour. A zero
    // width or height leaves a null QImage for encodeBmp24.
    record("snapshot");
    QImage blank;
    if (width_ > 0 && height_ > 0) {
        blank = QImage(width_, height_, QImage::Format_RGB32);
        const SurfaceColour c = state_.backgroundColour;
        // The colour is laid out as 0x00BBGGRR: the low byte is red, then green, then blue.
        blank.fill(QColor(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff),
                          static_cast<int>((c >> 16) & 0xff)));
    }
    return encodeBmp24(blank);
}

void RecordingSurface::resize(std::optional<int> widthPixels, std::optional<int> heightPixels) {
    // A missing value keeps the current size, and negative values are clamped to 0; the final
    // width and height are both recorded.
    if (widthPixels) width_ = std::max(0, *widthPixels);
    if (heightPixels) height_ = std::max(0, *heightPixels);
    record("resize", {width_, height_});
}

// The target is never touched; the copy is only recorded.
void RecordingSurface::copyTo(DrawingSurface&) { record("copyTo"); }

std::unique_ptr<DrawingSurface> RecordingSurface::createScratchBoard() {
    record("createScratchBoard");
    // Giving the scratch board this surface's state means it starts with the same unit, pen and
    // font. Its own calls are not recorded here, and the caller owns it.
    auto scratch = std::make_unique<PainterSurface>(0, 0, dpi_, dpi_);
    scratch->setState(state_);
    return scratch;
}

int RecordingSurface::toPixelsX(int value) const {
    // With drawing units at 96 dpi, 2540 becomes 96 px; pixel values pass through unchanged.
    return state_.unit == SurfaceUnit::DrawingUnit ? roundToInt(value * dpi_ / kUnitsPerInch) : value;
}
// One dpi serves both axes, so the Y conversions reuse the X ones.
int RecordingSurface::toPixelsY(int value) const { return toPixelsX(value); }
int RecordingSurface::fromPixelsX(int pixels) const {
    return state_.unit == SurfaceUnit::DrawingUnit ? roundToInt(pixels * kUnitsPerInch / dpi_) : pixels;
}
int RecordingSurface::fromPixelsY(int pixels) const { return fromPixelsX(pixels); }

}  // namespace pelvanto
