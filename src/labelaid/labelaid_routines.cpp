/*
 * The routines behind the C interface keep their texts in one function-local state object, so the
 * pointers they return stay valid after they return. Each text routine runs its window on the
 * shared working text, then copies the result into its own last-result string and returns that
 * string's c_str.
 */
#include "labelaid/labelaid_routines.h"

#include <string>

#include "labelaid/alias_window.h"
#include "labelaid/login_password_window.h"
#include "labelaid/separator_window.h"

namespace pelvanto {

namespace {

struct LabelaidState {
    std::string workingText;
    std::string lastAliasResult;
    std::string lastSeparatorResult;
};

LabelaidState& state() {
    static LabelaidState s;
    return s;
}

}  // namespace

const char* chooseExportSeparator() {
    LabelaidState& s = state();
    runExportSeparatorWindow(s.workingText);
    // Keeping a separate copy means a later alias call that overwrites workingText leaves the
    // separator pointer's text intact.
    s.lastSeparatorResult = s.workingText;
    return s.lastSeparatorResult.c_str();
}

const char* askObjectAlias(const char* alias) {
    LabelaidState& s = state();
    // A null alias starts the box empty.
    s.workingText = alias ? alias : "";
    runObjectAliasWindow(s.workingText);
    s.lastAliasResult = s.workingText;
    return s.lastAliasResult.c_str();
}

int32_t setLoginPassword() { return runLoginPasswordWindow(); }

int32_t askLoginPassword(int32_t ask) { return askForLoginPassword(ask); }

// Assigning fresh strings releases the kept texts before unload.
void releaseLabelaidTexts() {
    LabelaidState& s = state();
    s.workingText = std::string();
    s.lastAliasResult = std::string();
    s.lastSeparatorResult = std::string();
}

}  // namespace pelvanto
