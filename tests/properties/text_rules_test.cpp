// The rules of single-line texts: the shared boxes' fields by content type,
// the field groups of each type, the content box's filter, the font box and
// the quarter turns.
#include "properties/text_rules.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pelvanto {
namespace {

// Every type-specific field gets its own tag, so the table below shows which field each shared box
// reaches for each content type.
TextObject textWithEveryField(int32_t type) {
    TextObject r;
    r.contentType = type;
    r.serialPrefix = "sp", r.serialSuffix = "ss", r.serialGroupSeparator = "s-", r.serialGroupRule = "s1";
    r.datePrefix = "dp", r.dateSuffix = "ds";
    r.dataGroupSeparator = "d-", r.dataGroupRule = "d1";
    r.timePrefix = "tp", r.timeSuffix = "ts";
    r.inputPrefix = "ip", r.inputSuffix = "is";
    r.serialGrouped = true;
    r.dataGrouped = true;
    return r;
}

// Type 1 reaches the serial prefix, suffix, separator and rule. Types 2, 4 and 5 reach only their
// own prefix and suffix, and type 3 only its separator and rule. Types 0, 6 and 9 reach none, and
// the text getter gives "" wherever the field pointer is null. Only types 1 and 3 have a grouping
// flag.
TEST(TextRules, SharedBoxesFollowTheRecordsOwnContentType) {
    // type: prefix suffix separator rule grouped ("." none)
    const char* expected = R"(0 . . . . 0
1 sp ss s- s1 1
2 dp ds . . 0
3 . . d- d1 1
4 tp ts . . 0
5 ip is . . 0
6 . . . . 0
9 . . . . 0
)";
    std::ostringstream got;
    for (int32_t type : {0, 1, 2, 3, 4, 5, 6, 9}) {
        TextObject r = textWithEveryField(type);
        got << type;
        for (TextSharedBox b :
             {TextSharedBox::Prefix, TextSharedBox::Suffix, TextSharedBox::Separator, TextSharedBox::Rule}) {
            const std::string* field = textSharedField(r, b);
            got << ' ' << (field ? *field : ".");
            EXPECT_EQ(textSharedFieldText(r, b), field ? *field : "");
        }
        got << ' ' << textShowsGroups(r) << '\n';
        EXPECT_EQ(textGroupingFlag(r) != nullptr, type == 1 || type == 3);
    }
    EXPECT_EQ(got.str(), expected);
}

// The returned pointer aliases the record's own field, so writing through it changes datePrefix
// and nothing else.
TEST(TextRules, WritingThroughASharedBoxTouchesOnlyThatField) {
    TextObject r = textWithEveryField(TextContentType::Date);
    *textSharedField(r, TextSharedBox::Prefix) = "new";
    TextObject expected = textWithEveryField(TextContentType::Date);
    expected.datePrefix = "new";
    EXPECT_EQ(r, expected);
}

std::string groupLine(const TextGroupStates& s) {
    // Per group: A active and shown, v shown but grey, a active but hidden, . hidden.
    std::string line;
    for (const TextGroupState& g : s) line += g.visible ? (g.active ? 'A' : 'v') : (g.active ? 'a' : '.');
    return line;
}

