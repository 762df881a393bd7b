#include "surface/painter_surface.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPagedPaintDevice>
#include <QPainterPath>
#include <QPolygon>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "surface/bmp_image.h"
#include "surface/face_substitutes.h"
#include "surface/fill_patterns.h"
#include "surface/picture_store.h"

namespace pelvanto {

namespace {

constexpr double kUnitsPerInch = 2540.0;  // hundredths of a millimetre
constexpr int kMaxBoardSide = 32767;
// A board beyond this many pixels keeps its size but holds no pixels, so a
// box of absurd size in a label file cannot claim gigabytes.
constexpr long long kMaxBoardPixels = 64LL * 1024 * 1024;

QColor toQColor(SurfaceColour c) {
    return QColor(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff),
                  static_cast<int>((c >> 16) & 0xff));
}

bool isColour(SurfaceColour c) { return (c & 0xff000000u) == 0; }

int clampSide(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, kMaxBoardSide)); }

// To the nearest whole number, halves away from zero (std::lround's rule),
// without its library call: every bar edge and text place takes one. The
// fraction v - trunc(v) is exact, so the halves fall as lround has them.
inline int roundToInt(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -2.0e9, 2.0e9);
    const double whole = std::trunc(v);
    return static_cast<int>(std::fabs(v - whole) >= 0.5 ? whole + std::copysign(1.0, v) : whole);
}

// Texts are UTF-8; plain ASCII (digits and letters of barcode texts) takes the
// cheaper Latin-1 conversion, which gives the same string.
QString toQString(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return QString::fromStdString(text);
    }
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether a text is one printable ASCII character, looked up by its code.
bool isPrintableCharacter(const std::string& text) {
    if (text.size() != 1) return false;
    const auto c = static_cast<unsigned char>(text[0]);
    return c >= 0x20 && c < 0x7f;
}

// Text advances are cached per font; a surface writing many different texts
// starts over rather than growing without bound.
constexpr std::size_t kMaxCachedAdvances = 512;
constexpr std::size_t kMaxCachedFonts = 8;

// Boxes up to this many pixels wide (barcode bars) are filled row by row
// here; the painter's fill costs a call per row, which dominates for a few
// pixels, while its vector fill wins on wider boxes.
constexpr int kMaxNarrowFill = 24;

QImage makeBoardImage(int w, int h, double dpiX, double dpiY) {
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxBoardPixels) return QImage();
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.setDotsPerMeterX(roundToInt(dpiX / 0.0254));
    image.setDotsPerMeterY(roundToInt(dpiY / 0.0254));
    return image;
}

// A 1 x 1 image that carries a resolution, to measure text for a board of
// that resolution even while the board has no pixels.
const QImage& metricsImage(double dpiX, double dpiY) {
    thread_local QImage image;
    if (image.isNull() || image.dotsPerMeterX() != roundToInt(dpiX / 0.0254) ||
        image.dotsPerMeterY() != roundToInt(dpiY / 0.0254)) {
        image = makeBoardImage(1, 1, dpiX, dpiY);
    }
    return image;
}

// The hatch cell as a texture: set bits in the hatch colour, clear bits in
// the background colour or transparent. Scaled so that a hatch keeps its
// size on high-resolution devices.
QImage hatchTexture(int listItem, SurfaceColour colour, SurfaceColour background, int scale) {
    const HatchCell cell = hatchCell(listItem);
    const int side = 8 * scale;
    QImage texture(side, side, QImage::Format_ARGB32_Premultiplied);
    const QRgb on = toQColor(colour).rgba();
    const QRgb off = isColour(background) ? toQColor(background).rgba() : qRgba(0, 0, 0, 0);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(texture.scanLine(y));
        const std::uint8_t row = cell[static_cast<std::size_t>(y / scale)];
        for (int x = 0; x < side; ++x) line[x] = (row & (0x80u >> (x / scale))) ? on : off;
    }
    return texture;
}

QImage withTransparentColour(const QImage& source, SurfaceColour transparent) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = toQColor(transparent).rgb() & 0xffffffu;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xffffff) == key) line[x] = 0;
        }
    }
    return image;
}

}  // namespace

PainterSurface::PainterSurface(int widthPixels, int heightPixels, double dpiX, double dpiY)
    : board_(true), dpiX_(dpiX > 0 ? dpiX : 96.0), dpiY_(dpiY > 0 ? dpiY : 96.0) {
    width_ = clampSide(widthPixels);
    height_ = clampSide(heightPixels);
    image_ = makeBoardImage(width_, height_, dpiX_, dpiY_);
    if (!image_.isNull()) image_.fill(toQColor(state_.backgroundColour));
}

PainterSurface::PainterSurface(QPainter* pagePainter)
    : board_(false), barsOnDevicePixels_(true), externalPainter_(pagePainter) {
    if (externalPainter_ != nullptr && externalPainter_->device() != nullptr) {
        dpiX_ = externalPainter_->device()->logicalDpiX();
        dpiY_ = externalPainter_->device()->logicalDpiY();
    }
}

PainterSurface::PainterSurface(QPagedPaintDevice* device)
    : board_(false), barsOnDevicePixels_(true), pagedDevice_(device) {
    if (pagedDevice_ != nullptr) {
        dpiX_ = pagedDevice_->logicalDpiX();
        dpiY_ = pagedDevice_->logicalDpiY();
        ownPainter_.begin(pagedDevice_);
    }
}

PainterSurface::~PainterSurface() { endPainting(); }

bool PainterSurface::newPage() {
    if (pagedDevice_ == nullptr || !ownPainter_.isActive()) return false;
    forgetPainterState();  // the engine may set its state up afresh on the new page
    // A new page starts unclipped: the engine would otherwise set the last
    // page's clip again on it, a clip nothing is drawn in.
    clip_.reset();
    clipPending_ = false;
    pageClip_.reset();
    ownPainter_.setClipping(false);
    return pagedDevice_->newPage();
}

void PainterSurface::finish() {
    if (ownPainter_.isActive()) ownPainter_.end();
}

bool PainterSurface::isActive() const {
    if (board_) return true;
    if (externalPainter_ != nullptr) return externalPainter_->isActive();
    return ownPainter_.isActive();
}

