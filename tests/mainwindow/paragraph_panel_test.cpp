// The paragraph page of the property panel in the real main window: each
// commit is one undo step that an undo takes back; the content type arranges
// the page's field groups.
#include <QTest>

#include "core/object_factory.h"
#include "core/undo_history.h"
#include "panel_fixture.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

class ParagraphPanel : public test::PanelTest<ParagraphObject> {
  protected:
    const ParagraphObject& paragraph() { return object(); }
};

TEST_F(ParagraphPanel, CommitsAreUndoStepsAndTheTypeArrangesTheGroups) {
    const std::string before = paragraph().content;
    type("段落属性编辑框11", "Lot 42");
    EXPECT_EQ(paragraph().content, "Lot 42");
    EXPECT_EQ(steps(), 1u);

    choose("段落属性组合框7", 2);  // typed at print time
    EXPECT_EQ(paragraph().contentType, 2);
    EXPECT_FALSE(find<QWidget>("段落属性编辑框4")->isHidden());
    EXPECT_FALSE(find<QWidget>("段落属性编辑框11")->isEnabled());
    type("段落属性编辑框4", "12");
    EXPECT_EQ(paragraph().maxLength, 12);
    EXPECT_EQ(steps(), 3u);

    undoLastEdit();
    settle();
    EXPECT_EQ(paragraph().maxLength, 0);
    EXPECT_EQ(paragraph().contentType, 2);
    undoLastEdit();
    undoLastEdit();
    settle();
    EXPECT_EQ(paragraph().content, before);
}

}  // namespace
}  // namespace pelvanto
