/*
 * Converts at 2540 hundredths of a millimetre per inch, rounding to the nearest value: 40 units at
 * 96 dpi give about 1.51, so 2 pixels.
 */
#include "properties/pixel_converter.h"

#include <cmath>

#include "platform/numbers.h"

namespace pelvanto {

int32_t PixelConverter::unitsToPixels(int32_t hundredthsMm) const {
    return truncToInt32(std::lround(hundredthsMm / 2540.0 * dpi_));
}

int32_t PixelConverter::pixelsToUnits(int32_t pixels) const {
    return truncToInt32(std::lround(pixels * 2540.0 / dpi_));
}

int32_t PixelConverter::lineWidthShown(int32_t hundredthsMm) const {
    // At 96 dpi, unitsToPixels(1) would round to 0.
    return hundredthsMm == 1 ? 1 : unitsToPixels(hundredthsMm);
}

PixelConverter& panelPixelConverter() {
    static PixelConverter converter;
    return converter;
}

}  // namespace pelvanto