const QImage& PainterSurface::image() {
    endPainting();
    return image_;
}

QPainter* PainterSurface::painter() {
    if (!board_) {
        if (externalPainter_ != nullptr) return externalPainter_->isActive() ? externalPainter_ : nullptr;
        return ownPainter_.isActive() ? &ownPainter_ : nullptr;
    }
    if (image_.isNull()) return nullptr;
    if (!ownPainter_.isActive()) {
        if (!ownPainter_.begin(&image_)) return nullptr;
        forgetPainterState();
        ownPainter_.setRenderHint(QPainter::Antialiasing, false);
        ownPainter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (clip_) ownPainter_.setClipRect(*clip_);
        clipPending_ = false;
    }
    return &ownPainter_;
}

void PainterSurface::endPainting() {
    if (board_ && ownPainter_.isActive()) ownPainter_.end();
}

void PainterSurface::forgetPainterState() {
    appliedValid_ = false;
    painterFont_ = nullptr;
}

void PainterSurface::setState(const SurfaceState& state) {
    if (!(state.font == state_.font)) fontDirty_ = true;
    state_ = state;
}

void PainterSurface::setFont(const SurfaceFont& font) {
    if (!(font == state_.font)) fontDirty_ = true;
    state_.font = font;
}
void PainterSurface::setFontFace(const std::string& face) {
    if (state_.font.face != face) fontDirty_ = true;
    state_.font.face = face;
}
void PainterSurface::setFontSize(double points) {
    if (state_.font.sizePoints != points) fontDirty_ = true;
    state_.font.sizePoints = points;
}
void PainterSurface::setFontBold(bool on) {
    if (state_.font.bold != on) fontDirty_ = true;
    state_.font.bold = on;
}
void PainterSurface::setFontItalic(bool on) {
    if (state_.font.italic != on) fontDirty_ = true;
    state_.font.italic = on;
}
void PainterSurface::setFontUnderline(bool on) {
    if (state_.font.underline != on) fontDirty_ = true;
    state_.font.underline = on;
}
void PainterSurface::setFontStrikeOut(bool on) {
    if (state_.font.strikeOut != on) fontDirty_ = true;
    state_.font.strikeOut = on;
}

// --- conversion ------------------------------------------------------------

double PainterSurface::toDeviceX(double v) const {
    return state_.unit == SurfaceUnit::DrawingUnit ? v * dpiX_ / kUnitsPerInch : v;
}
double PainterSurface::toDeviceY(double v) const {
    return state_.unit == SurfaceUnit::DrawingUnit ? v * dpiY_ / kUnitsPerInch : v;
}

QPoint PainterSurface::devicePoint(double x, double y) const {
    return QPoint(roundToInt(toDeviceX(x)), roundToInt(toDeviceY(y)));
}

