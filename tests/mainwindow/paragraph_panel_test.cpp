// The paragraph page of the property panel in the real main window: each
// commit is one undo step that an undo takes back; the content type arranges
// the page's field groups.
#include <QTest>

#include "core/object_factory.h"
#include "core/undo_history.h"
#include "main_window_fixture.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

class ParagraphPanel : public test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        int32_t x1 = 11000, y1 = 11000, x2 = 15000, y2 = 13000;
        createNewObject(ParagraphObject::kTypeCode, x1, y1, x2, y2, 0, 0, 1.0f);
        Program& p = program();
        ParagraphObject& r = p.currentDocument.paragraphs.back();
        r.selected = true;
        p.paragraphDefaults = r;
        p.currentObjectType = ParagraphObject::kTypeCode;
        p.currentObjectIndex = 1;
        p.objectSelected = 1;
        notifyPropertyPanel(ParagraphObject::kTypeCode);
        restartUndoHistory();
        settle();
    }
    template <class T>
    T* find(const char* name) {
        T* c = w().control<T>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void choose(const char* name, int index) {
        auto* list = find<ComboBox>(name);
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(index);
        emit list->chosen(index);
        settle();
    }
    void type(const char* name, const QString& text) {
        auto* box = find<EditBox>(name);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        settle();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Return);
        w().canvas()->setFocus();
        settle();
    }
    size_t steps() const { return program().undoHistory.size() - 1; }
    const ParagraphObject& paragraph() { return program().currentDocument.paragraphs[0]; }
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
