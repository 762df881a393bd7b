// The object list model that the main window mirrors.
#include "core/object_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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

// A label of 20 objects of mixed kinds, several of a kind, whose layers
// interleave the kinds; filled, so its layers run 1 ... 20 and the list is
// the one the fill leaves.
LabelDocument mixedDocument() {
    LabelDocument d = fullDocument();
    int32_t layer = 13;
    const auto more = [&](auto& list, int32_t at) {
        list.push_back(list[0]);
        list.back().name = "more-" + std::to_string(++layer);
        list.back().alias = layer % 2 == 0 ? "" : "a";
        list.back().layer = at;
    };
    more(d.barcodes, 2);
    more(d.texts, 30);
    more(d.barcodes, 7);
    more(d.lines, 1);
    more(d.rfids, 4);
    more(d.texts, 9);
    more(d.circles, 40);
    d.page.layerCount = 20;
    return d;
}

// What deleteSelection takes out: the selected objects but locked ones, on
// layers 1 ... layerCount; their layers.
std::vector<int32_t> eraseSelected(LabelDocument& d) {
    std::vector<int32_t> layers;
    const int32_t last = d.page.layerCount;
    forEachObjectList(d, [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        const auto goes = [&](const T& o) {
            return o.selected && !o.locked && o.layer >= 1 && o.layer <= last;
        };
        for (const T& o : list)
            if (goes(o)) layers.push_back(o.layer);
        d.page.layerCount -= static_cast<int32_t>(std::erase_if(list, goes));
    });
    return layers;
}

// A delete's light update gives the list, layers, current entry and rows
// guess a fill after it gives; where the list shown or the layers are not
// the fill's, it fills.
TEST_F(ObjectList, DeleteTakesOutTheErasedRowsAsAFillWould) {
    struct Case {
        const char* name;
        std::function<void(LabelDocument&)> select;
        bool light;
    };
    const auto selectLayers = [](std::vector<int32_t> layers) {
        return [layers](LabelDocument& d) {
            forEachObjectList(d, [&](auto& list) {
                for (auto& o : list)
                    o.selected = std::find(layers.begin(), layers.end(), o.layer) != layers.end();
            });
        };
    };
    const Case cases[] = {
        {"the first drawn", selectLayers({1}), true},
        {"one in the middle", selectLayers({11}), true},
        {"the last drawn", selectLayers({20}), true},
        {"several, of kinds and places apart", selectLayers({2, 3, 4, 9, 15, 20}), true},
        {"every object",
         [](LabelDocument& d) {
             forEachObjectList(d, [](auto& l) {
                 for (auto& o : l) o.selected = true;
             });
         },
         true},
        {"a locked one stays selected under the ones erased",
         [&](LabelDocument& d) {
             selectLayers({6, 8, 12, 17})(d);
             d.barcodes[0].selected = d.barcodes[0].locked = true;
         },
         true},
        {"a layer count above the objects' layers",
         [&](LabelDocument& d) {
             selectLayers({5})(d);
             d.rfids[0].layer = 21;
             d.page.layerCount = 21;
         },
         false},
        {"two objects on one layer",
         [&](LabelDocument& d) {
             selectLayers({5})(d);
             d.texts[0].layer = d.lines[0].layer;
         },
         false},
        {"an object drawn out of the listed layers",
         [&](LabelDocument& d) {
             selectLayers({5})(d);
             d.circles[0].layer = 0;
         },
         false},
        {"a name changed since the fill, the list refreshed as a rename does",
         [&](LabelDocument& d) {
             selectLayers({5})(d);
             d.texts[0].name = "renamed";
             refreshObjectList(1, d.page.layerCount, false);
         },
         true},
        {"two entries traded since the fill",
         [&](LabelDocument& d) {
             selectLayers({5})(d);
             std::swap(p().objectList.items[0], p().objectList.items[1]);
         },
         false},
    };
    for (const Case& c : cases) {
        p().currentDocument = mixedDocument();
        fillObjectList(1, 40, false);
        c.select(p().currentDocument);
        const int32_t lastLayer = p().currentDocument.page.layerCount;
        const std::vector<ObjectListItem> shown = p().objectList.items;

        // The full fill, as a delete made it before.
        const LabelDocument before = p().currentDocument;
        eraseSelected(p().currentDocument);
        fillObjectList(1, lastLayer, false);
        const LabelDocument filled = p().currentDocument;
        const ObjectListModel filledList = p().objectList;

        p().currentDocument = before;
        p().objectList.items = shown;
        std::vector<int32_t> erased = eraseSelected(p().currentDocument);
        int rebuilt = 0;
        std::vector<ObjectListItem> removedEntries;
        const ChangeSubscription listener([&](const DocumentChange& change) {
            if (!change.touches(Changed::ObjectList)) return;
            ++rebuilt;
            removedEntries = objectListRemovalBeingTold().entries;
            // The rows told, taken out of the list shown, give the list.
            std::vector<ObjectListItem> rows = shown;
            const std::vector<int>& removed = objectListRemovalBeingTold().rows;
            for (auto r = removed.rbegin(); r != removed.rend(); ++r) rows.erase(rows.begin() + *r);
            if (!removed.empty()) {
                EXPECT_EQ(rows, p().objectList.items) << c.name;
            }
        });
        fillObjectListAfterDelete(lastLayer, erased);
        EXPECT_EQ(rebuilt, 1) << c.name;
        EXPECT_EQ(!removedEntries.empty(), c.light) << c.name;
        EXPECT_EQ(removedEntries.size(), c.light ? erased.size() : 0) << c.name;
        EXPECT_TRUE(objectListRemovalBeingTold().rows.empty()) << c.name;
        EXPECT_TRUE(p().currentDocument == filled) << c.name;
        EXPECT_EQ(p().objectList.items, filledList.items) << c.name;
        EXPECT_EQ(p().objectList.currentIndex, filledList.currentIndex) << c.name;

        // The rows guess is the fill's: the next refresh finds every entry in
        // place.
        int moved = 0;
        rebuilt = 0;
        const ChangeSubscription after([&](const DocumentChange& change) {
            if (change.touches(Changed::ListSelection)) ++moved;
        });
        refreshObjectList(1, p().currentDocument.page.layerCount, false);
        EXPECT_EQ(rebuilt, 0) << c.name;
        EXPECT_EQ(moved, 1) << c.name;
    }
}

