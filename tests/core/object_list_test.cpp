// The object list model that the main window mirrors.
#include "core/object_list.h"

#include <gtest/gtest.h>

#include <functional>

#include "core_fixture.h"
#include "sample_documents.h"

namespace pelvanto::test {
namespace {

using ObjectList = CoreTest;

TEST_F(ObjectList, RefreshListsNewestOnTopWithAliasesAndKeepsNumbers) {
    p().currentDocument = fullDocument();
    p().currentDocument.curves[0].selected = true;
    refreshObjectList(1, 13, false);
    const ObjectListModel& m = p().objectList;
    ASSERT_EQ(m.count(), 14);
    EXPECT_EQ(m.items[0], (ObjectListItem{"name-13(alias-13)", ObjectType::Rfid}));
    EXPECT_EQ(m.items[12], (ObjectListItem{"name-1(alias-1)", ObjectType::Barcode}));
    EXPECT_EQ(m.items[13].text, "-----------标签页面-----------");
    EXPECT_EQ(m.items[13].typeCode, ObjectType::LabelPage);
    EXPECT_EQ(m.currentIndex, 13 - 3);
    EXPECT_EQ(m.currentTypeCode(), ObjectType::Curve);
    EXPECT_EQ(p().curveDefaults, p().currentDocument.curves[0]);

    refreshObjectList(1, 13, true);
    EXPECT_FALSE(p().currentDocument.curves[0].selected);
    EXPECT_EQ(p().objectList.currentIndex, 13);

    // Of several selected objects of a kind, the last drawn is its default.
    LabelDocument& d = p().currentDocument;
    d.barcodes.push_back(d.barcodes[0]);
    d.barcodes.back().name = "drawn last";
    d.barcodes.back().layer = 14;
    d.barcodes.push_back(d.barcodes[0]);
    d.barcodes.back().name = "listed last, drawn between";
    d.barcodes.back().layer = 2;
    d.page.layerCount = 16;
    for (BarcodeObject& b : d.barcodes) b.selected = true;
    refreshObjectList(1, 16, false);
    EXPECT_EQ(p().barcodeDefaults.name, "drawn last");
}

TEST_F(ObjectList, FillRenumbersInDrawingOrderAndListsEachObjectOnce) {
    LabelDocument& d = p().currentDocument;
    d = fullDocument();
    // Gaps after deletions, and two objects sharing a layer (as a label file
    // may hold): each object is listed once and numbers run 1, 2, ...
    d.barcodes[0].layer = 5;
    d.lines[0].layer = 5;
    d.texts[0].layer = 40;
    // The same order whether the layers are counted or sorted (a range far
    // wider than the objects).
    refreshObjectList(1, 40, false);
    const std::vector<ObjectListItem> listed = p().objectList.items;
    refreshObjectList(1, 2000000000, false);
    EXPECT_EQ(p().objectList.items, listed);
    d.texts[0].selected = true;
    d.page.layerCount = 13;
    fillObjectList(1, 40, false);
    EXPECT_EQ(p().objectList.count(), 14);
    EXPECT_EQ(d.curves[0].layer, 1);  // was 3
    EXPECT_EQ(d.circles[0].layer, 2);
    EXPECT_EQ(d.barcodes[0].layer, 3);  // layer 5, barcode before line
    EXPECT_EQ(d.lines[0].layer, 4);
    EXPECT_EQ(d.lines[0].sequenceNumber, 4);
    EXPECT_EQ(d.rectangles[0].layer, 5);
    EXPECT_EQ(d.texts[0].layer, 13);
    EXPECT_EQ(p().objectList.currentTypeCode(), ObjectType::Text);
    EXPECT_EQ(p().textDefaults, TextObject{});  // fill leaves the default records alone
}

TEST_F(ObjectList, SharedLowLayerIsNotListedTwice) {
    LabelDocument& d = p().currentDocument;
    d = fullDocument();
    d.lines[0].layer = 1;  // barcode and line on layer 1; nothing on layer 2
    fillObjectList(1, 13, false);
    EXPECT_EQ(p().objectList.count(), 14);
    EXPECT_EQ(d.barcodes[0].layer, 1);
    EXPECT_EQ(d.lines[0].layer, 2);
    EXPECT_EQ(d.curves[0].layer, 3);
    EXPECT_EQ(d.rfids[0].layer, 13);
}

TEST_F(ObjectList, ObjectsOutsideTheLayerRangeAreNotListed) {
    p().currentDocument = fullDocument();
    refreshObjectList(3, 4, false);
    ASSERT_EQ(p().objectList.count(), 3);
    EXPECT_EQ(p().objectList.items[0].typeCode, ObjectType::Circle);
    EXPECT_EQ(p().objectList.items[1].typeCode, ObjectType::Curve);
}

// A refresh over a list whose entries stay keeps them and tells its views
// of the current entry only; any change to an entry's text, kind or place
// gives the entries a list built afresh would have.
TEST_F(ObjectList, RefreshKeepsEntriesThatStayAndRebuildsAnyThatMove) {
    struct Case {
        const char* name;
        std::function<void(LabelDocument&)> edit;
        bool rebuilt;
    };
    const Case cases[] = {
        {"nothing", [](LabelDocument&) {}, false},
        {"a move and a selection",
         [](LabelDocument& d) {
             d.texts[0].x1 += 5;
             d.curves[0].selected = true;
         },
         false},
        {"the text an alias spells out, as a name",
         [](LabelDocument& d) {
             d.barcodes[0].name = "name-1(alias-1)";
             d.barcodes[0].alias.clear();
         },
         false},
        {"a new alias", [](LabelDocument& d) { d.lines[0].alias = "other"; }, true},
        {"an alias dropped", [](LabelDocument& d) { d.lines[0].alias.clear(); }, true},
        {"an alias one letter longer", [](LabelDocument& d) { d.lines[0].alias += "x"; }, true},
        {"a name one letter shorter", [](LabelDocument& d) { d.texts[0].name.pop_back(); }, true},
        {"two objects trade layers",
         [](LabelDocument& d) { std::swap(d.circles[0].layer, d.curves[0].layer); }, true},
        {"another kind under the same name on the same layer",
         [](LabelDocument& d) {
             RectangleObject r;
             r.name = d.lines[0].name, r.alias = d.lines[0].alias;
             r.layer = r.sequenceNumber = d.lines[0].layer;
             d.lines.clear();
             d.rectangles.insert(d.rectangles.begin(), r);
         },
         true},
        {"an object more", [](LabelDocument& d) { d.texts.push_back(d.texts[0]); }, true},
        {"the first object gone", [](LabelDocument& d) { d.texts.erase(d.texts.begin()); }, true},
        {"the last object gone", [](LabelDocument& d) { d.rfids.pop_back(); }, true},
        {"every object gone", [](LabelDocument& d) { d = LabelDocument{}; }, true},
        {"an object gone and one of another kind in its place",
         [](LabelDocument& d) {
             d.lines.push_back(d.lines[0]);
             d.texts.erase(d.texts.begin());
         },
         true},
        {"an object moved out of the listed layers", [](LabelDocument& d) { d.rfids[0].layer = 20; }, true},
        {"two entries of the list traded without a refresh",
         [this](LabelDocument&) { std::swap(p().objectList.items[2], p().objectList.items[3]); }, true},
    };
    for (const Case& c : cases) {
        p().currentDocument = fullDocument();
        refreshObjectList(1, 13, true);
        c.edit(p().currentDocument);
        int rebuilt = 0, moved = 0;
        const ChangeSubscription listener([&](const DocumentChange& change) {
            if (change.touches(Changed::ObjectList)) ++rebuilt;
            if (change.touches(Changed::ListSelection)) ++moved;
        });
        refreshObjectList(1, 13, false);
        const ObjectListModel kept = p().objectList;
        EXPECT_EQ(rebuilt, c.rebuilt ? 1 : 0) << c.name;
        EXPECT_EQ(moved, c.rebuilt ? 0 : 1) << c.name;
        p().objectList = ObjectListModel{};
        refreshObjectList(1, 13, false);
        EXPECT_EQ(kept.items, p().objectList.items) << c.name;
        EXPECT_EQ(kept.currentIndex, p().objectList.currentIndex) << c.name;
    }
}

}  // namespace
}  // namespace pelvanto::test
