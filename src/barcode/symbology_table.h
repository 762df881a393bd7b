#pragma once
// One row per symbology: everything the engine knows of a code in one place,
// so the catalogue, the encoder and drawer dispatch, the check service and the
// input rules never disagree about a code.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "barcode/frame.h"
#include "barcode/input_rules.h"
#include "barcode/symbol.h"

namespace pelvanto {

class DrawingSurface;
struct BarcodeObject;

// What checkBarcodeData accepts of a code's data.
enum class BarcodeDataCharacters { Any, Digits, DigitsAndHyphen, DigitsAndCapitals };
struct BarcodeDataRule {
    std::array<size_t, 3> lengths{};  // the lengths that pass; all 0: no length test
    int lengthMessage = 0;            // n of "LabPubModeInfo<n>"
    BarcodeDataCharacters allowed = BarcodeDataCharacters::Any;
    int characterMessage = 0;
};

struct SymbologyRow {
    int32_t code = 0;
    // The list name; where nameKey is set, the name goes through the text
    // lookup (module 7, window 70) with this as its default.
    const char* name = nullptr;
    const char* nameKey = nullptr;
    Symbol (*build)(const BarcodeObject&) = nullptr;
    // The zoom sizes the text band of EAN-13, EAN-8, UPC-A and UPC-E.
    void (*draw)(DrawingSurface&, const BarcodeObject&, const BarBox&, float zoom) = nullptr;
    std::string (*check)(const std::string& data) = nullptr;  // the check text the bars carry; nullptr: none
    BarcodeInputRules input;
    int hintKey = 0;  // n of "LabTriPubTriInfo<n>", the character-set hint
    const char* hint = nullptr;
    bool zoomedText = false;
    BarcodeDataRule data;  // the text is sized by the magnification as well (EAN-13, EAN-8, UPC-A, UPC-E)
};

// The row of a code; nullptr for codes outside 0 to 39.
const SymbologyRow* symbologyRow(int32_t code);

}  // namespace pelvanto
