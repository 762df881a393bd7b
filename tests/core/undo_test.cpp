// The undo history: its states, the depth rule and restores.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/new_document.h"
#include "core/object_list.h"
#include "core/undo_history.h"
#include "core_fixture.h"
#include "sample_documents.h"
#include "support/document_content.h"

namespace pelvanto::test {
namespace {

class Undo : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        p().systemSettings.ondotim = 10;
        initNewLabelDocument(p().currentDocument);
        restartUndoHistory();
    }
    // n edits after the restart: each renames the label and pushes.
    void edit(int n) {
        for (int i = 0; i < n; ++i) {
            p().currentDocument.info.workName = "edit" + std::to_string(++edits_);
            pushUndoSnapshot();
        }
    }
    int32_t count() const { return static_cast<int32_t>(program().undoHistory.size()); }
    struct State {
        int32_t count, position;
        bool undo, redo;
    };
    // Menu items and buttons must always agree once the history is in use.
    State state() const {
        const EditCommandStates& c = program().commands;
        EXPECT_EQ(c.undoMenu, c.undoButton);
        EXPECT_EQ(c.redoMenu, c.redoButton);
        return {count(), program().undoPosition, c.undoButton, c.redoButton};
    }
    void expectState(State expected) {
        const State s = state();
        EXPECT_EQ(s.count, expected.count);
        EXPECT_EQ(s.position, expected.position);
        EXPECT_EQ(s.undo, expected.undo);
        EXPECT_EQ(s.redo, expected.redo);
    }
    int edits_ = 0;
};

TEST_F(Undo, StateTable) {
    // fresh
    expectState({1, 1, false, false});
    EXPECT_EQ(p().documentModified, 0);
    // at newest
    edit(4);
    expectState({5, 5, true, false});
    EXPECT_EQ(p().documentModified, 1);
    // inside
    stepUndoHistory(-1);
    expectState({5, 4, true, true});
    // at oldest
    for (int i = 0; i < 3; ++i) stepUndoHistory(-1);
    expectState({5, 1, false, true});
    EXPECT_EQ(p().currentDocument, p().undoHistory[0]);
    // back to newest by redo
    for (int i = 0; i < 4; ++i) stepUndoHistory(+1);
    expectState({5, 5, true, false});
    EXPECT_EQ(p().currentDocument.info.workName, "edit4");
}

TEST_F(Undo, StartStateBeforeTheFirstRestartIsTheWindowDefinition) {
    resetProgram();
    const EditCommandStates c;
    EXPECT_TRUE(c.undoMenu && c.redoMenu);
    EXPECT_FALSE(c.undoButton || c.redoButton);
    EXPECT_EQ(p().commands, c);
    // A step on the empty history does nothing at all.
    p().currentDocument = fullDocument();
    const LabelDocument before = p().currentDocument;
    stepUndoHistory(-1);
    stepUndoHistory(+1);
    EXPECT_EQ(p().currentDocument, before);
    EXPECT_EQ(p().undoPosition, 0);
    EXPECT_EQ(p().documentModified, 0);
    EXPECT_EQ(p().commands, c);
}

TEST_F(Undo, PushInsideTheHistoryDropsTheRedoSnapshots) {
    edit(4);  // 5 snapshots
    stepUndoHistory(-1);
    stepUndoHistory(-1);  // position 3
    edit(1);
    expectState({4, 4, true, false});
    EXPECT_EQ(p().undoHistory[3].info.workName, "edit5");
    EXPECT_EQ(p().undoHistory[2].info.workName, "edit2");
}

// The history keeps what the depth lets undo reach: at its oldest snapshot
// Undo is off.
TEST_F(Undo, DepthIsMeasuredFromTheNewestSnapshot) {
    edit(14);  // 15 snapshots, the newest 11 kept
    EXPECT_EQ(p().undoHistory.kept(), 11u);
    for (int i = 0; i < 10; ++i) stepUndoHistory(-1);
    expectState({15, 5, false, true});
    EXPECT_EQ(p().currentDocument.info.workName, "edit4");
    p().documentModified = 0;  // as after a save
    const LabelDocument before = p().currentDocument;
    stepUndoHistory(-1);  // refused silently
    expectState({15, 5, false, true});
    EXPECT_EQ(p().documentModified, 0);
    EXPECT_EQ(p().currentDocument, before);
}

