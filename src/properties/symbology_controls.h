#pragma once
// Per symbology: how the data box takes input, which sample a newly chosen
// symbology shows, and which of the related barcode controls are usable.
// The barcode page and the barcode property window apply the same rows.
#include <cstdint>
#include <optional>
#include <string>

namespace pelvanto {

struct SymbologyControlRow {
    int32_t code = 0;
    bool digitsOnly = false;
    bool upperCase = false;
    int maxLength = 0;  // 0: no limit (typing only)
    const char* sample = "";
    bool startStop = false;        // start/stop list
    bool checkDigit = false;       // check-digit list
    bool ratio = false;            // wide/narrow ratio list
    bool narrowWidth = false;      // narrow-width box
    bool quietZone = false;        // quiet-zone list
    bool scaling = false;          // scaling list
    bool serialStyleKept = false;  // false: decimal and greyed
};

// The row of codes 0..39; none for any other code.
std::optional<SymbologyControlRow> symbologyControlRow(int32_t code);

// The scaling list's index that a newly chosen symbology shows ("1.20").
inline constexpr int kSampleScalingIndex = 5;

}  // namespace pelvanto
