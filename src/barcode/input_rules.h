#pragma once
// The input rules of barcode data boxes: what a box accepts for a symbology,
// which typed keys pass, and the hint text naming the character set. The
// windows apply these settings to their own edit and check boxes.

#include <cstdint>
#include <string>

namespace pelvanto {

enum class BarcodeKeyClass { Any, Digits, Hexadecimal, Capitals, DigitsAndCapitals };

struct BarcodeInputRules {
    bool digitsOnly = false;       // the box refuses anything but 0-9
    bool upperCase = true;         // lower case becomes upper case as typed
    int32_t maxLength = 0;         // 0: no limit
    bool checkBoxDisabled = true;  // the check-character box may not be used
    bool result = true;            // the caller ticks the check box exactly when this is false
    BarcodeKeyClass keyClass = BarcodeKeyClass::Any;
};

// The rules of a code; codes outside 0 to 39 (reserved, negative) leave the box
// free with upper-case conversion, no limit and no check character. The four
// number-base codes -4..-1 of the batch data window have their own key classes.
BarcodeInputRules barcodeInputRules(int32_t symbology);

// Whether a key-down (Windows virtual-key code) may go into the data box; with
// a Shift, Ctrl or Alt key held (keyState not 0) every key passes.
bool filterBarcodeKey(int32_t symbology, int32_t keyCode, int32_t keyState);

// The translated hint text of a code's character set and length; empty for
// codes outside the catalogue.
std::string describeSymbologyCharset(int32_t symbology);

}  // namespace pelvanto
