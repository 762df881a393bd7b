// The picture transform list on the records: counters, folded history in
// the defaults record and the current picture, lock, one undo step each.
#include "properties/picture_transform.h"

#include <gtest/gtest.h>

#include "core/program.h"
#include "core/records.h"

namespace pelvanto {
namespace {

TEST(PictureTransform, RecordsFoldsAndResets) {
    resetProgram();
    Program& p = program();
    // The current picture starts with history "9"; the first choice replaces it, since both
    // records read "3" afterwards.
    p.currentDocument.pictures.emplace_back().transformHistory = "9";
    p.currentObjectIndex = 1;
    struct Step {
        int choice;
        const char* history;
        int counts[4];
    };
    // Each row is the choice, then the history and the four counters expected after it. Choice 3
    // three times folds "3", "3/3" into "4", and a fourth clears it, while its counter keeps
    // rising to 4; choice 0 clears the history and zeroes all four counters.
    const Step steps[] = {{3, "3", {0, 0, 1, 0}},   {3, "3/3", {0, 0, 2, 0}}, {3, "4", {0, 0, 3, 0}},
                          {3, "", {0, 0, 4, 0}},    {1, "1", {1, 0, 4, 0}},   {1, "", {2, 0, 4, 0}},
                          {4, "4", {2, 0, 4, 1}},   {4, "4/4", {2, 0, 4, 2}}, {2, "1", {2, 1, 4, 2}},
                          {3, "1/3", {2, 1, 5, 2}}, {3, "2", {2, 1, 6, 2}},   {0, "", {0, 0, 0, 0}}};
    int undo = 0;
    for (const Step& s : steps) {
        applyPictureTransformChoice(s.choice);
        for (const PictureObject* r : {&p.pictureDefaults, &p.currentDocument.pictures[0]}) {
            EXPECT_EQ(r->transformHistory, s.history) << s.choice;
            EXPECT_EQ(r->transformReserved1, s.counts[0]);
            EXPECT_EQ(r->transformReserved2, s.counts[1]);
        }
        // The third and fourth counters are checked on the defaults record only.
        EXPECT_EQ(p.pictureDefaults.transformReserved3, s.counts[2]);
        EXPECT_EQ(p.pictureDefaults.transformReserved4, s.counts[3]);
        EXPECT_EQ(static_cast<int>(p.undoHistory.size()), ++undo);
    }
    // With the defaults locked, neither a transform nor a reset changes the history or counter, or
    // adds an undo step.
    p.pictureDefaults.locked = true;
    applyPictureTransformChoice(3);
    applyPictureTransformChoice(0);
    EXPECT_EQ(p.pictureDefaults.transformHistory, "");
    EXPECT_EQ(p.pictureDefaults.transformReserved3, 0);
    EXPECT_EQ(static_cast<int>(p.undoHistory.size()), undo);
    resetProgram();
}

}  // namespace
}  // namespace pelvanto
