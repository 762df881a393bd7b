// The toolbar strips' data and the float and dock rules.
#include "mainwindow/toolbar_strips.h"

#include <gtest/gtest.h>

namespace pelvanto {
namespace {

TEST(ToolbarStrips, UprightStripsStandInTheRightDock) {
    struct Case {
        int strip;
        QRect board, toolbar, dropButton;
    };
    const Case cases[] = {
        {0, {0, 0, 25, 245}, {0, 9, 24, 223}, {0, 232, 25, 13}},
        {2, {0, 0, 25, 177}, {0, 9, 24, 92}, {0, 101, 25, 13}},
        {5, {0, 0, 25, 484}, {0, 9, 24, 308}, {0, 320, 25, 13}},
    };
    for (const Case& c : cases) {
        const StripGeometry g = stripGeometry(toolbarStrips()[c.strip], true);
        EXPECT_EQ(g.board, c.board) << c.strip;
        EXPECT_EQ(g.grip, QRect(0, 0, 25, 9));
        EXPECT_EQ(g.toolbar, c.toolbar) << c.strip;
        EXPECT_EQ(g.dropButton, c.dropButton) << c.strip;
    }
    const StripGeometry across = stripGeometry(toolbarStrips()[5], false);
    EXPECT_EQ(across.board, QRect(0, 0, 484 + kSettingsStripExtra, 25));
    EXPECT_EQ(across.toolbar, QRect(163 + kSettingsStripExtra, 0, 308, 24));
    EXPECT_EQ(across.dropButton, QRect(471 + kSettingsStripExtra, 0, 13, 25));
}

TEST(ToolbarStrips, EveryStripIsAsLongAsItsParts) {
    for (const StripDefinition& s : toolbarStrips()) {
        // Across: grip or fixed boxes, toolbar, then the drop-down button.
        EXPECT_LE(s.toolbarLeft + s.toolbarLength, s.length - 13) << s.toolbar;
        EXPECT_GE(s.uprightButtonTop, 9 + s.toolbarLength) << s.toolbar;
        EXPECT_LE(s.uprightButtonTop + 13, s.length) << s.toolbar;
    }
    EXPECT_EQ(toolbarStrips()[0].buttons.size(), 11u);
    EXPECT_EQ(toolbarStrips()[3].buttons.size(), 20u);
    EXPECT_TRUE(toolbarStrips()[0].buttons[3].separator());
}

TEST(ToolbarStrips, GripDragThresholds) {
    struct Case {
        int left, top;
        bool leaves;
    };
    const Case cases[] = {
        {0, 0, false},
        {0, -6, true},
        {0, 6, true},
        {-6, 0, true},
        {0, -5, false},
        {0, 5, false},
        {-5, 0, false},
        {500, 0, false},
        {400, 5, false},
        // An upright strip sits at left 7: 12 to the left leaves it at -5.
        {7 - 12, 0, false},
        {7 - 13, 0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(stripLeavesDock(c.left, c.top), c.leaves) << c.left << "," << c.top;
}

TEST(ToolbarStrips, DockingRule) {
    // Main window at (0, 0) 800 x 600 outside, client 560 high (40 of frame
    // and menu), body at 77: across when the window's top is above 127.
    const auto in = [](int left, int top, int rightDock) {
        return DockingInput{0, 0, 800, 600, 560, 77, rightDock, left, top, 210};
    };
    EXPECT_EQ(checkDocking(in(100, 126, 0)), DockingDecision::DockAcross);
    EXPECT_EQ(checkDocking(in(100, 127, 0)), DockingDecision::Stay);
    EXPECT_EQ(checkDocking(in(100, -50, 40)), DockingDecision::DockAcross);
    // Right edge more than 10 beyond the main window's: 800 - 210 + 10 = 600.
    EXPECT_EQ(checkDocking(in(601, 300, 0)), DockingDecision::DockUpright);
    EXPECT_EQ(checkDocking(in(600, 300, 0)), DockingDecision::Stay);
    EXPECT_EQ(checkDocking(in(700, 300, 40)), DockingDecision::Stay);
}

}  // namespace
}  // namespace pelvanto
