/*
 * Checks barcode data against the length and character rule stored in the symbology table row.
 * checkBarcodeData is the pure test and returns a message key and default text on failure.
 * validateBarcodeData adds an optional warning box. validateAllBarcodeObjects runs the pure test
 * over a list, and cmdCheckBarcodeData reports on the current document with one of two messages.
 */
#include "barcode/validation.h"

#include <array>

#include "barcode/symbology_table.h"
#include "core/program.h"
#include "core/records.h"
#include "core/translation.h"
#include "platform/codepage.h"
#include "platform/prompts.h"

namespace pelvanto {

namespace {

using Allowed = BarcodeDataCharacters;
using Rule = BarcodeDataRule;

// Default texts are keyed by message number; a number without a case, such as 0 or 7, gives an
// empty default.
const char* messageDefault(int n) {
    switch (n) {
        case 1:
            return "条码字符数目错误！应该是 8 个数字字符！";
        case 2:
            return "条码字符错误！应该是数字字符！";
        case 3:
            return "条码字符数目错误！应该是 5 或 9 或 11 个数字字符！";
        case 4:
            return "条码字符数目错误！应该是 12 个数字字符！";
        case 5:
            return "条码字符数目错误！应该是 7 个数字字符！";
        case 6:
            return "条码字符错误！应该是数字与字母字符！";
        case 8:
            return "条码字符数目错误！应该是 20 个数字字符！";
        case 9:
            return "条码字符数目错误！应该是 6 个数字字符！";
        case 10:
            return "条码字符数目错误！应该是 6 或 7 个数字字符！";
        case 11:
            return "条码字符数目错误！应该是 2 个数字字符！";
        case 12:
            return "条码字符数目错误！应该是 5 个数字字符！";
        case 13:
            return "条码字符数目错误！应该是 11 或 13 个数字字符！";
        case 14:
            return "条码字符数目错误！应该是 17 个数字字符！";
        case 15:
            return "条码字符数目错误！应该是 9 个数字字符！";
        case 16:
            return "条码字符数目错误！应该是 13 个数字字符！";
        case 17:
            return "条码字符数目错误！应该是 11 个数字字符！";
        case 18:
            return "条码字符错误！应该是数字或-字符！";
        case 19:
            return "条码字符数目错误！应该是 18 个数字字符！";
        default:
            return "";
    }
}

Rule ruleOf(int32_t code) {
    const SymbologyRow* row = symbologyRow(code);
    // Without a row, the default Rule has all lengths 0 and allows Any, so the data always passes.
    return row != nullptr ? row->data : Rule{};  // reserved and outside codes: any data
}

bool allowedByte(Allowed a, unsigned char c) {
    const bool digit = c >= '0' && c <= '9';
    switch (a) {
        case Allowed::Any:
            return true;
        case Allowed::Digits:
            return digit;
        case Allowed::DigitsAndHyphen:
            return digit || c == '-';
        case Allowed::DigitsAndCapitals:
            return digit || (c >= 'A' && c <= 'Z');
    }
    return true;
}

// The key is built from the number and the default text from the table above, so both always refer
// to the same message.
BarcodeDataCheck failure(int n) { return {false, "LabPubModeInfo" + std::to_string(n), messageDefault(n)}; }

}  // namespace

BarcodeDataCheck checkBarcodeData(int32_t symbology, const std::string& data) {
    const Rule rule = ruleOf(symbology);
    // Only a zero in the first slot disables the length test; zeros in later slots are just unused
    // slots. With lengths {5, 9, 11}, a length of 9 passes and 10 fails.
    if (rule.lengths[0] != 0) {
        // Length is measured in GBK bytes, so a two-byte character counts 2.
        const size_t length = gbkByteLength(data);
        bool fits = false;
        for (size_t l : rule.lengths) fits = fits || (l != 0 && l == length);
        if (!fits) return failure(rule.lengthMessage);
    }
    // Characters are tested byte by byte, so any non-ASCII byte fails every class except Any.
    if (rule.allowed != Allowed::Any)
        for (unsigned char c : data)
            if (!allowedByte(rule.allowed, c)) return failure(rule.characterMessage);
    return {};
}

bool validateBarcodeData(int32_t symbology, const std::string& data, bool tell) {
    const BarcodeDataCheck check = checkBarcodeData(symbology, data);
    if (check.ok) return true;
    if (tell) {
        // The stored key and default go through the translation lookup before being shown.
        const std::string text = translateText(1, 10, check.messageKey, check.messageDefault);
        prompts().messageBox(text, MsgStyle::Ok | MsgStyle::IconWarning, "Pelvanto:");
    }
    return false;
}

bool validateAllBarcodeObjects(const std::vector<BarcodeObject>& barcodes) {
    // Uses the pure check, so no message is shown per object.
    for (const BarcodeObject& b : barcodes)
        if (!checkBarcodeData(b.symbology, b.barcodeData).ok) return false;
    return true;
}

void cmdCheckBarcodeData() {
    // A clean document gets the information icon; any failure gets the warning icon and a
    // different message.
    if (validateAllBarcodeObjects(program().currentDocument.barcodes)) {
        prompts().messageBox(
            translateText(8, 82, "MaConMoManConWinPubInfo19", "当前设计标签没有错误条码对象！"),
            MsgStyle::Ok | MsgStyle::IconInformation, "Pelvanto");
    } else {
        prompts().messageBox(translateText(8, 82, "MaConMoManConWinPubInfo20", "存在错误编码条码对象！"),
                             MsgStyle::Ok | MsgStyle::IconWarning, "Pelvanto");
    }
}

}  // namespace pelvanto