TEST_F(Undo, DepthZeroHasNoLimit) {
    p().systemSettings.ondotim = 0;
    edit(14);
    for (int i = 0; i < 20; ++i) stepUndoHistory(-1);
    expectState({15, 1, false, true});
}

TEST_F(Undo, LoweredDepthRefusesBothDirectionsUntilTheNextPush) {
    p().systemSettings.ondotim = 0;
    edit(19);  // 20 snapshots
    for (int i = 0; i < 15; ++i) stepUndoHistory(-1);
    ASSERT_EQ(p().undoPosition, 5);
    p().systemSettings.ondotim = 3;
    stepUndoHistory(-1);
    stepUndoHistory(+1);
    EXPECT_EQ(p().undoPosition, 5);
    edit(1);
    expectState({6, 6, true, false});
    EXPECT_EQ(p().undoHistory.kept(), 4u);  // what the new depth reaches
    stepUndoHistory(-1);
    EXPECT_EQ(p().undoPosition, 5);
}

TEST_F(Undo, StepThatCannotMoveRestoresAgainAndMarksModified) {
    p().currentDocument.info.workName = "unrecorded";
    stepUndoHistory(-1);
    expectState({1, 1, false, false});
    EXPECT_EQ(p().currentDocument, p().undoHistory[0]);
    EXPECT_EQ(p().documentModified, 1);
    edit(1);
    stepUndoHistory(+1);  // redo at the newest
    expectState({2, 2, true, false});
}

TEST_F(Undo, UndoSwitchedOffRecordsNothingButStillMarksModified) {
    edit(2);
    stepUndoHistory(-1);  // position 2 of 3
    p().systemSettings.closeunre = 1;
    p().documentModified = 0;
    edit(1);
    expectState({3, 2, true, true});
    EXPECT_EQ(p().documentModified, 1);
    // The redo snapshot survived: Redo replaces the unrecorded edit.
    stepUndoHistory(+1);
    EXPECT_EQ(p().currentDocument.info.workName, "edit2");

    // After a restart the single snapshot stays and both commands stay off.
    restartUndoHistory();
    edit(3);
    expectState({1, 1, false, false});
}

TEST_F(Undo, RestoredDocumentEqualsItsSnapshotAndEditsDoNotReachIt) {
    p().currentDocument = fullDocument();
    pushUndoSnapshot();
    p().currentDocument.texts[0].name = "renamed";
    p().currentDocument.pictures[0].pictureData.assign({9, 9});
    pushUndoSnapshot();
    stepUndoHistory(-1);
    EXPECT_EQ(p().currentDocument, fullDocument());
    p().currentDocument.texts[0].name = "again";
    pushUndoSnapshot();
    stepUndoHistory(-1);
    EXPECT_EQ(p().currentDocument.texts[0].name, "name-10");
    EXPECT_EQ(p().currentDocument.pictures[0].pictureData.size(), 7u);
    // Snapshots hold the picture bytes without copying them.
    EXPECT_TRUE(p().undoHistory[1].pictures[0].pictureData.sharesBufferWith(
        p().currentDocument.pictures[0].pictureData));
}

TEST_F(Undo, StepRebuildsTheListAndShowsTheSelectedObject) {
    p().currentDocument = fullDocument();
    p().currentDocument.texts[0].selected = true;
    pushUndoSnapshot();
    // A step needs an edit: a change of selection alone records none.
    p().currentDocument.texts[0].selected = false;
    p().currentDocument.page.labelColour ^= 1;
    pushUndoSnapshot();

    std::vector<int32_t> panels;
    int redraws = 0, events = 0;
    addChangeListener([&](const DocumentChange& c) {
        redraws += c.touches(Changed::Drawing);
        if (c.touches(Changed::PropertyPage)) panels.push_back(c.pageType);
    });
    p().hooks.letPendingEventsRun = [&] { ++events; };
    p().textDefaults = TextObject{};

    stepUndoHistory(-1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(redraws, 1);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0], ObjectType::Text);
    EXPECT_EQ(p().currentObjectType, ObjectType::Text);
    EXPECT_EQ(p().objectList.count(), 14);
    EXPECT_EQ(p().objectList.items[p().objectList.currentIndex].text, "name-10(alias-10)");
    EXPECT_EQ(p().textDefaults, p().currentDocument.texts[0]);

    stepUndoHistory(+1);
    EXPECT_EQ(panels.back(), ObjectType::LabelPage);
    EXPECT_EQ(p().currentObjectType, ObjectType::LabelPage);
    EXPECT_EQ(p().objectList.currentIndex, 13);
}