QRect PainterSurface::deviceBox(int x1, int y1, int x2, int y2) const {
    const QPoint a = devicePoint(x1, y1);
    const QPoint b = devicePoint(x2, y2);
    const int left = std::min(a.x(), b.x());
    const int top = std::min(a.y(), b.y());
    return QRect(left, top, std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
}

int PainterSurface::toPixelsX(int value) const { return roundToInt(toDeviceX(value)); }
int PainterSurface::toPixelsY(int value) const { return roundToInt(toDeviceY(value)); }
int PainterSurface::fromPixelsX(int pixels) const {
    return state_.unit == SurfaceUnit::DrawingUnit ? roundToInt(pixels * kUnitsPerInch / dpiX_) : pixels;
}
int PainterSurface::fromPixelsY(int pixels) const {
    return state_.unit == SurfaceUnit::DrawingUnit ? roundToInt(pixels * kUnitsPerInch / dpiY_) : pixels;
}

// --- pen, brush, font -------------------------------------------------------

int PainterSurface::penDeviceWidth() const {
    const double w = toDeviceX(std::max(state_.penWidth, 0));
    return w < 1.5 ? 0 : roundToInt(w);  // 0 = the one-pixel cosmetic pen
}

QPen PainterSurface::currentPen() const {
    if (!isColour(state_.penColour)) return QPen(Qt::NoPen);
    Qt::PenStyle style = Qt::SolidLine;
    switch (state_.penStyle) {
        case kPenDash:
            style = Qt::DashLine;
            break;
        case kPenDot:
            style = Qt::DotLine;
            break;
        case kPenDashDot:
            style = Qt::DashDotLine;
            break;
        case kPenDashDotDot:
            style = Qt::DashDotDotLine;
            break;
        default:
            break;
    }
    QPen pen(toQColor(state_.penColour));
    pen.setStyle(style);
    pen.setWidth(penDeviceWidth());
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

PainterSurface::PenKey PainterSurface::outlinePenKey() const {
    if (!isColour(state_.penColour)) return PenKey{0, 0, 0, 0};
    return PenKey{1, state_.penColour, state_.penStyle, penDeviceWidth()};
}

PainterSurface::BrushKey PainterSurface::brushKey() const {
    const int kind = state_.brushKind;
    if (!isColour(state_.brushColour)) return BrushKey{0, 0, 0, 0};
    if (kind == kBrushSolid) return BrushKey{1, 0, state_.brushColour, 0};
    // The hatch background (the text background) only matters to hatches.
    if (kind >= kBrushFirstHatch && kind <= kBrushLastHatch)
        return BrushKey{2, kind, state_.brushColour, state_.textBackground};
    return BrushKey{0, 0, 0, 0};
}

// The brush is built once per change of its key: a hatch texture costs a
// small image each time it is made.
const QBrush& PainterSurface::currentBrush() {
    const BrushKey key = brushKey();
    if (!(key == brushCacheKey_)) {
        switch (key.kind) {
            case 1:
                brushCache_ = QBrush(toQColor(key.colour));
                break;
            case 2: {
                const int scale = std::max(1, roundToInt(dpiX_ / 96.0));
                brushCache_ = QBrush(hatchTexture(key.pattern - 1, key.colour, key.background, scale));
                break;
            }
            default:
                brushCache_ = QBrush(Qt::NoBrush);
                break;
        }
        brushCacheKey_ = key;
    }
    return brushCache_;
}

PainterSurface::FontEntry& PainterSurface::currentEntry() {
    if (fontDirty_ || font_ == nullptr) {
        SurfaceFont key = state_.font;
        key.escapement = 0;
        auto found =
            std::find_if(fonts_.begin(), fonts_.end(), [&](const auto& entry) { return entry->key == key; });
        if (found != fonts_.end()) {
            font_ = found->get();
        } else {
            if (fonts_.size() >= kMaxCachedFonts) {
                if (painterFont_ == fonts_.front().get()) painterFont_ = nullptr;
                fonts_.erase(fonts_.begin());
            }
            auto entry = std::make_unique<FontEntry>();
            entry->key = key;
            // A Windows face that is not installed draws in its substitute.
            installFaceSubstitutes();
            entry->font = QFont(QString::fromStdString(key.face));
            // A size of 0 or below (a size computed from a text that holds no
            // number) is drawn at the smallest size rather than refused.
            entry->font.setPointSizeF(std::max(key.sizePoints, 1.0));
            entry->font.setBold(key.bold);
            entry->font.setItalic(key.italic);
            entry->font.setUnderline(key.underline);
            entry->font.setStrikeOut(key.strikeOut);
            font_ = entry.get();
            fonts_.push_back(std::move(entry));
        }
        fontDirty_ = false;
    }
    return *font_;
}

const QFont& PainterSurface::currentFont() { return currentEntry().font; }

// The metrics of the current font on this surface's device: the same
// resolution as the painter's device (boards measure on an image of the
// board's resolution, pages on the page device).
const QFontMetricsF& PainterSurface::currentMetrics() {
    FontEntry& entry = currentEntry();
    if (!entry.metrics) entry.metrics.emplace(entry.font, metricsDevice());
    return *entry.metrics;
}

double PainterSurface::textAdvance(const std::string& text) {
    const QFontMetricsF& metrics = currentMetrics();
    if (isPrintableCharacter(text)) {
        double& advance = font_->charAdvances[static_cast<unsigned char>(text[0]) - kFirstPrintable];
        if (advance < 0) advance = metrics.horizontalAdvance(QString(QLatin1Char(text[0])));
        return advance;
    }
    auto& advances = font_->advances;
    if (const auto found = advances.find(text); found != advances.end()) return found->second;
    const double px = metrics.horizontalAdvance(toQString(text));
    if (advances.size() >= kMaxCachedAdvances) advances.clear();
    advances.emplace(text, px);
    return px;
}

// The glyphs of a plain text as drawText shapes them, kept per font: barcode
// texts repeat the same few characters on every draw. Only plain ASCII in a
// font without lines through or under it, shaped into one run of one font,
// is kept; anything else (fallback fonts, decorations) is left to drawText.
const QGlyphRun* PainterSurface::shapedText(QPainter& p, const std::string& text, const QString& qtext) {
    if (!keepsPainterState(p) || state_.font.underline || state_.font.strikeOut) return nullptr;
    auto& glyphRuns = currentEntry().glyphRuns;
    auto found = glyphRuns.find(text);
    if (found == glyphRuns.end()) {
        if (glyphRuns.size() >= kMaxCachedAdvances) glyphRuns.clear();
        QGlyphRun run;
        const bool ascii = std::all_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
        });
        if (ascii) {
            // The painter's font is the surface font resolved for the device,
            // the font drawText would shape with.
            QTextLayout layout(qtext, p.font(), p.device());
            layout.beginLayout();
            QTextLine line = layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            if (line.isValid() && runs.size() == 1 && line.ascent() == currentMetrics().ascent() &&
                line.y() == 0 && line.x() == 0) {
                run = runs.front();
            }
        }
        found = glyphRuns.emplace(text, std::move(run)).first;
    }
    return found->second.isEmpty() ? nullptr : &found->second;
}

// Any text drawText shapes the same way on every draw (paragraph lines
// repeat on every copy of a label), kept as the runs of each font it falls
// back to. Texts drawText lays out otherwise are left to it: decorated fonts,
// control characters (tabs) and texts of right-to-left runs.
const PainterSurface::ShapedLine* PainterSurface::shapedLine(QPainter& p, const std::string& text,
                                                             const QString& qtext) {
    if (!keepsPainterState(p) || state_.font.underline || state_.font.strikeOut) return nullptr;
    auto& shapedLines = currentEntry().shapedLines;
    auto found = shapedLines.find(text);
    if (found == shapedLines.end()) {
        if (shapedLines.size() >= kMaxCachedAdvances) shapedLines.clear();
        ShapedLine shaped;
        const bool plain = std::none_of(qtext.begin(), qtext.end(), [](QChar c) {
            return c.unicode() < 0x20 || c.unicode() == 0x7f || c.direction() == QChar::DirR ||
                   c.direction() == QChar::DirAL || c.direction() == QChar::DirRLE ||
                   c.direction() == QChar::DirRLO || c.direction() == QChar::DirRLI;
        });
        if (plain) {
            QTextLayout layout(qtext, p.font(), p.device());
            layout.beginLayout();
            QTextLine line = layout.createLine();
            layout.endLayout();
            QList<QGlyphRun> runs = layout.glyphRuns();
            const bool leftToRight = std::none_of(runs.begin(), runs.end(),
                                                  [](const QGlyphRun& run) { return run.isRightToLeft(); });
            if (line.isValid() && line.y() == 0 && line.x() == 0 && !runs.isEmpty() && leftToRight) {
                shaped.runs = std::move(runs);
                shaped.baselineShift = currentMetrics().ascent() - line.ascent();
            }
        }
        found = shapedLines.emplace(text, std::move(shaped)).first;
    }
    return found->second.runs.isEmpty() ? nullptr : &found->second;
}

// Whether a text was written in this font before (or is shaped already);
// notes it as written otherwise.
bool PainterSurface::writtenBefore(FontEntry& entry, const std::string& text) {
    if (entry.glyphRuns.contains(text) || entry.shapedLines.contains(text)) return true;
    if (entry.writtenOnce.contains(text)) return true;
    if (entry.writtenOnce.size() >= kMaxCachedAdvances) entry.writtenOnce.clear();
    entry.writtenOnce.insert(text);
    return false;
}

