/*
 * Holds the catalogue of symbologies 0 to 39 and hands out a row by code. Each constant row joins
 * a code's name, encoder, drawer, check routine, input rules, hint and data rule. Adapters bring
 * drawers of both six-coordinate forms to one box-and-zoom signature. Wrappers give check routines
 * that take extra parameters the one-string form a row stores. A compile-time test keeps each row
 * at the index equal to its code, so a lookup is a plain array index.
 */
#include "barcode/symbology_table.h"

#include "barcode/code128.h"
#include "barcode/eanupc.h"
#include "barcode/gs1.h"
#include "barcode/other_encoders.h"
#include "barcode/pzn.h"
#include "barcode/two_of_five.h"
#include "core/object_types.h"

namespace pelvanto {

namespace {

using K = BarcodeKeyClass;
using C = BarcodeDataCharacters;

// Adapts a six-coordinate drawer to the box-and-zoom form a row stores; the zoom is dropped
// because these drawers take none.
template <SymbologyDrawer Draw>
void boxedDrawer(DrawingSurface& s, const BarcodeObject& o, const BarBox& b, float) {
    Draw(s, o, b.x1, b.y1, b.x2, b.y2);
}

// Does the same for drawers that take a zoom, which pass it through unchanged. Exactly the rows
// that use this adapter have the zoomed-text field set to true.
template <void (*Draw)(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t, float)>
void zoomedDrawer(DrawingSurface& s, const BarcodeObject& o, const BarBox& b, float zoom) {
    Draw(s, o, b.x1, b.y1, b.x2, b.y2, zoom);
}

// Checks whose routine takes more than the data.
std::string code128Check(const std::string& data, int set) {
    // The routine takes a modifiable string, so it gets a copy. Whatever it does to its argument
    // stays in the copy, and the caller's const text is left as it was.
    std::string d = data;
    return computeCode128Check(d, set);
}
std::string code128ACheck(const std::string& d) { return code128Check(d, 0); }
// Each Code 128 row fixes its set through its own wrapper, because a row stores only a one-string
// check routine.
std::string code128BCheck(const std::string& d) { return code128Check(d, 1); }
// The Swiss PostParcel row uses this check too.
std::string code128CCheck(const std::string& d) { return code128Check(d, 2); }
std::string gs1128Check(const std::string& data, int set) {
    // computeGs1128Check may put "0" in front of odd-length set-C text. The copy keeps that
    // padding away from the caller, while the check is still computed over the padded text.
    std::string d = data;
    return computeGs1128Check(d, set);
}
// Sets 0, 1 and 2 are code sets A, B and C, numbered as gs1.h numbers them.
std::string gs1128ACheck(const std::string& d) { return gs1128Check(d, 0); }
std::string gs1128BCheck(const std::string& d) { return gs1128Check(d, 1); }
// For EAN/UCC 128C, odd-length digits are checked as if they began with "0".
std::string gs1128CCheck(const std::string& d) { return gs1128Check(d, 2); }
// MSI has a single check mode, 0, so the wrapper fixes it.
std::string msiCheck(const std::string& d) { return computeMsiCheck(d, 0); }
// The digit the bars carry: even data is completed with a leading "0"
// before its digit is computed.
std::string interleavedCheck(const std::string& d) {
    const std::string f = completeInterleavedData(d, true, false);
    // The completed text ends in the check digit, so only its last character is returned.
    return f.substr(f.size() - 1);
}
std::string opcCheck(const std::string& d) {
    // OPC completes its data through the same routine with the third argument true, and its check
    // is again the last character.
    const std::string f = completeInterleavedData(d, true, true);
    return f.substr(f.size() - 1);
}
// Over the six digits the bars carry.
std::string pznCheck(const std::string& d) { return pznNumberText(d, true).substr(6); }
// UPC-E0 and UPC-E1 use one routine and differ only in the character passed, '0' or '1'.
std::string upcE0Check(const std::string& d) { return computeUpcE0E1Check(d, '0'); }
std::string upcE1Check(const std::string& d) { return computeUpcE0E1Check(d, '1'); }

// code, name, name key, encoder, drawer,
// check, input rule {digits only, upper case, length, check box disabled, result, keys}, hint, zoomed text,
// data rule {lengths, length message, characters, character message}
// clang-format off
constexpr SymbologyRow kRows[] = {
    {Symbology::AusPostStandard, "Australia Post 4-State (Standard Customer Barcode)", nullptr, buildAusPost4State, boxedDrawer<drawAusPost4State>,
     nullptr, {true, false, 8, true, false, K::Digits}, 23, "AusPost 4 码的字符集为数字0-9,位数为8.", false, {{8}, 1, C::Digits, 2}},
    {Symbology::AusPostCustomer2, "Australia Post 4-State (Customer Barcode 2)", nullptr, buildAusPost4State, boxedDrawer<drawAusPost4State>,
     nullptr, {true, false, 8, true, false, K::Digits}, 23, "AusPost 4 码的字符集为数字0-9,位数为8.", false, {{8}, 1, C::Digits, 2}},
    {Symbology::Codabar, "Codabar(库德巴码)", "LabTriPubTriInfo20", buildCodabar, boxedDrawer<drawCodabar>,
     computeCodabarCheck, {false, true, 0, false, false, K::Any}, 24, "CodeBar 码的字符集为数字0-9,ABCDENT,*+-/.:$,位数不限.", false, {}},
    {Symbology::Code39, "Code 39", nullptr, buildCode39, boxedDrawer<drawCode39>,
     computeCode39Check, {false, true, 0, false, false, K::Any}, 25, "Code 39 码的字符集为数字0-9,A-Z,$%+-./空格,位数不限.", false, {}},
    {Symbology::Code39Extended, "Code 39 Extended", nullptr, buildCode39Extended, boxedDrawer<drawCode39Extended>,
     computeCode39ExtendedCheck, {false, false, 0, false, false, K::Any}, 26, "Code39 Extended 码的字符集为128 ASCII,位数不限.", false, {}},
    {Symbology::Code93, "Code 93", nullptr, buildCode93, boxedDrawer<drawCode93>,
     computeCode93Checks, {false, true, 0, true, true, K::Any}, 27, "Code 93 码的字符集为数字0-9,A-Z,$%+-./空格,位数不限.", false, {}},
    {Symbology::Code93Extended, "Code 93 Extended", nullptr, buildCode93Extended, boxedDrawer<drawCode93Extended>,
     computeCode93ExtendedChecks, {false, false, 0, true, true, K::Any}, 28, "Code93 Extended 码的字符集为128 ASCII,位数不限.", false, {}},
    {Symbology::Code128A, "Code 128 A", nullptr, buildCode128, boxedDrawer<drawCode128>,
     code128ACheck, {false, true, 0, false, false, K::Any}, 29, "Code 128 A码的字符集为A-Z,全部ASCII码,特殊字符码,位数不限.", false, {}},
    {Symbology::Code128B, "Code 128 B", nullptr, buildCode128, boxedDrawer<drawCode128>,
     code128BCheck, {false, false, 0, false, false, K::Any}, 30, "Code 128 B码的字符集为全部0-9,A-Z,a-z,特殊字符码字符,位数不限.", false, {}},
    {Symbology::Code128C, "Code 128 C", nullptr, buildCode128, boxedDrawer<drawCode128>,
     code128CCheck, {true, false, 0, false, false, K::Digits}, 31, "Code 128 C码的字符集为0-9数字字符,位数不限.", false, {{}, 0, C::Digits, 2}},
    {Symbology::MsiPlessey, "Code MSI Plessey", nullptr, buildMsiPlessey, boxedDrawer<drawMsiPlessey>,
     msiCheck, {true, false, 0, false, false, K::Digits}, 32, "Code MSI Plessey 码的字符集为数字0-9,位数不限.", false, {{}, 0, C::Digits, 2}},
    {Symbology::PostNet, "Code PostNet(Zip,Zip+4,&DPBC)", nullptr, buildPostNet, boxedDrawer<drawPostNet>,
     computePostNetCheck, {true, false, 11, true, false, K::Digits}, 33, "Code PostNet 码的字符集为数字0-9,位数为5位,9位,11位.", false, {{5, 9, 11}, 3, C::Digits, 2}},
    {Symbology::Ean13, "EAN-13|JAN-13", nullptr, buildEan13, zoomedDrawer<drawEan13>,
     computeEan13CheckDigit, {true, false, 12, false, false, K::Digits}, 34, "EAN-13/JAN-13 码的字符集为数字0-9,位数为13.", true, {{12}, 4, C::Digits, 2}},
    {Symbology::Ean8, "EAN-8|JAN-8", nullptr, buildEan8, zoomedDrawer<drawEan8>,
     computeMod10CheckDigit, {true, false, 7, false, false, K::Digits}, 35, "EAN-8/JAN-8 码的字符集为数字0-9,位数为8.", true, {{7}, 5, C::Digits, 2}},
    {Symbology::EanUcc128A, "EAN/UCC 128A", nullptr, buildEanUcc128, boxedDrawer<drawEanUcc128>,
     gs1128ACheck, {false, true, 0, false, false, K::Any}, 36, "EAN/UCC 128A 码的字符集为数字0-9,A-Z,ASCII控制符,位数不限.", false, {}},
    {Symbology::EanUcc128B, "EAN/UCC 128B", nullptr, buildEanUcc128, boxedDrawer<drawEanUcc128>,
     gs1128BCheck, {false, false, 0, false, false, K::Any}, 37, "EAN/UCC 128B 码的字符集为数字0-9,A-Z,a-z,位数不限.", false, {}},
    {Symbology::EanUcc128C, "EAN/UCC 128C", nullptr, buildEanUcc128, boxedDrawer<drawEanUcc128>,
     gs1128CCheck, {true, false, 0, false, false, K::Digits}, 38, "EAN/UCC 128C 码的字符集为数字00-99,位数不限.", false, {{}, 0, C::Digits, 2}},
    {Symbology::Industrial2of5, "Industrial 2 of 5", nullptr, buildIndustrial2of5, boxedDrawer<drawIndustrial2of5>,
     computeMod10CheckDigit, {true, false, 0, false, false, K::Digits}, 39, "Industrail 2 of 5 码的字符集为数字0-9,位数不限.", false, {{}, 0, C::Digits, 2}},
    {Symbology::Interleaved2of5, "Interleaved 2 of 5, ITF", nullptr, buildInterleaved2of5, boxedDrawer<drawInterleaved2of5>,
     interleavedCheck, {true, false, 0, false, false, K::Digits}, 40, "Interleaved 2 of 5 码的字符集为数字0-9,位数不限.", false, {{}, 0, C::Digits, 2}},
    {Symbology::Code11, "Code 11", nullptr, buildCode11, boxedDrawer<drawCode11>,
     computeCode11Checks, {false, false, 0, false, false, K::Any}, 41, "Code 11 码的字符集为数字0-9,-,位数不限.", false, {{}, 0, C::DigitsAndHyphen, 18}},
    {Symbology::Kix4State, "KIX 4-State Customer Code", nullptr, buildKix4State, boxedDrawer<drawKix4State>,
     nullptr, {false, true, 0, true, true, K::DigitsAndCapitals}, 42, "KIX 4 码的字符集为数字0-9,A-Z,位数不限.", false, {{}, 0, C::DigitsAndCapitals, 6}},
    {Symbology::Matrix2of5, "Matrix 25(矩阵25码)", "LabTriPubTriInfo21", buildMatrix2of5, boxedDrawer<drawMatrix2of5>,
     computeMod10CheckDigit, {true, false, 0, false, false, K::Digits}, 43, "Matrix 25 码的字符集为数字0-9,位数不限.", false, {{}, 0, C::Digits, 2}},
    {Symbology::AusPostCustomer3, "Australia Post 4-State (Customer Barcode 3)", nullptr, buildAusPost4State, boxedDrawer<drawAusPost4State>,
     nullptr, {true, false, 8, true, false, K::Digits}, 23, "AusPost 4 码的字符集为数字0-9,位数为8.", false, {{8}, 1, C::Digits, 2}},
    {Symbology::AusPostReplyPaid, "Australia Post 4-State (Reply Paid Barcode)", nullptr, buildAusPost4State, boxedDrawer<drawAusPost4State>,
     nullptr, {true, false, 8, true, false, K::Digits}, 23, "AusPost 4 码的字符集为数字0-9,位数为8.", false, {{8}, 1, C::Digits, 2}},
    {Symbology::DrugSupervisionCode, "电子监管码", "LabTriPubTriInfo22", buildDrugSupervisionCode, boxedDrawer<drawDrugSupervisionCode>,
     nullptr, {true, false, 20, true, false, K::Digits}, 44, "电子监管码的字符集为数字0-9,位数为20.", false, {{22}, 8, C::Digits, 2}},
    {Symbology::Pzn, "PZN Barcode(Pharma-Zentral-Nummer)", nullptr, buildPzn, boxedDrawer<drawPzn>,
     pznCheck, {true, false, 6, false, false, K::Digits}, 45, "PZN Barcode(Pharma-Zentral-Nummer)的字符集为数字0-9,位数为6.", false, {{6}, 9, C::Digits, 2}},
    {Symbology::Sscc18, "SSCC-18 Barcode", nullptr, buildSscc18, boxedDrawer<drawSscc18>,
     computeMod10CheckDigit, {true, false, 17, false, false, K::Digits}, 46, "SSCC-18 Barcode的字符集为数字0-9,位数为17.", false, {{17}, 14, C::Digits, 2}},
    {Symbology::RoyalMail4State, "Royal Mail 4-State Customer Code", nullptr, buildRoyalMail4State, boxedDrawer<drawRoyalMail4State>,
     computeRm4sccCheck, {false, true, 0, false, false, K::DigitsAndCapitals}, 47, "RM4SCC 4 码的字符集为数字0-9,A-Z,位数不限.", false, {{}, 0, C::DigitsAndCapitals, 6}},
    {Symbology::Opc, "OPC Barcode", nullptr, buildOpc, boxedDrawer<drawOpc>,
     opcCheck, {true, false, 9, false, false, K::Digits}, 48, "OPC Barcode 码的字符集为数字0-9,位数为9.", false, {{9}, 15, C::Digits, 2}},
    {Symbology::Itf14, "ITF-14", nullptr, buildInterleaved2of5, boxedDrawer<drawInterleaved2of5>,
     interleavedCheck, {true, false, 13, false, false, K::Digits}, 49, "ITF-14 码的字符集为数字0-9,位数为13.", false, {{13}, 16, C::Digits, 2}},
    {Symbology::UpcA, "UPC-A", nullptr, buildUpcA, zoomedDrawer<drawUpcA>,
     computeMod10CheckDigit, {true, false, 11, false, false, K::Digits}, 50, "UPC-A 码的字符集为数字0-9,位数为12.", true, {{11}, 17, C::Digits, 2}},
    {Symbology::UpcE, "UPC-E", nullptr, buildUpcE, zoomedDrawer<drawUpcE>,
     computeUpcECheck, {true, false, 6, false, false, K::Digits}, 51, "UPC-E 码的字符集为数字0-9,位数为8.", true, {{6}, 9, C::Digits, 2}},
    {Symbology::UpcE0, "UPC-E0", nullptr, buildUpcE0E1, boxedDrawer<drawUpcE0E1>,
     upcE0Check, {true, false, 7, true, false, K::Digits}, 52, "UPC-E0 码的字符集为数字0-9,位数为7.", false, {{6, 7}, 10, C::Digits, 2}},
    {Symbology::UpcE1, "UPC-E1", nullptr, buildUpcE0E1, boxedDrawer<drawUpcE0E1>,
     upcE1Check, {true, false, 7, true, false, K::Digits}, 53, "UPC-E1 码的字符集为数字0-9,位数为7.", false, {{6, 7}, 10, C::Digits, 2}},
    {Symbology::UpcSupp2, "UPC-Supp2", nullptr, buildUpcSupplement, boxedDrawer<drawUpcSupplement>,
     computeUpc2Check, {true, false, 2, true, false, K::Digits}, 54, "UPC-Supp2 码的字符集为数字0-9,位数为2.", false, {{2}, 11, C::Digits, 2}},
    {Symbology::UpcSupp5, "UPC-Supp5", nullptr, buildUpcSupplement, boxedDrawer<drawUpcSupplement>,
     computeUpc5Check, {true, false, 5, true, false, K::Digits}, 55, "UPC-Supp5 码的字符集为数字0-9,位数为5.", false, {{5}, 12, C::Digits, 2}},
    {Symbology::EanUcc14, "EAN/UCC-14(SCC-14/DUN-14)", nullptr, buildEanUcc14, boxedDrawer<drawEanUcc14>,
     computeMod10CheckDigit, {true, false, 13, false, false, K::Digits}, 56, "EAN/UCC-14(SCC-14/DUN-14) 码的字符集为数字0-9,位数为14.", false, {{13}, 16, C::Digits, 2}},
    {Symbology::SwissPostParcel, "Swiss PostParcel Barcode", nullptr, buildSwissPostParcel, boxedDrawer<drawSwissPostParcel>,
     code128CCheck, {true, false, 18, false, false, K::Digits}, 57, "Swiss PostParcel Barcode 码的字符集为数字0-9,位数为18位.", false, {{18}, 19, C::Digits, 2}},
    {Symbology::Singapore4State, "Singapore 4-State Postal Code", nullptr, buildRoyalMail4State, boxedDrawer<drawRoyalMail4State>,
     computeRm4sccCheck, {false, true, 0, false, false, K::DigitsAndCapitals}, 58, "Singapore 4-State Postal Code 码的字符集为数字0-9,A-Z,位数不限.", false, {{}, 0, C::DigitsAndCapitals, 6}},
    {Symbology::Planet, "Planet Barcode", nullptr, buildPlanet, boxedDrawer<drawPlanet>,
     computePostNetCheck, {true, false, 13, true, false, K::Digits}, 59, "Planet Barcode 码的字符集为数字0-9,位数为11位,13位.", false, {{11, 13}, 13, C::Digits, 2}},
};
// clang-format on

constexpr bool everyRowAtItsCode() {
    // Walks the rows in array order and expects the codes 0, 1, 2 and so on. A row that is out of
    // place, missing or doubled makes one comparison fail.
    int32_t code = 0;
    // The comparison uses the value before the increment, so row i is tested against i.
    for (const SymbologyRow& row : kRows)
        if (row.code != code++) return false;
    // After the walk, code equals the row count, so this also demands exactly 40 rows.
    return code == 40;
}
// This runs at compile time, so reordering or inserting a row stops the build rather than handing
// symbologyRow a row for another code. The rows at 0, 1, 22 and 23 share one hint key and text,
// and ITF-14 reuses the interleaved encoder, drawer and check of code 18.
static_assert(everyRowAtItsCode(), "one row per code 0 to 39, in code order");

}  // namespace

const SymbologyRow* symbologyRow(int32_t code) {
    // Negative codes, including the batch window's -4 to -1, and codes from 40 up get nullptr.
    // barcodeInputRules and describeSymbologyCharset both read nullptr as a code without a row.
    if (code < 0 || code >= 40) return nullptr;
    // Indexing by the code works because the static_assert ties each row to the index of its code.
    return &kRows[code];
}

}  // namespace pelvanto
