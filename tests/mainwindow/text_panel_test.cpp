// The text page of the property panel in the real main window: each commit
// is one undo step (repainting where the drawing changes), the shared boxes
// write the field of the text's content type, the content type arranges the
// page, the rotation turns the box, and a locked text takes nothing.
#include <QAbstractButton>
#include <QTest>

#include "core/undo_history.h"
#include "panel_fixture.h"
#include "platform/numbers.h"
#include "properties/colour_picker_access.h"
#include "properties/panel_host.h"
#include "properties/property_panel.h"
#include "windows/combo_box.h"
#include "windows/control_colours.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

// Fixture for the text page: `object()` is the shown text, and every change reported to the
// document bumps a counter when it touches the drawing, so a test can tell whether a step also
// repainted.
class TextPanel : public test::PanelTest<TextObject> {
  protected:
    void installHooks() override {
        // Adds the bool from `touches`, so each change counts at most once however much of the
        // drawing it touches.
        addChangeListener([this](const DocumentChange& c) { redraws += c.touches(Changed::Drawing); });
    }
    const TextObject& text() { return object(); }
    // The second record each commit must write, besides the shown text.
    const TextObject& defaults() { return program().textDefaults; }
    QString shown(const char* box) { return find<EditBox>(box)->text(); }
    // A control is usable only if it exists, is not hidden and is enabled; a shown but greyed
    // control counts as unusable.
    bool usable(const char* control) {
        QWidget* w = find<QWidget>(control);
        return w && !w->isHidden() && w->isEnabled();
    }
    // Tests snapshot this and compare later, since earlier set-up may already have repainted.
    int redraws = 0;
};

// One shared text runs through all cases in order, so each case starts from what the one before
// left behind.
TEST_F(TextPanel, EachEditIsOneStepAndWritesBothRecords) {
    struct Case {
        int contentType;  // chosen first (one step of its own) when it differs
        const char* box;
        const char* typed;
        std::function<std::string(const TextObject&)> field;
        // What `field` must return from both records after typing, which can differ from what was
        // typed.
        const char* stored;
        // The box's text after the commit; it may keep the typed text even when the stored value
        // was cut.
        const char* boxAfter;
        bool redraws;
    };
    // Turns a pointer to an int32 member into a field reader, e.g. `&TextObject::increment`
    // holding 10 reads as "10".
    const auto number = [](int32_t TextObject::*f) {
        return [f](const TextObject& t) { return std::to_string(t.*f); };
    };
    // Joins face and size, so "Arial,12.9,x" is expected to store "Arial/12": the size is cut to a
    // whole number and the third part is dropped.
    const auto font = [](const TextObject& t) { return t.fontName + "/" + std::to_string(t.fontSize); };
    // Worked cases: width 25.456 is stored as a float that `to_string` prints as "25.459999" while
    // the box shows two decimals; increment 12.7 is held to 10, but 7.9 stores 7 and the box keeps
    // "7.9"; a maximum length of -3 stores 0.
    const Case cases[] = {
        {0, "文字属性编辑框19", "Lot", [](const TextObject& t) { return t.name; }, "Lot", "Lot", false},
        {0, "文字属性编辑框3", "abc-1", [](const TextObject& t) { return t.content; }, "abc-1", "abc-1",
         true},
        {0, "文字属性编辑框57", "Arial,12.9,x", font, "Arial/12", "Arial,12.9,x", true},
        {0, "文字属性编辑框1", "25.456", [](const TextObject& t) { return std::to_string(t.width); },
         "25.459999", "25.46", true},
        {2, "文字属性编辑框5", "No.", [](const TextObject& t) { return t.datePrefix; }, "No.", "No.", true},
        {4, "文字属性编辑框6", "h", [](const TextObject& t) { return t.timeSuffix; }, "h", "h", true},
        {1, "文字属性编辑框4", "12.7", number(&TextObject::increment), "10", "10", false},
        {1, "文字属性编辑框4", "7.9", number(&TextObject::increment), "7", "7.9", false},
        {5, "文字属性编辑框12", "-3", number(&TextObject::maxLength), "0", "0", false},
        {5, "文字属性编辑框11", "Lot?", [](const TextObject& t) { return t.promptText; }, "Lot?", "Lot?",
         true},
    };
    for (const Case& c : cases) {
        // Switching the content type is its own undo step, taken before the snapshot so it is not
        // counted below.
        if (text().contentType != c.contentType) choose("文字属性组合框10", c.contentType);
        const size_t before = steps();
        const int drawn = redraws;
        // Worked out before typing: if the field already holds the expected value, the step count
        // must not grow.
        const bool changes = c.field(text()) != c.stored;  // an edit that changes nothing is no step
        type(c.box, c.typed);
        EXPECT_EQ(c.field(text()), c.stored) << c.box << " " << c.typed;
        EXPECT_EQ(c.field(defaults()), c.stored) << c.box << " " << c.typed;
        EXPECT_EQ(shown(c.box).toStdString(), c.boxAfter) << c.box << " " << c.typed;
        EXPECT_EQ(steps(), before + (changes ? 1 : 0)) << c.box << " " << c.typed;
        // Only whether any repaint happened is checked, not how many.
        EXPECT_EQ(redraws > drawn, c.redraws) << c.box << " " << c.typed;
    }
    // The date prefix stayed stored while the boxes showed the other types.
    EXPECT_EQ(text().datePrefix, "No.");
    // Back to the date type, the box fills again from the stored prefix.
    choose("文字属性组合框10", 2);
    EXPECT_EQ(shown("文字属性编辑框5"), "No.");

    // The last step was the switch to the date type, so undoing it restores type 5 once the panel
    // settles.
    undoLastEdit();
    settle();
    EXPECT_EQ(text().contentType, 5);
}