QPaintDevice* PainterSurface::metricsDevice() {
    if (!board_) {
        if (externalPainter_ != nullptr) return externalPainter_->device();
        return pagedDevice_;
    }
    return const_cast<QImage*>(&metricsImage(dpiX_, dpiY_));
}

// Sets composition mode, pen and brush for the next figure. On the own
// painter only what changed since the last call is set again.
void PainterSurface::prepare(QPainter& p, bool withPen, bool withBrush) {
    applyState(p, withPen ? outlinePenKey() : PenKey{0, 0, 0, 0},
               withBrush ? brushKey() : BrushKey{0, 0, 0, 0});
}

void PainterSurface::applyState(QPainter& p, const PenKey& pen, const BrushKey& brush,
                                const std::optional<QRectF>& extent) {
    const bool invert = board_ && state_.drawMode == kDrawModeInvert;
    const bool known = keepsPainterState(p) && appliedValid_;
    if (!known || invert != appliedInvert_) {
        p.setCompositionMode(invert ? QPainter::RasterOp_NotDestination
                                    : QPainter::CompositionMode_SourceOver);
    }
    if (!known || !(pen == appliedPen_)) {
        switch (pen.kind) {
            case 1:
                p.setPen(currentPen());
                break;
            case 2:
                p.setPen(toQColor(pen.colour));
                break;
            default:
                p.setPen(QPen(Qt::NoPen));
                break;
        }
    }
    if (!known || !(brush == appliedBrush_))
        p.setBrush(brush.kind > 0 ? currentBrush() : QBrush(Qt::NoBrush));
    if (!known) p.setBackgroundMode(Qt::TransparentMode);
    if (clipPending_ && keepsPainterState(p)) {
        if (pagedDevice_ != nullptr && clip_ == pageClip_) {
            clipPending_ = false;  // the page has it already
        } else if (!(extent && clipCannotCut(p, *extent))) {
            applyClip(p);
            clipPending_ = false;
        }
    }
    if (keepsPainterState(p)) {
        appliedValid_ = true;
        appliedInvert_ = invert;
        appliedPen_ = pen;
        appliedBrush_ = brush;
    }
}

// A narrow solid, opaque fill of a board in copy mode written straight into
// the board's pixels: the pixels QPainter::fillRect gives (the box clipped to
// the board and the clip box, each pixel replaced by the opaque colour).
// Returns false where the painter has to draw it.
bool PainterSurface::fillNarrowBox(const QPainter& p, const QRect& box, SurfaceColour colour) {
    if (!board_ || !keepsPainterState(p) || p.device() != &image_ || state_.drawMode == kDrawModeInvert)
        return false;
    // The painter draws into the image's own pixels; a shared image would
    // have to be detached first, which is the painter's business.
    if (image_.format() != QImage::Format_RGB32 || !image_.isDetached()) return false;
    QRect area = box.intersected(image_.rect());
    if (clip_) area = area.intersected(*clip_);
    if (area.isEmpty()) return true;
    if (area.width() > kMaxNarrowFill) return false;
    const quint32 pixel = toQColor(colour).rgba();  // RGB32 holds 0xffRRGGBB
    const quint64 pair = (static_cast<quint64>(pixel) << 32) | pixel;
    const qsizetype stride = image_.bytesPerLine();
    uchar* row = const_cast<uchar*>(image_.constBits()) + area.top() * stride + area.left() * 4;
    const int width = area.width();
    for (int y = area.height(); y > 0; --y, row += stride) {
        uchar* at = row;
        int n = width;
        for (; n >= 2; n -= 2, at += 8) std::memcpy(at, &pair, 8);
        if (n != 0) std::memcpy(at, &pixel, 4);
    }
    return true;
}

// An outline box for a closed figure of the device box: the pen stays within
// [left, right) x [top, bottom) for one-pixel pens, and the inside-solid style
// moves the outline inward by half the pen width.
QRectF PainterSurface::outlineBox(const QRect& box) const {
    if (!isColour(state_.penColour)) return QRectF(box);  // no outline: the interior fills the box
    QRectF r(box.left(), box.top(), std::max(0, box.width() - 1), std::max(0, box.height() - 1));
    const int w = penDeviceWidth();
    if (state_.penStyle == kPenInsideSolid && w > 1) {
        const double half = w / 2.0;
        r.adjust(half, half, -half, -half);
        if (r.width() < 0) r.setWidth(0);
        if (r.height() < 0) r.setHeight(0);
    }
    return r;
}

// --- clipping ----------------------------------------------------------------

void PainterSurface::setClipRectangle(int x1, int y1, int x2, int y2) {
    clip_ = deviceBox(x1, y1, x2, y2);
    clipChanged();
}

void PainterSurface::clearClip() {
    clip_.reset();
    clipChanged();
}

// The own painter takes a new clip with the next figure's pen and brush
// (applyState): a page engine then sets its state up once for all three,
// where a clip set at once costs it a state of its own, and a clip that no
// figure is drawn in costs nothing. A caller's painter takes it at once.
void PainterSurface::clipChanged() {
    QPainter* p = painter();
    if (p == nullptr) return;
    if (keepsPainterState(*p)) {
        clipPending_ = true;
        return;
    }
    applyClip(*p);
}

// A page engine sets its whole graphics state up again for each new clip
// (the label's clip and its end cost two on every label). A figure that lies
// within both the clip the page has and the one asked for looks the same
// under either, so it is drawn without changing the clip.
bool PainterSurface::clipCannotCut(const QPainter& p, const QRectF& extent) const {
    if (pagedDevice_ == nullptr || !keepsPainterState(p)) return false;
    auto within = [&](const std::optional<QRect>& clip) { return !clip || QRectF(*clip).contains(extent); };
    return within(pageClip_) && within(clip_);
}

void PainterSurface::applyClip(QPainter& p) {
    if (keepsPainterState(p)) pageClip_ = clip_;
    if (clip_)
        p.setClipRect(*clip_);
    else
        p.setClipping(false);
}

// --- drawing -------------------------------------------------------------------

void PainterSurface::clear() {
    if (!board_ || image_.isNull()) return;
    endPainting();
    image_.fill(isColour(state_.backgroundColour) ? toQColor(state_.backgroundColour) : QColor(Qt::white));
    if (const QImage* held = PictureStore::instance().find(picture_)) blitImage(*held, 0, 0);
}

