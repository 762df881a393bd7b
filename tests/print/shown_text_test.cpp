// What a value put into a message shows: text as it is, every character
// that is not for showing and every byte that is no text escaped.
#include "platform/shown_text.h"

#include <gtest/gtest.h>

namespace pelvanto {
namespace {

TEST(ShownText, EscapesWhatIsNotForShowing) {
    struct Case {
        const char* value;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"条形码1 A-1001 \\ \"x\"", "条形码1 A-1001 \\ \"x\""},
        {"abc\xe2\x80\xaetxt.kvx", "abc\\u202Etxt.kvx"},                    // right-to-left override
        {"\xe2\x80\x8f\xe2\x81\xa6\xef\xbb\xbf", "\\u200F\\u2066\\uFEFF"},  // marks, isolates, BOM
        {"a\nb\rc\td\x1b[31m\x7f", "a\\u000Ab\\u000Dc\\u0009d\\u001B[31m\\u007F"},
        {"\xc2\x85\xc2\x9f\xc2\xa0", "\\u0085\\u009F\xc2\xa0"},       // C1 controls; the no-break space shows
        {"\xff\xfe", "\\xFF\\xFE"},                                   // bytes that are no text
        {"\xe6\x9d", "\\xE6\\x9D"},                                   // a character cut short
        {"\xc0\xaf", "\\xC0\\xAF"},                                   // an overlong slash
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},                          // a surrogate
        {"\xef\xbf\xbe\xf0\x9f\x98\x80", "\\uFFFE\xf0\x9f\x98\x80"},  // a noncharacter; an emoji shows
        {"\xf4\x8f\xbf\xbf", "\\U0010FFFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(shownText(c.value), c.shown) << c.value;
}

TEST(ShownText, LinesKeepTheirEnds) {
    EXPECT_EQ(shownLines("a\xe2\x80\xae\r\nb\x01\nc\r\n"), "a\\u202E\r\nb\\u0001\nc\r\n");
    EXPECT_EQ(shownLines("\n\rx"), "\n\\u000Dx");
    EXPECT_EQ(shownLines(""), "");
}

}  // namespace
}  // namespace pelvanto
