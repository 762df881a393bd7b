// A drawing surface in front of a board that notes which pixels each drawing
// operation may touch, so the design view knows the part of its board an
// object covers. It passes every call on to the board, or, measuring only,
// passes on what reads or sets state and leaves the board's pixels alone.
// The box it notes errs on the large side (pen widths, text overhang, turned
// texts); an operation whose reach it cannot tell (clearing the board, a
// picture held by the board, a copy onto another board) counts as the whole
// board. Clipped, clearing paints the clip in the board's background colour.
#pragma once

#include <climits>

#include "surface/drawing_surface.h"

namespace pelvanto {

// A box of board pixels, x2/y2 exclusive.
struct PixelBox {
    int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
    bool empty() const { return x1 >= x2 || y1 >= y2; }
    void add(const PixelBox& b);
    bool intersects(const PixelBox& b) const;
    PixelBox clippedTo(int width, int height) const;
    static PixelBox whole() { return {INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4}; }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

class ExtentSurface final : public DrawingSurface {
  public:
    // clip: the pixels the board may be drawn on (a drawer's own clip is cut
    // down to it); an empty box leaves the board unclipped.
    ExtentSurface(DrawingSurface& board, bool measureOnly, PixelBox clip = {});
    ~ExtentSurface() override;

    // What the operations since the last take may have touched; starts over.
    PixelBox takeExtent();

    bool isBoard() const override { return board_.isBoard(); }
    const SurfaceState& state() const override { return board_.state(); }
    void setState(const SurfaceState& state) override { board_.setState(state); }
    void setUnit(SurfaceUnit unit) override { board_.setUnit(unit); }
    void setPenStyle(int style) override { board_.setPenStyle(style); }
    void setDrawMode(int mode) override { board_.setDrawMode(mode); }
    void setPenWidth(int width) override { board_.setPenWidth(width); }
    void setPenColour(SurfaceColour colour) override { board_.setPenColour(colour); }
    void setBrushKind(int kind) override { board_.setBrushKind(kind); }
    void setBrushColour(SurfaceColour colour) override { board_.setBrushColour(colour); }
    void setTextColour(SurfaceColour colour) override { board_.setTextColour(colour); }
    void setTextBackground(SurfaceColour colour) override { board_.setTextBackground(colour); }
    void setBackgroundColour(SurfaceColour colour) override { board_.setBackgroundColour(colour); }
    void setFont(const SurfaceFont& font) override { board_.setFont(font); }
    void setFontFace(const std::string& face) override { board_.setFontFace(face); }
    void setFontSize(double points) override { board_.setFontSize(points); }
    void setFontBold(bool on) override { board_.setFontBold(on); }
    void setFontItalic(bool on) override { board_.setFontItalic(on); }
    void setFontUnderline(bool on) override { board_.setFontUnderline(on); }
    void setFontStrikeOut(bool on) override { board_.setFontStrikeOut(on); }
    void setFontEscapement(int tenthsOfDegree) override { board_.setFontEscapement(tenthsOfDegree); }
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
    int textWidth(const std::string& text) override { return board_.textWidth(text); }
    int textHeight(const std::string& text) override { return board_.textHeight(text); }

    int loadPicture(const std::vector<std::uint8_t>& bytes) override { return board_.loadPicture(bytes); }
    int loadPicture(const std::string& filePath) override { return board_.loadPicture(filePath); }
    void releasePicture(int picture) override { board_.releasePicture(picture); }
    void drawPicture(int picture, int x, int y, std::optional<int> width = std::nullopt,
                     std::optional<int> height = std::nullopt, int mode = 1) override;
    void drawPictureTransparent(int picture, int x, int y, int width, int height,
                                SurfaceColour transparent) override;
    int pictureWidth(int picture) override { return board_.pictureWidth(picture); }
    int pictureHeight(int picture) override { return board_.pictureHeight(picture); }

    void setPicture(int picture) override;
    int picture() const override { return board_.picture(); }
    std::vector<std::uint8_t> snapshot() override { return board_.snapshot(); }
    int snapshotPicture() override { return board_.snapshotPicture(); }
    void resize(std::optional<int> widthPixels, std::optional<int> heightPixels) override;
    int pixelWidth() const override { return board_.pixelWidth(); }
    int pixelHeight() const override { return board_.pixelHeight(); }
    void copyTo(DrawingSurface& target) override;
    std::unique_ptr<DrawingSurface> createScratchBoard() override { return board_.createScratchBoard(); }

    int toPixelsX(int value) const override { return board_.toPixelsX(value); }
    int toPixelsY(int value) const override { return board_.toPixelsY(value); }
    int fromPixelsX(int pixels) const override { return board_.fromPixelsX(pixels); }
    int fromPixelsY(int pixels) const override { return board_.fromPixelsY(pixels); }

  private:
    // Notes the box x1..x2, y1..y2 in the current unit, widened by the pen
    // and by `reach` more units on every side.
    void note(long long x1, long long y1, long long x2, long long y2, long long reach = 0);
    void noteText(int x, int y, const std::string& text);
    void applyClip();

    DrawingSurface& board_;
    bool measureOnly_;
    PixelBox clip_;
    PixelBox extent_;
    SurfacePoint writePosition_;
    bool drawerClip_ = false;
};

}  // namespace pelvanto