void PainterSurface::drawLine(int x1, int y1, int x2, int y2) {
    QPainter* p = painter();
    if (p == nullptr) return;
    prepare(*p, true, false);
    p->drawLine(devicePoint(x1, y1), devicePoint(x2, y2));
}

void PainterSurface::drawEllipse(int x1, int y1, int x2, int y2) {
    QPainter* p = painter();
    if (p == nullptr) return;
    prepare(*p, true, true);
    p->drawEllipse(outlineBox(deviceBox(x1, y1, x2, y2)));
}

void PainterSurface::drawRectangle(int x1, int y1, int x2, int y2) {
    QPainter* p = painter();
    if (p == nullptr) return;
    prepare(*p, true, true);
    p->drawRect(outlineBox(deviceBox(x1, y1, x2, y2)));
}

void PainterSurface::drawRoundRectangle(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) {
    QPainter* p = painter();
    if (p == nullptr) return;
    prepare(*p, true, true);
    const double rx = std::abs(toDeviceX(cornerWidth)) / 2.0;
    const double ry = std::abs(toDeviceY(cornerHeight)) / 2.0;
    const QRectF box = outlineBox(deviceBox(x1, y1, x2, y2));
    if (rx <= 0 || ry <= 0) {
        p->drawRect(box);
    } else {
        p->drawRoundedRect(box, rx, ry, Qt::AbsoluteSize);
    }
}

void PainterSurface::drawPolygon(const std::vector<SurfacePoint>& points) {
    QPainter* p = painter();
    if (p == nullptr || points.empty()) return;
    prepare(*p, true, true);
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const SurfacePoint& pt : points) polygon << devicePoint(pt.x, pt.y);
    p->drawPolygon(polygon);
}

void PainterSurface::drawPolyline(const std::vector<SurfacePoint>& points) {
    QPainter* p = painter();
    if (p == nullptr || points.size() < 2) return;
    prepare(*p, true, false);
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const SurfacePoint& pt : points) polygon << devicePoint(pt.x, pt.y);
    p->drawPolyline(polygon);
}

void PainterSurface::drawPath(const SurfacePath& path) {
    QPainter* p = painter();
    if (p == nullptr || path.elements.empty()) return;
    QPainterPath qpath;
    for (const SurfacePath::Element& e : path.elements) {
        switch (e.kind) {
            case SurfacePath::Kind::MoveTo:
                qpath.moveTo(devicePoint(e.p1.x, e.p1.y));
                break;
            case SurfacePath::Kind::LineTo:
                qpath.lineTo(devicePoint(e.p1.x, e.p1.y));
                break;
            case SurfacePath::Kind::CubicTo:
                qpath.cubicTo(devicePoint(e.p1.x, e.p1.y), devicePoint(e.p2.x, e.p2.y),
                              devicePoint(e.p3.x, e.p3.y));
                break;
            case SurfacePath::Kind::Close:
                qpath.closeSubpath();
                break;
        }
    }
    prepare(*p, true, true);
    p->drawPath(qpath);
}

void PainterSurface::fillRectangle(int x1, int y1, int x2, int y2) {
    QPainter* p = painter();
    if (p == nullptr) return;
    const BrushKey brush = brushKey();
    if (brush.kind <= 0) return;
    const QRect box = deviceBox(x1, y1, x2, y2);
    if (box.width() <= 0 || box.height() <= 0) return;
    if (brush.kind == 1 && fillNarrowBox(*p, box, brush.colour)) return;
    prepare(*p, false, false);
    if (brush.kind == 1) {
        p->fillRect(box, toQColor(brush.colour));  // a solid colour needs no brush set-up
    } else {
        p->fillRect(box, currentBrush());
    }
}

void PainterSurface::fillBars(const std::vector<SurfaceBar>& bars) {
    if (!barsOnDevicePixels_) {
        DrawingSurface::fillBars(bars);
        return;
    }
    QPainter* p = painter();
    if (p == nullptr) return;
    const BrushKey brush = brushKey();
    if (brush.kind <= 0) return;
    // Each edge is rounded once from its exact device position, so bars of
    // one module count keep one width wherever the symbol lies on the page.
    // Only a board's own pixels take narrow boxes directly. The bars of a
    // symbol mostly share their ends across it: those are rounded once.
    const bool narrowFills = board_ && brush.kind == 1;
    std::vector<QRect> boxes;
    boxes.reserve(bars.size());
    double lastY1 = 0, lastY2 = 0;
    int top = 0, bottom = 0;
    bool ends = false;
    for (const SurfaceBar& b : bars) {
        const int left = roundToInt(toDeviceX(b.exactX1)), right = roundToInt(toDeviceX(b.exactX2));
        if (!ends || b.exactY1 != lastY1 || b.exactY2 != lastY2) {
            top = roundToInt(toDeviceY(b.exactY1));
            bottom = roundToInt(toDeviceY(b.exactY2));
            lastY1 = b.exactY1;
            lastY2 = b.exactY2;
            ends = true;
        }
        const QRect box(std::min(left, right), std::min(top, bottom), std::abs(right - left),
                        std::abs(bottom - top));
        if (box.width() <= 0 || box.height() <= 0) continue;
        if (narrowFills && fillNarrowBox(*p, box, brush.colour)) continue;
        boxes.push_back(box);
    }
    if (boxes.empty()) return;
    // The boxes' extent (each has a size).
    int x1 = boxes.front().left(), y1 = boxes.front().top();
    int x2 = boxes.front().right(), y2 = boxes.front().bottom();
    for (const QRect& box : boxes) {
        x1 = std::min(x1, box.left());
        y1 = std::min(y1, box.top());
        x2 = std::max(x2, box.right());
        y2 = std::max(y2, box.bottom());
    }
    applyState(*p, PenKey{0, 0, 0, 0}, brush, QRectF(QRect(QPoint(x1, y1), QPoint(x2, y2))));
    p->drawRects(boxes.data(), static_cast<int>(boxes.size()));
}

