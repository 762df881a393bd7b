// DrawingSurface over QPainter: drawing boards (a QImage at an injected
// resolution) and printer pages (QPrinter / QPdfWriter). Hundredths of a
// millimetre are converted to device pixels here, never by scaling the
// painter, and fonts given in points are sized for the device's resolution.
#pragma once

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "surface/drawing_surface.h"

class QPagedPaintDevice;

namespace pelvanto {

class PainterSurface final : public DrawingSurface {
  public:
    // A board of the given pixel size at the given resolution (dots per inch),
    // cleared to its background colour (white until set otherwise).
    PainterSurface(int widthPixels, int heightPixels, double dpiX = 96.0, double dpiY = 96.0);
    // A printer page drawn through a painter that the caller keeps active on
    // the printer (the print run turns the pages); the resolution is the device's.
    explicit PainterSurface(QPainter* pagePainter);
    // A printer page that opens its own painter on a paged device
    // (QPrinter, QPdfWriter); newPage turns the page, finish ends the job.
    explicit PainterSurface(QPagedPaintDevice* device);
    ~PainterSurface() override;

    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    bool newPage();
    void finish();
    bool isActive() const;  // a page whose painter could be opened, or any board

    // The board's content (empty for a printer page); ends pending painting.
    const QImage& image();
    double dpiX() const { return dpiX_; }
    double dpiY() const { return dpiY_; }

    // Whether fillBars places bar edges from their exact positions, rounded
    // once to device pixels (printer pages and picture exports), or fills the
    // whole-unit boxes as the design view shows them (boards, by default).
    void setBarsOnDevicePixels(bool on) { barsOnDevicePixels_ = on; }
    bool barsOnDevicePixels() const { return barsOnDevicePixels_; }

    bool isBoard() const override { return board_; }
    const SurfaceState& state() const override { return state_; }
    void setState(const SurfaceState& state) override;

    void setUnit(SurfaceUnit unit) override { state_.unit = unit; }
    void setPenStyle(int style) override { state_.penStyle = style; }
    void setDrawMode(int mode) override { state_.drawMode = mode; }
    void setPenWidth(int width) override { state_.penWidth = width; }
    void setPenColour(SurfaceColour colour) override { state_.penColour = colour; }
    void setBrushKind(int kind) override { state_.brushKind = kind; }
    void setBrushColour(SurfaceColour colour) override { state_.brushColour = colour; }
    void setTextColour(SurfaceColour colour) override { state_.textColour = colour; }
    void setTextBackground(SurfaceColour colour) override { state_.textBackground = colour; }
    void setBackgroundColour(SurfaceColour colour) override { state_.backgroundColour = colour; }

    void setFont(const SurfaceFont& font) override;
    void setFontFace(const std::string& face) override;
    void setFontSize(double points) override;
    void setFontBold(bool on) override;
    void setFontItalic(bool on) override;
    void setFontUnderline(bool on) override;
    void setFontStrikeOut(bool on) override;
    void setFontEscapement(int tenthsOfDegree) override { state_.font.escapement = tenthsOfDegree; }

    void setClipRectangle(int x1, int y1, int x2, int y2) override;
    void clearClip() override;

    void clear() override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawEllipse(int x1, int y1, int x2, int y2) override;
    void drawRectangle(int x1, int y1, int x2, int y2) override;
    void drawRoundRectangle(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) override;
    void drawPolygon(const std::vector<SurfacePoint>& points) override;
    void drawPolyline(const std::vector<SurfacePoint>& points) override;
    void drawPath(const SurfacePath& path) override;
    void fillRectangle(int x1, int y1, int x2, int y2) override;
    void fillBars(const std::vector<SurfaceBar>& bars) override;
    void fillGradient(int left, int top, int width, int height, int direction, SurfaceColour startColour,
                      SurfaceColour endColour) override;

    void drawText(int x, int y, const std::string& text) override;
    void setWritePosition(int x, int y) override;
    void writeText(const std::string& text) override;
    void writeText(int x, int y, const std::string& text) override;
    void writeTextPieces(const std::vector<SurfaceTextPiece>& pieces) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;

