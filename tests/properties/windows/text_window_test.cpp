// The text property window: its three pages shown from the text, edited
// and applied, the quarter turns, the content types of the data page, one
// undo step per visit, and a locked text that changes nothing but its lock.
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include "core/object_types.h"
#include "properties/colour_picker_access.h"
#include "properties/text_rules.h"
#include "properties/windows/window_fields.h"
#include "text_windows_fixture.h"

namespace pelvanto {
namespace {

using test::choose;
using test::enabled;
using test::shown;
using test::textColourOf;
using test::visit;

namespace Type = TextContentType;

std::string edit(int n) { return "文字属性编辑框" + std::to_string(n); }
std::string list(int n) { return "文字属性组合框" + std::to_string(n); }
std::string label(int n) { return "文字属性标签" + std::to_string(n); }
std::string button(int n) { return "文字属性图形按钮" + std::to_string(n); }

// The caption colour, in the 0x00BBGGRR form that textColourOf returns, of a control that is out
// of use. Black (0) marks a caption whose control is in use.
constexpr uint32_t kGrey = 0x808080;

// A 40 × 20 box centred at (50, 30).
TextObject text() {
    // Corners and size agree: x2 - x1 = 40 = width and y2 - y1 = 20 = height. The static type
    // leaves the prefix box empty and disabled. The preset prefixes and formula let later tests
    // see which field the window shows for each type.
    TextObject r;
    r.name = "文字1";
    r.x1 = 30, r.y1 = 20, r.x2 = 70, r.y2 = 40, r.width = 40, r.height = 20;
    r.content = "10100000";
    r.fontName = "Arial", r.fontSize = 9;
    r.textColour = 0, r.backgroundColour = kNoColour;
    r.contentType = Type::Static;
    r.increment = 1;
    r.datePrefix = "日期:", r.serialPrefix = "No.";
    r.formula = "@goods.name";
    return r;
}

// Adds the program's text defaults to the shared fixture. The window writes each edit to both
// these defaults and the current record, so most checks loop over the two.
class TextWindow : public test::TextWindows<TextObject> {
  protected:
    TextObject& defaults() { return program().textDefaults; }
};

// The visits of edit(21) and edit(1) below trace the edge rule. After the swap x1 = 70 and x2 =
// 30, so the left-edge box shows 30.00. Typing 5.678 moves x2 to 5.68, kept to two decimals. A
// width of -5 then sets x1 = 5.68 + (-5) = 0.68, and the width stays negative.
TEST_F(TextWindow, ShowsEveryPageAndOneVisitIsOneUndoStep) {
    TextObject r = text();
    std::swap(r.x1, r.x2);  // the left edge is x2
    r.rotation = 180, r.variantGlyphs = true;
    start(r);
    // The snapshot count taken before opening. Edits inside the window take no snapshot, as the
    // end of the callback checks, and closing the window takes exactly one.
    const size_t before = snapshots();
    openWith(ObjectType::Text, [&](PropertyWindow& w) {
        EXPECT_EQ(w.windowTitle(), "文字属性");
        EXPECT_EQ(w.control<QTabWidget>("文字属性选择夹1")->tabText(1), "文字");
        auto* pages = w.control<QTabWidget>("文字属性选择夹2");
        ASSERT_EQ(pages->count(), 7);
        EXPECT_EQ(pages->tabText(5), "动态输入");
        EXPECT_EQ(pages->currentIndex(), 0);
        EXPECT_EQ(w.control<QLabel>(label(17))->text(), "文字数据格式示例:");
        EXPECT_EQ(w.control<QLabel>(label(13))->text(), "字符首部");
        EXPECT_EQ(w.control<QComboBox>(list(3))->itemText(2), "2.26个字母(A～Z)");
        EXPECT_EQ(shown(w, edit(19)), "文字1");
        EXPECT_EQ(shown(w, edit(21)), "30.00");
        EXPECT_EQ(shown(w, edit(22)), "20.00");
        EXPECT_EQ(shown(w, edit(57)), "Arial,9");
        EXPECT_EQ(shown(w, edit(3)), "10100000");
        EXPECT_EQ(shown(w, edit(7)), "10100000");
        EXPECT_EQ(shown(w, edit(23)), "@goods.name");
        EXPECT_EQ(shown(w, edit(5)), "");  // static texts have no prefix
        // A rotation of 180 shows as index 2 of list(14), one item per quarter turn.
        EXPECT_EQ(w.control<QComboBox>(list(14))->currentIndex(), 2);
        EXPECT_EQ(w.control<QComboBox>(list(13))->currentText(), "真");
        EXPECT_EQ(w.control<QComboBox>(list(4))->count(), 35);
        EXPECT_EQ(w.control<QComboBox>(list(7))->count(), 8);
        EXPECT_EQ(w.control<QComboBox>(list(5))->currentText(), "@N/A");
        EXPECT_TRUE(enabled(w, edit(3)));
        EXPECT_FALSE(enabled(w, edit(5)));
        EXPECT_FALSE(enabled(w, list(5)));

        visit(w, edit(21), "5.678");
        EXPECT_EQ(shown(w, edit(21)), "5.68");
        visit(w, edit(1), "-5");
        visit(w, edit(19), "品名");
        visit(w, edit(3), "苹果");
        EXPECT_EQ(shown(w, edit(7)), "苹果");
        // Index 1 of list(13) clears variantGlyphs, which was set to true above.
        choose(w, list(13), 1);
        choosePickerColour(w.control("文字属性颜色选择器1"), 0x0000ff);
        EXPECT_EQ(snapshots(), before);
    });
    EXPECT_EQ(snapshots(), before + 1);
    for (const TextObject* t : {&defaults(), &current()}) {
        EXPECT_FLOAT_EQ(t->x2, 5.68f);  // x2 < x1: x1 := x2 + width
        EXPECT_NEAR(t->x1, 0.68f, 1e-5);
        EXPECT_FLOAT_EQ(t->width, -5);
        EXPECT_EQ(t->name, "品名");
        EXPECT_EQ(t->content, "苹果");
        EXPECT_FALSE(t->variantGlyphs);
        EXPECT_EQ(t->textColour, 0x0000ffu);
    }
    // The latest undo snapshot holds the text's content as it was after the edits.
    EXPECT_EQ(program().undoHistory.back().texts[0].content, "苹果");
}

// Each row chooses a rotation index and gives the box expected after turning from the previous
// angle about the centre (50, 30). From 0 to 90 the 40 × 20 box becomes 20 × 40, giving 40,10 to
// 60,50. From 90 to 270 the size is kept, and from 270 to 180 it swaps back.
TEST_F(TextWindow, QuarterTurnsAboutTheCentre) {
    const struct {
        int index;
        float x1, y1, x2, y2;
    } turns[] = {
        {1, 40, 10, 60, 50},  // 90: the box turns a quarter
        {3, 40, 10, 60, 50},  // 270 from 90: a half turn keeps it
        {2, 30, 20, 70, 40},  // 180 from 270: a quarter again
    };
    start(text());
    openWith(ObjectType::Text, [&](PropertyWindow& w) {
        for (const auto& t : turns) {
            choose(w, list(14), t.index);
            for (const TextObject* r : {&defaults(), &current()}) {
                EXPECT_EQ(r->rotation, t.index * 90);
                EXPECT_FLOAT_EQ(r->x1, t.x1) << t.index;
                EXPECT_FLOAT_EQ(r->y1, t.y1) << t.index;
                EXPECT_FLOAT_EQ(r->x2, t.x2) << t.index;
                EXPECT_FLOAT_EQ(r->y2, t.y2) << t.index;
            }
            // edit(1) and edit(2) show the new width and height to two decimals, for example 20.00
            // and 40.00 after the first quarter turn.
            EXPECT_EQ(shown(w, edit(1)), QString::number(t.x2 - t.x1, 'f', 2));
            EXPECT_EQ(shown(w, edit(2)), QString::number(t.y2 - t.y1, 'f', 2));
        }
        // The angle the defaults already have changes nothing, whatever the
        // current object holds.
        current().rotation = 90;
        // After the loop the defaults hold 180, which is index 2. Choosing it leaves the current
        // record at 90 and its width at 40.
        choose(w, list(14), 2);
        EXPECT_EQ(current().rotation, 90);
        EXPECT_FLOAT_EQ(current().width, 40);
    });
}

TEST_F(TextWindow, FontBoxFontDialogStepAndMaximumLength) {
    start(text());
    PromptsGuard guard(prompts);
    // Answers the font dialog that button(2) opens. The face and size go to edit(57) and the
    // colour to the first colour picker. The flags are checked on the record after the window
    // closes.
    prompts.answerFont(FontChoice{"黑体", 11, false, true, false, true, 0x00ff00});
    // A typed font box reads as face,size. A size of 12.7 is cut to 12, and a missing size keeps
    // the size already set. A third field is ignored, and a size that is not a number stores 0.
    const struct {
        const char* typed;
        const char* face;
        int32_t size;
    } fonts[] = {{"Arial,12.7", "Arial", 12},
                 {"Arial", "Arial", 12},
                 {"Arial,10,9", "Arial", 10},
                 {"Arial,big", "Arial", 0}};
    // edit(4) stores increment and edit(12) stores maxLength. edit(4) clamps to 0..10, shows a
    // typed 2.9 as it is while storing 2, and wraps from 10 to 0 when spun up. edit(12) clamps 250
    // to 100 and wraps from 0 to 100 when spun down. Text that is not a number stays shown while 0
    // is stored.
    const struct {
        std::string box;
        const char* typed;
        int spin;  // 0: typed and committed
        const char* shows;
        int32_t stored;
    } numbers[] = {
        {edit(4), "15", 0, "10", 10},   {edit(4), "-3", 0, "0", 0},       {edit(4), "2.9", 0, "2.9", 2},
        {edit(4), "10", 1, "0", 0},     {edit(12), "250", 0, "100", 100}, {edit(12), "0", -1, "100", 100},
        {edit(12), "abc", 0, "abc", 0},
    };
    openWith(ObjectType::Text, [&](PropertyWindow& w) {
        for (const auto& c : fonts) {
            visit(w, edit(57), c.typed);
            EXPECT_EQ(current().fontName, c.face) << c.typed;
            EXPECT_EQ(defaults().fontSize, c.size) << c.typed;
        }
        w.control<QPushButton>(button(2))->click();
        EXPECT_EQ(shown(w, edit(57)), "黑体,11");
        EXPECT_EQ(pickerColour(w.control("文字属性颜色选择器1")), 0x00ff00u);
        for (const auto& c : numbers) {
            EditBox* box = w.control<EditBox>(c.box);
            if (c.spin == 0) {
                visit(w, c.box, c.typed);
            } else {
                // Spin rows set the text without committing it, so the spin alone decides the
                // stored value.
                box->setText(c.typed);
                box->spin(c.spin);
            }
            EXPECT_EQ(box->text(), c.shows) << c.typed;
            EXPECT_EQ(c.box == edit(4) ? current().increment : current().maxLength, c.stored) << c.typed;
        }
    });
    EXPECT_TRUE(current().italic);
    EXPECT_TRUE(current().strikeOut);
    // The font dialog leaves fontSizeText empty.
    EXPECT_EQ(current().fontSizeText, "");
}

TEST_F(TextWindow, SerialTypeSampleInputModeAndCharacterFilter) {
    TextObject r = text();
    r.contentType = Type::Serial, r.serialStyle = 0;
    start(r);
    openWith(ObjectType::Text, [&](PropertyWindow& w) {
        EditBox* data = w.control<EditBox>(edit(3));
        EXPECT_EQ(data->inputMode(), EditBox::InputMode::Any);  // filling sets no mode
        EXPECT_EQ(shown(w, edit(5)), "No.");
        EXPECT_TRUE(enabled(w, list(3)));
        // Style 2 is chosen while the type is serial, and the type changes that follow show the
        // content box tracking both type and style.
        choose(w, list(3), 2);
        choose(w, list(10), Type::Static);
        EXPECT_EQ(shown(w, edit(3)), "10100000");
        // Back on serial with style 2, the content and sample boxes show a serial sample instead
        // of the content.
        choose(w, list(10), Type::Serial);
        EXPECT_EQ(shown(w, edit(3)), "AAAAAA");
        EXPECT_EQ(shown(w, edit(7)), "AAAAAA");
        EXPECT_EQ(current().content, "10100000");  // shown only
        choose(w, list(3), 0);
        // Style 0 limits the content box to digits and shows the content again.
        EXPECT_EQ(data->inputMode(), EditBox::InputMode::Digits);
        EXPECT_EQ(shown(w, edit(3)), "10100000");
        choose(w, list(3), 1);  // hexadecimal
        // With style 1, a serial text turns a typed GaF9 into F9, dropping G and the lower-case a.
        // A static text keeps every character.
        const struct {
            int32_t type;
            const char* typed;
            const char* kept;
        } filters[] = {{Type::Serial, "GaF9", "F9"}, {Type::Static, "GaF9", "GaF9"}};
        for (const auto& f : filters) {
            choose(w, list(10), f.type);
            data->clear();
            data->typeText(f.typed);
            EXPECT_EQ(data->text(), f.kept) << f.type;
        }
        choose(w, list(10), Type::Serial);
        choose(w, list(12), 1);  // "假"
        EXPECT_FALSE(current().serialGrouped);
        // Turning grouping off disables edit(16) and greys label(29). Turning it back on enables
        // edit(15) and sets label(31) to black.
        EXPECT_FALSE(enabled(w, edit(16)));
        EXPECT_EQ(textColourOf(*w.control(label(29))), kGrey);
        choose(w, list(12), 0);
        EXPECT_TRUE(defaults().serialGrouped);
        EXPECT_TRUE(enabled(w, edit(15)));
        EXPECT_EQ(textColourOf(*w.control(label(31))), 0u);
    });
}

// Each row gives the defaults' content type and whether that type has a field behind the shared
// prefix box. Static, data-source and formula texts have none, so textSharedField returns null for
// them.
TEST_F(TextWindow, SharedBoxesWriteTheFieldOfEachRecordsType) {
    const struct {
        int32_t type;
        bool stores;
    } types[] = {{Type::Static, false}, {Type::DataSource, false}, {Type::Formula, false},
                 {Type::Date, true},    {Type::Time, true},        {Type::TypedInput, true}};
    for (const auto& t : types) {
        // Each row reruns SetUp so that it starts from a fresh program with the two data sources.
        SetUp();
        TextObject r = text();
        r.contentType = t.type;
        start(r);
        current().contentType = Type::Serial;  // the current object keeps its own type
        openWith(ObjectType::Text, [&](PropertyWindow& w) {
            // For some of these types the prefix box starts disabled, so it is enabled by hand to
            // take the visit.
            setWindowEnabled(w, edit(5), true);
            visit(w, edit(5), "前");
        });
        const std::string* field = textSharedField(defaults(), TextSharedBox::Prefix);
        EXPECT_EQ(field != nullptr, t.stores) << t.type;
        EXPECT_EQ(field ? *field : "", t.stores ? "前" : "") << t.type;
        // The serial current object takes its own prefix whatever the defaults' type.
        EXPECT_EQ(current().serialPrefix, "前") << t.type;
    }
}

TEST_F(TextWindow, ABoundTextOpensWithItsFieldInUse) {
    TextObject r = text();
    // Source numbers count from 1, with 0 meaning @N/A, so source 2 is codes and field 0 is its
    // code field. The window opens on page 3, with the field list usable and its caption black.
    r.contentType = Type::DataSource, r.dataSourceNumber = 2, r.dataField = 0;
    start(r);
    openWith(ObjectType::Text, [&](PropertyWindow& w) {
        EXPECT_EQ(w.control<QTabWidget>("文字属性选择夹2")->currentIndex(), 3);
        EXPECT_EQ(w.control<QComboBox>(list(6))->currentText(), "code");
        EXPECT_TRUE(enabled(w, list(6)));
        EXPECT_EQ(textColourOf(*w.control(label(19))), 0u);
    });
}

TEST_F(TextWindow, DateDataSourceAndFormula) {
    TextObject r = text();
    // A static text that still names source 1, goods, and its field 1. The reserved text matches
    // that field's name.
    r.dataSourceNumber = 1, r.dataField = 1, r.reservedText = "price";
    start(r);
    openWith(ObjectType::Text, [&](PropertyWindow& w) {
        // Not a data-source text, but a source is chosen: its fields can be
        // picked.
        EXPECT_TRUE(enabled(w, list(6)));
        // The date type moves the window to page 2, disables the content box and shows the date
        // prefix.
        choose(w, list(10), Type::Date);
        EXPECT_EQ(w.control<QTabWidget>("文字属性选择夹2")->currentIndex(), 2);
        EXPECT_FALSE(enabled(w, edit(3)));
        EXPECT_EQ(shown(w, edit(5)), "日期:");
        choose(w, list(4), 3);
        EXPECT_EQ(current().dateStyle, 3);
        // The content box shows the list item of the chosen date style.
        EXPECT_EQ(shown(w, edit(3)), w.control<QComboBox>(list(4))->itemText(3));
        choose(w, list(10), Type::DataSource);
        EXPECT_TRUE(enabled(w, list(5)));
        choose(w, list(5), 0);  // "@N/A"
        // Choosing @N/A clears the source number and empties and disables the field list, but
        // dataField and reservedText keep their values.
        EXPECT_EQ(current().dataSourceNumber, 0);
        EXPECT_EQ(w.control<QComboBox>(list(6))->count(), 0);
        EXPECT_FALSE(enabled(w, list(6)));
        EXPECT_EQ(textColourOf(*w.control(label(19))), kGrey);
        EXPECT_EQ(current().dataField, 1);
        EXPECT_EQ(current().reservedText, "price");
        choose(w, list(5), 2);
        choose(w, list(6), 0);
        // Picking field 0 of source 2 stores that field's name in reservedText.
        EXPECT_EQ(defaults().reservedText, "code");
        w.control<QPushButton>(button(4))->click();
        // button(4) clears the formula in the box and in the record.
        EXPECT_EQ(shown(w, edit(23)), "");
        EXPECT_EQ(current().formula, "");
    });
    // None of these steps raises a prompt.
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(TextWindow, RuleAndFormulaWindowsEditTheText) {
    start(text());
    // Answers whichever window opens. The data-processing window gets a length rule of 4, stored
    // as 2|4 in reservedText2, and the formula window gets the formula.
    otherWindow = [](QWidget& window) { test::confirmRuleOrFormula(window, "4", "@codes.code"); };
    openWith(ObjectType::Text, [&](PropertyWindow& w) {
        // button(1) and button(3) each open a window that otherWindow answers, so otherWindows
        // reaches 2.
        w.control<QPushButton>(button(1))->click();
        w.control<QPushButton>(button(3))->click();
        EXPECT_EQ(shown(w, edit(23)), "@codes.code");
    });
    EXPECT_EQ(otherWindows, 2);
    for (const TextObject* r : {&defaults(), &current()}) {
        EXPECT_EQ(r->reservedText2, "2|4");
        EXPECT_EQ(r->formula, "@codes.code");
    }
}

TEST_F(TextWindow, ALockedTextChangesOnlyItsLock) {
    TextObject r = text();
    r.locked = true;
    start(r);
    PromptsGuard guard(prompts);
    openWith(ObjectType::Text, [&](PropertyWindow& w) {
        // Each edit below is refused on a locked text. The record keeps its rotation, glyph
        // choice, background colour, font, maximum length and type.
        choose(w, list(14), 1);
        choose(w, list(13), 0);
        choosePickerColour(w.control("文字属性颜色选择器2"), 0x00ff00);
        visit(w, edit(57), "黑体,20");
        visit(w, edit(12), "250");
        EXPECT_EQ(shown(w, edit(12)), "100");  // the clamp still shows
        choose(w, list(10), Type::Serial);
        // The type change leaves the page at index 0. None of the four buttons opens a window or a
        // prompt, and the formula box keeps its text.
        EXPECT_EQ(w.control<QTabWidget>("文字属性选择夹2")->currentIndex(), 0);
        for (int b : {1, 2, 3, 4}) w.control<QPushButton>(button(b))->click();
        EXPECT_EQ(shown(w, edit(23)), "@goods.name");
        // Clicking this check box also changes nothing, so both records still equal the original
        // r.
        w.control<QCheckBox>("文字属性选择框1")->click();
        EXPECT_EQ(defaults(), r);
        EXPECT_EQ(current(), r);
        w.control<QCheckBox>("文字属性选择框2")->click();  // unlock
        // Once the text is unlocked, the same rotation choice takes effect and the rotation
        // becomes 90.
        choose(w, list(14), 1);
    });
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(otherWindows, 0);
    EXPECT_FALSE(current().locked);
    EXPECT_EQ(current().rotation, 90);
}

}  // namespace
}  // namespace pelvanto
