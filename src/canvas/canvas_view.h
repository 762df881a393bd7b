// What the canvas controller needs of the screen: the drawing boards, the
// pointer shape, the scroll positions and zoom, and the canvas size. The
// design canvas widget implements it; tests implement it with plain boards.
#pragma once

#include <cstdint>
#include <string>

#include "core/object_records.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

// Pointer shapes the canvas shows: the toolkit's own and the drawing tools'.
enum class CanvasCursor {
    Arrow,
    Move,
    SizeDiagonalFall,  // top-left / bottom-right handles
    SizeDiagonalRise,  // bottom-left / top-right handles
    SizeVertical,
    SizeHorizontal,
    Busy,
    Cross,       // drawing tools without a picture of their own
    ToolPicture  // the chosen tool's own pointer picture
};

// The in-place paragraph editor 段落内容写字板 over the canvas.
class ParagraphEditorView {
  public:
    virtual ~ParagraphEditorView() = default;
    // Lays the editor over a canvas box (canvas units, normalised) in a font
    // of the given size in points, shows it and gives it the focus.
    virtual void place(int32_t left, int32_t top, int32_t right, int32_t bottom, const SurfaceFont& font,
                       Colour textColour) = 0;
    virtual void hideEditor() = 0;
    // The editor's box in canvas units as it stands.
    virtual void box(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const = 0;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // "new", "edit" or "".
    virtual std::string tag() const = 0;
    virtual void setTag(const std::string& tag) = 0;
};

// The font the editor shows a paragraph in at a zoom: the paragraph's size
// times the zoom, not cut to whole points, so that the editor breaks its
// lines where the drawing breaks them at every zoom.
SurfaceFont paragraphEditorFont(const ParagraphObject& paragraph, double zoom);

class CanvasView {
  public:
    virtual ~CanvasView() = default;

    // The design canvas, its back buffer (the label without marks), the
    // transfer board (the canvas as it was at the press) and the scratch
    // board on which each feedback frame is composed.
    virtual DrawingSurface& canvasBoard() = 0;
    virtual DrawingSurface& backBuffer() = 0;
    virtual DrawingSurface& transferBoard() = 0;
    virtual DrawingSurface& scratchBoard() = 0;

    // The two rulers (18 pixels thick) and the board each is composed on.
    virtual DrawingSurface& horizontalRuler() = 0;
    virtual DrawingSurface& verticalRuler() = 0;
    virtual DrawingSurface& rulerScratchBoard() = 0;
    // A token of a ruler's pixels as they stand: another one once anything
    // is drawn on the ruler or it changes size.
    virtual int64_t rulerPixelsToken(bool horizontal) = 0;

    // Scroll positions in whole millimetres of the virtual sheet.
    virtual int32_t scrollX() const = 0;
    virtual int32_t scrollY() const = 0;
    virtual void setScroll(int32_t x, int32_t y) = 0;
    virtual int32_t scrollMaximumX() const = 0;
    virtual int32_t scrollMaximumY() const = 0;
    virtual void setScrollMaximum(int32_t x, int32_t y) = 0;
    // The canvas's size in canvas units.
    virtual int32_t widthUnits() const = 0;
    virtual int32_t heightUnits() const = 0;

    virtual void setCursor(CanvasCursor cursor) = 0;
    // The canvas board changed: show it.
    virtual void showCanvas() = 0;
    // A ruler board changed: show both.
    virtual void showRulers() = 0;
    virtual ParagraphEditorView& paragraphEditor() = 0;
    // Let pending window events (no user input) run.
    virtual void letPendingEventsRun() = 0;
};

}  // namespace pelvanto
