// The arrange toolbar's style and alignment buttons and the format toolbar's
// quarter turns: which records change, which buttons end pressed, and one
// undo step per change (none for a locked record).
#include <gtest/gtest.h>

#include "canvas/arrange/rotate_commands.h"
#include "canvas/arrange/style_commands.h"
#include "core/new_document.h"
#include "core/object_list.h"
#include "core/program.h"
#include "core/undo_history.h"

namespace pelvanto {
namespace {

// Each test starts from a reset program with a new label document and a restarted undo history. It
// also starts with a selection whose current object is index 1, the first record of whichever kind
// the test picks.
class ArrangeStyles : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgram();
        initNewLabelDocument(program().currentDocument);
        restartUndoHistory();
        // touches() yields a bool, so each change that touches the drawing adds exactly one to
        // redraws and any other change adds nothing.
        addChangeListener([this](const DocumentChange& c) { redraws += c.touches(Changed::Drawing); });
        program().objectSelected = 1;
        program().currentObjectIndex = 1;
    }
    void TearDown() override { resetProgram(); }
    // A restarted history already holds one entry, so the size less one counts the steps the
    // commands recorded.
    size_t steps() const { return program().undoHistory.size() - 1; }
    LabelDocument& doc() { return program().currentDocument; }
    int redraws = 0;
};

TEST_F(ArrangeStyles, ParagraphBoldTogglesRecordObjectAndButton) {
    doc().paragraphs.emplace_back();
    program().currentObjectType = ObjectType::Paragraph;
    ArrangeButtonStates s = onArrangeToolbarClick(ArrangeButton::Bold);
    // The click sets the style in the program's paragraph defaults and in the first paragraph
    // record together.
    EXPECT_TRUE(program().paragraphDefaults.bold && doc().paragraphs[0].bold);
    EXPECT_EQ(s.pressed[ArrangeButton::Bold], true);
    EXPECT_TRUE(s.refreshPanel);
    // A second click releases the style in both places, making two steps and two redraws in all.
    s = onArrangeToolbarClick(ArrangeButton::Bold);
    EXPECT_FALSE(program().paragraphDefaults.bold || doc().paragraphs[0].bold);
    EXPECT_EQ(s.pressed[ArrangeButton::Bold], false);
    EXPECT_EQ(steps(), 2u);
    EXPECT_EQ(redraws, 2);
    // Hidden: stored and recorded, not repainted. Locked: the button shows the
    // stored style and nothing is recorded.
    program().paragraphDefaults.hidden = true;
    // The hidden flag is read from the defaults, so the record still gains the underline and a
    // third step, but no change touches the drawing.
    onArrangeToolbarClick(ArrangeButton::Underline);
    EXPECT_TRUE(doc().paragraphs[0].underline);
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(steps(), 3u);
    program().paragraphDefaults.locked = true;
    // With the defaults locked, the italic is not stored and the button reports the record's
    // unchanged false.
    s = onArrangeToolbarClick(ArrangeButton::Italic);
    EXPECT_FALSE(doc().paragraphs[0].italic);
    EXPECT_EQ(s.pressed[ArrangeButton::Italic], false);
    EXPECT_EQ(steps(), 3u);
}

TEST_F(ArrangeStyles, TextStylesFlipEachRecordFromItsOwnValue) {
    doc().texts.emplace_back();
    // The defaults start italic while the record does not; each flips from its own value, so after
    // one click they end the other way round.
    program().textDefaults.italic = true;
    program().currentObjectType = ObjectType::Text;
    onArrangeToolbarClick(ArrangeButton::Italic);
    EXPECT_FALSE(program().textDefaults.italic);
    EXPECT_TRUE(doc().texts[0].italic);
    EXPECT_EQ(steps(), 1u);
    // The alignment buttons do not apply to texts: the clicked one is released.
    const ArrangeButtonStates s = onArrangeToolbarClick(ArrangeButton::Centre);
    EXPECT_EQ(s.pressed[ArrangeButton::Centre], false);
    // Left has no value: only the clicked button is reported for a kind without alignment.
    EXPECT_FALSE(s.pressed[ArrangeButton::Left].has_value());
    EXPECT_EQ(steps(), 1u);
}

