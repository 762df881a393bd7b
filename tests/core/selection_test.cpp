// What the selection is, where it begins and what names it, read from the
// document's flags and Program's selection state: one table of the states
// the designer reaches (the page, one object, several, a guide line, a guide
// line's flag left under an object, an index past the list), and the guide
// line's own selection.
#include "core/selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/object_types.h"
#include "core/program.h"
#include "core_fixture.h"

namespace pelvanto {
namespace {

using SelectionTest = test::CoreTest;

// Two rectangles (layers 1 and 2, the second drawn from its lower right
// corner), a text (layer 3), an upright and a level guide line; the object
// list as the main window fills it, newest layer on top and the page last.
void fillDocument() {
    // Builds the document in Program's own state, since the selection queries take no document and
    // read program().
    Program& p = program();
    LabelDocument& d = p.currentDocument;
    d.page.designAreaX = 7;
    d.page.designAreaY = 9;
    d.page.layerCount = 3;
    RectangleObject first;
    first.sequenceNumber = 1;
    first.x1 = 10, first.y1 = 20, first.x2 = 30, first.y2 = 40;
    RectangleObject second;
    second.sequenceNumber = 2;
    // Its corners run from (50, 60) back to (45, 55), so its left and top are the smaller values
    // 45 and 55.
    second.x1 = 50, second.y1 = 60, second.x2 = 45, second.y2 = 55;
    d.rectangles = {first, second};
    TextObject text;
    text.sequenceNumber = 3;
    text.x1 = 1, text.y1 = 2, text.x2 = 3, text.y2 = 4;
    d.texts = {text};
    GuideLine upright;
    upright.name = "upright";
    // An upright line (orientation 1) has only a left, its x; a level one (orientation 0) has only
    // a top, its y.
    upright.orientation = 1;
    upright.x = 12.5f;
    GuideLine level;
    level.name = "level";
    level.orientation = 0;
    level.y = 33.25f;
    d.guideLines = {upright, level};
    // Entry 0 is the text, 1 the second rectangle, 2 the first and 3 the page, which is where a
    // list entry of 3 points back to.
    p.objectList.items = {{"text", ObjectType::Text},
                          {"second", ObjectType::Rectangle},
                          {"first", ObjectType::Rectangle},
                          {"page", ObjectType::LabelPage}};
    // The list's current entry starts on the page.
    p.objectList.currentIndex = 3;
}

struct SelectionCase {
    const char* state;
    // The state: which rectangles and guide lines carry their flag, then
    // Program's objectSelected, multipleSelection, current kind and index.
    std::vector<bool> rectanglesSelected;
    // One flag per rectangle and per guide line, in list order.
    std::vector<bool> guideLinesSelected;
    int32_t objectSelected;
    bool multipleSelection;
    int32_t currentType;
    int32_t currentIndex;
    // What every view reads.
    SelectionKind kind;
    // Empty when the selection has no single position, as with several objects.
    std::optional<float> left, top;
    int32_t nameType;
    // An index into the object list's items built by fillDocument.
    int listEntry;
    const char* guideLine;  // the name of the selected guide line; "" none
};

TEST_F(SelectionTest, EveryViewReadsOneState) {
    constexpr int32_t kPage = ObjectType::LabelPage, kRect = ObjectType::Rectangle,
                      kGuide = ObjectType::GuideLine;
    // The current object index counts from 1: index 1 reaches the first rectangle at (10, 20) and
    // 2 the second at (45, 55), while 0 or 3 give no position.
    const SelectionCase cases[] = {
        {"the page",
         {false, false},
         {false, false},
         0,
         false,
         kPage,
         0,
         SelectionKind::Page,
         7.f,
         9.f,
         kPage,
         3,
         ""},
        {"one object",
         {true, false},
         {false, false},
         1,
         false,
         kRect,
         1,
         SelectionKind::Object,
         10.f,
         20.f,
         kRect,
         2,
         ""},
        {"one object drawn from its far corner",
         {false, true},
         {false, false},
         1,
         false,
         kRect,
         2,
         SelectionKind::Object,
         45.f,
         55.f,
         kRect,
         1,
         ""},
        {"several, the one added last current",
         {true, true},
         {false, false},
         1,
         true,
         kRect,
         2,
         SelectionKind::Objects,
         std::nullopt,
         std::nullopt,
         kRect,
         1,
         ""},
        {"several taken at once (Select all)",
         {true, true},
         {false, false},
         0,
         true,
         kRect,
         2,
         SelectionKind::Objects,
         std::nullopt,
         std::nullopt,
         kPage,
         3,
         ""},
        {"an upright guide line",
         {false, false},
         {true, false},
         0,
         false,
         kGuide,
         0,
         SelectionKind::GuideLine,
         12.5f,
         std::nullopt,
         kPage,
         3,
         "upright"},
        {"a level guide line",
         {false, false},
         {false, true},
         0,
         false,
         kGuide,
         0,
         SelectionKind::GuideLine,
         std::nullopt,
         33.25f,
         kPage,
         3,
         "level"},
        {"a guide line's flag under one object",
         {true, false},
         {true, false},
         1,
         false,
         kRect,
         1,
         SelectionKind::Object,
         10.f,
         20.f,
         kRect,
         2,
         ""},
        {"a guide line's flag under several",
         {true, true},
         {true, false},
         0,
         true,
         kRect,
         2,
         SelectionKind::Objects,
         std::nullopt,
         std::nullopt,
         kPage,
         3,
         ""},
        {"the current object not selected",
         {false, false},
         {false, false},
         1,
         false,
         kRect,
         1,
         SelectionKind::Object,
         10.f,
         20.f,
         kPage,
         3,
         ""},
        {"an index past the list",
         {true, true},
         {false, false},
         1,
         false,
         kRect,
         3,
         SelectionKind::Object,
         std::nullopt,
         std::nullopt,
         kPage,
         3,
         ""},
        {"an index of none",
         {true, false},
         {false, false},
         1,
         false,
         kRect,
         0,
         SelectionKind::Object,
         std::nullopt,
         std::nullopt,
         kPage,
         3,
         ""},
    };
    // Each case starts from resetProgram and a fresh fillDocument, so no flag set by an earlier
    // case carries over.
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.state);
        resetProgram();
        fillDocument();
        Program& p = program();
        for (size_t i = 0; i < c.rectanglesSelected.size(); ++i)
            p.currentDocument.rectangles[i].selected = c.rectanglesSelected[i];
        for (size_t i = 0; i < c.guideLinesSelected.size(); ++i)
            p.currentDocument.guideLines[i].selected = c.guideLinesSelected[i];
        p.objectSelected = c.objectSelected;
        p.multipleSelection = c.multipleSelection;
        p.currentDocument.currentType = c.currentType;
        p.currentObjectIndex = c.currentIndex;

