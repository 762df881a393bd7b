#pragma once
// The one conversion between the canvas's drawing unit (hundredths of a
// millimetre) and screen pixels along x, at a given resolution. Line widths
// and corner sizes are typed and shown as pixels through it.
#include <cstdint>

namespace pelvanto {

class PixelConverter {
  public:
    explicit PixelConverter(double dpi = 96) : dpi_(dpi) {}
    double dpi() const { return dpi_; }
    // Rounded to the nearest whole pixel / unit.
    int32_t unitsToPixels(int32_t hundredthsMm) const;
    int32_t pixelsToUnits(int32_t pixels) const;
    // What a line-width box shows: a stored 1 stays 1, other widths in pixels.
    int32_t lineWidthShown(int32_t hundredthsMm) const;

  private:
    double dpi_;
};

// The converter the pages use; tests set another resolution.
PixelConverter& panelPixelConverter();

}  // namespace pelvanto