TEST_F(ArrangeStyles, AlignmentButtonsByKind) {
    doc().barcodes.emplace_back();
    doc().paragraphs.emplace_back();
    struct Case {
        int32_t kind;
        int button;
        int32_t stored;
    };
    // Each button maps to a different enumerator per kind: a barcode stores it as its text
    // alignment, a paragraph as its alignment.
    const Case cases[] = {
        {ObjectType::Barcode, ArrangeButton::Centre, BarcodeTextAlignment::Centre},
        {ObjectType::Barcode, ArrangeButton::Right, BarcodeTextAlignment::Right},
        {ObjectType::Paragraph, ArrangeButton::Centre, ParagraphAlignment::Centre},
        {ObjectType::Paragraph, ArrangeButton::Right, ParagraphAlignment::Right},
    };
    for (const Case& c : cases) {
        program().currentObjectType = c.kind;
        const ArrangeButtonStates s = onArrangeToolbarClick(c.button);
        const int32_t stored =
            c.kind == ObjectType::Barcode ? doc().barcodes[0].textAlignment : doc().paragraphs[0].alignment;
        EXPECT_EQ(stored, c.stored) << c.kind << " " << c.button;
        // Comparing an optional with a bool holds only when the optional has a value, so every
        // alignment button from Left to Right must be reported, the clicked one pressed and the
        // rest released; the loop relies on Left to Right being consecutive values.
        for (int b = ArrangeButton::Left; b <= ArrangeButton::Right; ++b)
            EXPECT_EQ(s.pressed[b], b == c.button) << c.kind << " " << b;
    }
    // Four clicks, four steps.
    EXPECT_EQ(steps(), 4u);
    program().barcodeDefaults.locked = true;
    program().currentObjectType = ObjectType::Barcode;
    onArrangeToolbarClick(ArrangeButton::Left);
    // The barcode keeps Right from the second case, because a locked record ignores the click and
    // records nothing.
    EXPECT_EQ(doc().barcodes[0].textAlignment, BarcodeTextAlignment::Right);
    EXPECT_EQ(steps(), 4u);
    // Without a selection every style and alignment button only releases itself.
    program().objectSelected = 0;
    program().currentObjectType = ObjectType::Paragraph;
    EXPECT_EQ(onArrangeToolbarClick(ArrangeButton::Bold).pressed[ArrangeButton::Bold], false);
    EXPECT_FALSE(program().paragraphDefaults.bold);
}

// Two equal texts, 20 by 6 mm with centre (20, 23); only the current one, index 1, turns even
// though both are selected.
TEST_F(ArrangeStyles, QuarterTurnsTurnTheCurrentObjectAboutItsCentre) {
    for (int i = 0; i < 2; ++i) {
        TextObject& t = doc().texts.emplace_back();
        t.x1 = 10, t.y1 = 20, t.x2 = 30, t.y2 = 26, t.width = 20, t.height = 6;
        t.selected = true;
    }
    program().textDefaults = doc().texts[0];
    program().multipleSelection = true;
    EXPECT_TRUE(rotateCurrentObject(ObjectType::Text, 90));
    const TextObject& t = doc().texts[0];
    EXPECT_EQ(t.rotation, 90);
    // A quarter turn swaps the sizes to 6 by 20 and keeps the centre: x1 = 20 - 3 = 17, x2 = 23,
    // y1 = 23 - 10 = 13, y2 = 33.
    EXPECT_FLOAT_EQ(t.x1, 17);
    EXPECT_FLOAT_EQ(t.y1, 13);
    EXPECT_FLOAT_EQ(t.x2, 23);
    EXPECT_FLOAT_EQ(t.y2, 33);
    EXPECT_FLOAT_EQ(t.width, 6);
    EXPECT_FLOAT_EQ(t.height, 20);
    // The defaults, copied from the record before the turn, follow it to 90.
    EXPECT_EQ(program().textDefaults.rotation, 90);
    EXPECT_EQ(doc().texts[1].rotation, 0);  // the rest of the selection stays
    EXPECT_EQ(steps(), 1u);
    // Already there, or locked: nothing changes and nothing is recorded, but
    // the panel still shows the record.
    EXPECT_TRUE(rotateCurrentObject(ObjectType::Text, 90));
    program().textDefaults.locked = true;
    EXPECT_TRUE(rotateCurrentObject(ObjectType::Text, 180));
    EXPECT_EQ(t.rotation, 90);
    EXPECT_EQ(steps(), 1u);
    // 90 to 270 keeps the sizes; a line does nothing at all.
    doc().barcodes.emplace_back().rotation = 90;
    program().barcodeDefaults = doc().barcodes[0];
    program().barcodeDefaults.x2 = doc().barcodes[0].x2 = 4;
    program().barcodeDefaults.y2 = doc().barcodes[0].y2 = 10;
    // 270 is still a sideways turn, so nothing is swapped and width and height come out 4 and 10.
    EXPECT_TRUE(rotateCurrentObject(ObjectType::Barcode, 270));
    EXPECT_FLOAT_EQ(doc().barcodes[0].width, 4);
    EXPECT_FLOAT_EQ(doc().barcodes[0].height, 10);
    // A line cannot be turned: false and no step, so the two steps are the text turn and the
    // barcode turn.
    EXPECT_FALSE(rotateCurrentObject(ObjectType::Line, 90));
    EXPECT_EQ(steps(), 2u);
}

}  // namespace
}  // namespace pelvanto