        // The table shows the rules these views keep: a current kind other than the guide line
        // wins over a guide line's flag, and the name falls back to the page whenever the current
        // object's flag is clear or objectSelected is 0, though the position still comes from the
        // current object. selectionKind follows multipleSelection and the current kind alone, so
        // an index past the list still reads as one object.
        EXPECT_EQ(selectionKind(), c.kind);
        const SelectionPosition at = selectionPosition();
        EXPECT_EQ(at.left, c.left);
        EXPECT_EQ(at.top, c.top);
        EXPECT_EQ(selectionName(), (SelectionName{c.nameType, c.listEntry}));
        const GuideLine* guide = selectedGuideLine();
        // The guide line's name is compared as an empty string when none is selected.
        EXPECT_EQ(guide ? guide->name : std::string(), c.guideLine);
        // guideLineSelected must agree with whether selectedGuideLine finds a line.
        EXPECT_EQ(guideLineSelected(), guide != nullptr);
    }
}

TEST_F(SelectionTest, AGuideLineIsSelectedAloneAndDeselectedWhole) {
    fillDocument();
    Program& p = program();
    p.currentDocument.currentType = ObjectType::Rectangle;
    selectGuideLine(1);
    EXPECT_FALSE(p.currentDocument.guideLines[0].selected);
    EXPECT_TRUE(p.currentDocument.guideLines[1].selected);
    EXPECT_EQ(p.currentDocument.currentType, ObjectType::GuideLine);
    EXPECT_EQ(p.currentGuideLine.name, "level");
    EXPECT_TRUE(p.currentGuideLine.selected);
    EXPECT_EQ(selectionKind(), SelectionKind::GuideLine);

    selectGuideLine(0);
    EXPECT_TRUE(p.currentDocument.guideLines[0].selected);
    EXPECT_FALSE(p.currentDocument.guideLines[1].selected) << "one guide line at a time";
    EXPECT_EQ(p.currentGuideLine.name, "upright");

    selectGuideLine(2);  // past the lines: nothing changes
    EXPECT_TRUE(p.currentDocument.guideLines[0].selected);
    EXPECT_EQ(p.currentGuideLine.name, "upright");

    // Clearing every flag, including the copy in currentGuideLine, brings the selection back to
    // the page.
    deselectGuideLines();
    for (const GuideLine& g : p.currentDocument.guideLines) EXPECT_FALSE(g.selected) << g.name;
    EXPECT_FALSE(p.currentGuideLine.selected);
    EXPECT_EQ(selectionKind(), SelectionKind::Page);
    EXPECT_EQ(selectedGuideLine(), nullptr);
}

}  // namespace
}  // namespace pelvanto