// Each kind's default record, as a document of one object a kind.
LabelDocument defaultRecords(Program& program) {
    LabelDocument d;
    forEachObjectList(d, [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        list.push_back(program.defaultsFor<T>());
    });
    return d;
}

// A refresh that finds every entry where the last fill put it moves the
// current entry only, to the one a rebuild gives, and copies the selected
// object drawn last of each kind into its default record as a rebuild does.
TEST_F(ObjectList, RefreshOfKeptEntriesSetsCurrentEntryAndDefaultsAsARebuild) {
    const std::vector<std::vector<int32_t>> selections = {{}, {1}, {20}, {2, 3, 7, 9, 14, 15}, {5, 12, 19}};
    for (const std::vector<int32_t>& selected : selections) {
        resetProgram();
        p().currentDocument = mixedDocument();
        fillObjectList(1, 40, false);
        forEachObjectList(p().currentDocument, [&](auto& list) {
            for (auto& o : list)
                o.selected = std::find(selected.begin(), selected.end(), o.layer) != selected.end();
        });
        int rebuilt = 0, moved = 0;
        const ChangeSubscription listener([&](const DocumentChange& change) {
            if (change.touches(Changed::ObjectList)) ++rebuilt;
            if (change.touches(Changed::ListSelection)) ++moved;
        });
        refreshObjectList(1, 20, false);
        EXPECT_EQ(rebuilt, 0) << selected.size();
        EXPECT_EQ(moved, 1) << selected.size();
        const ObjectListModel kept = p().objectList;
        const LabelDocument keptDefaults = defaultRecords(p());

        const LabelDocument document = p().currentDocument;
        resetProgram();
        p().currentDocument = document;
        refreshObjectList(1, 20, false);
        EXPECT_EQ(kept, p().objectList) << selected.size();
        EXPECT_TRUE(keptDefaults == defaultRecords(p())) << selected.size();
    }
}

}  // namespace
}  // namespace pelvanto::test