    int loadPicture(const std::vector<std::uint8_t>& bytes) override;
    int loadPicture(const std::string& filePath) override;
    void releasePicture(int picture) override;
    void drawPicture(int picture, int x, int y, std::optional<int> width = std::nullopt,
                     std::optional<int> height = std::nullopt, int mode = 1) override;
    void drawPictureTransparent(int picture, int x, int y, int width, int height,
                                SurfaceColour transparent) override;
    int pictureWidth(int picture) override;
    int pictureHeight(int picture) override;

    void setPicture(int picture) override;
    int picture() const override { return picture_; }
    std::vector<std::uint8_t> snapshot() override;
    int snapshotPicture() override;
    void resize(std::optional<int> widthPixels, std::optional<int> heightPixels) override;
    int pixelWidth() const override;
    int pixelHeight() const override;
    void copyTo(DrawingSurface& target) override;
    std::unique_ptr<DrawingSurface> createScratchBoard() override;

    int toPixelsX(int value) const override;
    int toPixelsY(int value) const override;
    int fromPixelsX(int pixels) const override;
    int fromPixelsY(int pixels) const override;

    // Draws an image with its top-left corner at (x, y) pixels, unscaled, in
    // copy mode (board-to-board copies).
    void blitImage(const QImage& image, int xPixels, int yPixels);

  private:
    // What decides the pen or brush that the painter holds: equal keys give
    // equal QPen / QBrush values, so an unchanged key needs no re-applying.
    struct PenKey {
        int kind = -1;  // -1 unknown, 0 no pen, 1 the outline pen, 2 the text colour
        SurfaceColour colour = 0;
        int style = 0;
        int width = 0;
        friend bool operator==(const PenKey&, const PenKey&) = default;
    };
    struct BrushKey {
        int kind = -1;  // -1 unknown, 0 no brush, 1 solid, 2 hatch
        int pattern = 0;
        SurfaceColour colour = 0;
        SurfaceColour background = 0;
        friend bool operator==(const BrushKey&, const BrushKey&) = default;
    };

    QPainter* painter();  // nullptr when nothing can be drawn (a board of no pixels)
    void endPainting();
    void forgetPainterState();
    bool keepsPainterState(const QPainter& p) const { return &p == &ownPainter_; }
    void clipChanged();
    void applyClip(QPainter& p);
    void prepare(QPainter& p, bool withPen, bool withBrush);
    // `extent` (device units), where given, is where the figure draws: a
    // pending clip that cannot cut it is left pending (see clipCannotCut).
    void applyState(QPainter& p, const PenKey& pen, const BrushKey& brush,
                    const std::optional<QRectF>& extent = std::nullopt);
    bool clipCannotCut(const QPainter& p, const QRectF& extent) const;
    PenKey textPenKey() const { return PenKey{2, state_.textColour & 0xffffff, 0, 0}; }
    PenKey outlinePenKey() const;
    BrushKey brushKey() const;
    QPen currentPen() const;
    const QBrush& currentBrush();
    bool fillNarrowBox(const QPainter& p, const QRect& box, SurfaceColour colour);
    int penDeviceWidth() const;
    const QFont& currentFont();
    const QFontMetricsF& currentMetrics();
    double textAdvance(const std::string& text);
    const QGlyphRun* shapedText(QPainter& p, const std::string& text, const QString& qtext);
    QPaintDevice* metricsDevice();
    double toDeviceX(double v) const;
    double toDeviceY(double v) const;
    QPoint devicePoint(double x, double y) const;
    QRect deviceBox(int x1, int y1, int x2, int y2) const;
    QRectF outlineBox(const QRect& box) const;
    void drawTextAt(QPainter& p, QPoint devicePos, const std::string& text);
    bool drawPiecesAsOneRun(QPainter& p, const std::vector<SurfaceTextPiece>& pieces);
    void drawImageInto(const QImage& image, QPoint origin, int deviceWidth, int deviceHeight,
                       std::optional<SurfaceColour> transparent);

