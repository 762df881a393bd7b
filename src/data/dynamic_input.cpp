#include "data/dynamic_input.h"

#include "core/program.h"

namespace pelvanto {

namespace {
DynamicInputRoutine& routine() {
    static DynamicInputRoutine r;
    // Like the program's own hooks, a fresh program has no routine installed.
    static const bool hooked = (addProgramResetHook([] { routine() = nullptr; }), true);
    (void)hooked;
    return r;
}
}  // namespace

DynamicInputRoutine setDynamicInputRoutine(DynamicInputRoutine r) {
    DynamicInputRoutine old = std::move(routine());
    routine() = std::move(r);
    return old;
}

std::string askDynamicInputValue(const std::string& prompt, int limit, int labelNumber) {
    if (routine()) return routine()(prompt, limit, labelNumber);
    return {};  // nothing was ever confirmed
}

}  // namespace pelvanto