void PainterSurface::fillGradient(int left, int top, int width, int height, int direction,
                                  SurfaceColour startColour, SurfaceColour endColour) {
    QPainter* p = painter();
    if (p == nullptr) return;
    const QRect box = deviceBox(left, top, left + width, top + height);
    if (box.width() <= 0 || box.height() <= 0) return;
    prepare(*p, false, false);
    const auto line = gradientLine(direction);
    QLinearGradient gradient(box.left() + line[0] * box.width(), box.top() + line[1] * box.height(),
                             box.left() + line[2] * box.width(), box.top() + line[3] * box.height());
    gradient.setColorAt(0.0, toQColor(startColour & 0xffffff));
    gradient.setColorAt(1.0, toQColor(endColour & 0xffffff));
    p->fillRect(box, QBrush(gradient));
}

// --- text ------------------------------------------------------------------------

void PainterSurface::drawTextAt(QPainter& p, QPoint devicePos, const std::string& text) {
    const FontEntry& entry = currentEntry();
    if (painterFont_ != &entry || !keepsPainterState(p)) {
        p.setFont(entry.font);
        painterFont_ = keepsPainterState(p) ? &entry : nullptr;
    }
    const QFontMetricsF& metrics = currentMetrics();
    const QString qtext = toQString(text);
    const QColor colour = toQColor(state_.textColour & 0xffffff);
    // A turned text draws in a turned frame; a caller's painter gets its pen
    // back as it was.
    if (state_.font.escapement != 0 || !keepsPainterState(p)) {
        p.save();
        p.translate(devicePos);
        if (state_.font.escapement != 0) p.rotate(-state_.font.escapement / 10.0);
        if (isColour(state_.textBackground)) {
            p.fillRect(QRectF(0, 0, textAdvance(text), metrics.height()), toQColor(state_.textBackground));
        }
        p.setPen(colour);
        p.drawText(QPointF(0, metrics.ascent()), qtext);
        p.restore();
        return;
    }
    // Unturned text is placed at the device point itself: the same positions
    // as a translated painter, without saving and restoring its state.
    const double x = devicePos.x();
    const double y = devicePos.y();
    if (isColour(state_.textBackground)) {
        p.fillRect(QRectF(x, y, textAdvance(text), metrics.height()), toQColor(state_.textBackground));
    }
    applyState(p, textPenKey(), BrushKey{0, 0, 0, 0});
    // The shaped run holds its glyphs on the baseline at the font's ascent.
    if (!writtenBefore(currentEntry(), text)) {
        p.drawText(QPointF(x, y + metrics.ascent()), qtext);
    } else if (const QGlyphRun* run = shapedText(p, text, qtext)) {
        p.drawGlyphRun(QPointF(x, y), *run);
    } else if (const ShapedLine* shaped = shapedLine(p, text, qtext)) {
        for (const QGlyphRun& run : shaped->runs) p.drawGlyphRun(QPointF(x, y + shaped->baselineShift), run);
    } else {
        p.drawText(QPointF(x, y + metrics.ascent()), qtext);
    }
}

void PainterSurface::drawText(int x, int y, const std::string& text) {
    if (text.empty()) return;
    QPainter* p = painter();
    if (p == nullptr) return;
    // The own painter takes the text pen at once (drawTextAt keeps it);
    // a caller's painter gets no pen and its pen back after the text.
    if (keepsPainterState(*p)) {
        applyState(*p, textPenKey(), BrushKey{0, 0, 0, 0});
    } else {
        prepare(*p, false, false);
    }
    drawTextAt(*p, devicePoint(x, y), text);
}

void PainterSurface::setWritePosition(int x, int y) { writePosition_ = {x, y}; }

void PainterSurface::writeText(const std::string& text) {
    drawText(writePosition_.x, writePosition_.y, text);
    writePosition_.x += textWidth(text);
}

void PainterSurface::writeText(int x, int y, const std::string& text) {
    setWritePosition(x, y);
    writeText(text);
}

void PainterSurface::writeTextPieces(const std::vector<SurfaceTextPiece>& pieces) {
    if (pieces.empty()) return;
    QPainter* p = painter();
    if (p == nullptr || !drawPiecesAsOneRun(*p, pieces)) {
        DrawingSurface::writeTextPieces(pieces);
        return;
    }
    const SurfaceTextPiece& last = pieces.back();
    writePosition_ = {last.x + textWidth(last.text), last.y};
}

// The shaped runs of the pieces joined into one run in the frame of the first
// piece, so the page gets one text call instead of one per piece. Only where
// every piece is a cached plain run of one font and no background is filled;
// otherwise nothing is drawn and the caller writes the pieces one by one.
bool PainterSurface::drawPiecesAsOneRun(QPainter& p, const std::vector<SurfaceTextPiece>& pieces) {
    if (!keepsPainterState(p) || isColour(state_.textBackground)) return false;
    FontEntry& entry = currentEntry();
    if (painterFont_ != &entry) {
        p.setFont(entry.font);
        painterFont_ = &entry;
    }
    const QPoint origin = devicePoint(pieces.front().x, pieces.front().y);
    // The turned frame: a device offset d lies at R^-1 d in it.
    const int escapement = state_.font.escapement;
    double c = 1, s = 0;
    switch (((escapement % 3600) + 3600) % 3600) {
        case 0:
            break;
        case 900:
            c = 0;
            s = -1;
            break;
        case 1800:
            c = -1;
            s = 0;
            break;
        case 2700:
            c = 0;
            s = 1;
            break;
        default: {
            const double a = -escapement / 10.0 * M_PI / 180.0;
            c = std::cos(a);
            s = std::sin(a);
            break;
        }
    }
    QGlyphRun joined;
    std::optional<QRectF> extent;
    if (!joinCharacters(p, entry, pieces, origin, c, s, joined, extent) &&
        !joinRuns(p, pieces, origin, c, s, joined))
        return false;
    if (joined.isEmpty()) return true;
    if (escapement != 0) extent.reset();
    applyState(p, textPenKey(), BrushKey{0, 0, 0, 0},
               extent ? std::optional(extent->translated(origin)) : extent);
    if (escapement == 0) {
        p.drawGlyphRun(QPointF(origin), joined);
        return true;
    }
    p.save();
    p.translate(origin);
    p.rotate(-escapement / 10.0);
    p.drawGlyphRun(QPointF(0, 0), joined);
    p.restore();
    return true;
}