TEST_F(TextPanel, VisitsWithoutTypingAndFontTextsWithoutACommaStoreNothing) {
    // The whole object is kept so that `==` catches any field a visit might touch.
    const TextObject before = text();
    // Focus in, then focus out to the canvas, which is where a box would commit; with nothing
    // typed, nothing may be stored.
    for (const char* box : {"文字属性编辑框1", "文字属性编辑框3", "文字属性编辑框57", "文字属性编辑框21"}) {
        find<EditBox>(box)->setFocus();
        settle();
        w().canvas()->setFocus();
        settle();
    }
    // A font text without a comma is refused, and the box goes back to the stored face.
    type("文字属性编辑框57", "Courier");
    EXPECT_EQ(text(), before);
    EXPECT_EQ(steps(), 0u);
    EXPECT_EQ(shown("文字属性编辑框57"), "Arial,9");
}

TEST_F(TextPanel, SpinArrowsWrapAtTheBoundsAndCommit) {
    choose("文字属性组合框10", 5);
    // Starts at 100, the top of the range, so the up arrow must wrap.
    type("文字属性编辑框12", "100");
    const size_t before = steps();
    // Up from 100 wraps to 0, and down from 0 wraps back to 100; each arrow commits one step.
    find<EditBox>("文字属性编辑框12")->spin(1);
    settle();
    EXPECT_EQ(shown("文字属性编辑框12"), "0");
    EXPECT_EQ(text().maxLength, 0);
    find<EditBox>("文字属性编辑框12")->spin(-1);
    settle();
    EXPECT_EQ(text().maxLength, 100);
    EXPECT_EQ(steps(), before + 2);
}

TEST_F(TextPanel, TheContentTypeArrangesTheGroupsAndShowsSamples) {
    // A serial type puts its sample in the content box and shows the serial rows.
    choose("文字属性组合框10", 1);
    EXPECT_EQ(text().contentType, 1);
    EXPECT_EQ(shown("文字属性编辑框3"), "10100000");
    for (const char* c : {"文字属性组合框3", "文字属性组合框11", "文字属性编辑框4", "文字属性编辑框5"})
        EXPECT_TRUE(usable(c)) << c;
    for (const char* c : {"文字属性组合框4", "文字属性组合框5", "文字属性编辑框11"})
        EXPECT_TRUE(find<QWidget>(c)->isHidden()) << c;
    // Grouping off: the separator and rule are shown but not usable.
    EXPECT_FALSE(usable("文字属性编辑框16"));
    // Index 0 turns grouping on, which makes the separator and rule boxes usable.
    choose("文字属性组合框12", 0);
    EXPECT_TRUE(text().serialGrouped);
    EXPECT_TRUE(usable("文字属性编辑框16"));
    EXPECT_TRUE(usable("文字属性编辑框15"));

    // Letters show their sample; hexadecimal refuses what is no hex digit.
    choose("文字属性组合框3", 2);
    // The letter style only changes the sample shown; the stored content stays "10100000".
    EXPECT_EQ(shown("文字属性编辑框3"), "AAAAAA");
    EXPECT_EQ(text().content, "10100000");
    choose("文字属性组合框3", 1);
    auto* content = find<EditBox>("文字属性编辑框3");
    content->setFocus();
    content->clear();
    // Of the five keys only "1" and "F" get in.
    QTest::keyClicks(content, "gG1aF");
    EXPECT_EQ(content->text(), "1F");
    // Moving focus to the canvas commits the filtered text.
    w().canvas()->setFocus();
    settle();
    EXPECT_EQ(text().content, "1F");

    choose("文字属性组合框10", 3);  // data source, none chosen
    EXPECT_FALSE(find<QWidget>("文字属性编辑框3")->isEnabled());
    EXPECT_TRUE(usable("文字属性组合框5"));
    EXPECT_FALSE(usable("文字属性组合框6"));
    EXPECT_FALSE(usable("文字属性编辑框5"));
    // With no source chosen, this label is drawn in grey.
    EXPECT_EQ(bgrColourOf(find<QWidget>("文字属性标签19")->palette().color(QPalette::WindowText)), 0x808080u);

    choose("文字属性组合框10", 2);  // the date shows its sample, the format list replaces the serial style
    EXPECT_EQ(shown("文字属性编辑框3"), find<ComboBox>("文字属性组合框4")->currentText());
    EXPECT_TRUE(usable("文字属性组合框4"));
    EXPECT_TRUE(find<QWidget>("文字属性组合框3")->isHidden());
    // The date format list replaces the serial style list and holds more than 30 formats.
    EXPECT_GT(find<ComboBox>("文字属性组合框4")->count(), 30);

    // A new display shows the content again, and the rows of the stored type.
    refreshPropertyPanel();
    settle();
    EXPECT_EQ(shown("文字属性编辑框3"), "1F");
    EXPECT_TRUE(usable("文字属性组合框4"));
}

