// The paragraph property window: every page shown from the paragraph,
// edited and applied, one undo step per visit, and a locked paragraph that
// changes nothing but its lock.
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include "core/object_types.h"
#include "properties/colour_picker_access.h"
#include "text_windows_fixture.h"

namespace pelvanto {
namespace {

using test::choose;
using test::enabled;
using test::shown;
using test::textColourOf;
using test::visit;

// Each helper appends a number to a fixed prefix and so names one numbered control of the window;
// edit(9) or list(10) below address the box or list created under that name.
std::string edit(int n) { return "段落属性编辑框" + std::to_string(n); }
std::string list(int n) { return "段落属性组合框" + std::to_string(n); }
std::string label(int n) { return "段落属性标签" + std::to_string(n); }
std::string button(int n) { return "段落属性图形按钮" + std::to_string(n); }

// The text colour expected on a label whose neighbouring control cannot be used: label(11) under
// static text, label(12) with no data source, and label(18) with grouping off.
constexpr uint32_t kGrey = 0x808080;

// Builds a paragraph with x1 (30) right of x2 (20), so the window must take the left edge from x2.
// It also sets a data source, field, grouping rule, prompt, maximum length and formula, so each
// page has a value to show.
ParagraphObject paragraph() {
    ParagraphObject r;
    r.name = "段落1";
    r.x1 = 30, r.y1 = 5, r.x2 = 20, r.y2 = 8, r.width = 10, r.height = 3;
    r.content = "第一行";
    r.fontName = "Arial", r.fontSize = 9;
    r.alignment = 1;
    r.textColour = 0x0000ff, r.backgroundColour = kNoColour;
    r.dataSourceNumber = 1, r.dataField = 1, r.reservedText = "price";
    r.showGrouped = true, r.groupSeparator = "-", r.groupRule = "3,4";
    r.promptText = "请输入:", r.maxLength = 12;
    r.formula = "@goods.price";
    return r;
}

using ParagraphWindow = test::TextWindows<ParagraphObject>;

// Checks captions and every value shown at opening, then edits position, width, name, content,
// alignment and background colour. The history must stay unchanged while the window is open and
// grow by exactly one entry after closing, with the edits in both the defaults and the current
// paragraph.
TEST_F(ParagraphWindow, ShowsEveryPageAndOneVisitIsOneUndoStep) {
    start(paragraph());
    Program& p = program();
    const size_t before = snapshots();
    openWith(ObjectType::Paragraph, [&](PropertyWindow& w) {
        EXPECT_EQ(w.windowTitle(), "段落属性");
        auto* tabs = w.control<QTabWidget>("段落属性选择夹1");
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(1), "段落");
        EXPECT_EQ(w.control<QTabWidget>("段落属性选择夹2")->tabText(2), "动态实时输入");
        EXPECT_EQ(w.control<QLabel>(label(6))->text(), "段落数据格式示例:");
        EXPECT_EQ(w.control<QLabel>(label(17))->text(), "(默认空格)");
        EXPECT_EQ(w.control<QPushButton>(button(3))->text(), "编辑(E)");
        EXPECT_EQ(shown(w, edit(7)), "段落1");
        EXPECT_EQ(shown(w, edit(9)), "20.00");  // x2 < x1: the left edge is x2
        EXPECT_EQ(shown(w, edit(1)), "10.00");
        EXPECT_EQ(shown(w, edit(11)), "第一行");
        EXPECT_EQ(shown(w, edit(13)), "第一行");  // the example follows the content
        EXPECT_EQ(shown(w, edit(12)), "Arial,9");
        EXPECT_EQ(shown(w, edit(16)), "@goods.price");
        EXPECT_EQ(shown(w, edit(4)), "12");
        EXPECT_EQ(shown(w, edit(5)), "-");
        // Stored values map straight onto the lists: alignment 1 selects index 1, grouping on
        // shows "真", and data source 1 with field 1 show as "@goods" and "price".
        EXPECT_EQ(w.control<QComboBox>(list(10))->currentIndex(), 1);
        EXPECT_EQ(w.control<QComboBox>(list(8))->currentText(), "真");
        EXPECT_EQ(pickerColour(w.control("段落属性颜色选择器1")), 0x0000ffu);
        EXPECT_EQ(w.control<QComboBox>(list(3))->currentText(), "@goods");
        EXPECT_EQ(w.control<QComboBox>(list(4))->currentText(), "price");
        // Static text: the source list is shown but greyed, its field list
        // usable because a source is chosen.
        EXPECT_EQ(w.control<QTabWidget>("段落属性选择夹2")->currentIndex(), 0);
        EXPECT_FALSE(enabled(w, list(3)));
        EXPECT_TRUE(enabled(w, list(4)));
        EXPECT_EQ(textColourOf(*w.control(label(11))), kGrey);

        visit(w, edit(9), "10");  // both corners move by 10 - 20
        // Text that is not a number counts as 0, so the box shows 0.00 and the width becomes 0.
        // After the move above, x1 is 20 and x2 is 10, so at close x1 is set to x2 + 0 = 10.
        visit(w, edit(1), "abc");
        visit(w, edit(7), "说明段");
        visit(w, edit(11), "新内容");
        EXPECT_EQ(shown(w, edit(1)), "0.00");
        EXPECT_EQ(shown(w, edit(13)), "新内容");
        choose(w, list(10), 2);
        choosePickerColour(w.control("段落属性颜色选择器2"), 0x00ff00);
        EXPECT_EQ(snapshots(), before);  // nothing recorded while open
    });
    EXPECT_EQ(snapshots(), before + 1);
    for (const ParagraphObject* r : {&p.paragraphDefaults, &current()}) {
        EXPECT_FLOAT_EQ(r->x2, 10);
        EXPECT_FLOAT_EQ(r->x1, 10);  // width 0 puts the right edge on the left one
        EXPECT_FLOAT_EQ(r->width, 0);
        EXPECT_EQ(r->name, "说明段");
        EXPECT_EQ(r->content, "新内容");
        EXPECT_EQ(r->alignment, 2);
        EXPECT_EQ(r->backgroundColour, 0x00ff00u);
    }
    // The newest history entry already holds the new content, so the edits are applied before the
    // entry is recorded.
    EXPECT_EQ(p.undoHistory.back().paragraphs[0].content, "新内容");
}

// Font text reads as "face,size". The face is the text before the first comma, and the size is the
// integer part of the second field, so "Arial,12.8" gives 12, a third field is ignored and
// "Arial,big" gives 0. "Arial" alone leaves the size at 10, as set by the case before.
TEST_F(ParagraphWindow, FontBoxAndMaximumLength) {
    start(paragraph());
    const struct {
        const char* typed;
        const char* face;
        int32_t size;
    } fonts[] = {{"黑体,12", "黑体", 12},
                 {"Arial,12.8", "Arial", 12},
                 {"Arial,10,9", "Arial", 10},
                 {"Arial", "Arial", 10},
                 {"Arial,big", "Arial", 0}};
    // Maximum length is held between 0 and 100. Committed "150" shows 100 and "-5" shows 0; "12.9"
    // stays shown but stores 12. A spin past either end wraps (100 + 1 gives 0, 0 - 1 gives 100),
    // and 12.5 spun up shows 13.5 and stores 13.
    const struct {
        const char* typed;
        int spin;  // 0: typed and committed
        const char* shows;
        int32_t stored;
    } lengths[] = {{"150", 0, "100", 100}, {"-5", 0, "0", 0},     {"12.9", 0, "12.9", 12},
                   {"100", 1, "0", 0},     {"0", -1, "100", 100}, {"12.5", 1, "13.5", 13}};
    openWith(ObjectType::Paragraph, [&](PropertyWindow& w) {
        for (const auto& c : fonts) {
            visit(w, edit(12), c.typed);
            EXPECT_EQ(shown(w, edit(12)), c.typed);  // never rewritten
            // The face is read from the current paragraph and the size from the defaults, so
            // across the cases both copies are checked.
            EXPECT_EQ(current().fontName, c.face) << c.typed;
            EXPECT_EQ(program().paragraphDefaults.fontSize, c.size) << c.typed;
        }
        for (const auto& c : lengths) {
            if (c.spin == 0) {
                visit(w, edit(4), c.typed);
            } else {
                // setText only places the text; the spin that follows steps it and also commits
                // the value.
                w.control<EditBox>(edit(4))->setText(c.typed);
                w.control<EditBox>(edit(4))->spin(c.spin);
            }
            EXPECT_EQ(shown(w, edit(4)), c.shows) << c.typed << " " << c.spin;
            EXPECT_EQ(current().maxLength, c.stored) << c.typed << " " << c.spin;
        }
    });
}

// Walks the content type through typed input and data source, then the source and field lists,
// grouping off and on, the grouping rule and the formula delete button. After each choice it
// checks which page, controls and label colours follow.
TEST_F(ParagraphWindow, ContentTypeDataSourceAndGrouping) {
    start(paragraph());
    openWith(ObjectType::Paragraph, [&](PropertyWindow& w) {
        auto* pages = w.control<QTabWidget>("段落属性选择夹2");
        // Typed input shows page 2: the prompt box edit(3) and the maximum length box edit(4)
        // become usable, while the content box edit(11) is disabled and the source list hidden.
        choose(w, list(7), ParagraphContentType::TypedInput);
        EXPECT_EQ(pages->currentIndex(), 2);
        EXPECT_TRUE(enabled(w, edit(3)));
        EXPECT_TRUE(enabled(w, edit(4)));
        EXPECT_FALSE(enabled(w, edit(11)));
        EXPECT_TRUE(w.control(list(3))->isHidden());
        visit(w, edit(3), "批号:");
        EXPECT_EQ(current().promptText, "批号:");

        choose(w, list(7), ParagraphContentType::DataSource);
        EXPECT_EQ(current().contentType, ParagraphContentType::DataSource);
        EXPECT_EQ(pages->currentIndex(), 1);
        EXPECT_FALSE(w.control(list(3))->isHidden());
        EXPECT_TRUE(enabled(w, list(3)));
        EXPECT_EQ(textColourOf(*w.control(label(12))), 0u);
        // Source 2 offers one field with none selected. dataField stays 1 until a field is picked;
        // field 0 then stores 0, with its name "code" as reservedText.
        choose(w, list(3), 2);
        auto* fields = w.control<QComboBox>(list(4));
        ASSERT_EQ(fields->count(), 1);
        EXPECT_EQ(fields->currentIndex(), -1);
        EXPECT_EQ(program().paragraphDefaults.dataField, 1);  // kept until a field is chosen
        choose(w, list(4), 0);
        EXPECT_EQ(current().dataField, 0);
        EXPECT_EQ(current().reservedText, "code");
        // Entry 0 stores source 0, empties and disables the field list and greys label(12), but
        // reservedText keeps the last field's name.
        choose(w, list(3), 0);  // "@N/A"
        EXPECT_EQ(current().dataSourceNumber, 0);
        EXPECT_EQ(fields->count(), 0);
        EXPECT_FALSE(fields->isEnabled());
        EXPECT_EQ(textColourOf(*w.control(label(12))), kGrey);
        EXPECT_EQ(current().reservedText, "code");

        // Grouping off disables the separator box edit(5) and greys label(18). Grouping is
        // switched back on before the rule is typed.
        choose(w, list(8), 1);  // "假"
        EXPECT_FALSE(current().showGrouped);
        EXPECT_FALSE(enabled(w, edit(5)));
        EXPECT_EQ(textColourOf(*w.control(label(18))), kGrey);
        choose(w, list(8), 0);
        visit(w, edit(6), "1,2,3,4");
        EXPECT_EQ(program().paragraphDefaults.groupRule, "1,2,3,4");

        w.control<QPushButton>(button(4))->click();  // no question before deleting
        EXPECT_EQ(shown(w, edit(16)), "");
        EXPECT_EQ(current().formula, "");
    });
    EXPECT_TRUE(prompts.shown().empty());
}

// A paragraph stored as data source opens on page 1, with its field list usable, label(12) drawn
// normally and the content box disabled.
TEST_F(ParagraphWindow, ABoundParagraphOpensWithItsFieldInUse) {
    ParagraphObject r = paragraph();
    r.contentType = ParagraphContentType::DataSource;
    start(r);
    openWith(ObjectType::Paragraph, [&](PropertyWindow& w) {
        EXPECT_EQ(w.control<QTabWidget>("段落属性选择夹2")->currentIndex(), 1);
        EXPECT_TRUE(enabled(w, list(4)));
        EXPECT_EQ(textColourOf(*w.control(label(12))), 0u);
        EXPECT_FALSE(enabled(w, edit(11)));
    });
}

TEST_F(ParagraphWindow, FontDialogTakesFaceSizeStylesAndColour) {
    ParagraphObject r = paragraph();
    r.fontSizeText = "9", r.fontReserved = 3;
    start(r);
    PromptsGuard guard(prompts);
    FontChoice chosen{"黑体", 14.6f, true, false, true, false, 0x00ff00};
    // Answers are used in order. The first click gets nullopt, a cancel that must leave the
    // paragraph untouched. The second gets chosen, whose size 14.6 is cut to 14 in both the box
    // and fontSize; fontSizeText and fontReserved are cleared.
    prompts.answerFont(std::nullopt).answerFont(chosen);
    openWith(ObjectType::Paragraph, [&](PropertyWindow& w) {
        auto* fontButton = w.control<QPushButton>(button(2));
        fontButton->click();  // cancelled
        EXPECT_EQ(current(), r);
        fontButton->click();
        EXPECT_EQ(shown(w, edit(12)), "黑体,14");
        EXPECT_EQ(pickerColour(w.control("段落属性颜色选择器1")), 0x00ff00u);
    });
    for (const ParagraphObject* p : {&program().paragraphDefaults, &current()}) {
        EXPECT_EQ(p->fontName, "黑体");
        EXPECT_EQ(p->fontSize, 14);
        EXPECT_TRUE(p->bold);
        EXPECT_TRUE(p->underline);
        EXPECT_EQ(p->textColour, 0x00ff00u);
        EXPECT_EQ(p->fontSizeText, "");
        EXPECT_EQ(p->fontReserved, 0);
    }
    ASSERT_EQ(prompts.shown().size(), 2u);
}

// Both windows are confirmed with "6" and "@codes.code". button(1) opens the rule window, which
// stores reservedText2 as "2|6". button(3) opens the formula window, whose text lands in edit(16)
// and formula.
TEST_F(ParagraphWindow, RuleAndFormulaWindowsEditTheParagraph) {
    start(paragraph());
    otherWindow = [](QWidget& window) { test::confirmRuleOrFormula(window, "6", "@codes.code"); };
    openWith(ObjectType::Paragraph, [&](PropertyWindow& w) {
        w.control<QPushButton>(button(1))->click();
        w.control<QPushButton>(button(3))->click();
        EXPECT_EQ(shown(w, edit(16)), "@codes.code");
    });
    EXPECT_EQ(otherWindows, 2);
    for (const ParagraphObject* r : {&program().paragraphDefaults, &current()}) {
        EXPECT_EQ(r->reservedText2, "2|6");
        EXPECT_EQ(r->formula, "@codes.code");
    }
}

// With the lock on, every edit and click is tried. Boxes keep what was typed or clamped, the
// alignment list springs back, the content type keeps page 0, the separator stays usable, and
// buttons 1 to 4 open nothing. Both copies must equal r until the lock is clicked off.
TEST_F(ParagraphWindow, ALockedParagraphChangesOnlyItsLock) {
    ParagraphObject r = paragraph();
    r.locked = true;
    start(r);
    PromptsGuard guard(prompts);
    openWith(ObjectType::Paragraph, [&](PropertyWindow& w) {
        EXPECT_TRUE(w.control<QCheckBox>("段落属性选择框2")->isChecked());
        visit(w, edit(11), "改");
        visit(w, edit(12), "黑体,20");
        visit(w, edit(4), "150");
        EXPECT_EQ(shown(w, edit(4)), "100");  // the clamp still shows
        choose(w, list(10), 0);
        EXPECT_EQ(w.control<QComboBox>(list(10))->currentIndex(), 1);  // springs back
        choose(w, list(7), ParagraphContentType::TypedInput);
        EXPECT_EQ(w.control<QTabWidget>("段落属性选择夹2")->currentIndex(), 0);
        choose(w, list(8), 1);
        EXPECT_TRUE(enabled(w, edit(5)));
        choosePickerColour(w.control("段落属性颜色选择器1"), 0x00ff00);
        w.control<QCheckBox>("段落属性选择框1")->click();
        for (int b : {1, 2, 3, 4}) w.control<QPushButton>(button(b))->click();
        EXPECT_EQ(shown(w, edit(16)), "@goods.price");
        EXPECT_EQ(program().paragraphDefaults, r);
        EXPECT_EQ(current(), r);
        w.control<QCheckBox>("段落属性选择框2")->click();  // unlock
        // After unlocking, the typed 6 is stored again: y2 becomes 11, that is y1 (5) plus 6.
        visit(w, edit(2), "6");
    });
    EXPECT_TRUE(prompts.shown().empty());  // no font dialog
    EXPECT_EQ(otherWindows, 0);            // no rule or formula window
    EXPECT_FALSE(current().locked);
    EXPECT_FLOAT_EQ(current().y2, 11);
}

}  // namespace
}  // namespace pelvanto