    bool board_ = true;
    bool barsOnDevicePixels_ = false;
    double dpiX_ = 96.0;
    double dpiY_ = 96.0;
    int width_ = 0;
    int height_ = 0;
    QImage image_;  // null while the board has no pixels in either direction
    QPainter ownPainter_;
    QPainter* externalPainter_ = nullptr;
    QPagedPaintDevice* pagedDevice_ = nullptr;
    SurfaceState state_;
    std::optional<QRect> clip_;      // in device pixels
    bool clipPending_ = false;       // clip_ is yet to be set on the own painter
    std::optional<QRect> pageClip_;  // the clip the own painter has on a page device
    SurfacePoint writePosition_;
    int picture_ = 0;
    // A font as this surface uses it: the QFont, its metrics on the
    // surface's device, and the advances and shaped runs of texts written in
    // it. A few are kept, since barcode texts switch between two sizes.
    // A printable ASCII character as shapedText shapes it alone: one glyph
    // of its font entry's joining font (kind 1; its index and place in the
    // run), anything else (kind 2), or not shaped yet (kind 0).
    struct CharGlyph {
        std::uint8_t kind = 0;
        quint32 index = 0;
        QPointF position;
        QRectF bounds;  // the glyph's box from its position
    };
    // A text shaped into runs, their baseline `baselineShift` below the
    // font's ascent from the top of the text.
    struct ShapedLine {
        QList<QGlyphRun> runs;
        double baselineShift = 0;
    };
    const ShapedLine* shapedLine(QPainter& p, const std::string& text, const QString& qtext);
    static constexpr int kFirstPrintable = 0x20;
    static constexpr int kPrintableCount = 0x7f - kFirstPrintable;
    struct FontEntry {
        SurfaceFont key;  // the escapement is left at 0: it turns the frame, not the font
        QFont font;
        std::optional<QFontMetricsF> metrics;
        std::unordered_map<std::string, double> advances;
        // Shaped plain texts for the own painter (an empty run: draw it by drawText).
        std::unordered_map<std::string, QGlyphRun> glyphRuns;
        // Texts that shapedText does not keep, shaped into the runs of every
        // font they fall back to (no runs: draw it by drawText).
        std::unordered_map<std::string, ShapedLine> shapedLines;
        // Texts written once and not shaped yet: shaping a text for keeps
        // costs more than drawText, so only a text written again is kept.
        std::unordered_set<std::string> writtenOnce;
        // Single characters, looked up by their code (texts spread character
        // by character, barcode and label texts, are mostly these): their
        // advances (below 0: not measured yet) and glyphs, and the font and
        // flags of the run the glyphs of kind 1 are joined into.
        std::array<double, kPrintableCount> charAdvances;
        std::array<CharGlyph, kPrintableCount> charGlyphs{};
        std::optional<QRawFont> joinFont;
        QGlyphRun::GlyphRunFlags joinFlags;
        FontEntry() { charAdvances.fill(-1.0); }
    };
    FontEntry& currentEntry();
    bool writtenBefore(FontEntry& entry, const std::string& text);
    const CharGlyph& charGlyph(QPainter& p, FontEntry& entry, char c);
    bool joinCharacters(QPainter& p, FontEntry& entry, const std::vector<SurfaceTextPiece>& pieces,
                        QPoint origin, double c, double s, QGlyphRun& joined, std::optional<QRectF>& extent);
    bool joinRuns(QPainter& p, const std::vector<SurfaceTextPiece>& pieces, QPoint origin, double c, double s,
                  QGlyphRun& joined);

    std::vector<std::unique_ptr<FontEntry>> fonts_;  // most recently made last
    FontEntry* font_ = nullptr;                      // the current font while fontDirty_ is false
    bool fontDirty_ = true;

    // Painter state last applied to the own painter (a caller's painter may
    // be changed behind this surface's back, so it is set on every call).
    bool appliedValid_ = false;
    bool appliedInvert_ = false;
    PenKey appliedPen_;
    BrushKey appliedBrush_;
    const FontEntry* painterFont_ = nullptr;  // the font last set on the own painter

    BrushKey brushCacheKey_;
    QBrush brushCache_;
};

}  // namespace pelvanto
