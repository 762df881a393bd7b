// The one drawing interface of the label designer. Every drawer of the label
// page, of the object kinds, of the selection marks and of the barcodes draws
// through it; the design boards, off-screen boards, the printer page and the
// picture export only differ in the implementation they hand over.
//
// Coordinates and sizes are integers in the surface's current unit: hundredths
// of a millimetre (the drawing unit) or device pixels. Colours are 0x00BBGGRR;
// kNoColour (0xff000000, core/object_types.h) means "no colour" (transparent text background, no
// board fill, ...). Fonts are given in points and converted for the device by
// the implementation.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/object_types.h"

namespace pelvanto {

// 0x00BBGGRR, as stored in the label records; kNoColour (core) = no colour.
using SurfaceColour = Colour;

enum class SurfaceUnit {
    Pixels,       // device pixels
    DrawingUnit,  // hundredths of a millimetre
};

// Pen styles: an object's line style + 1.
inline constexpr int kPenSolid = 1;
inline constexpr int kPenDash = 2;
inline constexpr int kPenDot = 3;
inline constexpr int kPenDashDot = 4;
inline constexpr int kPenDashDotDot = 5;
inline constexpr int kPenInsideSolid = 6;  // the line stays inside a closed figure's outline

// Draw modes (raster operations of pen and brush).
inline constexpr int kDrawModeInvert = 5;  // every pixel drawn over is inverted
inline constexpr int kDrawModeCopy = 12;   // pen and brush replace what lies under them

// Brush kinds: 0 none, 1 solid, 2..55 the 54 hatch patterns
// (fill-pattern list item n is brush kind n + 1).
inline constexpr int kBrushNone = 0;
inline constexpr int kBrushSolid = 1;
inline constexpr int kBrushFirstHatch = 2;
inline constexpr int kBrushLastHatch = 55;

struct SurfacePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const SurfacePoint&, const SurfacePoint&) = default;
};

struct SurfaceFont {
    std::string face = "宋体";
    double sizePoints = 9.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int escapement = 0;  // tenths of a degree, counter-clockwise positive
    friend bool operator==(const SurfaceFont&, const SurfaceFont&) = default;
};

// The whole drawing state. Each value stays until it is changed.
struct SurfaceState {
    SurfaceUnit unit = SurfaceUnit::DrawingUnit;
    int penStyle = kPenSolid;
    int drawMode = kDrawModeCopy;
    int penWidth = 1;
    SurfaceColour penColour = 0;
    int brushKind = kBrushSolid;
    SurfaceColour brushColour = 0;
    SurfaceColour textColour = 0;
    SurfaceColour textBackground = kNoColour;
    SurfaceFont font;
    SurfaceColour backgroundColour = 0xffffff;  // board only: what a cleared board shows
    friend bool operator==(const SurfaceState&, const SurfaceState&) = default;
};

// A path for the stroke-and-fill operation: move/line/cubic elements.
struct SurfacePath {
    enum class Kind { MoveTo, LineTo, CubicTo, Close };
    struct Element {
        Kind kind = Kind::MoveTo;
        SurfacePoint p1, p2, p3;  // LineTo/MoveTo use p1; CubicTo: two controls then the end point
    };
    std::vector<Element> elements;

    void moveTo(int x, int y) { elements.push_back({Kind::MoveTo, {x, y}, {}, {}}); }
    void lineTo(int x, int y) { elements.push_back({Kind::LineTo, {x, y}, {}, {}}); }
    void cubicTo(SurfacePoint c1, SurfacePoint c2, SurfacePoint end) {
        elements.push_back({Kind::CubicTo, c1, c2, end});
    }
    void close() { elements.push_back({Kind::Close, {}, {}, {}}); }
};

// One bar of a barcode in the current unit: the edges in whole units, as the
// design view draws them, and the same edges before they were truncated, which
// the printer and the picture export place on device pixels.
struct SurfaceBar {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double exactX1 = 0, exactY1 = 0, exactX2 = 0, exactY2 = 0;
    friend bool operator==(const SurfaceBar&, const SurfaceBar&) = default;
};

// One piece of a text whose pieces are placed one by one (a spread barcode
// text): its top-left corner in the current unit and its characters.
struct SurfaceTextPiece {
    int x = 0;
    int y = 0;
    std::string text;
};

