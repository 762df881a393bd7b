// Cut, copy and paste through the internal clipboard: what is carried, how
// pasted objects are named and stacked.
#include "core/clipboard.h"

#include <gtest/gtest.h>

#include "core/new_document.h"
#include "core/object_list.h"
#include "core/undo_history.h"
#include "core_fixture.h"
#include "sample_documents.h"

namespace pelvanto::test {
namespace {

// Each test starts from a new label with clearopt set to 1. A listener counts drawing notices and
// records the page type of every property-panel notice, so the tests can check how many redraws
// and panel switches an edit caused.
class Clipboard : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        p().systemSettings.ondotim = 10;
        p().systemSettings.clearopt = 1;
        initNewLabelDocument(p().currentDocument);
        addChangeListener([this](const DocumentChange& c) {
            // touches gives a bool, which adds 0 or 1 to the count.
            redraws += c.touches(Changed::Drawing);
            if (c.touches(Changed::PropertyPage)) panels.push_back(c.pageType);
        });
    }
    // Appends an object on the next layer, as the factory would.
    template <class T>
    T& add(const std::string& name, bool selected = false) {
        LabelDocument& d = p().currentDocument;
        // The layer is pre-incremented, so objects added to an empty page get layers 1, 2, 3… in
        // the order they are added, and layerCount equals the number added.
        const int32_t layer = ++d.page.layerCount;
        T o = sampleObject<T>(name, layer);
        o.name = name;
        o.alias.clear();
        o.selected = selected;
        objectList<T>(d).push_back(o);
        // The reference points into the kind's vector, so adding another object of the same kind
        // can make it dangle; the tests only add other kinds after holding one.
        return objectList<T>(d).back();
    }
    void start() {
        // The history is restarted after the objects are added, so its single snapshot is the
        // prepared document; a size of 1 later means nothing was recorded.
        restartUndoHistory();
        fillObjectList(1, p().currentDocument.page.layerCount, false);
    }
    LabelDocument& doc() { return p().currentDocument; }
    LabelDocument& clip() { return p().objectClipboard; }

    int redraws = 0;
    std::vector<int32_t> panels;
};

// objectSelected stays 0 here, so copy, cut and paste all leave the document, the clipboard, the
// history and the command states as they were.
TEST_F(Clipboard, NothingSelectedChangesNothing) {
    add<BarcodeObject>("条形码1");
    start();
    const LabelDocument before = doc();
    const EditCommandStates commands = p().commands;
    copySelection();
    cutSelection();
    pasteClipboard();
    EXPECT_EQ(doc(), before);
    EXPECT_EQ(clip().page.layerCount, 0);
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(p().undoHistory.size(), 1u);
    EXPECT_EQ(p().commands, commands);
}

// The flag is set but no object is marked selected, so nothing is copied: the clipboard's
// layerCount stays 0 and paste stays off.
TEST_F(Clipboard, CopyWithTheFlagButNoSelectedObjectLeavesPasteDisabled) {
    add<BarcodeObject>("条形码1");
    start();
    p().objectSelected = 1;
    copySelection();
    EXPECT_EQ(clip().page.layerCount, 0);
    EXPECT_FALSE(p().commands.pasteMenu || p().commands.pasteButton || p().commands.pasteContextMenu);
}

// Only marked objects are taken, locked and hidden ones too, and they keep those flags. A selected
// guide line is not taken. The clipboard's layerCount equals the two objects copied.
TEST_F(Clipboard, CopyTakesSelectedObjectsOnlyAndChangesNoState) {
    add<BarcodeObject>("条形码1", true);
    LineObject& locked = add<LineObject>("直线1", true);
    locked.locked = true;
    locked.hidden = true;
    add<TextObject>("文字1");
    GuideLine g;
    g.name = "辅线1";
    g.selected = true;
    doc().guideLines.push_back(g);
    start();
    p().objectSelected = 1;
    copySelection();
    EXPECT_EQ(clip().page.layerCount, 2);
    ASSERT_EQ(clip().barcodes.size(), 1u);
    ASSERT_EQ(clip().lines.size(), 1u);
    EXPECT_TRUE(clip().lines[0].locked && clip().lines[0].hidden);
    EXPECT_TRUE(clip().texts.empty());
    EXPECT_TRUE(clip().guideLines.empty());
    EXPECT_TRUE(p().commands.pasteMenu && p().commands.pasteButton);
    EXPECT_EQ(p().documentModified, 0);
    EXPECT_EQ(p().undoHistory.size(), 1u);
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(doc().barcodes[0].selected);
    // The list shows the selected object with the highest layer.
    EXPECT_EQ(p().objectList.items[p().objectList.currentIndex].text, "直线1");
}