const PainterSurface::CharGlyph& PainterSurface::charGlyph(QPainter& p, FontEntry& entry, char c) {
    CharGlyph& glyph = entry.charGlyphs[static_cast<unsigned char>(c) - kFirstPrintable];
    if (glyph.kind != 0) return glyph;
    glyph.kind = 2;
    const QGlyphRun* run = shapedText(p, std::string(1, c), QString(QLatin1Char(c)));
    if (run == nullptr) return glyph;
    const QList<quint32> indexes = run->glyphIndexes();
    if (indexes.size() != 1) return glyph;
    if (!entry.joinFont) {
        entry.joinFont = run->rawFont();
        entry.joinFlags = run->flags();
    }
    if (run->rawFont() == *entry.joinFont && run->flags() == entry.joinFlags) {
        glyph.kind = 1;
        glyph.index = indexes.front();
        glyph.position = run->positions().front();
        // Its outline's box, widened by a quarter of the size all round for
        // whatever the page's rasteriser adds at its edges.
        const QRectF box = entry.joinFont->boundingRect(glyph.index);
        const double margin = entry.joinFont->pixelSize() / 4.0 + 2.0;
        glyph.bounds = box.adjusted(-margin, -margin, margin, margin);
    }
    return glyph;
}

// The pieces joined as drawPiecesAsOneRun joins them, when every piece is
// empty or one character of one glyph in the entry's joining font (the
// glyphs come from the table of single characters, with no run to copy or
// compare); false leaves the joining to the look-up by text.
bool PainterSurface::joinCharacters(QPainter& p, FontEntry& entry,
                                    const std::vector<SurfaceTextPiece>& pieces, QPoint origin, double c,
                                    double s, QGlyphRun& joined, std::optional<QRectF>& extent) {
    QList<quint32> indexes;
    // Where the glyphs draw, from the origin.
    double left = 0, top = 0, right = 0, bottom = 0;
    QList<QPointF> positions;
    indexes.reserve(static_cast<qsizetype>(pieces.size()));
    positions.reserve(static_cast<qsizetype>(pieces.size()));
    for (const SurfaceTextPiece& piece : pieces) {
        if (piece.text.empty()) continue;
        if (!isPrintableCharacter(piece.text)) return false;
        const CharGlyph& glyph = charGlyph(p, entry, piece.text[0]);
        if (glyph.kind != 1) return false;
        const QPoint d = devicePoint(piece.x, piece.y) - origin;
        indexes.push_back(glyph.index);
        positions.push_back(glyph.position + QPointF(d.x() * c + d.y() * s, -d.x() * s + d.y() * c));
        const QPointF at = positions.back();
        if (indexes.size() == 1) {
            left = right = at.x();
            top = bottom = at.y();
        }
        left = std::min(left, at.x() + glyph.bounds.left());
        right = std::max(right, at.x() + glyph.bounds.right());
        top = std::min(top, at.y() + glyph.bounds.top());
        bottom = std::max(bottom, at.y() + glyph.bounds.bottom());
    }
    if (indexes.isEmpty()) return true;
    extent = QRectF(QPointF(left, top), QPointF(right, bottom));
    joined.setRawFont(*entry.joinFont);
    joined.setFlags(entry.joinFlags);
    joined.setGlyphIndexes(indexes);
    joined.setPositions(positions);
    return true;
}

// The shaped runs of the pieces joined, each moved by its piece's offset
// from the origin; false when a piece has no run of its own or its run is
// of another font than the first.
bool PainterSurface::joinRuns(QPainter& p, const std::vector<SurfaceTextPiece>& pieces, QPoint origin,
                              double c, double s, QGlyphRun& joined) {
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (const SurfaceTextPiece& piece : pieces) {
        if (piece.text.empty()) continue;
        const QGlyphRun* run = shapedText(p, piece.text, toQString(piece.text));
        if (run == nullptr) return false;
        if (indexes.isEmpty()) {
            joined.setRawFont(run->rawFont());
            joined.setFlags(run->flags());
        } else if (!(run->rawFont() == joined.rawFont()) || run->flags() != joined.flags()) {
            return false;
        }
        const QPoint d = devicePoint(piece.x, piece.y) - origin;
        const QPointF offset(d.x() * c + d.y() * s, -d.x() * s + d.y() * c);
        indexes += run->glyphIndexes();
        // A const list: a range-for over the returned copy would detach it,
        // copying every position once more.
        const QList<QPointF> at = run->positions();
        for (const QPointF& point : at) positions.push_back(point + offset);
    }
    joined.setGlyphIndexes(indexes);
    joined.setPositions(positions);
    return true;
}

int PainterSurface::textWidth(const std::string& text) {
    if (text.empty()) return 0;
    const double px = textAdvance(text);
    return state_.unit == SurfaceUnit::DrawingUnit ? roundToInt(px * kUnitsPerInch / dpiX_) : roundToInt(px);
}

int PainterSurface::textHeight(const std::string&) {
    const double px = currentMetrics().height();
    return state_.unit == SurfaceUnit::DrawingUnit ? roundToInt(px * kUnitsPerInch / dpiY_) : roundToInt(px);
}

// --- pictures ----------------------------------------------------------------------

int PainterSurface::loadPicture(const std::vector<std::uint8_t>& bytes) {
    return PictureStore::instance().loadBytes(bytes);
}

int PainterSurface::loadPicture(const std::string& filePath) {
    return PictureStore::instance().loadFile(filePath);
}

void PainterSurface::releasePicture(int picture) { PictureStore::instance().release(picture); }

