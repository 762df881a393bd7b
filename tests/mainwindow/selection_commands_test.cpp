// Select all, invert, all hidden, all locked: flags, default records,
// current object, object list and command states; never an edit.
#include "mainwindow/selection_commands.h"

#include "document_fixture.h"

namespace pelvanto {
namespace {

using SelectionCommands = test::DocumentTest;

// With no objects added, each of the three selection functions returns false and leaves the
// current object index at 7. The invert command still fills the object list with a single entry at
// index 0, and sets the same type value 10000000 that the invert test below expects after its
// first invert.
TEST_F(SelectionCommands, AnEmptyLabelTakesNothing) {
    program().currentObjectIndex = 7;
    EXPECT_FALSE(selectAllObjects());
    EXPECT_FALSE(invertObjectSelection());
    EXPECT_FALSE(markFlaggedObjectsSelected(0));
    EXPECT_EQ(program().currentObjectIndex, 7);
    cmdInvertSelection();
    ASSERT_EQ(program().objectList.count(), 1);
    EXPECT_EQ(program().objectList.currentIndex, 0);
    EXPECT_EQ(program().currentObjectType, 10000000);
}

// Hidden and locked objects are selected too, but the guide line is not. The barcode and text
// defaults take the name of the last object of their kind, so the hidden 文字2 wins over 文字1.
TEST_F(SelectionCommands, SelectAllTakesEveryObjectInDocumentOrder) {
    add<BarcodeObject>("条形码1");
    add<TextObject>("文字1");
    add<TextObject>("文字2").hidden = true;
    doc().texts[0].locked = true;
    GuideLine guide;
    guide.name = "g";
    doc().guideLines.push_back(guide);
    program().objectSelected = 1;
    program().commands.copyMenu = program().commands.cutButton = true;

    cmdSelectAll();
    EXPECT_TRUE(doc().barcodes[0].selected && doc().texts[0].selected && doc().texts[1].selected);
    EXPECT_FALSE(doc().guideLines[0].selected);
    EXPECT_TRUE(program().multipleSelection);
    EXPECT_EQ(program().objectSelected, 0);
    EXPECT_EQ(program().barcodeDefaults.name, "条形码1");
    EXPECT_EQ(program().textDefaults.name, "文字2");
    EXPECT_EQ(doc().currentType, ObjectType::Text);
    // Index 2 is the third object in document order (barcode, text, text), which is the last one
    // taken.
    EXPECT_EQ(program().currentObjectIndex, 2);
    // Copy and cut were set to true before the command, yet select all turns them off.
    EXPECT_FALSE(program().commands.copyMenu || program().commands.cutButton || program().commands.deleteMenu);
    // Not an edit.
    EXPECT_EQ(program().documentModified, 0);
    EXPECT_TRUE(program().undoHistory.empty());
}

// A single selected object leaves multipleSelection false, while objectSelected still ends at 0 as
// it does with several objects.
TEST_F(SelectionCommands, OneObjectIsNoMultipleSelection) {
    add<LineObject>("直线1");
    cmdSelectAll();
    EXPECT_TRUE(doc().lines[0].selected);
    EXPECT_FALSE(program().multipleSelection);
    EXPECT_EQ(program().objectSelected, 0);
}

// The first invert drops b1 and takes both lines. The second restores b1 alone, and l2, the last
// line the first invert took, stays as the loaded line default.
TEST_F(SelectionCommands, InvertTwiceGivesBackTheFlagsAndShowsThePage) {
    add<BarcodeObject>("b1").selected = true;
    add<LineObject>("l1");
    add<LineObject>("l2");
    cmdInvertSelection();
    EXPECT_FALSE(doc().barcodes[0].selected);
    EXPECT_TRUE(doc().lines[0].selected && doc().lines[1].selected);
    EXPECT_TRUE(program().multipleSelection);
    EXPECT_EQ(program().objectList.currentIndex, program().objectList.count() - 1);
    EXPECT_EQ(program().currentObjectType, 10000000);
    cmdInvertSelection();
    EXPECT_TRUE(doc().barcodes[0].selected);
    EXPECT_FALSE(doc().lines[0].selected || doc().lines[1].selected);
    EXPECT_FALSE(program().multipleSelection);  // one newly selected
    EXPECT_EQ(program().lineDefaults.name, "l2");  // the last taken of its kind stays loaded
}

// Each flag command selects only the flagged objects and clears every other selection flag,
// including the earlier selection of b1. With the one hidden text taken, the copy, cut and delete
// commands come on.
TEST_F(SelectionCommands, HiddenAndLockedTakeTheFlaggedAndDropTheRest) {
    add<BarcodeObject>("b1").selected = true;
    add<TextObject>("t1").hidden = true;
    add<CircleObject>("c1").locked = true;
    program().objectSelected = 1;

    cmdSelectHidden();
    EXPECT_FALSE(doc().barcodes[0].selected);
    EXPECT_TRUE(doc().texts[0].selected);
    EXPECT_FALSE(doc().circles[0].selected);
    EXPECT_FALSE(program().multipleSelection);
    EXPECT_EQ(program().currentObjectType, ObjectType::Text);
    EXPECT_EQ(program().objectList.currentIndex, 1);  // layer 2 of 3
    EXPECT_TRUE(program().commands.copyMenu && program().commands.cutButton && program().commands.deleteMenu);

    cmdSelectLocked();
    EXPECT_FALSE(doc().texts[0].selected);
    EXPECT_TRUE(doc().circles[0].selected);
    EXPECT_EQ(program().currentObjectType, ObjectType::Circle);
}

// When no object is locked, every selection is cleared, yet copy stays enabled from the earlier
// selection and the object list moves to its last entry.
TEST_F(SelectionCommands, LockedWithNoneLockedDeselectsAllButKeepsClipboardCommandsOfASelection) {
    add<BarcodeObject>("b1").selected = true;
    add<BarcodeObject>("b2").selected = true;
    program().objectSelected = 1;
    program().multipleSelection = true;
    cmdSelectLocked();
    EXPECT_FALSE(doc().barcodes[0].selected || doc().barcodes[1].selected);
    EXPECT_FALSE(program().multipleSelection);
    EXPECT_TRUE(program().commands.copyMenu);
    EXPECT_EQ(program().objectList.currentIndex, program().objectList.count() - 1);
}

}  // namespace
}  // namespace pelvanto
