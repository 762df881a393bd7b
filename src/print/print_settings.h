#pragma once
// The layout values of a print run, read from section "PrintSetting" of the
// settings file at every run and every preview load, and the quantity that a
// command-line run sets for itself in memory.
#include <cstdint>
#include <optional>
#include <string>

namespace pelvanto {

struct PrintRunSettings {
    int32_t paperDirection = 0;  // 1: paper width and height swapped
    int32_t labelCount = 0;
    int32_t labelsPerRow = 0;  // columns of the sheet
    float horizontalGap = 0;
    float verticalGap = 0;
    float topMargin = 0;
    float leftMargin = 0;
    float horizontalOffset = 0;
    float verticalOffset = 0;
    int32_t startPosition = 0;  // first running label number printed
    bool rowFirst = false;
    bool mirrored = false;
    bool printOutline = false;
    bool printCornerMarks = false;
    bool printSmallCornerMarks = false;
};

// Reads the fifteen values (defaults when the file or a key is missing).
PrintRunSettings readPrintRunSettings();

// The "PrinVolu" text a run uses in place of the settings file's value while
// it is set (command-line runs), so the file is never rewritten for a run.
void setRunQuantityOverride(std::optional<std::string> quantity);
const std::optional<std::string>& runQuantityOverride();
// "PrinVolu" as a run reads it: the override, else the settings file.
std::string runQuantityText();

}  // namespace pelvanto
