// Resizing the current object by one of its eight handles, and the
// dispatch of a handle drag (the ninth handle moves the object). Feedback
// frames show the outline and the would-be size; the final call writes the
// new box into the object and its kind's default record, unless the handle
// ends where it started. Boxes are never
// normalised: the corner that is right (bottom) now is the one that moves.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "canvas/canvas_state.h"
#include "canvas/drag_outline.h"
#include "core/object_records.h"

namespace pelvanto {

// The property page's width and height boxes (two decimals).
using SizeReadout = std::function<void(const std::string& width, const std::string& height)>;

// Handles 1 to 8; (cornerX, cornerY) the dragged position in canvas units.
void resizeByHandle(int handle, DragBoards boards, const CanvasFrame& frame, int32_t typeCode, int32_t index,
                    int32_t startX, int32_t startY, int32_t cornerX, int32_t cornerY, bool final,
                    const SizeReadout& readout);

void dragTopLeftCorner(DragBoards boards, const CanvasFrame& frame, int32_t typeCode, int32_t index,
                       int32_t startX, int32_t startY, int32_t cornerX, int32_t cornerY, bool final,
                       const SizeReadout& readout);
void dragBottomLeftCorner(DragBoards boards, const CanvasFrame& frame, int32_t typeCode, int32_t index,
                          int32_t startX, int32_t startY, int32_t cornerX, int32_t cornerY, bool final,
                          const SizeReadout& readout);
void dragTopRightCorner(DragBoards boards, const CanvasFrame& frame, int32_t typeCode, int32_t index,
                        int32_t startX, int32_t startY, int32_t cornerX, int32_t cornerY, bool final,
                        const SizeReadout& readout);
void resizeByBottomRightCorner(DragBoards boards, const CanvasFrame& frame, int32_t typeCode, int32_t index,
                               int32_t startX, int32_t startY, int32_t cornerX, int32_t cornerY, bool final,
                               const SizeReadout& readout);
void resizeByTopEdge(DragBoards boards, const CanvasFrame& frame, int32_t typeCode, int32_t index,
                     int32_t startX, int32_t startY, int32_t dragX, int32_t dragY, bool final,
                     const SizeReadout& readout);
void resizeByBottomEdge(DragBoards boards, const CanvasFrame& frame, int32_t typeCode, int32_t index,
                        int32_t startX, int32_t startY, int32_t dragX, int32_t dragY, bool final,
                        const SizeReadout& readout);
void resizeByLeftEdge(DragBoards boards, const CanvasFrame& frame, int32_t typeCode, int32_t index,
                      int32_t startX, int32_t startY, int32_t dragX, int32_t dragY, bool final,
                      const SizeReadout& readout);
void resizeByRightEdge(DragBoards boards, const CanvasFrame& frame, int32_t typeCode, int32_t index,
                       int32_t startX, int32_t startY, int32_t dragX, int32_t dragY, bool final,
                       const SizeReadout& readout);

// EAN-13 / UPC-A (37.29 mm at magnification 1) and EAN-8 / UPC-E (26.73 mm):
// the length along the symbol snaps to a magnification step of 0.1 by moving
// the second corner. Only the axes named are snapped (the corner resize names
// both, an edge resize its own); the module width is recomputed for every
// symbology. Reads the geometry from the default record.
void updateBarcodeAfterResize(BarcodeObject& defaults, BarcodeObject& object, bool horizontal, bool vertical);
void updateBarcodeAfterCornerResize(BarcodeObject& defaults, BarcodeObject& object);
void updateBarcodeAfterVerticalResize(BarcodeObject& defaults, BarcodeObject& object);
void updateBarcodeAfterHorizontalResize(BarcodeObject& defaults, BarcodeObject& object);

// The nominal length of an EAN or UPC symbol at magnification 1, 0 for others.
double eanUpcNominalSize(int32_t symbology);

// The dragged corner of a corner handle: with Shift alone the object keeps
// its proportions (height / width = proportion). A proportion of 0 or one
// that is not finite gives the pointer position unchanged.
SurfacePoint proportionalCorner(int32_t startX, int32_t startY, int32_t dragX, int32_t dragY, int keys,
                                float proportion);

// One step of a handle drag: the drag point is (dragCurrentX, dragCurrentY),
// (px, py) the pointer in canvas units.
void dragResizeByHandle(int handle, DragBoards boards, const CanvasFrame& frame, const CanvasState& state,
                        int32_t px, int32_t py, int keys, bool final, const SizeReadout& readout);

}  // namespace pelvanto
