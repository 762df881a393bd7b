#pragma once
// The property panel in the real main window: an object drawn at (10, 10) mm
// and selected as the canvas selects it, and the panel's controls driven as a
// user drives them.
#include <QTest>

#include "core/object_factory.h"
#include "core/undo_history.h"
#include "main_window_fixture.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto::test {

template <class T>
class PanelTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        installHooks();
        int32_t x1 = 11000, y1 = 11000, x2 = 15000, y2 = 13000;
        createNewObject(T::kTypeCode, x1, y1, x2, y2, 0, 0, 1.0f);
        Program& p = program();
        T& r = objectList<T>(p.currentDocument).back();
        r.selected = true;
        p.defaultsFor<T>() = r;
        p.currentObjectType = T::kTypeCode;
        p.currentObjectIndex = 1;
        p.objectSelected = 1;
        notifyPropertyPanel(T::kTypeCode);
        restartUndoHistory();
        settle();
    }
    // Hooks a test needs before the object is drawn.
    virtual void installHooks() {}

    template <class C>
    C* find(const char* name) {
        C* c = w().control<C>(name);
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
    // Focus, the text, Enter twice: the second Enter finds no mark.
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
    const T& object() { return objectList<T>(program().currentDocument)[0]; }
};

}  // namespace pelvanto::test