// The object list after a step shows the names the step brought back, as
// a refresh reading every entry would: a rename undone and redone, beside a
// move, and a delete undone.
TEST_F(Undo, StepListShowsTheNamesItBroughtBack) {
    p().systemSettings.ondotim = 0;
    p().currentDocument = fullDocument();
    LabelDocument& d = p().currentDocument;
    fillObjectList(1, d.page.layerCount, false);
    pushUndoSnapshot();
    auto expectFreshList = [&](const char* when) {
        const std::vector<ObjectListItem> shown = p().objectList.items;
        const int current = p().objectList.currentIndex;
        p().objectList.items.clear();
        refreshObjectList(1, d.page.layerCount, false);
        EXPECT_EQ(shown, p().objectList.items) << when;
        EXPECT_EQ(current, p().objectList.currentIndex) << when;
    };
    d.texts[0].name = "renamed";
    d.circles[0].alias = "aliased";
    d.lines[0].x1 += 4;
    refreshObjectList(1, d.page.layerCount, false);
    pushUndoSnapshot();
    stepUndoHistory(-1);
    expectFreshList("undone");
    EXPECT_EQ(d.texts[0].name, "name-10");
    stepUndoHistory(+1);
    expectFreshList("redone");
    EXPECT_EQ(d.texts[0].name, "renamed");

    d.barcodes.erase(d.barcodes.begin());
    fillObjectList(1, d.page.layerCount + 1, false);
    pushUndoSnapshot();
    stepUndoHistory(-1);
    expectFreshList("a delete undone");
    EXPECT_EQ(d.barcodes.size(), fullDocument().barcodes.size());
}

// A step's redraw names every object the restore wrote, also one moved
// since the last recording without a step of its own (a drag under way), so
// the board can look at the others for their place only; a list that
// changed length is left to the board to look at whole.
TEST_F(Undo, StepRedrawNamesEveryObjectItWrote) {
    p().currentDocument = fullDocument();
    pushUndoSnapshot();
    LabelDocument& d = p().currentDocument;
    d.texts[0].content = "edited";
    d.circles[0].x1 += 2;
    pushUndoSnapshot();
    d.rectangles[0].y2 += 3;              // no step of its own
    d.barcodes.push_back(d.barcodes[0]);  // nor this
    std::vector<std::pair<int32_t, size_t>> named;
    int unnamed = 0;
    const ChangeSubscription listener([&](const DocumentChange& c) {
        if (!c.touches(Changed::Drawing)) return;
        if (!c.objects) {
            ++unnamed;
            return;
        }
        for (const ChangedObject& o : *c.objects) named.push_back({o.typeCode, o.index});
    });
    stepUndoHistory(-1);
    EXPECT_EQ(p().currentDocument, fullDocument());
    EXPECT_EQ(unnamed, 0);
    std::sort(named.begin(), named.end());
    const std::vector<std::pair<int32_t, size_t>> expected = {
        {ObjectType::Circle, 0}, {ObjectType::Rectangle, 0}, {ObjectType::Text, 0}};
    auto sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(named, sorted);
}

