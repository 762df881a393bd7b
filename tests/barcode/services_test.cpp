// The catalogue, the check-character service, the input rules and the data
// validation, and which characters of a value a symbology can encode.
#include <gtest/gtest.h>

#include "barcode/catalogue.h"
#include "barcode/check_service.h"
#include "barcode/encodable_characters.h"
#include "barcode/input_rules.h"
#include "barcode/pzn.h"
#include "barcode/symbol.h"
#include "barcode/two_of_five.h"
#include "barcode/validation.h"
#include "barcode_test_support.h"
#include "core/program.h"
#include "platform/prompts.h"

namespace pelvanto {
namespace {

// Codes 0 to 39 each have one entry, in order. A code outside the catalogue (45) has an empty
// name.
TEST(Catalogue, FortyNamesInCodeOrder) {
    auto items = symbologyListItems();
    ASSERT_EQ(items.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(items[i].code, i);
    EXPECT_EQ(items[12].text, "EAN-13|JAN-13");
    EXPECT_EQ(items[13].text, "EAN-8|JAN-8");
    EXPECT_EQ(items[2].text, "Codabar(库德巴码)");
    EXPECT_EQ(items[21].text, "Matrix 25(矩阵25码)");
    EXPECT_EQ(items[24].text, "电子监管码");
    EXPECT_EQ(items[39].text, "Planet Barcode");
    EXPECT_EQ(symbologyName(45), "");
}

// Most codes return one check character, but codes 8 and 16 return a module pattern string.
TEST(CheckService, Table) {
    struct Case {
        int code;
        std::string data, expected;
    } cases[] = {
        {12, "400638133393", "1"},    {13, "9638507", "4"},
        {30, "03600029145", "2"},     {31, "654321", "7"},
        {32, "654321", "7"},          {28, "123456789", "7"},
        {29, "1234567890123", "1"},   {26, "12345678901234567", "5"},
        {36, "1234567890123", "1"},   {34, "34", "2"},
        {35, "52495", "1"},           {8, "AB", "11110101110"},
        {16, "12345", "10111000110"},
    };
    for (const Case& c : cases) EXPECT_EQ(computeCheckCharacter(c.code, c.data), c.expected) << c.code;
    // These codes, negative ones and codes beyond the catalogue all give an empty check.
    for (int code : {0, 1, 20, 22, 23, 24, 45, -1, 100})
        EXPECT_EQ(computeCheckCharacter(code, "12345678"), "") << code;
    // Codes 9 and 37 share one check computation.
    EXPECT_EQ(computeCheckCharacter(9, "1234"), computeCheckCharacter(37, "1234"));
}

TEST(CheckService, AgreesWithTheBars) {
    using testing::makeBarcode;
    // Even-length Interleaved 2 of 5 and OPC data: the shown digit is the drawn one.
    for (int code : {18, 28}) {
        // Even lengths 4, 8 and 12 are tried, so no padding digit is added before the check.
        for (std::string data : {"1234", "98765432", "123456789012"}) {
            const std::string shown = buildSymbol(makeBarcode(code, data)).text;
            const std::string check = computeCheckCharacter(code, data);
            // The last character of the drawn text must be the service's check character.
            EXPECT_EQ(shown.substr(shown.size() - 1), check) << code << " " << data;
        }
    }
    // UPC-E0/E1 and UPC-E: the digit of the text is the service's digit.
    for (int code : {31, 32, 33}) {
        // The same six-digit data is built for each UPC-E variant.
        const std::string shown = buildSymbol(makeBarcode(code, "425261")).text;
        EXPECT_EQ(shown.substr(shown.size() - 1), computeCheckCharacter(code, "425261")) << code;
    }
}

// A character the symbol does not encode takes no weight position: the check
// is the one of the encoded characters alone, so a scanner agrees with it.
TEST(CheckService, CountsOnlyTheEncodedCharacters) {
    struct Case {
        int32_t code;
        std::string withStray, encoded;
    };
    // Each row pairs data with a stray character against the same data without it; both must give
    // the same check.
    const Case cases[] = {
        {Symbology::Ean13, "69203x4571862", "692034571862"},
        {Symbology::Ean8, "963 8507", "9638507"},
        {Symbology::UpcA, "0360002a9145", "03600029145"},
        {Symbology::Industrial2of5, "12a34", "1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(computeCheckCharacter(c.code, c.withStray), computeCheckCharacter(c.code, c.encoded))
            << c.code;
    // OPC and PZN also skip the stray character instead of giving it a weight.
    EXPECT_EQ(computeOpcCheckDigit("1234x56789"), computeOpcCheckDigit("123456789"));
    EXPECT_EQ(computePznCheck("1x2345"), computePznCheck("12345"));
    // The PZN check is over the six digits its bars carry, a shorter number
    // being filled with leading zeros.
    EXPECT_EQ(computeCheckCharacter(Symbology::Pzn, "3456"), computeCheckCharacter(Symbology::Pzn, "003456"));
    // The drawn PZN text ends in the check of the zero-padded "003456".
    const std::string shown = buildSymbol(testing::makeBarcode(Symbology::Pzn, "3456")).text;
    EXPECT_EQ(shown.substr(shown.size() - 1), computeCheckCharacter(Symbology::Pzn, "3456"));
}

// The result field is false for EAN-13 and PostNet but true for code 5. PostNet and code 5 have
// the check box disabled: PostNet always carries its check.
TEST(InputRules, Table) {
    BarcodeInputRules ean = barcodeInputRules(12);
    EXPECT_TRUE(ean.digitsOnly);
    EXPECT_FALSE(ean.upperCase);
    EXPECT_EQ(ean.maxLength, 12);
    EXPECT_FALSE(ean.checkBoxDisabled);
    EXPECT_FALSE(ean.result);
    BarcodeInputRules c93 = barcodeInputRules(5);
    EXPECT_TRUE(c93.result);
    EXPECT_TRUE(c93.checkBoxDisabled);
    BarcodeInputRules postnet = barcodeInputRules(11);
    EXPECT_FALSE(postnet.result);
    EXPECT_TRUE(postnet.checkBoxDisabled);
    EXPECT_EQ(barcodeInputRules(24).maxLength, 20);
    // An unknown code gets the fallback rules: upper-case, any character, maximum length 0 and
    // result true.
    BarcodeInputRules reserved = barcodeInputRules(45);
    EXPECT_FALSE(reserved.digitsOnly);
    EXPECT_TRUE(reserved.upperCase);
    EXPECT_EQ(reserved.maxLength, 0);
    EXPECT_TRUE(reserved.result);
}

// Keys 48 to 57 are the digits '0' to '9' and 65 to 90 are 'A' to 'Z'. With a third argument of 1,
// EAN-13 also accepts 65.
TEST(InputRules, KeyFilter) {
    EXPECT_FALSE(filterBarcodeKey(12, 65, 0));
    EXPECT_TRUE(filterBarcodeKey(12, 65, 1));
    for (int key : {8, 13, 37, 38, 39, 40, 46, 48, 57}) EXPECT_TRUE(filterBarcodeKey(12, key, 0)) << key;
    EXPECT_FALSE(filterBarcodeKey(12, 96, 0));
    EXPECT_FALSE(filterBarcodeKey(12, 9, 0));
    for (int key = 48; key <= 57; ++key) EXPECT_TRUE(filterBarcodeKey(20, key, 0));
    for (int key = 65; key <= 90; ++key) EXPECT_TRUE(filterBarcodeKey(20, key, 0));
    for (int key : {58, 64, 91, 32}) EXPECT_FALSE(filterBarcodeKey(20, key, 0)) << key;
    // Codes -3 and -2 have their own key sets: -3 takes 70 but not 71, and -2 rejects 48 but takes
    // 90.
    EXPECT_TRUE(filterBarcodeKey(-3, 70, 0));
    EXPECT_FALSE(filterBarcodeKey(-3, 71, 0));
    EXPECT_FALSE(filterBarcodeKey(-2, 48, 0));
    EXPECT_TRUE(filterBarcodeKey(-2, 90, 0));
    // Codes 3, 19 and 45 accept every key tried, including 200.
    for (int code : {3, 19, 45})
        for (int key : {9, 32, 96, 200}) EXPECT_TRUE(filterBarcodeKey(code, key, 0));
}

// Codes 0 and 23 share a hint. Codes outside 0 to 39 have none.
TEST(InputRules, Hints) {
    EXPECT_EQ(describeSymbologyCharset(0), describeSymbologyCharset(23));
    EXPECT_EQ(describeSymbologyCharset(12), "EAN-13/JAN-13 码的字符集为数字0-9,位数为13.");
    EXPECT_EQ(describeSymbologyCharset(40), "");
    EXPECT_EQ(describeSymbologyCharset(-1), "");
}

// A row passes when its expected message key is empty. PostNet accepts 5, 9 or 11 digits and
// rejects 10.
TEST(Validation, Table) {
    struct Case {
        int code;
        std::string data;
        std::string key;  // empty: passes
    } cases[] = {
        {12, "123456789012", ""},
        {12, "1234567890123", "LabPubModeInfo4"},
        {12, "12345678901a", "LabPubModeInfo2"},
        {11, "12345", ""},
        {11, "123456789", ""},
        {11, "12345678901", ""},
        {11, "1234567890", "LabPubModeInfo3"},
        {32, "123456", ""},
        {33, "1234567", ""},
        {32, "12345", "LabPubModeInfo10"},
        {33, "12345678", "LabPubModeInfo10"},
        {24, std::string(22, '1'), ""},
        {24, std::string(20, '1'), "LabPubModeInfo8"},
        {9, "", ""},
        {9, "12a", "LabPubModeInfo2"},
        {20, "AB12", ""},
        {20, "", ""},
        {20, "ab12", "LabPubModeInfo6"},
        {19, "12-34", ""},
        {19, "12/34", "LabPubModeInfo18"},
        {3, "abc 中文", ""},
        {45, "anything", ""},
        {13, "123456７", "LabPubModeInfo5"},
    };
    // ok must be true exactly when no message key is expected.
    for (const Case& c : cases) {
        BarcodeDataCheck r = checkBarcodeData(c.code, c.data);
        EXPECT_EQ(r.ok, c.key.empty()) << c.code << " " << c.data;
        EXPECT_EQ(r.messageKey, c.key) << c.code << " " << c.data;
    }
}

// What each family has no bars for, each character named once; what a
// symbology takes off on purpose (Codabar's start and stop, a prefix the
// data-format rule drops) is not counted.
TEST(EncodableCharacters, Table) {
    // An empty rule means no data-format rule. The expected string lists each unencodable
    // character once, in the order it first occurs.
    struct Case {
        int code;
        std::string data;
        std::string rule;
        std::string unencodable;
    } cases[] = {
        {8, "名称ABC", "", "名称"},
        {8,
         "A\x01"
         "B",
         "", "\x01"},
        {8, "Hello, World~", "", ""},
        {7,
         "A\x01"
         "B",
         "", ""},
        {7, "Ab", "", "b"},
        {9, "12a4a", "", "a"},
        {3, "CODE-39 $/+%.", "", ""},
        {3, "ab*A", "", "ab*"},
        {4, "ab*~", "", ""},
        {4, "é", "", "é"},
        {5, "A-B", "", ""},
        {6, "a\x7f", "", ""},
        {2, "A123-456B", "", ""},
        {2, "12A34", "", "A"},
        {12, "690123456789", "", ""},
        {12, "690-1234 5678", "", "- "},
        {19, "12-34 5", "", ""},
        {25, "123456-", "", ""},
        {20, "AB12cd", "", "cd"},
        {11, "12345x", "", "x"},
        {45, "名称", "", ""},
        {8, "12", "名★0☆AB★1□0♀♂", ""},
        {8, "12", "名★1☆★0□0♀♂", "名"},
        {8,
         "\xff\xfe"
         "A",
         "", "\xff\xfe"},
    };
    // A bare object is used, so only symbology, data and rule affect the result.
    for (const Case& c : cases) {
        BarcodeObject b;
        b.symbology = c.code;
        b.barcodeData = c.data;
        b.formatRule = c.rule;
        EXPECT_EQ(unencodableCharacters(b), c.unencodable) << c.code << " " << c.data;
    }
    // A printable character is quoted, a control character is written as U+ and four hex digits,
    // and a byte that is not valid UTF-8 is written as \x and two hex digits.
    EXPECT_EQ(describeCharacters("名\x01\xff"), "\"名\" U+0001 \\xFF");
}

// With the flag false, a failing check returns false with no prompt. With the flag true, exactly
// one prompt appears. Passing data adds none.
TEST(Validation, TellsTheUserOnlyWhenAsked) {
    ScriptedPrompts scripted;
    PromptsGuard guard(scripted);
    EXPECT_FALSE(validateBarcodeData(24, std::string(20, '1'), false));
    EXPECT_TRUE(scripted.shown().empty());
    EXPECT_FALSE(validateBarcodeData(24, std::string(20, '1'), true));
    ASSERT_EQ(scripted.shown().size(), 1u);
    EXPECT_EQ(scripted.shown()[0].text, "条码字符数目错误！应该是 20 个数字字符！");
    EXPECT_EQ(scripted.shown()[0].title, "Pelvanto:");
    EXPECT_TRUE(validateBarcodeData(12, "123456789012", true));
    EXPECT_EQ(scripted.shown().size(), 1u);
}

// The command reports once per run: one message for a document without faulty objects, and
// another, with its own title, once the too-short EAN-13 "123" is added.
TEST(Validation, CheckCommandOnTheCurrentDocument) {
    resetProgram();
    ScriptedPrompts scripted;
    PromptsGuard guard(scripted);
    EXPECT_TRUE(validateAllBarcodeObjects({}));
    cmdCheckBarcodeData();
    ASSERT_EQ(scripted.shown().size(), 1u);
    EXPECT_EQ(scripted.shown()[0].text, "当前设计标签没有错误条码对象！");
    program().currentDocument.barcodes.push_back(testing::makeBarcode(13, "1234567"));
    program().currentDocument.barcodes.push_back(testing::makeBarcode(12, "123"));
    cmdCheckBarcodeData();
    ASSERT_EQ(scripted.shown().size(), 2u);
    EXPECT_EQ(scripted.shown()[1].text, "存在错误编码条码对象！");
    EXPECT_EQ(scripted.shown()[1].title, "Pelvanto");
    resetProgram();
}

}  // namespace
}  // namespace pelvanto
