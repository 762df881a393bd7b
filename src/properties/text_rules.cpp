/*
 * Works out, from a text record's own content type, which record fields the shared boxes use and
 * which control groups to enable and show. It also filters typed serial characters, splits the
 * font box text and turns records by quarter turns. Every shared-box and grouping accessor goes
 * through two templates that return a pointer into the record, or null where the type has no such
 * field, so callers treat null as "nothing to show or store". A turn measures the defaults' box
 * once, then gives the defaults and, if present, the current record the same centre and extents.
 */
#include "properties/text_rules.h"

#include "platform/numbers.h"

namespace pelvanto {

namespace T = TextContentType;

namespace {

// One lookup for the const and the writable record.
template <class R>
auto* sharedField(R& r, TextSharedBox box) {
    using Field = decltype(&r.content);
    // Field is deduced from &r.content, so a const record yields const std::string* and a writable
    // one std::string*. That lets one switch serve both public overloads.
    switch (r.contentType) {
        case T::Serial:
            switch (box) {
                case TextSharedBox::Prefix:
                    return Field{&r.serialPrefix};
                case TextSharedBox::Suffix:
                    return Field{&r.serialSuffix};
                case TextSharedBox::Separator:
                    return Field{&r.serialGroupSeparator};
                case TextSharedBox::Rule:
                    return Field{&r.serialGroupRule};
            }
            // The inner switch names all four boxes, so only a value outside the enum reaches this
            // break and ends with null.
            break;
        case T::Date:
            // Date texts carry only a prefix and a suffix, so asking for their separator or rule
            // yields null.
            if (box == TextSharedBox::Prefix) return Field{&r.datePrefix};
            if (box == TextSharedBox::Suffix) return Field{&r.dateSuffix};
            break;
        case T::DataSource:
            // Data-source texts are the reverse of dates: separator and rule exist, prefix and
            // suffix give null.
            if (box == TextSharedBox::Separator) return Field{&r.dataGroupSeparator};
            if (box == TextSharedBox::Rule) return Field{&r.dataGroupRule};
            break;
        case T::Time:
            if (box == TextSharedBox::Prefix) return Field{&r.timePrefix};
            if (box == TextSharedBox::Suffix) return Field{&r.timeSuffix};
            break;
        case T::TypedInput:
            if (box == TextSharedBox::Prefix) return Field{&r.inputPrefix};
            if (box == TextSharedBox::Suffix) return Field{&r.inputSuffix};
            break;
        // Every other type, including static, formula and any unknown value, has no shared fields.
        default:
            break;
    }
    // Null is the signal the public helpers test before reading or writing.
    return Field{nullptr};
}

// Uses the same const-preserving trick as sharedField. Only serial and data-source records have a
// grouping flag.
template <class R>
auto* groupingFlag(R& r) {
    using Flag = decltype(&r.serialGrouped);
    if (r.contentType == T::Serial) return Flag{&r.serialGrouped};
    if (r.contentType == T::DataSource) return Flag{&r.dataGrouped};
    return Flag{nullptr};
}

}  // namespace

// Both overloads instantiate the same template, so the writable and read-only lookups cannot
// disagree.
std::string* textSharedField(TextObject& r, TextSharedBox box) { return sharedField(r, box); }
const std::string* textSharedField(const TextObject& r, TextSharedBox box) { return sharedField(r, box); }

std::string textSharedFieldText(const TextObject& r, TextSharedBox box) {
    const std::string* field = textSharedField(r, box);
    // A type without the field reads as an empty string, not as an error.
    return field ? *field : std::string();
}

void setTextSharedField(TextObject& r, TextSharedBox box, const std::string& text) {
    // Writing to a box the type lacks is silently dropped.
    if (std::string* field = textSharedField(r, box)) *field = text;
}

// Walks kTextSharedBoxes in table order and calls showBox only for fields that exist. For a Date
// record this means boxes 5 and 6 only, and showGrouping is never called.
void loadTextSharedBoxes(const TextObject& r,
                         const std::function<void(int edit, const std::string& text)>& showBox,
                         const std::function<void(bool grouped)>& showGrouping) {
    for (const TextSharedBoxControl& b : kTextSharedBoxes)
        if (const std::string* field = textSharedField(r, b.box)) showBox(b.edit, *field);
    if (const bool* flag = groupingFlag(r)) showGrouping(*flag);
}

bool* textGroupingFlag(TextObject& r) { return groupingFlag(r); }

// False both for types without a flag and for a flag that is off.
bool textShowsGroups(const TextObject& r) {
    const bool* flag = groupingFlag(r);
    return flag && *flag;
}

// Starts with every group inactive and hidden. It then shows the six groups common to all types
// and activates per type. For Serial with grouping off, seven groups are active, while Separator
// and Rule are visible but disabled.
TextGroupStates textGroupStates(int32_t type, bool groupingOn, bool sourceChosen) {
    using G = TextFieldGroup;
    TextGroupStates s{};
    // The second argument lets a group be set from a condition; it defaults to enabling.
    const auto active = [&](G g, bool on = true) { s[static_cast<int>(g)].active = on; };
    const auto visible = [&](std::initializer_list<G> groups) {
        for (G g : groups) s[static_cast<int>(g)].visible = true;
    };
    visible({G::Content, G::Prefix, G::Suffix, G::Grouping, G::Separator, G::Rule});
    switch (type) {
        case T::Serial:
            for (G g : {G::Content, G::SerialStyle, G::IncrementMode, G::Increment, G::Prefix, G::Suffix,
                        G::Grouping})
                active(g);
            // Separator and rule become editable only while the grouping list shows on.
            active(G::Separator, groupingOn);
            active(G::Rule, groupingOn);
            visible({G::SerialStyle, G::IncrementMode, G::Increment});
            break;
        case T::Date:
            for (G g : {G::Date, G::Prefix, G::Suffix}) active(g);
            // DataSource and Field are shown for dates but left disabled.
            visible({G::Date, G::DataSource, G::Field});
            break;
        case T::DataSource:
            active(G::DataSource);
            active(G::Grouping);
            // The field list stays disabled until a data source has been chosen.
            active(G::Field, sourceChosen);
            active(G::Separator, groupingOn);
            active(G::Rule, groupingOn);
            visible({G::SerialStyle, G::DataSource, G::Field});
            break;
        case T::Time:
            for (G g : {G::Time, G::Prefix, G::Suffix}) active(g);
            visible({G::Time, G::DataSource, G::Field});
            break;
        case T::TypedInput:
            for (G g : {G::Prompt, G::MaxLength, G::Prefix, G::Suffix}) active(g);
            visible({G::SerialStyle, G::Prompt, G::MaxLength});
            break;
        default:  // static, formula and unknown types
            active(G::Content);
            visible({G::SerialStyle, G::DataSource, G::Field});
            break;
    }
    return s;
}

// Any style other than Letters, including unknown ones, gets the numeric sample.
std::string serialSampleText(int32_t serialStyle) {
    return serialStyle == SerialStyle::Letters ? "AAAAAA" : "10100000";
}

bool contentBoxNumeric(int32_t contentType, int32_t serialStyle) {
    return contentType == T::Serial && serialStyle == SerialStyle::Decimal;
}

std::optional<ContentBoxSample> contentBoxSample(int32_t contentType, int32_t serialStyle,
                                                 const std::string& dateText, const std::string& timeText,
                                                 const std::string& content) {
    switch (contentType) {
        case T::Serial:
            // Only the decimal serial style restricts the box to digits.
            return ContentBoxSample{serialSampleText(serialStyle), serialStyle == SerialStyle::Decimal};
        case T::Date:
            return ContentBoxSample{dateText};
        case T::Time:
            return ContentBoxSample{timeText};
        case T::DataSource:
        case T::TypedInput:
        case T::Formula:
            // These types' boxes do not show the content, so nothing is loaded into them.
            return std::nullopt;
        default:
            return ContentBoxSample{content};
    }
}

// Lower-case letters fall outside every accepted range, so hexadecimal refuses both 'g' and 'a'.
// The decimal style returns false here; its digit-only rule comes from contentBoxNumeric.
bool refusesContentCharacter(int32_t contentType, int32_t serialStyle, char32_t c) {
    if (contentType != T::Serial) return false;
    const bool digit = c >= U'0' && c <= U'9';
    const bool capital = c >= U'A' && c <= U'Z';
    switch (serialStyle) {
        case SerialStyle::Hexadecimal:
            return !(digit || (c >= U'A' && c <= U'F'));
        case SerialStyle::Letters:
            return !capital;
        case SerialStyle::Base36:
            return !(digit || capital);
        default:
            return false;
    }
}

// Trace of "Arial,12,bold": face "Arial", rest "12,bold", size text "12". A text with no comma
// gives nullopt.
std::optional<FontBoxValue> parseFontBox(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const std::string rest = text.substr(comma + 1);
    // When rest holds no further comma, find yields npos and substr takes all of rest.
    return FontBoxValue{text.substr(0, comma), textToInt(rest.substr(0, rest.find(',')))};
}

int textRotationIndex(int32_t rotation) {
    switch (rotation) {
        case 90:
            return 1;
        case 180:
            return 2;
        case 270:
            return 3;
        default:
            return 0;
    }
}

// The inverse of textRotationIndex; for example index 2 gives 180, and index 4 or -1 gives 0.
int32_t textRotationOfIndex(int index) { return index >= 1 && index <= 3 ? index * 90 : 0; }

namespace {

bool quarterAngle(int32_t a) { return a == 0 || a == 90 || a == 180 || a == 270; }

// dx and dy are the defaults' box extents and cx and cy its centre, measured before either record
// changes.
struct TurnReference {
    double dx = 0, dy = 0, cx = 0, cy = 0;
};

// A quarter turn flips between upright and flat, so width and height swap. For a defaults box of
// 40×10 turning from 0 to 90, the record becomes 10 wide and 40 high. A turn from 90 to 270 keeps
// 40×10.
void turnRecord(TextObject& r, const TurnReference& ref, int32_t angle) {
    // A record whose angle is not a quarter turn keeps its stored width and height and is only
    // re-centred.
    if (quarterAngle(r.rotation) && r.rotation != angle) {
        const bool upright = r.rotation == 90 || r.rotation == 270;
        const bool swap = upright != (angle == 90 || angle == 270);
        r.width = static_cast<float>(swap ? ref.dy : ref.dx);
        r.height = static_cast<float>(swap ? ref.dx : ref.dy);
    }
    // The corners are rebuilt about the shared centre. Size 10×40 about (50, 20) gives x 45..55
    // and y 0..40.
    const double w = r.width, h = r.height;
    r.x1 = static_cast<float>(ref.cx - w / 2);
    r.y1 = static_cast<float>(ref.cy - h / 2);
    r.x2 = static_cast<float>(ref.cx + w / 2);
    r.y2 = static_cast<float>(ref.cy + h / 2);
    r.rotation = angle;
}

}  // namespace

// The reference is taken from the defaults before they are turned. Turning the defaults first
// therefore does not change what the current record receives.
bool turnTextRecords(TextObject& defaults, TextObject* current, int32_t angle) {
    // Angles other than 0, 90, 180 and 270, locked defaults, or defaults already at the angle
    // leave both records untouched.
    if (!quarterAngle(angle) || defaults.locked || defaults.rotation == angle) return false;
    TurnReference ref;
    // The float corners are widened to double before subtracting.
    ref.dx = static_cast<double>(defaults.x2) - defaults.x1;
    ref.dy = static_cast<double>(defaults.y2) - defaults.y1;
    ref.cx = defaults.x1 + ref.dx / 2;
    ref.cy = defaults.y1 + ref.dy / 2;
    turnRecord(defaults, ref, angle);
    if (current) turnRecord(*current, ref, angle);
    return true;
}

}  // namespace pelvanto