// Edits that add, remove, replace and reorder objects anywhere in a list:
// every state comes back exactly on the way down and up again.
TEST_F(Undo, ListEditsAnywhereComeBackExactly) {
    p().systemSettings.ondotim = 0;
    auto rect = [](const char* name) {
        RectangleObject r;
        r.name = name;
        return r;
    };
    auto& list = p().currentDocument.rectangles;
    for (const char* name : {"a", "b", "c", "d", "e"}) list.push_back(rect(name));
    pushUndoSnapshot();
    const std::function<void()> edits[] = {
        [&] { list.insert(list.begin(), rect("front")); },
        [&] { list.insert(list.begin() + 3, rect("middle")); },
        [&] { list.push_back(rect("back")); },
        [&] { list.erase(list.begin()); },
        [&] { list.erase(list.begin() + 2, list.begin() + 4); },
        [&] { list.back().name = "renamed"; },
        [&] { std::swap(list[0], list[2]); },
        [&] {
            list.front().x1 = 5;
            list.back().x1 = 7;
        },
        [&] { list.clear(); },
        [&] { list.push_back(rect("alone")); },
    };
    std::vector<LabelDocument> states = {test::contentOf(p().currentDocument)};
    for (const auto& edit : edits) {
        edit();
        pushUndoSnapshot();
        states.push_back(test::contentOf(p().currentDocument));
    }
    for (size_t i = states.size() - 1; i-- > 0;) {
        stepUndoHistory(-1);
        EXPECT_EQ(test::contentOf(p().currentDocument), states[i]) << "undo to state " << i;
    }
    for (size_t i = 1; i < states.size(); ++i) {
        stepUndoHistory(+1);
        EXPECT_EQ(test::contentOf(p().currentDocument), states[i]) << "redo to state " << i;
        EXPECT_EQ(p().currentDocument, p().undoHistory[i + 1]) << "redo restores the snapshot as recorded";
    }
}

// Snapshots keep the objects' stacking numbers apart from the objects they
// share: an object that only moved in the stack is shared, and its numbers
// still come back with every step, named edits and unnamed ones alike.
TEST_F(Undo, StackingChangesComeBackExactly) {
    p().systemSettings.ondotim = 0;
    LabelDocument& d = p().currentDocument;
    auto renumber = [&] {
        int32_t layer = 0;
        for (RectangleObject& r : d.rectangles) r.layer = r.sequenceNumber = ++layer;
        for (TextObject& t : d.texts) t.layer = t.sequenceNumber = ++layer;
        d.page.layerCount = layer;
    };
    for (const char* name : {"a", "b", "c", "d"}) d.rectangles.emplace_back().name = name;
    d.texts.emplace_back().name = "t";
    renumber();
    pushUndoSnapshot();
    struct Edit {
        const char* name;
        std::function<void()> apply;
        bool named;  // recorded with the changed objects named (none)
    };
    const Edit edits[] = {
        {"the bottom object deleted, those above renumbered",
         [&] {
             d.rectangles.erase(d.rectangles.begin());
             renumber();
         },
         false},
        {"two objects swap layers and nothing else",
         [&] { std::swap(d.rectangles[0].layer, d.rectangles[2].layer); }, false},
        {"a sequence number alone", [&] { d.texts[0].sequenceNumber = 40; }, true},
        {"an object inserted at the bottom",
         [&] {
             d.rectangles.insert(d.rectangles.begin(), RectangleObject{})->name = "new";
             renumber();
         },
         false},
        {"renumbered and one moved, none named",
         [&] {
             std::swap(d.rectangles[1].layer, d.texts[0].layer);
             d.rectangles[3].x1 = 9;
         },
         true},
    };
    std::vector<LabelDocument> states = {d};
    for (const Edit& edit : edits) {
        const size_t before = p().undoHistory.size();
        edit.apply();
        if (edit.named)
            pushUndoSnapshot(ChangedObjects{});
        else
            pushUndoSnapshot();
        EXPECT_EQ(p().undoHistory.size(), before + 1) << edit.name << ": a step of its own";
        EXPECT_EQ(p().undoHistory.back(), d) << edit.name;
        states.push_back(d);
    }
    for (size_t i = states.size() - 1; i-- > 0;) {
        stepUndoHistory(-1);
        EXPECT_EQ(test::contentOf(d), test::contentOf(states[i])) << "undo to state " << i;
    }
    for (size_t i = 1; i < states.size(); ++i) {
        stepUndoHistory(+1);
        EXPECT_EQ(test::contentOf(d), test::contentOf(states[i])) << "redo to state " << i;
    }
}