class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // --- kind -------------------------------------------------------------
    // Boards offer clear, snapshot, copyTo, picture, resize and scratch boards;
    // the printer page does not (those calls do nothing there).
    virtual bool isBoard() const = 0;

    // --- drawing state ----------------------------------------------------
    virtual const SurfaceState& state() const = 0;
    virtual void setState(const SurfaceState& state) = 0;

    virtual void setUnit(SurfaceUnit unit) = 0;
    virtual void setPenStyle(int style) = 0;
    virtual void setDrawMode(int mode) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setPenColour(SurfaceColour colour) = 0;
    virtual void setBrushKind(int kind) = 0;
    virtual void setBrushColour(SurfaceColour colour) = 0;
    virtual void setTextColour(SurfaceColour colour) = 0;
    virtual void setTextBackground(SurfaceColour colour) = 0;
    virtual void setBackgroundColour(SurfaceColour colour) = 0;

    virtual void setFont(const SurfaceFont& font) = 0;
    virtual void setFontFace(const std::string& face) = 0;
    virtual void setFontSize(double points) = 0;
    virtual void setFontBold(bool on) = 0;
    virtual void setFontItalic(bool on) = 0;
    virtual void setFontUnderline(bool on) = 0;
    virtual void setFontStrikeOut(bool on) = 0;
    virtual void setFontEscapement(int tenthsOfDegree) = 0;

    // Clipping to a box in the current unit; clearClip removes it.
    virtual void setClipRectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void clearClip() = 0;

    // --- drawing ------------------------------------------------------------
    virtual void clear() = 0;  // board only: paint it all in backgroundColour, then show its picture
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void drawEllipse(int x1, int y1, int x2, int y2) = 0;
    virtual void drawRectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void drawRoundRectangle(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) = 0;
    virtual void drawPolygon(const std::vector<SurfacePoint>& points) = 0;
    virtual void drawPolyline(const std::vector<SurfacePoint>& points) = 0;
    virtual void drawPath(const SurfacePath& path) = 0;  // outline with the pen, interior with the brush
    virtual void fillRectangle(int x1, int y1, int x2, int y2) = 0;  // brush only, no outline
    // The bars of one barcode with the brush, no outline, as one call where the
    // surface can. This default fills each bar's whole-unit box.
    virtual void fillBars(const std::vector<SurfaceBar>& bars);
    // direction: gradient direction 1..8 (see surface/fill_patterns.h)
    virtual void fillGradient(int left, int top, int width, int height, int direction,
                              SurfaceColour startColour, SurfaceColour endColour) = 0;

    // Text placed by its top-left corner (in the text's own turned frame).
    virtual void drawText(int x, int y, const std::string& text) = 0;
    virtual void setWritePosition(int x, int y) = 0;
    virtual void writeText(const std::string& text) = 0;  // from the write position on, which moves past it
    virtual void writeText(int x, int y, const std::string& text) = 0;
    // The pieces of one text in the current font, as one call where the
    // surface can; the glyphs are those of writeText at each piece, and the
    // write position ends past the last piece. This default writes each piece.
    virtual void writeTextPieces(const std::vector<SurfaceTextPiece>& pieces);
    virtual int textWidth(const std::string& text) = 0;
    virtual int textHeight(const std::string& text) = 0;

    // --- pictures -----------------------------------------------------------
    // Picture numbers come from one program-wide store; 0 = could not be read.
    virtual int loadPicture(const std::vector<std::uint8_t>& bytes) = 0;
    virtual int loadPicture(const std::string& filePath) = 0;
    virtual void releasePicture(int picture) = 0;
    // width/height negative mirror into the box ending at x/y; left out = own size.
    // mode 1 plain copy; mode -c leaves out every pixel of colour c. Mode 0
    // cannot name black as transparent and draws a plain copy.
    virtual void drawPicture(int picture, int x, int y, std::optional<int> width = std::nullopt,
                             std::optional<int> height = std::nullopt, int mode = 1) = 0;
    // As drawPicture into a box, with every pixel of exactly `transparent` left
    // out; black can be named here.
    virtual void drawPictureTransparent(int picture, int x, int y, int width, int height,
                                        SurfaceColour transparent) = 0;
    virtual int pictureWidth(int picture) = 0;   // in the current unit
    virtual int pictureHeight(int picture) = 0;  // in the current unit

    // --- board only -----------------------------------------------------------
    virtual void setPicture(int picture) = 0;  // the picture the board holds (0 none)
    virtual int picture() const = 0;
    virtual std::vector<std::uint8_t> snapshot() = 0;  // 54-byte header + 24-bit bottom-up BMP
    // The board's content as a new picture: the same as loadPicture(snapshot()),
    // without the round trip through bytes. 0 for a board of no pixels.
    virtual int snapshotPicture() = 0;
    // Keeps the content at the top-left; new area shows the background colour.
    virtual void resize(std::optional<int> widthPixels, std::optional<int> heightPixels) = 0;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    virtual void copyTo(DrawingSurface& target) = 0;
    // An off-screen board at this surface's resolution that takes over its
    // drawing state (not its picture); it starts with no pixels, so the
    // caller sizes it with resize, which fills it with its background colour.
    virtual std::unique_ptr<DrawingSurface> createScratchBoard() = 0;

    // --- unit conversion -------------------------------------------------------
    virtual int toPixelsX(int value) const = 0;
    virtual int toPixelsY(int value) const = 0;
    virtual int fromPixelsX(int pixels) const = 0;
    virtual int fromPixelsY(int pixels) const = 0;
};

// Label-to-surface conversion shared by every drawer:
// trunc((mm + |rulerOrigin| - scroll) * zoom * 100), formed in double precision.
int labelToSurface(double millimetres, int rulerOrigin, int scroll, float zoom);

// Board-to-board state copy used after drawing straight onto the visible canvas:
// clear target, take picture, state, pixel size and content of the source.
void copyPictureBoxState(DrawingSurface& source, DrawingSurface& target);

}  // namespace pelvanto
