// The new-label wizard by the keyboard alone: Tab walks round every control
// each page shows and comes back, Alt with a caption's letter takes the
// wizard from its first page to the last of the new label and back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <set>

#include "core/new_document.h"
#include "core/program.h"
#include "print/print_test_support.h"
#include "setup/setup_window_fixture.h"
#include "setup/wizard/new_label_wizard.h"

namespace pelvanto {
namespace {

class NewLabelWizardKeys : public test::SetupWindowTest<NewLabelWizard> {
  protected:
    test::PrintFixture fixture;
    void SetUp() override {
        initNewLabelDocument(program().currentDocument);
        open();
        QApplication::setActiveWindow(window.get());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : window.get(), k, m);
    }
    // The controls Tab reaches from the focus until it comes back to it;
    // empty when it never does.
    std::set<QWidget*> tabRound() {
        QWidget* start = QApplication::focusWidget();
        std::set<QWidget*> seen;
        for (int i = 0; i < 60; ++i) {
            key(Qt::Key_Tab);
            if (QApplication::focusWidget() == start) return seen;
            seen.insert(QApplication::focusWidget());
        }
        return {};
    }
    // Every shown, enabled control of the window that Tab stops at.
    std::set<QWidget*> tabStops() {
        std::set<QWidget*> stops;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                stops.insert(w);
        return stops;
    }
    void expectTabWalksRound(const char* page) {
        const std::set<QWidget*> walked = tabRound();
        ASSERT_FALSE(walked.empty()) << page << ": Tab never came back to " << focusName();
        std::set<QWidget*> round = walked;
        round.insert(QApplication::focusWidget());
        // Each group of options is one stop: the one chosen.
        for (QWidget* stop : tabStops())
            EXPECT_TRUE(round.count(stop))
                << page << ": Tab never reached " << stop->objectName().toStdString();
    }
    std::string focusName() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName().toStdString() : "(none)";
    }
};

TEST_F(NewLabelWizardKeys, TabWalksRoundEveryPageAndAltTakesItThrough) {
    expectTabWalksRound("the first page");
    key(Qt::Key_N, Qt::AltModifier);  // 创建新的标签格式(&N)
    ASSERT_EQ(window->pages().currentIndex(), 2);
    expectTabWalksRound("the choice page");
    key(Qt::Key_N, Qt::AltModifier);  // 下一步(N)
    ASSERT_EQ(window->pages().currentIndex(), 3);
    for (int inner = 1; inner <= 3; ++inner) {
        EXPECT_EQ(window->innerPages().currentIndex(), inner);
        // The page's first box takes Tab from the tab row of the wizard.
        findControl<QTabWidget>(*window, "选择夹1")->tabBar()->setFocus();
        expectTabWalksRound(("the new label's page " + std::to_string(inner)).c_str());
        if (inner < 3) key(Qt::Key_N, Qt::AltModifier);
    }
    key(Qt::Key_U, Qt::AltModifier);  // 上一步(U)
    EXPECT_EQ(window->innerPages().currentIndex(), 2);
    key(Qt::Key_C, Qt::AltModifier);  // 取消(C)
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace pelvanto
