/*
 * Turns a symbology code into the settings of a barcode data box by copying that code's catalogue
 * row. Codes without a row keep the defaults, and -4 to -1 also get a key class of their own. The
 * key filter and the charset hint read the same catalogue, so one row decides a code's limits, its
 * accepted keys and its hint text.
 */
#include "barcode/input_rules.h"

#include "barcode/symbology_table.h"
#include "core/translation.h"

namespace pelvanto {

namespace {

using K = BarcodeKeyClass;

// Every key class accepts these key codes on top of its own characters, so a digits-only or
// capitals-only box never blocks them.
bool isEditingKey(int32_t k) { return k == 8 || k == 13 || (k >= 37 && k <= 40) || k == 46; }

}  // namespace

BarcodeInputRules barcodeInputRules(int32_t symbology) {
    BarcodeInputRules rules;  // reserved and outside codes
    if (const SymbologyRow* row = symbologyRow(symbology)) {
        rules = row->input;
    } else {
        // Codes below -4 and from 40 up keep every default: any key, upper case, no length limit.
        switch (symbology) {
            case -4:
                rules.keyClass = K::Digits;
                break;
            case -3:
                rules.keyClass = K::Hexadecimal;
                break;
            case -2:
                rules.keyClass = K::Capitals;
                break;
            case -1:
                rules.keyClass = K::DigitsAndCapitals;
                break;
            default:
                break;
        }
    }
    return rules;
}

bool filterBarcodeKey(int32_t symbology, int32_t keyCode, int32_t keyState) {
    // A held modifier lets every key through before the class is even looked up.
    if (keyState != 0) return true;
    const bool digit = keyCode >= 48 && keyCode <= 57;
    const bool letter = keyCode >= 65 && keyCode <= 90;
    switch (barcodeInputRules(symbology).keyClass) {
        case K::Any:
            return true;
        case K::Digits:
            return digit || isEditingKey(keyCode);
        case K::Hexadecimal:
            return digit || (keyCode >= 65 && keyCode <= 70) || isEditingKey(keyCode);
        case K::Capitals:
            return letter || isEditingKey(keyCode);
        case K::DigitsAndCapitals:
            return digit || letter || isEditingKey(keyCode);
    }
    // Only a key class outside the five cases above gets here, and it then lets every key pass.
    return true;
}

std::string describeSymbologyCharset(int32_t symbology) {
    const SymbologyRow* row = symbologyRow(symbology);
    if (row == nullptr) return {};
    return translateText(7, 70, "LabTriPubTriInfo" + std::to_string(row->hintKey), row->hint);
}

}  // namespace pelvanto