// Deletes as the designer's: each names the objects it erased by their places
// before it, the objects left move down the stack. Every other object is
// matched with the one it was, whatever the others' outlines, and one that
// changed is recorded as it stands; a delete that names nothing erased is
// recorded too. Undo and redo bring each state back.
TEST_F(Undo, DeletesThatNameWhatTheyErasedComeBackExactly) {
    p().systemSettings.ondotim = 0;
    LabelDocument& d = p().currentDocument;
    auto renumber = [&] {
        int32_t layer = 0;
        for (RectangleObject& r : d.rectangles) r.layer = r.sequenceNumber = ++layer;
        for (TextObject& t : d.texts) t.layer = t.sequenceNumber = ++layer;
        d.page.layerCount = layer;
    };
    // Of one outline each kind: only their names tell them apart.
    for (int i = 0; i < 8; ++i) d.rectangles.emplace_back().name = "r" + std::to_string(i);
    for (int i = 0; i < 4; ++i) d.texts.emplace_back().name = "t" + std::to_string(i);
    renumber();
    pushUndoSnapshot();
    struct Edit {
        const char* name;
        std::vector<size_t> rectangles, texts;  // erased, by their places before
        std::function<void()> also = [] {};     // after the erase
        ChangedObjects named = {};              // beside the erased
        bool erasedNamed = true;
    };
    const Edit edits[] = {
        {"the first rectangle", {0}, {}},
        {"a middle rectangle", {3}, {}},
        {"the last rectangle", {5}, {}},
        {"rectangles and texts at both ends and between", {0, 2, 3}, {1, 3}},
        {"a rectangle, the one above it moved", {0}, {}, [&] { d.rectangles[0].x1 += 3; }},
        {"a text, the one above it edited and named",
         {},
         {0},
         [&] { d.texts[0].content = "edited"; },
         {{ObjectType::Text, 0}}},
        {"the last rectangle, none named erased", {0}, {}, [] {}, {}, false},
        {"the last text", {}, {0}},
    };
    std::vector<LabelDocument> states = {d};
    for (const Edit& edit : edits) {
        ChangedObjects changed = edit.named;
        auto erase = [&](auto& list, const std::vector<size_t>& places) {
            using T = typename std::decay_t<decltype(list)>::value_type;
            for (size_t i = places.size(); i-- > 0;) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(places[i]));
                if (edit.erasedNamed) changed.push_back({T::kTypeCode, places[i], true});
            }
        };
        erase(d.rectangles, edit.rectangles);
        erase(d.texts, edit.texts);
        edit.also();
        renumber();
        pushUndoSnapshot(changed);
        EXPECT_EQ(p().undoHistory.back(), d) << edit.name;
        states.push_back(d);
    }
    for (size_t i = states.size() - 1; i-- > 0;) {
        stepUndoHistory(-1);
        EXPECT_EQ(test::contentOf(d), test::contentOf(states[i])) << "undo to state " << i;
    }
    for (size_t i = 1; i < states.size(); ++i) {
        stepUndoHistory(+1);
        EXPECT_EQ(test::contentOf(d), test::contentOf(states[i])) << "redo to state " << i;
        EXPECT_EQ(d, p().undoHistory[i + 1]) << "redo restores the snapshot as recorded";
    }
    // Taken against a state an undo went back to, not the one the last
    // delete was recorded against.
    for (int step = 0; step < 4; ++step) stepUndoHistory(-1);
    ASSERT_EQ(d.rectangles.size(), 2u);
    d.rectangles.erase(d.rectangles.begin());
    d.texts[1].y1 += 2;
    renumber();
    pushUndoSnapshot({{ObjectType::Rectangle, 0, true}});
    EXPECT_EQ(p().undoHistory.back(), d) << "a delete after the undo";
}

