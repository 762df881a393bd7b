// A DrawingSurface that records every call with the drawing state it was
// made in, for tests of the drawers' geometry. It keeps the drawing state like
// a real surface and answers text metrics from a fixed, predictable model;
// pictures go through the shared picture store, so their sizes are real.
#pragma once

#include <string_view>

#include "surface/drawing_surface.h"

namespace pelvanto {

struct SurfaceCall {
    std::string op;               // operation name, e.g. "drawLine", "setPenWidth"
    std::vector<long long> args;  // integer arguments in order (points flattened x, y, ...)
    std::string text;             // text argument (texts, font faces, file paths)
    SurfaceState state;           // the drawing state after the call
};

class RecordingSurface final : public DrawingSurface {
  public:
    explicit RecordingSurface(int widthPixels = 800, int heightPixels = 600, double dpi = 96.0,
                              bool board = true);

    const std::vector<SurfaceCall>& calls() const { return calls_; }
    std::vector<SurfaceCall> calls(std::string_view op) const;  // the calls of one operation
    std::vector<SurfaceCall> drawingCalls() const;  // every call that puts something on the surface
    void clearCalls() { calls_.clear(); }
    // Every filled box in order: each fillRectangle call, and each bar of a
    // fillBars call as a fillRectangle of its whole-unit box.
    std::vector<SurfaceCall> filledRectangles() const;

    // Text metrics model: by default a GBK byte is half the font's pixel
    // height wide (font pixel height = points * dpi / 72), converted to the
    // current unit. setFixedTextMetrics makes every byte `byteWidth` wide and
    // every text `height` high, in whatever unit is current.
    void setFixedTextMetrics(int byteWidth, int height);

    bool isBoard() const override { return board_; }
    const SurfaceState& state() const override { return state_; }
    void setState(const SurfaceState& state) override;

    void setUnit(SurfaceUnit unit) override;
    void setPenStyle(int style) override;
    void setDrawMode(int mode) override;
    void setPenWidth(int width) override;
    void setPenColour(SurfaceColour colour) override;
    void setBrushKind(int kind) override;
    void setBrushColour(SurfaceColour colour) override;
    void setTextColour(SurfaceColour colour) override;
    void setTextBackground(SurfaceColour colour) override;
    void setBackgroundColour(SurfaceColour colour) override;

    void setFont(const SurfaceFont& font) override;
    void setFontFace(const std::string& face) override;
    void setFontSize(double points) override;
    void setFontBold(bool on) override;
    void setFontItalic(bool on) override;
    void setFontUnderline(bool on) override;
    void setFontStrikeOut(bool on) override;
    void setFontEscapement(int tenthsOfDegree) override;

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
    // Recorded as one call; args hold x1, y1, x2, y2 of every bar in turn.
    void fillBars(const std::vector<SurfaceBar>& bars) override;
    void fillGradient(int left, int top, int width, int height, int direction, SurfaceColour startColour,
                      SurfaceColour endColour) override;

    void drawText(int x, int y, const std::string& text) override;
    void setWritePosition(int x, int y) override;
    void writeText(const std::string& text) override;
    void writeText(int x, int y, const std::string& text) override;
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
    int snapshotPicture() override { return loadPicture(snapshot()); }
    void resize(std::optional<int> widthPixels, std::optional<int> heightPixels) override;
    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    void copyTo(DrawingSurface& target) override;
    // A real pixel board (PainterSurface) at this surface's resolution and state.
    std::unique_ptr<DrawingSurface> createScratchBoard() override;

    int toPixelsX(int value) const override;
    int toPixelsY(int value) const override;
    int fromPixelsX(int pixels) const override;
    int fromPixelsY(int pixels) const override;

  private:
    void record(std::string op, std::vector<long long> args = {}, std::string text = {});

    bool board_ = true;
    int width_ = 0;
    int height_ = 0;
    double dpi_ = 96.0;
    SurfaceState state_;
    SurfacePoint writePosition_;
    int picture_ = 0;
    std::optional<std::pair<int, int>> fixedMetrics_;
    std::vector<SurfaceCall> calls_;
};

}  // namespace pelvanto
