// With no label open (标签 › 关闭, the save question answered 否) the status
// bar names no label, also once the 标签 menu is opened and left, and the
// position bar takes no value until a label is open again.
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
    prompts.answerFile(path("work.kvx")).answerMessage(MsgAnswer::Ok);
    trigger("标签(&F)/保存(&S)");
    drawWithTool(4, at(40, 10), at(50, 20));  // unsaved work
    prompts.clear();
    auto* caption = w().control<QLabel>("打印机标签");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->text(), QString("Pelvanto"));
    // The canvas has the focus, as after a click on it; closing hides it.
    canvas().setFocus(Qt::MouseFocusReason);
    settle();
    prompts.answerMessage(MsgAnswer::No);
    trigger("标签(&F)/关闭(&C)");
    ASSERT_EQ(prompts.messages().size(), 1u) << "the save question";
    EXPECT_EQ(caption->text().toStdString(), "Pelvanto");
    for (const char* box : {"左边编辑框", "顶边编辑框"})
        EXPECT_FALSE(w().control(box)->isEnabled()) << box << ": no label to place anything on";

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
            if (auto* label = w().control<QLabel>(name)) {
                EXPECT_TRUE(label->text().endsWith("00.00")) << label->text().toStdString();
            }
    }
    prompts.answerFile(path("work.kvx"));
    trigger("标签(&F)/打开(&O)");
    for (const char* box : {"左边编辑框", "顶边编辑框"}) EXPECT_TRUE(w().control(box)->isEnabled()) << box;
    EXPECT_NE(caption->text().toStdString(), "Pelvanto") << "the new label is named";
}

}  // namespace
}  // namespace pelvanto
