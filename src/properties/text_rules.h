#pragma once
// Headless rules of single-line texts, shared by the text page of the panel
// and the text property window: which record field a box serving several
// content types reads and writes, which field groups a content type uses,
// the quarter turns, the font box and the content box's character filter.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/object_records.h"

namespace pelvanto {

// The boxes that serve several content types.
enum class TextSharedBox { Prefix, Suffix, Separator, Rule };

// The field `box` writes in `r`, chosen by r's own content type; none where
// that type has no such field (data-source texts have no prefix or suffix,
// only serial and data-source texts are grouped).
std::string* textSharedField(TextObject& r, TextSharedBox box);
const std::string* textSharedField(const TextObject& r, TextSharedBox box);
// What the box shows for `r`: that field, or empty.
std::string textSharedFieldText(const TextObject& r, TextSharedBox box);
// Stores `text` into that field of `r`; nothing where r's type has none.
void setTextSharedField(TextObject& r, TextSharedBox box, const std::string& text);

// The shared boxes by their number N ("文字属性编辑框N", the same on the text
// page and in the text window).
struct TextSharedBoxControl {
    TextSharedBox box;
    int edit;
};
inline constexpr TextSharedBoxControl kTextSharedBoxes[] = {{TextSharedBox::Prefix, 5},
                                                            {TextSharedBox::Suffix, 6},
                                                            {TextSharedBox::Separator, 16},
                                                            {TextSharedBox::Rule, 15}};
// What a newly chosen content type loads (text page and text window): each
// shared box r's type has a field for, by its number, and the grouping
// choice where the type has a flag; the other boxes keep what they show.
void loadTextSharedBoxes(const TextObject& r,
                         const std::function<void(int edit, const std::string& text)>& showBox,
                         const std::function<void(bool grouped)>& showGrouping);
// The grouping flag of r's content type; none for types without grouping.
bool* textGroupingFlag(TextObject& r);
// Whether the grouping list shows "on" for `r` (off for types without one).
bool textShowsGroups(const TextObject& r);

// The caption-and-control groups that depend on the content type.
enum class TextFieldGroup {
    Content,
    SerialStyle,
    IncrementMode,
    Increment,
    Date,
    DataSource,
    Field,
    Time,
    Prompt,
    MaxLength,
    Prefix,
    Suffix,
    Grouping,
    Separator,
    Rule,
};
inline constexpr int kTextFieldGroupCount = 15;

struct TextGroupState {
    bool active = false;   // enabled control, black caption
    bool visible = false;  // shown (the rows 11-13 hold alternatives)
    bool operator==(const TextGroupState&) const = default;
};
using TextGroupStates = std::array<TextGroupState, kTextFieldGroupCount>;

// The state of every group for content type `type` (unknown types as
// static), given whether the grouping list shows "on" and whether a data
// source is chosen at this moment.
TextGroupStates textGroupStates(int32_t type, bool groupingOn, bool sourceChosen);

// The content box's sample for a serial style: "AAAAAA" for letters, else
// "10100000".
std::string serialSampleText(int32_t serialStyle);
// Whether the content box takes only digits: a serial in decimal style.
bool contentBoxNumeric(int32_t contentType, int32_t serialStyle);
// What the content box shows when a content type is chosen (shown only: the
// content changes through the box's own commit): the serial sample, the
// chosen date or time format's text, or the stored content. Nothing for the
// types whose box is not the content's (data source, typed input, formula).
struct ContentBoxSample {
    std::string text;
    bool digitsOnly = false;
};
std::optional<ContentBoxSample> contentBoxSample(int32_t contentType, int32_t serialStyle,
                                                 const std::string& dateText, const std::string& timeText,
                                                 const std::string& content);
// Whether the content box refuses a typed character: only serial texts
// filter, by style (1 hexadecimal 0-9 A-F, 2 letters A-Z, 3 base 36 0-9
// A-Z; lower case is refused; 0 decimal filters nothing here).
bool refusesContentCharacter(int32_t contentType, int32_t serialStyle, char32_t c);

// "face,size[,...]": the face exactly as typed and the whole part of the
// second item (0 when no number); none with fewer than two items.
struct FontBoxValue {
    std::string face;
    int32_t size = 0;
    bool operator==(const FontBoxValue&) const = default;
};
std::optional<FontBoxValue> parseFontBox(const std::string& text);

// The rotation list: index k stands for k × 90 degrees; any other stored
// angle shows as index 0, any other index turns to 0.
int textRotationIndex(int32_t rotation);
int32_t textRotationOfIndex(int index);

// Turns `defaults` and `current` (may be null) to `angle` about the centre
// of the defaults' box. Each record swaps its extents on a quarter turn from
// its own angle, keeps them on a half turn, and keeps its stored width and
// height when its own angle is none of the four; the extents always come
// from the defaults' box. Nothing happens, and false is answered, when the
// defaults are locked or already at `angle`.
bool turnTextRecords(TextObject& defaults, TextObject* current, int32_t angle);

}  // namespace pelvanto
