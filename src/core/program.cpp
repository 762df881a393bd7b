#include "core/program.h"

#include <memory>

namespace pelvanto {

namespace {
std::unique_ptr<Program>& programSlot() {
    static std::unique_ptr<Program> slot = std::make_unique<Program>();
    return slot;
}
}  // namespace

Program& program() { return *programSlot(); }

void resetProgram() { programSlot() = std::make_unique<Program>(); }

float ean13ModuleWidth(int32_t /*symbology*/, const std::string& /*data*/, bool /*checkDigit*/,
                       int32_t rotation, const std::string& /*wideNarrowRatio*/, float boxWidth,
                       float boxHeight) {
    const bool upright = rotation == 90 || rotation == 270;
    const float extent = upright ? boxHeight : boxWidth;
    return extent / 113.0f * 0.3937f;
}

}  // namespace pelvanto