// Edits that name the objects they changed: the snapshot holds the document
// exactly, also where an edit moved, selected or hid more than it named, or
// changed a list's length or the page; undo and redo bring each state back.
TEST_F(Undo, NamedEditsAreRecordedExactly) {
    p().systemSettings.ondotim = 0;
    p().currentDocument = fullDocument();
    LabelDocument& d = p().currentDocument;
    d.rectangles.resize(3);
    pushUndoSnapshot();
    struct Edit {
        const char* name;
        std::function<void()> apply;
        ChangedObjects named;
    };
    const Edit edits[] = {
        {"text moved and renamed",
         [&] {
             d.texts[0].x1 += 1;
             d.texts[0].name = "moved";
         },
         {{ObjectType::Text, 0}}},
        {"two rectangles moved, one named",
         [&] {
             d.rectangles[1].x1 += 2;
             d.rectangles[2].y2 -= 3;
         },
         {{ObjectType::Rectangle, 1}}},
        {"a barcode selected, a circle hidden, nothing named",
         [&] {
             d.barcodes[0].selected = true;
             d.circles[0].hidden = true;
         },
         {}},
        {"a polygon's point moved, the text named",
         [&] {
             d.polygons[0].points.back() += 1;
             d.texts[0].x2 += 1;
         },
         {{ObjectType::Text, 0}}},
        {"a rectangle added, none named", [&] { d.rectangles.emplace_back().name = "new"; }, {}},
        {"the page and a guide line",
         [&] {
             d.page.labelColour = 0x123456;
             d.guideLines[0].x += 4;
         },
         {}},
        {"a name that lies beyond its list", [&] { d.lines[0].locked = true; }, {{ObjectType::Line, 99}}},
        // A delete renumbers every object above what it removed and names none.
        {"a barcode deleted, the objects above it a layer down, none named",
         [&] {
             d.barcodes.clear();
             forEachObjectList(d, [](auto& list) {
                 for (auto& o : list) o.layer = --o.sequenceNumber;
             });
             --d.page.layerCount;
         },
         {}},
        {"a rectangle to the top and moved, the others a layer down, none named",
         [&] {
             const int32_t top = d.page.layerCount, from = d.rectangles[1].layer;
             forEachObjectList(d, [&](auto& list) {
                 for (auto& o : list)
                     if (o.layer > from) o.layer = --o.sequenceNumber;
             });
             d.rectangles[1].layer = d.rectangles[1].sequenceNumber = top;
             d.rectangles[1].x2 += 1;
         },
         {}},
    };
    std::vector<LabelDocument> states = {d};
    for (const Edit& edit : edits) {
        edit.apply();
        pushUndoSnapshot(edit.named);
        states.push_back(d);
        EXPECT_EQ(p().undoHistory.back(), d) << edit.name;
    }
    for (size_t i = states.size() - 1; i-- > 0;) {
        stepUndoHistory(-1);
        EXPECT_EQ(test::contentOf(d), test::contentOf(states[i])) << "undo to state " << i;
    }
    for (size_t i = 1; i < states.size(); ++i) {
        stepUndoHistory(+1);
        // The selection included; the current kind follows it after a step.
        LabelDocument redone = d;
        redone.currentType = states[i].currentType;
        EXPECT_EQ(redone, states[i]) << "redo to state " << i;
    }
    // Taken against a state an undo went back to, whose lists are not the
    // ones the last edits were recorded against, then again, and back.
    for (int step = 0; step < 4; ++step) stepUndoHistory(-1);
    for (float by : {5.0f, 6.0f, -6.0f}) {
        d.rectangles[0].x1 += by;
        d.texts[0].y1 += by;
        d.barcodes[0].name = "named " + std::to_string(by);
        pushUndoSnapshot({{ObjectType::Barcode, 0}});
        EXPECT_EQ(p().undoHistory.back(), d) << "after the undo, moved by " << by;
    }
}