// The line (layer 2) and the curve (layer 4) are cut. The barcode keeps layer 1 and the text drops
// from 3 to 2, its sequence number following. One snapshot and one redraw are recorded, and the
// panel returns to the label page.
TEST_F(Clipboard, CutRemovesRenumbersAndRecordsOneSnapshot) {
    add<BarcodeObject>("条形码1");
    add<LineObject>("直线1", true);
    add<TextObject>("文字1");
    add<CurveObject>("曲线1", true);
    start();
    p().objectSelected = 1;
    p().multipleSelection = true;
    p().commands.cutButton = p().commands.copyButton = p().commands.deleteMenu = true;
    cutSelection();
    EXPECT_EQ(doc().page.layerCount, 2);
    EXPECT_TRUE(doc().lines.empty());
    EXPECT_TRUE(doc().curves.empty());
    EXPECT_EQ(doc().barcodes[0].layer, 1);
    EXPECT_EQ(doc().texts[0].layer, 2);
    EXPECT_EQ(doc().texts[0].sequenceNumber, 2);
    EXPECT_EQ(clip().page.layerCount, 2);
    EXPECT_EQ(p().objectSelected, 0);
    EXPECT_FALSE(p().multipleSelection);
    EXPECT_EQ(p().currentObjectType, ObjectType::LabelPage);
    EXPECT_EQ(panels, std::vector<int32_t>{ObjectType::LabelPage});
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(p().undoHistory.size(), 2u);
    EXPECT_EQ(p().documentModified, 1);
    EXPECT_TRUE(p().commands.pasteButton);
    EXPECT_FALSE(p().commands.cutButton || p().commands.copyButton || p().commands.deleteMenu);
}

// Undo restores the document but not the clipboard, which still holds both objects.
TEST_F(Clipboard, CutOfEverythingThenUndoBringsTheObjectsBack) {
    add<BarcodeObject>("条形码1", true);
    add<RfidObject>("RFID1", true);
    start();
    const LabelDocument before = doc();
    p().objectSelected = 1;
    cutSelection();
    EXPECT_EQ(doc().page.layerCount, 0);
    EXPECT_EQ(objectCount(doc()), 0);
    EXPECT_TRUE(p().commands.pasteMenu);
    stepUndoHistory(-1);
    EXPECT_EQ(doc(), before);
    EXPECT_EQ(clip().page.layerCount, 2);
}

// The barcode is on layer 1 and the line on layer 2. Each paste goes on top, at 3 and then 4. Each
// name takes the barcode count after the paste: 2, then 3. currentObjectIndex 3 is the last
// barcode's 1-based position.
TEST_F(Clipboard, PastesAreNamedByCountAndStackedOnTop) {
    add<BarcodeObject>("条形码1", true);
    add<LineObject>("直线1");
    start();
    p().objectSelected = 1;
    copySelection();
    pasteClipboard();
    pasteClipboard();
    ASSERT_EQ(doc().barcodes.size(), 3u);
    EXPECT_EQ(doc().barcodes[1].name, "条形码2");
    EXPECT_EQ(doc().barcodes[2].name, "条形码3");
    EXPECT_EQ(doc().barcodes[1].layer, 3);
    EXPECT_EQ(doc().barcodes[2].layer, 4);
    EXPECT_EQ(doc().barcodes[2].sequenceNumber, 4);
    EXPECT_EQ(doc().page.layerCount, 4);
    // Same place as the original, only the last set selected.
    EXPECT_EQ(doc().barcodes[2].x1, doc().barcodes[0].x1);
    EXPECT_FALSE(doc().barcodes[0].selected);
    EXPECT_FALSE(doc().barcodes[1].selected);
    EXPECT_TRUE(doc().barcodes[2].selected);
    EXPECT_EQ(p().objectSelected, 1);
    EXPECT_FALSE(p().multipleSelection);
    EXPECT_EQ(p().barcodeDefaults, doc().barcodes[2]);
    EXPECT_EQ(p().currentObjectIndex, 3);
    EXPECT_EQ(doc().currentType, ObjectType::Barcode);
    EXPECT_EQ(p().currentObjectType, ObjectType::Barcode);
    EXPECT_EQ(p().objectList.items[p().objectList.currentIndex].text, "条形码3");
    EXPECT_EQ(p().undoHistory.size(), 3u);
    EXPECT_EQ(clip().barcodes.size(), 1u);  // Paste can be repeated
}

TEST_F(Clipboard, NamesFollowTheCountEvenWhenTheyRepeat) {
    add<BarcodeObject>("条形码1");
    add<BarcodeObject>("条形码2", true);
    start();
    p().objectSelected = 1;
    copySelection();
    // One barcode, named 条形码2, remains, so the paste makes the count 2 and repeats that name.
    doc().barcodes.erase(doc().barcodes.begin());  // delete the first one
    doc().page.layerCount -= 1;
    fillObjectList(1, doc().page.layerCount, false);
    pasteClipboard();
    EXPECT_EQ(doc().barcodes.back().name, "条形码2");
    EXPECT_EQ(doc().barcodes.front().name, "条形码2");
}

