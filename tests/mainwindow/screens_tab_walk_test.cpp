// Every window of the screens walked with Tab and with Shift+Tab as the
// keyboard alone walks it: the focus moves on at each press, rests only on a
// control that shows in the window, never leaves the window, and comes
// round to where it began.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/program.h"
#include "mainwindow/command_table.h"
#include "mainwindow/main_window_hooks.h"
#include "mainwindow/screen_shots.h"
#include "platform/program_home.h"
#include "screens_fixture.h"
#include "windows/screen_check.h"
#include "windows/window_focus.h"

namespace pelvanto {
namespace {

std::string nameOf(const QWidget* w) {
    if (!w) return "no control";
    return (w->objectName().isEmpty() ? std::string("(unnamed)") : w->objectName().toStdString()) + " (" +
           w->metaObject()->className() + ")";
}

// Whether a part of the control lies inside every parent up to its window
// (a panel scrolled the control into sight as it took the focus).
bool inSight(const QWidget& w) {
    QRect shown = w.rect();
    for (const QWidget* c = &w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        shown.translate(c->pos());
        shown &= c->parentWidget()->rect();
    }
    return !shown.isEmpty();
}

// The faults of one walk round `window` with `key`, from its focus.
std::vector<std::string> walkRound(QWidget& window, Qt::Key key) {
    std::vector<std::string> faults;
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != &window) return {"no control of the window has the focus"};
    // Every press lands on a control; round after at most as many presses
    // as the window has controls.
    const auto count = window.findChildren<QWidget*>().size() + 1;
    QWidget* at = first;
    for (qsizetype press = 0; press < count; ++press) {
        QTest::keyClick(at, key);
        QWidget* to = QApplication::focusWidget();
        if (!to || to->window() != &window) {
            faults.push_back("Tab left the window from " + nameOf(at) + " for " + nameOf(to));
            return faults;
        }
        if (!showsInItsWindow(*to) || !inSight(*to))
            faults.push_back("the focus rests on " + nameOf(to) + ", which shows nothing");
        if (to == first) return faults;
        if (to == at) {
            faults.push_back("the focus stays on " + nameOf(at));
            return faults;
        }
        at = to;
    }
    faults.push_back("Tab does not come round to " + nameOf(first));
    return faults;
}

using ScreensTabWalkTest = test::ScreensFixture;

TEST_F(ScreensTabWalkTest, TabGoesRoundEveryWindowOverShownControls) {
    std::string shot;
    std::vector<std::string> faults;
    int walked = 0;
    setScreenInspector([&](QWidget& window) {
        if (!window.isWindow() || !window.isVisible()) return;
        QApplication::setActiveWindow(&window);
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &window)
            for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
                if (w->window() == &window && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                    w->isEnabled() && !w->focusProxy() && showsInItsWindow(*w)) {
                    w->setFocus(Qt::TabFocusReason);
                    break;
                }
        QApplication::processEvents();
        // A window with no control that takes the focus has nothing to walk.
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &window) return;
        ++walked;
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab})
            for (const std::string& f : walkRound(window, key))
                faults.push_back(shot + (key == Qt::Key_Tab ? " Tab: " : " Shift+Tab: ") + f);
    });
    for (const ScreenShot& s : screenShots()) {
        shot = s.name;
        s.take();
    }
    EXPECT_GT(walked, 50);
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
}  // namespace pelvanto
