#include "core/program.h"

#include <memory>
#include <utility>
#include <vector>

namespace pelvanto {

namespace {
std::unique_ptr<Program>& programSlot() {
    static std::unique_ptr<Program> slot = std::make_unique<Program>();
    return slot;
}

std::vector<std::function<void()>>& resetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

Program& program() { return *programSlot(); }

void resetProgram() {
    programSlot() = std::make_unique<Program>();
    // By index: a hook may register another one while the list runs.
    auto& hooks = resetHooks();
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i]) hooks[i]();
}

void addProgramResetHook(std::function<void()> hook) {
    if (hook) resetHooks().push_back(std::move(hook));
}

float ean13ModuleWidth(int32_t /*symbology*/, const std::string& /*data*/, bool /*checkDigit*/,
                       int32_t rotation, const std::string& /*wideNarrowRatio*/, float boxWidth,
                       float boxHeight) {
    const bool upright = rotation == 90 || rotation == 270;
    const float extent = upright ? boxHeight : boxWidth;
    return extent / 113.0f * 0.3937f;
}

}  // namespace pelvanto
