/*
 * Checks text conversion between UTF-8 and the GB18030 and Big5 code pages. The checks cover round
 * trips, refusal or '?' replacement of text that cannot be converted, choosing the encoding of
 * user text, GBK byte widths and byte-bounded cuts, and folding of full-width characters. Encoded
 * results are compared as hex strings through hex(), so a mismatch prints readable bytes rather
 * than raw code-page text.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace pelvanto {
namespace {

// Gives two lower-case digits per byte, high nibble first; for example byte 0xd6 gives "d6".
// Reading each byte as unsigned char keeps bytes above 0x7f from turning negative before the shift
// and the mask.
std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(CodePage, Gb18030AndBig5RoundTrip) {
    const std::string mixed = "条码ABC 123 新标签€";
    const std::string gb = utf8ToGb18030(mixed);
    EXPECT_EQ(hex(utf8ToGb18030("中文")), "d6d0cec4");  // the GBK bytes
    EXPECT_EQ(gb18030ToUtf8(gb), mixed);
    // The generic entry point must give the same bytes as the one-call helper; its result is
    // compared with a string here and used as a truth value below.
    EXPECT_EQ(convertCodePage(mixed, CodePage::Utf8, CodePage::Gb18030), gb);

    EXPECT_EQ(hex(utf8ToBig5("中文")), "a4a4a4e5");
    EXPECT_EQ(big5ToUtf8(utf8ToBig5("繁體中文 ok")), "繁體中文 ok");

    // Characters outside GBK still survive GB18030 (four bytes each).
    EXPECT_EQ(gb18030ToUtf8(utf8ToGb18030("😀㐀")), "😀㐀");
}

TEST(CodePage, BadInputIsRefusedOrReplaced) {
    // Two bytes that are not valid UTF-8 make the generic call give a false value instead of
    // replaced text.
    EXPECT_FALSE(convertCodePage("\xff\xfe", CodePage::Utf8, CodePage::Gb18030));
    EXPECT_FALSE(convertCodePage("条码", CodePage::Utf8, CodePage::Big5) &&
                 convertCodePage("😀", CodePage::Utf8, CodePage::Big5));
    // The one-call helpers differ from the generic call: each character they cannot convert
    // becomes a single '?' and the rest is kept.
    EXPECT_EQ(utf8ToBig5("a😀b"), "a?b");
    // The literal is split after "\xff" because a hex escape takes every hex digit that follows,
    // so "\xffb" would be one escape and not an 0xff byte followed by 'b'.
    EXPECT_EQ(utf8ToGb18030("a\xff"
                            "b"),
              "a?b");
    // The result is 'a' followed by the three UTF-8 bytes of U+FFFD, the replacement character.
    EXPECT_EQ(gb18030ToUtf8("a\xd6"), "a\xEF\xBF\xBD");  // a lead byte cut short
    EXPECT_TRUE(isValidUtf8("条码"));
    EXPECT_FALSE(isValidUtf8("\xc0\xaf"));      // overlong "/"
    EXPECT_FALSE(isValidUtf8("\xed\xa0\x80"));  // surrogate
}

TEST(CodePage, UserTextIsUtf8WhenValidElseGb18030) {
    // A leading UTF-8 byte order mark is dropped, and GB18030 bytes, which are not valid UTF-8,
    // are converted to the same text.
    EXPECT_EQ(userTextToUtf8("\xEF\xBB\xBF名称,数量"), "名称,数量");
    EXPECT_EQ(userTextToUtf8(utf8ToGb18030("名称,数量")), "名称,数量");
    EXPECT_EQ(userTextToUtf8("plain"), "plain");
}

TEST(CodePage, GbkByteViewsOfMixedTexts) {
    // ASCII counts 1, a Chinese character and "€" count 2, and the emoji counts 4 (a GB18030
    // four-byte sequence); a stray invalid byte counts as 1.
    EXPECT_EQ(gbkCharWidths("A条1€😀"), (std::vector<int>{1, 2, 1, 2, 4}));
    EXPECT_EQ(gbkCharWidths("a\xff"), (std::vector<int>{1, 1}));

    struct Case {
        const char* text;
        std::size_t length;
    };
    const Case lengths[] = {{"", 0}, {"ABC", 3}, {"条码", 4}, {"条码ABC", 7}, {"A条B码C", 7}, {"　", 2}};
    for (const Case& c : lengths) EXPECT_EQ(gbkByteLength(c.text), c.length) << c.text;

    struct Cut {
        const char* text;
        std::size_t n;
        const char* expected;
    };
    // gbkCut keeps at most n GBK bytes and never splits a character; for example "条码ABC" at 3
    // keeps only "条", because "码" would need bytes 3 and 4, and "AB😀C" at 5 keeps "AB" because the
    // emoji would end at byte 6.
    const Cut cuts[] = {
        {"条码ABC", 0, ""},        {"条码ABC", 1, ""},          {"条码ABC", 2, "条"},
        {"条码ABC", 3, "条"},      {"条码ABC", 4, "条码"},      {"条码ABC", 5, "条码A"},
        {"条码ABC", 7, "条码ABC"}, {"条码ABC", 100, "条码ABC"}, {"A条B", 2, "A"},
        {"A条B", 3, "A条"},        {"AB😀C", 5, "AB"},           {"AB😀C", 6, "AB😀"},
    };
    for (const Cut& c : cuts) EXPECT_EQ(gbkCut(c.text, c.n), c.expected) << c.text << " at " << c.n;
}

TEST(CodePage, FullWidthFoldsToHalfWidth) {
    // Full-width letters, digits and punctuation come back as their ASCII forms.
    EXPECT_EQ(foldFullWidth("ＡＢＣ１２３！？ａｚ"), "ABC123!?az");
    EXPECT_EQ(foldFullWidth("价格：￥１０　元"), "价格:$10 元");  // A3A4 is "￥" in GBK
    EXPECT_EQ(foldFullWidth("￣"), "~");                          // A3FE
    // Characters outside row A3 stay: "～" is A1AB, "＄" A1E7.
    EXPECT_EQ(foldFullWidth("～＄条码 x"), "～＄条码 x");
}

}  // namespace
}  // namespace pelvanto
