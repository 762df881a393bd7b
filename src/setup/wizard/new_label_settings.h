#pragma once
// What the new-label wizard reads from the settings file when it opens and
// writes back when OK makes a new label: the [Newlabel], [PrintSetting] and
// [Shownew] keys, texts kept as stored. Option values that match none of
// their choices check no option, and an option left unchecked writes no key.
#include <cstdint>
#include <string>

namespace pelvanto {

class PixelConverter;

inline constexpr int kNoOption = -1;

struct NewLabelSettings {
    bool dontShowAgain = false;  // [Shownew] isshow == 1
    int printerType = 0;         // printype: 0 ordinary, 1 label printer, kNoOption
    std::string labelWidth = "90.00", labelHeight = "55.00";
    int shape = 0;             // 0 rectangle, 1 ellipse, 2 diamond, 3 rounded rectangle, kNoOption
    int32_t cornerPixels = 0;  // shapesize shown in whole screen pixels
    uint32_t labelColour = 16777215;
    int fillPatternIndex = 0;  // bldiwen − 1 (0: no shading)
    uint32_t patternColour = 12632256;
    int paperIndex = 5;  // patype
    std::string paperWidth = "210.00", paperHeight = "297.00";
    bool portrait = true;  // PaperDirec 0
    std::string columns = "1", horizontalGap = "2.00", verticalGap = "2.00", topMargin = "4.00",
                leftMargin = "5.00", startPosition = "1";
    bool rowByRow = true;  // OrderSun 0
    bool mirror = false;   // MirrorLoc 1
};

// The stored description, each missing key by its default; the corner size
// (hundredths of a millimetre) converted to pixels by `pixels`.
NewLabelSettings readNewLabelSettings(const PixelConverter& pixels);

// Writes the description in the order the keys are listed; `shapesize` is
// removed and written again, in hundredths of a millimetre, for the rounded
// rectangle only. False when the settings file could not be written.
bool writeNewLabelSettings(const NewLabelSettings& settings, const PixelConverter& pixels);

}  // namespace pelvanto
