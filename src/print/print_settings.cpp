/*
 * Builds the run's layout values afresh on each call from the "PrintSetting" section, turning each
 * stored text into a number or flag, with a fallback text for every key. Only the label quantity
 * can come from memory instead: a command-line run sets it through setRunQuantityOverride, and a
 * program reset hook clears it.
 */
#include "print/print_settings.h"

#include <cmath>

#include "core/program.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

constexpr const char* kSection = "PrintSetting";

// A function-local static, so the value is built on first use by whichever caller reaches it
// first.
std::optional<std::string>& quantityOverride() {
    static std::optional<std::string> value;
    return value;
}

// A command-line quantity never outlives the program it was set for.
[[maybe_unused]] const bool kOverrideResets = (addProgramResetHook([] { quantityOverride().reset(); }), true);

double number(const char* key, const char* fallback) {
    return textToNumber(readSetting(kSection, key, fallback));
}
int32_t whole(const char* key, const char* fallback) {
    return textToInt(readSetting(kSection, key, fallback));
}
float real(const char* key, const char* fallback) { return static_cast<float>(number(key, fallback)); }
// Codes are parsed from text as doubles, so they are compared within a small tolerance rather than
// exactly.
bool equals(double value, double code) { return std::fabs(value - code) <= 1e-7; }

}  // namespace

void setRunQuantityOverride(std::optional<std::string> quantity) { quantityOverride() = std::move(quantity); }
const std::optional<std::string>& runQuantityOverride() { return quantityOverride(); }

std::string runQuantityText() {
    if (quantityOverride()) return *quantityOverride();
    return readSetting(kSection, "PrinVolu", "10");
}

PrintRunSettings readPrintRunSettings() {
    PrintRunSettings s;
    s.paperDirection = whole("PaperDirec", "0");
    // Goes through runQuantityText, so a command-line quantity wins over the file's "PrinVolu".
    s.labelCount = textToInt(runQuantityText());
    s.labelsPerRow = whole("Pouto", "1");
    s.horizontalGap = real("PitchLevel", "2.00");
    s.verticalGap = real("VerticSpac", "2.00");
    s.topMargin = real("TopSpac", "4.00");
    s.leftMargin = real("LeftSpac", "5.00");
    s.horizontalOffset = real("PitchMigrat", "0.00");
    s.verticalOffset = real("VerticMigrat", "0.00");
    s.startPosition = whole("StartPosit", "1");
    // Only an "OrderSun" of 0 gives row-first order; any other value gives false.
    s.rowFirst = equals(number("OrderSun", "0"), 0);
    s.mirrored = equals(number("MirrorLoc", "0"), 1);
    // One "PrinBorder" code chooses the marks: 1 outline, 2 corner marks, 3 small corner marks,
    // anything else none, so at most one of these three flags is true.
    s.printOutline = equals(number("PrinBorder", "0"), 1);
    s.printCornerMarks = equals(number("PrinBorder", "0"), 2);
    s.printSmallCornerMarks = equals(number("PrinBorder", "0"), 3);
    return s;
}

}  // namespace pelvanto
