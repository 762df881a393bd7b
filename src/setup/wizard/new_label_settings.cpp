/*
 * Maps the new-label description to and from settings-file keys. Reading turns stored numbers into
 * options through optionOf, keeps lengths as the stored text and converts the corner size with the
 * given PixelConverter. Writing does the reverse and folds every write result into one success
 * flag.
 */
#include "setup/wizard/new_label_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "properties/pixel_converter.h"

namespace pelvanto {

namespace {

constexpr const char* kNewLabel = "Newlabel";
constexpr const char* kPrintSetting = "PrintSetting";

// The option value the stored number matches (0 … last), else kNoOption.
int optionOf(const std::string& text, int last) {
    // Each choice from 0 to last is compared with a 1e-7 tolerance. Example: "2.00" with last 3
    // gives 2, while "1.5" or "4" gives kNoOption.
    const double value = textToNumber(text);
    for (int k = 0; k <= last; ++k)
        if (std::fabs(value - k) < 1e-7) return k;
    return kNoOption;
}

// Each helper tests a single choice, so any other stored value reads as false; for example,
// isZero("2") and isOne("0") are both false.
bool isZero(const std::string& text) { return optionOf(text, 0) == 0; }
bool isOne(const std::string& text) { return optionOf(text, 1) == 1; }

}  // namespace

NewLabelSettings readNewLabelSettings(const PixelConverter& pixels) {
    NewLabelSettings s;
    s.dontShowAgain = isOne(readSetting("Shownew", "isshow", "0"));
    s.printerType = optionOf(readSetting(kNewLabel, "printype", "0"), 1);
    s.labelWidth = readSetting(kNewLabel, "lawidth", "90.00");
    s.labelHeight = readSetting(kNewLabel, "lahight", "55.00");
    s.shape = optionOf(readSetting(kNewLabel, "shape", "0"), 3);
    s.cornerPixels = pixels.unitsToPixels(readSettingInt(kNewLabel, "shapesize", "800"));
    s.labelColour = static_cast<uint32_t>(readSettingInt(kNewLabel, "color", "16777215"));
    const int32_t shading = readSettingInt(kNewLabel, "bldiwen", "1");
    // The value is clamped before the subtraction so the smallest int32 cannot wrap. A stored 1
    // gives index 0, and a stored 0 gives -1.
    s.fillPatternIndex = std::max(shading, std::numeric_limits<int32_t>::min() + 1) - 1;
    s.patternColour = static_cast<uint32_t>(readSettingInt(kNewLabel, "dwcolor", "12632256"));
    s.paperIndex = readSettingInt(kNewLabel, "patype", "5");
    s.paperWidth = readSetting(kNewLabel, "paperwi", "210.00");
    s.paperHeight = readSetting(kNewLabel, "paperhi", "297.00");
    s.portrait = isZero(readSetting(kPrintSetting, "PaperDirec", "0"));
    s.columns = readSetting(kPrintSetting, "Pouto", "1");
    s.horizontalGap = readSetting(kPrintSetting, "PitchLevel", "2.00");
    s.verticalGap = readSetting(kPrintSetting, "VerticSpac", "2.00");
    s.topMargin = readSetting(kPrintSetting, "TopSpac", "4.00");
    s.leftMargin = readSetting(kPrintSetting, "LeftSpac", "5.00");
    s.startPosition = readSetting(kPrintSetting, "StartPosit", "1");
    s.rowByRow = isZero(readSetting(kPrintSetting, "OrderSun", "0"));
    s.mirror = isOne(readSetting(kPrintSetting, "MirrorLoc", "0"));
    return s;
}

bool writeNewLabelSettings(const NewLabelSettings& s, const PixelConverter& pixels) {
    // The first write seeds `ok`. Each later put evaluates writeSetting before `&& ok`, so one
    // failure does not stop the remaining keys from being written.
    bool ok = writeSetting("Shownew", "isshow", s.dontShowAgain ? "1" : "0");
    const auto put = [&ok](const char* section, const char* key, const std::string& value) {
        ok = writeSetting(section, key, value) && ok;
    };
    if (s.printerType != kNoOption) put(kNewLabel, "printype", std::to_string(s.printerType));
    put(kNewLabel, "lawidth", s.labelWidth);
    put(kNewLabel, "lahight", s.labelHeight);
    // shapesize is always removed and rewritten only for shape 3, so other shapes leave no corner
    // size behind.
    removeSetting(kNewLabel, "shapesize");
    if (s.shape != kNoOption) put(kNewLabel, "shape", std::to_string(s.shape));
    // pixelsToUnits reverses the unitsToPixels conversion done on reading.
    if (s.shape == 3) put(kNewLabel, "shapesize", std::to_string(pixels.pixelsToUnits(s.cornerPixels)));
    put(kNewLabel, "color", std::to_string(s.labelColour));
    // This stores index + 1, the inverse of the read that subtracts one.
    put(kNewLabel, "bldiwen", std::to_string(s.fillPatternIndex + 1));
    put(kNewLabel, "dwcolor", std::to_string(s.patternColour));
    put(kNewLabel, "patype", std::to_string(s.paperIndex));
    put(kNewLabel, "paperwi", s.paperWidth);
    put(kNewLabel, "paperhi", s.paperHeight);
    // PaperDirec and OrderSun store 0 for the true state, while MirrorLoc stores 1.
    put(kPrintSetting, "PaperDirec", s.portrait ? "0" : "1");
    put(kPrintSetting, "Pouto", s.columns);
    put(kPrintSetting, "PitchLevel", s.horizontalGap);
    put(kPrintSetting, "VerticSpac", s.verticalGap);
    put(kPrintSetting, "TopSpac", s.topMargin);
    put(kPrintSetting, "LeftSpac", s.leftMargin);
    put(kPrintSetting, "StartPosit", s.startPosition);
    put(kPrintSetting, "OrderSun", s.rowByRow ? "0" : "1");
    put(kPrintSetting, "MirrorLoc", s.mirror ? "1" : "0");
    return ok;
}

}  // namespace pelvanto
