#pragma once
// Validation of barcode data against the length and character rules of its
// symbology, for one text, for a document's barcodes, and the menu command
// that checks the current label.

#include <cstdint>
#include <string>
#include <vector>

namespace pelvanto {

struct BarcodeObject;

// The outcome of a check: ok, or the key and default text of the message.
struct BarcodeDataCheck {
    bool ok = true;
    std::string messageKey;
    std::string messageDefault;
};

// The rule of the code applied to the data (lengths in GBK bytes, characters
// byte by byte); changes nothing and shows nothing.
BarcodeDataCheck checkBarcodeData(int32_t symbology, const std::string& data);

// True when the data passes. On failure with tell set the message (module 1,
// window 10) is shown with the exclamation icon and the title "Pelvanto:".
bool validateBarcodeData(int32_t symbology, const std::string& data, bool tell);

// True when every barcode's data passes (or the list is empty); stops at the
// first failure. Silent.
bool validateAllBarcodeObjects(const std::vector<BarcodeObject>& barcodes);

// The menu command: checks the current document and tells the outcome.
void cmdCheckBarcodeData();

}  // namespace pelvanto