// An undo selects what the undone edit worked on, whatever was selected when
// the state it returns to was recorded; a redo restores the recorded one.
TEST_F(Undo, UndoSelectsWhatTheUndoneEditChanged) {
    LabelDocument& d = p().currentDocument;
    d.barcodes.resize(1);
    d.rectangles.resize(3);
    d.barcodes[0].layer = d.barcodes[0].sequenceNumber = 1;
    for (int i = 0; i < 3; ++i) d.rectangles[i].layer = d.rectangles[i].sequenceNumber = i + 2;
    d.page.layerCount = 4;
    d.barcodes[0].selected = true;
    d.barcodes[0].x1 = 1;
    pushUndoSnapshot();  // the barcode edited, selected
    d.barcodes[0].selected = false;
    d.rectangles[1].selected = true;
    d.rectangles[1].x1 = 10;
    pushUndoSnapshot();  // the middle rectangle moved, selected
    d.rectangles.erase(d.rectangles.begin() + 1);
    // As the designer deletes: the objects above move down a layer.
    d.rectangles[1].layer = d.rectangles[1].sequenceNumber = 3;
    pushUndoSnapshot();  // ... and deleted: nothing selected

    auto selected = [&] {
        std::string s;
        for (const auto& b : d.barcodes) s += b.selected ? 'B' : 'b';
        for (const auto& r : d.rectangles) s += r.selected ? 'R' : 'r';
        return s;
    };
    stepUndoHistory(-1);  // the delete undone: the rectangle back, selected
    EXPECT_EQ(selected(), "brRr");
    stepUndoHistory(-1);  // the move undone: still the rectangle, not the barcode
    EXPECT_EQ(selected(), "brRr");
    EXPECT_EQ(d.rectangles[1].x1, 0);
    stepUndoHistory(+1);
    EXPECT_EQ(selected(), "brRr");
    stepUndoHistory(+1);
    EXPECT_EQ(selected(), "brr");
}

// A window opened and left pushes the document it found: no step, nothing
// marked modified, the redo snapshots kept, Undo and Redo as they were;
// which objects are selected, which kind is current and which file the
// label was saved to are no edit.
TEST_F(Undo, APushThatChangesNothingIsNoStep) {
    struct Case {
        const char* name;
        std::function<void(LabelDocument&)> apply;
        bool named, undoOff;
    };
    const Case cases[] = {
        {"nothing changed", [](LabelDocument&) {}, false, false},
        {"nothing changed, the text named", [](LabelDocument&) {}, true, false},
        {"a text selected, its kind current",
         [](LabelDocument& d) {
             d.texts[0].selected = !d.texts[0].selected;
             d.currentType = ObjectType::Text;
         },
         false, false},
        {"a text selected, the text named", [](LabelDocument& d) { d.texts[0].selected = true; }, true,
         false},
        {"the label saved to a file", [](LabelDocument& d) { d.info.filePath = "/labels/saved.kvx"; }, false,
         false},
        {"nothing changed, undo switched off", [](LabelDocument&) {}, false, true},
    };
    for (const Case& c : cases) {
        p().currentDocument = fullDocument();
        restartUndoHistory();
        edit(2);
        stepUndoHistory(-1);  // position 2 of 3: a redo to keep
        p().systemSettings.closeunre = c.undoOff ? 1 : 0;
        p().documentModified = 0;
        const State before = state();
        const LabelDocument unchanged = p().currentDocument;
        c.apply(p().currentDocument);
        if (c.named)
            pushUndoSnapshot({{ObjectType::Text, 0}});
        else
            pushUndoSnapshot();
        const State after = state();
        EXPECT_EQ(after.count, before.count) << c.name;
        EXPECT_EQ(after.position, before.position) << c.name;
        EXPECT_EQ(after.undo, before.undo) << c.name;
        EXPECT_EQ(after.redo, before.redo) << c.name;
        EXPECT_EQ(p().documentModified, 0) << c.name;
        // A real edit after it is a step again, against what was recorded.
        p().systemSettings.closeunre = 0;
        p().currentDocument.texts[0].name = "renamed";
        pushUndoSnapshot();
        EXPECT_EQ(p().documentModified, 1) << c.name;
        EXPECT_EQ(count(), before.position + 1) << c.name;
        stepUndoHistory(-1);
        EXPECT_EQ(test::contentOf(p().currentDocument), test::contentOf(unchanged)) << c.name;
    }
}

TEST_F(Undo, ClearEmptiesDocumentAndHistoryOnly) {
    p().currentDocument = fullDocument();
    edit(2);
    const EditCommandStates commands = p().commands;
    clearUndoHistory();
    EXPECT_TRUE(p().undoHistory.empty());
    EXPECT_EQ(objectCount(p().currentDocument), 0);
    EXPECT_EQ(p().currentDocument.info.workName, "edit2");
    EXPECT_EQ(p().documentModified, 0);
    EXPECT_EQ(p().undoPosition, 3);
    EXPECT_EQ(p().commands, commands);
    // A push after the clear starts the history again.
    edit(1);
    expectState({1, 1, true, false});
}

}  // namespace
}  // namespace pelvanto::test