void PainterSurface::drawImageInto(const QImage& image, QPoint origin, int deviceWidth, int deviceHeight,
                                   std::optional<SurfaceColour> transparent) {
    if (deviceWidth == 0 || deviceHeight == 0 || image.isNull()) return;
    QPainter* p = painter();
    if (p == nullptr) return;
    const bool mirrorX = deviceWidth < 0;
    const bool mirrorY = deviceHeight < 0;
    const QRect target(mirrorX ? origin.x() + deviceWidth : origin.x(),
                       mirrorY ? origin.y() + deviceHeight : origin.y(), std::abs(deviceWidth),
                       std::abs(deviceHeight));
    // Scaling is nearest-neighbour, so the colour key may be applied before
    // or after it: a picture drawn smaller is scaled first and keyed at the
    // target size, a picture drawn larger is keyed at its own size and scaled
    // by the painter, which only fills the part that lies on the device.
    QImage source = image;
    const long long sourceArea = static_cast<long long>(source.width()) * source.height();
    const long long targetArea = static_cast<long long>(target.width()) * target.height();
    if (source.size() != target.size() && targetArea <= sourceArea) {
        source = source.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (transparent) source = withTransparentColour(source, *transparent);
    if (mirrorX || mirrorY) source = source.mirrored(mirrorX, mirrorY);
    prepare(*p, false, false);
    if (source.size() == target.size()) {
        p->drawImage(target.topLeft(), source);
    } else {
        p->drawImage(target, source);
    }
}

void PainterSurface::drawPicture(int picture, int x, int y, std::optional<int> width,
                                 std::optional<int> height, int mode) {
    const QImage* image = PictureStore::instance().find(picture);
    if (image == nullptr) return;
    const QPoint origin = devicePoint(x, y);
    const int w =
        width ? roundToInt(toDeviceX(static_cast<double>(x) + *width)) - origin.x() : image->width();
    const int h =
        height ? roundToInt(toDeviceY(static_cast<double>(y) + *height)) - origin.y() : image->height();
    std::optional<SurfaceColour> transparent;
    if (mode < 0) transparent = static_cast<SurfaceColour>((-static_cast<long long>(mode)) & 0xffffff);
    drawImageInto(*image, origin, w, h, transparent);
}

void PainterSurface::drawPictureTransparent(int picture, int x, int y, int width, int height,
                                            SurfaceColour transparent) {
    const QImage* image = PictureStore::instance().find(picture);
    if (image == nullptr) return;
    const QPoint origin = devicePoint(x, y);
    const int w = roundToInt(toDeviceX(static_cast<double>(x) + width)) - origin.x();
    const int h = roundToInt(toDeviceY(static_cast<double>(y) + height)) - origin.y();
    drawImageInto(*image, origin, w, h, static_cast<SurfaceColour>(transparent & 0xffffff));
}

int PainterSurface::pictureWidth(int picture) {
    const QImage* image = PictureStore::instance().find(picture);
    return image == nullptr ? 0 : fromPixelsX(image->width());
}

int PainterSurface::pictureHeight(int picture) {
    const QImage* image = PictureStore::instance().find(picture);
    return image == nullptr ? 0 : fromPixelsY(image->height());
}

// --- board only -------------------------------------------------------------------------

void PainterSurface::blitImage(const QImage& image, int xPixels, int yPixels) {
    QPainter* p = painter();
    if (p == nullptr || image.isNull()) return;
    p->save();
    p->setClipping(false);
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->drawImage(QPoint(xPixels, yPixels), image);
    p->restore();
}

void PainterSurface::setPicture(int picture) {
    if (!board_) return;
    picture_ = picture;
    if (const QImage* held = PictureStore::instance().find(picture)) blitImage(*held, 0, 0);
}

std::vector<std::uint8_t> PainterSurface::snapshot() {
    if (!board_) return {};
    endPainting();
    std::vector<std::uint8_t> bytes = encodeBmp24(image_);
    if (image_.isNull() && bytes.size() >= kBmpHeaderSize) {
        // A board of no pixels in one direction keeps its other side.
        for (int i = 0; i < 4; ++i) {
            bytes[18 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(width_) >> (8 * i));
            bytes[22 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(height_) >> (8 * i));
        }
    }
    return bytes;
}

int PainterSurface::snapshotPicture() {
    if (!board_) return 0;
    endPainting();
    return PictureStore::instance().add(image_);  // shares the pixels until either side changes
}

void PainterSurface::resize(std::optional<int> widthPixels, std::optional<int> heightPixels) {
    if (!board_) return;
    const int w = widthPixels ? clampSide(*widthPixels) : width_;
    const int h = heightPixels ? clampSide(*heightPixels) : height_;
    if (w == width_ && h == height_) return;
    endPainting();
    QImage resized = makeBoardImage(w, h, dpiX_, dpiY_);
    if (!resized.isNull()) {
        resized.fill(isColour(state_.backgroundColour) ? toQColor(state_.backgroundColour)
                                                       : QColor(Qt::white));
        if (!image_.isNull()) {
            QPainter p(&resized);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QPoint(0, 0), image_);
        }
    }
    image_ = std::move(resized);
    width_ = w;
    height_ = h;
}

int PainterSurface::pixelWidth() const {
    if (board_) return width_;
    if (externalPainter_ != nullptr && externalPainter_->device() != nullptr)
        return externalPainter_->device()->width();
    return pagedDevice_ != nullptr ? pagedDevice_->width() : 0;
}

int PainterSurface::pixelHeight() const {
    if (board_) return height_;
    if (externalPainter_ != nullptr && externalPainter_->device() != nullptr)
        return externalPainter_->device()->height();
    return pagedDevice_ != nullptr ? pagedDevice_->height() : 0;
}

void PainterSurface::copyTo(DrawingSurface& target) {
    if (!board_ || &target == this) return;
    endPainting();
    if (image_.isNull()) return;
    if (auto* painterTarget = dynamic_cast<PainterSurface*>(&target)) {
        painterTarget->blitImage(image_, 0, 0);
        return;
    }
    // Any other surface: through the picture store at the picture's own size.
    const int number = PictureStore::instance().add(image_);
    const SurfaceState saved = target.state();
    target.setUnit(SurfaceUnit::Pixels);
    target.setDrawMode(kDrawModeCopy);
    target.drawPicture(number, 0, 0);
    target.setState(saved);
    PictureStore::instance().release(number);
}

std::unique_ptr<DrawingSurface> PainterSurface::createScratchBoard() {
    auto scratch = std::make_unique<PainterSurface>(0, 0, dpiX_, dpiY_);
    scratch->setState(state_);
    scratch->setBarsOnDevicePixels(barsOnDevicePixels_);
    return scratch;
}

}  // namespace pelvanto