// In these cases the grouping flag activates separator and rule only for types 1 and 3, and the
// source flag changes only type 3's field group. Types 0 and 6, and the unknown values -1 and 7,
// share one layout.
TEST(TextRules, GroupStatesPerContentType) {
    // Columns: content, serial style, increment mode, increment, date, data
    // source, field, time, prompt, maximum length, prefix, suffix, grouping,
    // separator, rule.
    struct Case {
        int32_t type;
        bool grouping, source;
        const char* states;
    };
    const Case cases[] = {
        {0, true, true, "Av...vv...vvvvv"},   {1, false, false, "AAAA......AAAvv"},
        {1, true, false, "AAAA......AAAAA"},  {2, true, true, "v...Avv...AAvvv"},
        {3, false, false, "vv...Av...vvAvv"}, {3, true, true, "vv...AA...vvAAA"},
        {4, false, true, "v....vvA..AAvvv"},  {5, true, true, "vv......AAAAvvv"},
        {6, true, true, "Av...vv...vvvvv"},   {-1, false, false, "Av...vv...vvvvv"},
        {7, false, false, "Av...vv...vvvvv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(groupLine(textGroupStates(c.type, c.grouping, c.source)), c.states)
            << "type " << c.type << " grouping " << c.grouping << " source " << c.source;
}

TEST(TextRules, ContentBoxFilterBySerialStyle) {
    struct Case {
        int32_t type, style;
        const char* accepted;
        const char* refused;
    };
    // Style 1 accepts digits and A to F only, style 2 only capital letters, and style 3 digits and
    // capitals. Style 0, and any type other than serial, refuses nothing.
    const Case cases[] = {
        {1, 1, "09AF", "gGa-z "}, {1, 2, "AZ", "0a9z-"}, {1, 3, "09AZ", "az-."},
        {1, 0, "0aZ-", ""},       {0, 1, "gGz-", ""},    {3, 2, "0a", ""},
    };
    for (const Case& c : cases) {
        for (const char* p = c.accepted; *p; ++p)
            EXPECT_FALSE(refusesContentCharacter(c.type, c.style, char32_t(*p)))
                << c.type << "/" << c.style << " " << *p;
        for (const char* p = c.refused; *p; ++p)
            EXPECT_TRUE(refusesContentCharacter(c.type, c.style, char32_t(*p)))
                << c.type << "/" << c.style << " " << *p;
    }
    // Style 3 also refuses a non-ASCII letter.
    EXPECT_TRUE(refusesContentCharacter(1, 3, U'é'));
    // The sample is "AAAAAA" for style 2 and "10100000" for the other styles. The content box is
    // numeric only for a serial with style 0.
    EXPECT_EQ(serialSampleText(2), "AAAAAA");
    for (int32_t style : {0, 1, 3}) EXPECT_EQ(serialSampleText(style), "10100000");
    EXPECT_TRUE(contentBoxNumeric(1, 0));
    EXPECT_FALSE(contentBoxNumeric(1, 1));
    EXPECT_FALSE(contentBoxNumeric(0, 0));
}

// Static and unknown types show the stored text, and date and time show the strings passed in.
// Serial shows its style's sample, with digitsOnly set only for decimal. Data source, typed input
// and formula give no sample.
TEST(TextRules, ContentBoxSampleOfAChosenType) {
    namespace Type = TextContentType;
    const struct Case {
        int32_t type, style;
        std::optional<std::string> text;
        bool digitsOnly;
    } cases[] = {
        {Type::Static, 0, "stored", false},
        {Type::Serial, SerialStyle::Decimal, "10100000", true},
        {Type::Serial, SerialStyle::Letters, "AAAAAA", false},
        {Type::Date, 0, "2026-12-15", false},
        {Type::Time, 0, "08:30", false},
        {Type::DataSource, 0, std::nullopt, false},
        {Type::TypedInput, 0, std::nullopt, false},
        {Type::Formula, 0, std::nullopt, false},
        {9, 0, "stored", false},
    };
    for (const Case& c : cases) {
        const std::optional<ContentBoxSample> s =
            contentBoxSample(c.type, c.style, "2026-12-15", "08:30", "stored");
        ASSERT_EQ(s.has_value(), c.text.has_value()) << c.type;
        if (!s) continue;
        EXPECT_EQ(s->text, *c.text) << c.type;
        EXPECT_EQ(s->digitsOnly, c.digitsOnly) << c.type;
    }
}

// Without a comma there is no value. The name is everything before the first comma, spaces kept.
// The size is the leading whole number of the next part: a fraction is cut off, text after a
// second comma is ignored, and a non-number gives 0.
TEST(TextRules, FontBox) {
    struct Case {
        const char* text;
        std::optional<FontBoxValue> value;
    };
    const Case cases[] = {
        {"Arial", std::nullopt},
        {"", std::nullopt},
        {"Arial,12.9,x", FontBoxValue{"Arial", 12}},
        {"Arial,12.7", FontBoxValue{"Arial", 12}},
        {"Arial,10,9", FontBoxValue{"Arial", 10}},
        {"Arial,big", FontBoxValue{"Arial", 0}},
        {" Times New Roman ,9", FontBoxValue{" Times New Roman ", 9}},
        {",8", FontBoxValue{"", 8}},
        {"宋体,9", FontBoxValue{"宋体", 9}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseFontBox(c.text), c.value) << c.text;
}

// Only the exact angles 0, 90, 180 and 270 map to indexes 0 to 3. Any other angle, 360 and -90
// included, shows index 0. An index outside 0 to 3 turns into 0 degrees.
TEST(TextRules, RotationListIndexes) {
    const std::pair<int32_t, int> shown[] = {{0, 0},  {90, 1},  {180, 2}, {270, 3},
                                             {45, 0}, {-90, 0}, {360, 0}};
    for (auto [rotation, index] : shown) EXPECT_EQ(textRotationIndex(rotation), index) << rotation;
    const std::pair<int, int32_t> chosen[] = {{0, 0}, {1, 90}, {2, 180}, {3, 270}, {4, 0}, {-1, 0}};
    for (auto [index, rotation] : chosen) EXPECT_EQ(textRotationOfIndex(index), rotation) << index;
}

// Width and height come from the corners, so a reversed box gets a negative extent.
TextObject boxed(float x1, float y1, float x2, float y2, int32_t rotation) {
    TextObject r;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    r.width = x2 - x1, r.height = y2 - y1;
    r.rotation = rotation;
    return r;
}

std::string boxOf(const TextObject& r) {
    std::ostringstream s;
    s << r.x1 << ',' << r.y1 << ' ' << r.x2 << ',' << r.y2 << ' ' << r.width << 'x' << r.height << " @"
      << r.rotation;
    return s.str();
}

// Turning between 0 or 180 and 90 or 270 swaps the extents about the centre (30, 25), so the 40 by
// 10 box becomes x 25 to 35 and y 5 to 45. Turning from 90 to 270, or from 0 to 180, rewrites only
// the angle.
TEST(TextRules, TurnsKeepTheCentreOfTheDefaultsBox) {
    struct Case {
        TextObject start;
        int32_t angle;
        const char* turned;
    };
    const Case cases[] = {
        {boxed(10, 20, 50, 30, 0), 90, "25,5 35,45 10x40 @90"},
        {boxed(25, 5, 35, 45, 90), 270, "25,5 35,45 10x40 @270"},
        {boxed(25, 5, 35, 45, 270), 0, "10,20 50,30 40x10 @0"},
        {boxed(10, 20, 50, 30, 0), 180, "10,20 50,30 40x10 @180"},
        // A reversed box carries its sign into the swapped extent and its corners.
        {boxed(50, 20, 10, 30, 0), 90, "25,45 35,5 10x-40 @90"},
    };
    for (const Case& c : cases) {
        TextObject r = c.start;
        EXPECT_TRUE(turnTextRecords(r, nullptr, c.angle));
        EXPECT_EQ(boxOf(r), c.turned) << boxOf(c.start) << " to " << c.angle;
    }
}

// The stored 45 is not a quarter angle, so the turn keeps the stored 8 by 6 extents and centres
// them on the corner box's centre (20, 5). That gives x 16 to 24 and y 2 to 8.
TEST(TextRules, AnOddStoredAngleKeepsItsExtents) {
    TextObject r = boxed(0, 0, 40, 10, 45);
    r.width = 8, r.height = 6;
    EXPECT_TRUE(turnTextRecords(r, nullptr, 90));
    EXPECT_EQ(boxOf(r), "16,2 24,8 8x6 @90");
}

// The current text's new box comes from the defaults' corners, not from its own 4 by 8 box.
// Because it moves from 90 to 180, the defaults' 40 by 10 extents swap about their centre (30,
// 25).
TEST(TextRules, TheCurrentTextTurnsByItsOwnAngleFromTheDefaultsBox) {
    TextObject defaults = boxed(10, 20, 50, 30, 0);
    TextObject current = boxed(0, 0, 4, 8, 90);
    EXPECT_TRUE(turnTextRecords(defaults, &current, 180));
    EXPECT_EQ(boxOf(defaults), "10,20 50,30 40x10 @180");
    EXPECT_EQ(boxOf(current), "25,5 35,45 10x40 @180");
}

// A locked record, a record already at the target angle and a target that is not a quarter turn
// each return false. The current text stays untouched in all three cases.
TEST(TextRules, NoTurnWhenLockedAlreadyThereOrNoQuarterAngle) {
    TextObject locked = boxed(10, 20, 50, 30, 0);
    locked.locked = true;
    TextObject there = boxed(10, 20, 50, 30, 90);
    TextObject odd = boxed(10, 20, 50, 30, 0);
    TextObject current = boxed(0, 0, 4, 8, 0);
    const TextObject untouched = current;
    EXPECT_FALSE(turnTextRecords(locked, &current, 90));
    EXPECT_FALSE(turnTextRecords(there, &current, 90));
    EXPECT_FALSE(turnTextRecords(odd, &current, 45));
    EXPECT_EQ(current, untouched);
    EXPECT_EQ(boxOf(locked), "10,20 50,30 40x10 @0");
    EXPECT_EQ(boxOf(odd), "10,20 50,30 40x10 @0");
}

}  // namespace
}  // namespace pelvanto
