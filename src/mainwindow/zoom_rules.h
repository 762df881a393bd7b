#pragma once
// The zoom of the design canvas in percent: the steps, the fitted zoom and
// the typed zoom. The value itself lives in the zoom box's tag text (see
// zoom_box.h); these rules only compute.
#include <optional>
#include <string>

namespace pelvanto {

inline constexpr int kZoomStep = 25;
// Canvas coordinates are hundredths of a millimetre times the zoom, held in
// 32 bits: a zoom far beyond what a screen can show only risks overflow.
inline constexpr int kMaxZoom = 3200;
// A fitted zoom below this would be unusable (and 0 divides by zero).
inline constexpr int kMinFitZoom = 25;
inline constexpr int kMinTypedZoom = 10;

// Zoom in: the number at the start of the shown text plus 25, at most kMaxZoom.
int zoomInValue(const std::string& shownText);

// Fit: the largest multiple of 25 at which the whole label fits the canvas,
// never below kMinFitZoom. Canvas size in hundredths of a millimetre, label
// size in millimetres; a label side of 0 or less does not limit the zoom.
int fitZoomValue(double canvasWidth, double canvasHeight, double labelWidth, double labelHeight);

// A typed zoom (Enter in the zoom box): the whole number at the start of
// the text when it lies between kMinTypedZoom and kMaxZoom, else nothing.
std::optional<int> typedZoomValue(const std::string& text);

// "150" -> "150%".
std::string zoomBoxText(int zoom);

}  // namespace pelvanto
