// With no label open (标签 › 关闭, the save question answered 否) the status
// bar names no label, also once the 标签 menu is opened and left.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "journey_fixture.h"

namespace pelvanto {
namespace {

using ClosedLabelJourney = test::Journey;

TEST_F(ClosedLabelJourney, TheStatusBarNamesNoLabelAfterClose) {
    start();
    drawWithTool(5, at(10, 10), at(30, 20));
    auto* caption = w().control<QLabel>("打印机标签");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->text(), QString("Pelvanto"));
    prompts.answerMessage(MsgAnswer::No);
    trigger("标签(&F)/关闭(&C)");
    ASSERT_EQ(prompts.messages().size(), 1u) << "the save question";
    EXPECT_EQ(caption->text().toStdString(), "Pelvanto");

    QMenuBar* bar = w().findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* labelMenu = w().menuItem("标签(&F)");
    ASSERT_NE(labelMenu, nullptr);
    for (int turn = 1; turn <= 2; ++turn) {
        SCOPED_TRACE(turn);
        bar->setActiveAction(labelMenu);
        settle();
        ASSERT_TRUE(labelMenu->menu()->isVisible());
        EXPECT_EQ(caption->text().toStdString(), "Pelvanto") << "with the menu open";
        QTest::keyClick(labelMenu->menu(), Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
        settle();
        EXPECT_EQ(caption->text().toStdString(), "Pelvanto") << "after the menu";
        for (const char* name : {"鼠标坐标X", "鼠标坐标Y"})
            if (auto* label = w().control<QLabel>(name))
                EXPECT_TRUE(label->text().endsWith("00.00")) << label->text().toStdString();
    }
}

}  // namespace
}  // namespace pelvanto
