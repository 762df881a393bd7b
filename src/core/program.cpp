#include "core/program.h"

#include <memory>
#include <vector>

namespace pelvanto {

namespace {
std::unique_ptr<Program>& programSlot() {
    static std::unique_ptr<Program> slot = std::make_unique<Program>();
    return slot;
}

std::vector<std::function<void()>>& resetRoutines() {
    static std::vector<std::function<void()>> routines;
    return routines;
}
}  // namespace

Program& program() { return *programSlot(); }

void resetProgram() {
    programSlot() = std::make_unique<Program>();
    for (const auto& reset : resetRoutines()) reset();
}

void onProgramReset(std::function<void()> reset) { resetRoutines().push_back(std::move(reset)); }

float ean13ModuleWidth(int32_t /*symbology*/, const std::string& /*data*/, bool /*checkDigit*/,
                       int32_t rotation, const std::string& /*wideNarrowRatio*/, float boxWidth,
                       float boxHeight) {
    const bool upright = rotation == 90 || rotation == 270;
    const float extent = upright ? boxHeight : boxWidth;
    return extent / 113.0f * 0.3937f;
}

}  // namespace pelvanto