// The content box takes digits only for a decimal serial; a static text
// shown after one takes any text again.
TEST_F(TextPanel, TheNextDisplayPutsBackTheContentBoxsInput) {
    choose("文字属性组合框10", 1);
    EXPECT_EQ(find<EditBox>("文字属性编辑框3")->inputMode(), EditBox::InputMode::Digits);
    // Both records are changed directly, not through the panel, so only the refresh can reset the
    // box's digits-only input.
    for (TextObject* r : {&program().textDefaults, &program().currentDocument.texts[0]})
        r->contentType = TextContentType::Static;
    refreshPropertyPanel();
    settle();
    type("文字属性编辑框3", "Lot A");
    EXPECT_EQ(text().content, "Lot A");
}

TEST_F(TextPanel, TheFormulaTypeOpensTheTextWindowOnlyWithoutAFormula) {
    std::vector<int32_t> opened;
    // Records the type code instead of opening a window.
    panelHost().openPropertyWindow = [&](int32_t type) { opened.push_back(type); };
    choose("文字属性组合框10", 6);
    EXPECT_EQ(opened, std::vector<int32_t>{TextObject::kTypeCode});
    EXPECT_EQ(text().contentType, 6);
    choose("文字属性组合框10", 0);
    // A formula on the defaults record is enough to keep the second choice of type 6 from opening
    // the window.
    program().textDefaults.formula = "[a]";
    choose("文字属性组合框10", 6);
    EXPECT_EQ(opened.size(), 1u);
    // Cleared so that later tests never call a lambda that refers to this test's local `opened`.
    panelHost().openPropertyWindow = {};
}

TEST_F(TextPanel, TheRotationTurnsTheBoxAboutItsCentreOnce) {
    const TextObject start = text();
    // Horizontal centre before turning; a quarter turn must keep it.
    const float cx = start.x1 + (start.x2 - start.x1) / 2;
    choose("文字属性组合框14", 1);
    EXPECT_EQ(text().rotation, 90);
    EXPECT_EQ(defaults().rotation, 90);
    EXPECT_FLOAT_EQ(text().width, start.height);
    EXPECT_FLOAT_EQ(text().height, start.width);
    EXPECT_FLOAT_EQ(text().x1 + (text().x2 - text().x1) / 2, cx);
    // The width box shows the old height, with two decimals.
    EXPECT_EQ(shown("文字属性编辑框1").toStdString(), formatFixed(start.height, 2));
    EXPECT_EQ(steps(), 1u);
    const int drawn = redraws;
    // Choosing the rotation it already has adds no step and no repaint; from 90 to 270 degrees the
    // extents stay swapped but it is still one step.
    choose("文字属性组合框14", 1);  // already there
    choose("文字属性组合框14", 3);  // a half turn keeps the extents
    EXPECT_FLOAT_EQ(text().width, start.height);
    EXPECT_EQ(steps(), 2u);
    EXPECT_EQ(redraws, drawn + 1);
}