// The line is on layer 1 and the barcode on layer 2, but the copies land barcode first (3) and
// line second (4). currentType ends on the kind pasted last.
TEST_F(Clipboard, PasteStacksByKindNotByFormerLayers) {
    add<LineObject>("直线1", true);
    add<BarcodeObject>("条形码1", true);  // the barcode above the line
    start();
    p().objectSelected = 1;
    copySelection();
    pasteClipboard();
    EXPECT_EQ(doc().barcodes[1].layer, 3);
    EXPECT_EQ(doc().lines[1].layer, 4);  // the line copy lies above the barcode copy
    EXPECT_TRUE(p().multipleSelection);
    EXPECT_EQ(doc().currentType, ObjectType::Line);
}

TEST_F(Clipboard, PastedDataBindingsAreKept) {
    BarcodeObject& b = add<BarcodeObject>("条形码1", true);
    b.dataSourceNumber = 1;
    b.dataField = 2;
    add<DataSourceObject>("数据源1", true);
    start();
    p().objectSelected = 1;
    copySelection();
    pasteClipboard();
    EXPECT_EQ(doc().barcodes[1].dataSourceNumber, 1);
    EXPECT_EQ(doc().barcodes[1].dataField, 2);
    // The selected data source is copied as well, so a second one appears beside the original.
    EXPECT_EQ(doc().dataSources.size(), 2u);
}

// A single pasted text differs from its original only in name, layer, sequence number and
// selection.
TEST_F(Clipboard, PlusKeyDuplicatesInPlace) {
    add<TextObject>("文字1", true);
    start();
    p().objectSelected = 1;
    copySelection();
    pasteClipboard();
    ASSERT_EQ(doc().texts.size(), 2u);
    TextObject a = doc().texts[0], b = doc().texts[1];
    EXPECT_EQ(b.name, "文字2");
    EXPECT_EQ(b.layer, 2);
    EXPECT_TRUE(b.selected);
    EXPECT_FALSE(a.selected);
    a.name = b.name;
    a.layer = b.layer;
    a.sequenceNumber = b.sequenceNumber;
    a.selected = b.selected;
    EXPECT_EQ(a, b);
}

TEST_F(Clipboard, ClipboardSurvivesOpeningAnotherLabelButNotNewUnderClearopt) {
    add<RectangleObject>("矩形1", true);
    start();
    p().objectSelected = 1;
    copySelection();
    // Another label is read into the document.
    clearLabelDocument(doc());
    initNewLabelDocument(doc());
    restartUndoHistory();
    pasteClipboard();
    ASSERT_EQ(doc().rectangles.size(), 1u);
    EXPECT_EQ(doc().rectangles[0].name, "矩形1");
    EXPECT_FLOAT_EQ(doc().rectangles[0].x1, 1.5f);

    // With clearopt 0 the clipboard is kept. With 1 it is emptied and all three paste commands are
    // turned off.
    p().systemSettings.clearopt = 0;
    emptyClipboardIfConfigured();
    EXPECT_EQ(clip().page.layerCount, 1);
    p().systemSettings.clearopt = 1;
    emptyClipboardIfConfigured();
    EXPECT_EQ(clip().page.layerCount, 0);
    EXPECT_TRUE(clip().rectangles.empty());
    EXPECT_FALSE(p().commands.pasteMenu || p().commands.pasteButton || p().commands.pasteContextMenu);
}

TEST_F(Clipboard, DeselectAllExceptTypeAndLoadSelected) {
    add<BarcodeObject>("条形码1", true);
    add<TextObject>("文字1", true);
    add<TextObject>("文字2", true);
    p().barcodeDefaults.selected = true;
    // There are no line objects, so lineDefaults keeps its flag. barcodeDefaults loses its flag
    // because a barcode exists.
    p().lineDefaults.selected = true;  // empty kind: its record keeps the flag
    deselectAllExceptType(ObjectType::Text);
    EXPECT_FALSE(doc().barcodes[0].selected);
    EXPECT_FALSE(p().barcodeDefaults.selected);
    EXPECT_TRUE(p().lineDefaults.selected);
    EXPECT_TRUE(doc().texts[0].selected && doc().texts[1].selected);

    int32_t any = 0;
    // The last selected text, texts[1], is loaded into textDefaults, with index 2 counted from 1,
    // and any is set to 1.
    EXPECT_TRUE(loadSelectedObject(any));
    EXPECT_EQ(any, 1);
    EXPECT_EQ(p().textDefaults, doc().texts[1]);
    EXPECT_EQ(p().currentObjectIndex, 2);
    EXPECT_EQ(doc().currentType, ObjectType::Text);

    deselectAllExceptType(ObjectType::LabelPage);
    any = 0;
    // With nothing selected, the call returns false and leaves any at 0.
    EXPECT_FALSE(loadSelectedObject(any));
    EXPECT_EQ(any, 0);
}

}  // namespace
}  // namespace pelvanto::test
