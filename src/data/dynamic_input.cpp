#include "data/dynamic_input.h"


namespace pelvanto {

namespace {
DynamicInputRoutine& routine() {
    static DynamicInputRoutine r;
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