TEST_F(TextPanel, ColoursAndVariantGlyphsRepaint) {
    std::vector<uint32_t> swatch;
    // Keeps only colours sent to swatch 1.
    panelHost().setSwatch = [&](int n, uint32_t c) {
        if (n == 1) swatch.push_back(c);
    };
    const int drawn = redraws;
    choosePickerColour(find<QWidget>("文字属性颜色选择器1"), 0x0000ffu);
    settle();
    EXPECT_EQ(text().textColour, 0x0000ffu);
    EXPECT_EQ(defaults().textColour, 0x0000ffu);
    EXPECT_EQ(swatch, std::vector<uint32_t>{0x0000ffu});
    choose("文字属性组合框13", 0);
    EXPECT_TRUE(text().variantGlyphs);
    // One step for the colour and one for the variant glyphs.
    EXPECT_EQ(steps(), 2u);
    EXPECT_GE(redraws, drawn + 2);
    panelHost().setSwatch = {};
}

TEST_F(TextPanel, TheSourceListBindsAFieldAndOnALockedTextOnlyRefillsTheFields) {
    // Two sources, with two and three fields.
    for (const char* fields : {"lot,date", "a,b,c"}) {
        DataSourceObject& source = program().currentDocument.dataSources.emplace_back();
        source.name = "src";
        source.fieldNames = fields;
    }
    refreshPropertyPanel();
    settle();
    // One entry more than the two sources, so index 1 is the first source, "lot,date".
    EXPECT_EQ(find<ComboBox>("文字属性组合框5")->count(), 3);
    choose("文字属性组合框10", 3);
    choose("文字属性组合框5", 1);
    EXPECT_EQ(text().dataSourceNumber, 1);
    auto* fields = find<ComboBox>("文字属性组合框6");
    EXPECT_EQ(fields->count(), 2);
    EXPECT_TRUE(usable("文字属性组合框6"));
    // Field 1 of "lot,date" puts "date" in the defaults' reserved text.
    choose("文字属性组合框6", 1);
    EXPECT_EQ(text().dataField, 1);
    EXPECT_EQ(defaults().reservedText, "date");
    EXPECT_EQ(steps(), 3u);

    // The records disagree: each writes the separator of its own type.
    program().currentDocument.texts[0].contentType = TextContentType::Serial;
    choose("文字属性组合框12", 0);
    // Each record writes the grouping flag and separator that belong to its own content type; the
    // text's data separator stays empty.
    type("文字属性编辑框16", "-");
    EXPECT_TRUE(defaults().dataGrouped);
    EXPECT_EQ(defaults().dataGroupSeparator, "-");
    EXPECT_TRUE(text().serialGrouped);
    EXPECT_EQ(text().serialGroupSeparator, "-");
    EXPECT_EQ(text().dataGroupSeparator, "");

    // Index 0 of this box locks the text.
    choose("文字属性组合框9", 0);
    const size_t locked = steps();
    // On a locked text, choosing a source stores nothing; the field list is only refilled for the
    // stored source, with no entry selected.
    choose("文字属性组合框5", 0);
    EXPECT_EQ(text().dataSourceNumber, 1);
    EXPECT_FALSE(find<QWidget>("文字属性组合框6")->isEnabled());
    EXPECT_EQ(bgrColourOf(find<QWidget>("文字属性标签19")->palette().color(QPalette::WindowText)), 0x808080u);
    EXPECT_EQ(fields->count(), 2);  // refilled for the stored source
    EXPECT_EQ(fields->currentIndex(), -1);
    EXPECT_EQ(steps(), locked);
}

TEST_F(TextPanel, ALockedTextTakesNothingButTheLockBox) {
    choose("文字属性组合框10", 1);  // serial, so the increment box is in use
    choose("文字属性组合框9", 0);
    EXPECT_TRUE(text().locked);
    const TextObject locked = text();
    const size_t before = steps();
    type("文字属性编辑框3", "Other");
    type("文字属性编辑框19", "Other");
    type("文字属性编辑框57", "Courier,20");
    choose("文字属性组合框10", 0);
    choose("文字属性组合框14", 2);
    choose("文字属性组合框13", 0);
    // The graphic button is clicked too, and it must not change the locked text either.
    find<QAbstractButton>("文字属性图形按钮1")->click();
    settle();
    EXPECT_EQ(text(), locked);
    EXPECT_EQ(steps(), before);
    // The increment clamp acts on a locked text too; nothing is stored.
    type("文字属性编辑框4", "40");
    EXPECT_EQ(shown("文字属性编辑框4"), "10");
    EXPECT_EQ(text(), locked);
    // Index 1 unlocks, and the lock box is the one control a locked text still obeys.
    choose("文字属性组合框9", 1);
    EXPECT_FALSE(text().locked);
}

}  // namespace
}  // namespace pelvanto
