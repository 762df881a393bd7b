#include "barcode/input_rules.h"

#include "core/translation.h"

namespace pelvanto {

namespace {

struct Row {
    bool digitsOnly;
    bool upperCase;
    int32_t maxLength;
    bool checkDisabled;
    bool result;
    BarcodeKeyClass keys;
    int hintKey;  // n of "LabTriPubTriInfo<n>"
};

using K = BarcodeKeyClass;
constexpr bool kDigits = true, kFree = false, kUp = true, kNo = false, kDis = true, kEn = false;

const Row kRows[40] = {
    {kDigits, kNo, 8, kDis, false, K::Digits, 23},             // 0
    {kDigits, kNo, 8, kDis, false, K::Digits, 23},             // 1
    {kFree, kUp, 0, kEn, false, K::Any, 24},                   // 2
    {kFree, kUp, 0, kEn, false, K::Any, 25},                   // 3
    {kFree, kNo, 0, kEn, false, K::Any, 26},                   // 4
    {kFree, kUp, 0, kDis, true, K::Any, 27},                   // 5
    {kFree, kNo, 0, kDis, true, K::Any, 28},                   // 6
    {kFree, kUp, 0, kEn, false, K::Any, 29},                   // 7
    {kFree, kNo, 0, kEn, false, K::Any, 30},                   // 8
    {kDigits, kNo, 0, kEn, false, K::Digits, 31},              // 9
    {kDigits, kNo, 0, kEn, false, K::Digits, 32},              // 10
    {kDigits, kNo, 11, kDis, false, K::Digits, 33},            // 11
    {kDigits, kNo, 12, kEn, false, K::Digits, 34},             // 12
    {kDigits, kNo, 7, kEn, false, K::Digits, 35},              // 13
    {kFree, kUp, 0, kEn, false, K::Any, 36},                   // 14
    {kFree, kNo, 0, kEn, false, K::Any, 37},                   // 15
    {kDigits, kNo, 0, kEn, false, K::Digits, 38},              // 16
    {kDigits, kNo, 0, kEn, false, K::Digits, 39},              // 17
    {kDigits, kNo, 0, kEn, false, K::Digits, 40},              // 18
    {kFree, kNo, 0, kEn, false, K::Any, 41},                   // 19
    {kFree, kUp, 0, kDis, true, K::DigitsAndCapitals, 42},     // 20
    {kDigits, kNo, 0, kEn, false, K::Digits, 43},              // 21
    {kDigits, kNo, 8, kDis, false, K::Digits, 23},             // 22
    {kDigits, kNo, 8, kDis, false, K::Digits, 23},             // 23
    {kDigits, kNo, 20, kDis, false, K::Digits, 44},            // 24
    {kDigits, kNo, 6, kEn, false, K::Digits, 45},              // 25
    {kDigits, kNo, 17, kEn, false, K::Digits, 46},             // 26
    {kFree, kUp, 0, kEn, false, K::DigitsAndCapitals, 47},     // 27
    {kDigits, kNo, 9, kEn, false, K::Digits, 48},              // 28
    {kDigits, kNo, 13, kEn, false, K::Digits, 49},             // 29
    {kDigits, kNo, 11, kEn, false, K::Digits, 50},             // 30
    {kDigits, kNo, 6, kEn, false, K::Digits, 51},              // 31
    {kDigits, kNo, 7, kDis, false, K::Digits, 52},             // 32
    {kDigits, kNo, 7, kDis, false, K::Digits, 53},             // 33
    {kDigits, kNo, 2, kDis, false, K::Digits, 54},             // 34
    {kDigits, kNo, 5, kDis, false, K::Digits, 55},             // 35
    {kDigits, kNo, 13, kEn, false, K::Digits, 56},             // 36
    {kDigits, kNo, 18, kEn, false, K::Digits, 57},             // 37
    {kFree, kUp, 0, kEn, false, K::DigitsAndCapitals, 58},     // 38
    {kDigits, kNo, 13, kDis, false, K::Digits, 59},            // 39
};

const char* const kHints[37] = {
    "AusPost 4 码的字符集为数字0-9,位数为8.",                                   // 23
    "CodeBar 码的字符集为数字0-9,ABCDENT,*+-/.:$,位数不限.",                     // 24
    "Code 39 码的字符集为数字0-9,A-Z,$%+-./空格,位数不限.",                      // 25
    "Code39 Extended 码的字符集为128 ASCII,位数不限.",                          // 26
    "Code 93 码的字符集为数字0-9,A-Z,$%+-./空格,位数不限.",                      // 27
    "Code93 Extended 码的字符集为128 ASCII,位数不限.",                          // 28
    "Code 128 A码的字符集为A-Z,全部ASCII码,特殊字符码,位数不限.",                // 29
    "Code 128 B码的字符集为全部0-9,A-Z,a-z,特殊字符码字符,位数不限.",            // 30
    "Code 128 C码的字符集为0-9数字字符,位数不限.",                              // 31
    "Code MSI Plessey 码的字符集为数字0-9,位数不限.",                           // 32
    "Code PostNet 码的字符集为数字0-9,位数为5位,9位,11位.",                     // 33
    "EAN-13/JAN-13 码的字符集为数字0-9,位数为13.",                              // 34
    "EAN-8/JAN-8 码的字符集为数字0-9,位数为8.",                                 // 35
    "EAN/UCC 128A 码的字符集为数字0-9,A-Z,ASCII控制符,位数不限.",               // 36
    "EAN/UCC 128B 码的字符集为数字0-9,A-Z,a-z,位数不限.",                       // 37
    "EAN/UCC 128C 码的字符集为数字00-99,位数不限.",                             // 38
    "Industrail 2 of 5 码的字符集为数字0-9,位数不限.",                          // 39
    "Interleaved 2 of 5 码的字符集为数字0-9,位数不限.",                         // 40
    "Code 11 码的字符集为数字0-9,-,位数不限.",                                  // 41
    "KIX 4 码的字符集为数字0-9,A-Z,位数不限.",                                  // 42
    "Matrix 25 码的字符集为数字0-9,位数不限.",                                  // 43
    "电子监管码的字符集为数字0-9,位数为20.",                                    // 44
    "PZN Barcode(Pharma-Zentral-Nummer)的字符集为数字0-9,位数为6.",             // 45
    "SSCC-18 Barcode的字符集为数字0-9,位数为17.",                               // 46
    "RM4SCC 4 码的字符集为数字0-9,A-Z,位数不限.",                               // 47
    "OPC Barcode 码的字符集为数字0-9,位数为9.",                                 // 48
    "ITF-14 码的字符集为数字0-9,位数为13.",                                     // 49
    "UPC-A 码的字符集为数字0-9,位数为12.",                                      // 50
    "UPC-E 码的字符集为数字0-9,位数为8.",                                       // 51
    "UPC-E0 码的字符集为数字0-9,位数为7.",                                      // 52
    "UPC-E1 码的字符集为数字0-9,位数为7.",                                      // 53
    "UPC-Supp2 码的字符集为数字0-9,位数为2.",                                   // 54
    "UPC-Supp5 码的字符集为数字0-9,位数为5.",                                   // 55
    "EAN/UCC-14(SCC-14/DUN-14) 码的字符集为数字0-9,位数为14.",                  // 56
    "Swiss PostParcel Barcode 码的字符集为数字0-9,位数为18位.",                 // 57
    "Singapore 4-State Postal Code 码的字符集为数字0-9,A-Z,位数不限.",          // 58
    "Planet Barcode 码的字符集为数字0-9,位数为11位,13位.",                      // 59
};

bool isEditingKey(int32_t k) { return k == 8 || k == 13 || (k >= 37 && k <= 40) || k == 46; }

}  // namespace

BarcodeInputRules barcodeInputRules(int32_t symbology) {
    BarcodeInputRules rules;  // reserved and outside codes
    if (symbology >= 0 && symbology < 40) {
        const Row& r = kRows[symbology];
        rules.digitsOnly = r.digitsOnly;
        rules.upperCase = r.upperCase;
        rules.maxLength = r.maxLength;
        rules.checkBoxDisabled = r.checkDisabled;
        rules.result = r.result;
        rules.keyClass = r.keys;
    } else {
        switch (symbology) {
            case -4: rules.keyClass = K::Digits; break;
            case -3: rules.keyClass = K::Hexadecimal; break;
            case -2: rules.keyClass = K::Capitals; break;
            case -1: rules.keyClass = K::DigitsAndCapitals; break;
            default: break;
        }
    }
    return rules;
}

bool filterBarcodeKey(int32_t symbology, int32_t keyCode, int32_t keyState) {
    if (keyState != 0) return true;
    const bool digit = keyCode >= 48 && keyCode <= 57;
    const bool letter = keyCode >= 65 && keyCode <= 90;
    switch (barcodeInputRules(symbology).keyClass) {
        case K::Any: return true;
        case K::Digits: return digit || isEditingKey(keyCode);
        case K::Hexadecimal: return digit || (keyCode >= 65 && keyCode <= 70) || isEditingKey(keyCode);
        case K::Capitals: return letter || isEditingKey(keyCode);
        case K::DigitsAndCapitals: return digit || letter || isEditingKey(keyCode);
    }
    return true;
}

std::string describeSymbologyCharset(int32_t symbology) {
    if (symbology < 0 || symbology >= 40) return {};
    const int n = kRows[symbology].hintKey;
    return translateText(7, 70, "LabTriPubTriInfo" + std::to_string(n), kHints[n - 23]);
}

}  // namespace pelvanto
