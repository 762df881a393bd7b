// The toolbar strips in the real window: show and hide, a grip drag that
// floats a strip, docking back across or upright, and closing before the end.
#include <QAbstractButton>
#include <QAction>
#include <QTest>
#include <QToolBar>

#include "main_window_fixture.h"
#include "mainwindow/toolbar_strip_widgets.h"
#include "mainwindow/toolbar_strips.h"

namespace pelvanto {
namespace {

using ToolbarDocking = test::MainWindowTest;

void dragGrip(MainWindow& w, int strip, QPoint by) {
    QWidget* grip = w.control(toolbarStrips()[strip].grip);
    const QPoint at(4, 10);
    QTest::mousePress(grip, Qt::LeftButton, {}, at);
    QMouseEvent move(QEvent::MouseMove, at + by, grip->mapToGlobal(at + by), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(grip, &move);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, at + by);
}

TEST_F(ToolbarDocking, ShowAndHideFromTheViewMenu) {
    start();
    trigger("查看(&V)/编辑工具栏(&E)");
    EXPECT_EQ(w().control("文件工具栏图片框")->size(), QSize(0, 0));
    EXPECT_FALSE(w().menuItem("查看(&V)/编辑工具栏(&E)")->isChecked());
    EXPECT_EQ(w().control("对象工具栏图片框")->pos(), QPoint(0, 0));
    trigger("查看(&V)/编辑工具栏(&E)");
    EXPECT_EQ(w().control("文件工具栏图片框")->size(), QSize(245, 25));
    EXPECT_EQ(w().control("对象工具栏图片框")->pos(), QPoint(245, 0));
}

TEST_F(ToolbarDocking, GripDragFloatsOnlyPastTheThreshold) {
    start();
    dragGrip(w(), 0, QPoint(300, 0));  // to the right: stays
    EXPECT_FALSE(w().stripFloating(0));
    EXPECT_EQ(w().control("文件工具条")->pos(), QPoint(0, 0));
    dragGrip(w(), 0, QPoint(0, 5));
    EXPECT_FALSE(w().stripFloating(0));
    dragGrip(w(), 0, QPoint(0, 6));
    ASSERT_TRUE(w().stripFloating(0));
    FloatingToolbarWindow* f = w().floatingWindow(0);
    EXPECT_EQ(f->width(), 245 + 6);
    EXPECT_EQ(w().control("文件工具条")->parentWidget(), &f->boardHolder());
    EXPECT_EQ(w().control("文件工具栏图片框")->size(), QSize(0, 0));
    EXPECT_EQ(w().control("对象工具栏图片框")->pos(), QPoint(0, 0));  // the row closed the gap
    // While it floats its menu item does nothing.
    trigger("查看(&V)/编辑工具栏(&E)");
    EXPECT_TRUE(w().menuItem("查看(&V)/编辑工具栏(&E)")->isChecked());

    // The close button docks it across.
    QTest::mouseClick(f->findChild<QWidget*>("关闭"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(w().stripFloating(0));
    EXPECT_EQ(w().control("文件工具条")->parentWidget(), w().control("文件工具栏图片框"));
    EXPECT_EQ(w().control("文件工具栏图片框")->size(), QSize(245, 25));
}

TEST_F(ToolbarDocking, MovingTheFloatingWindowDocksItAcrossOrUpright) {
    start();
    w().move(0, 0);
    settle();
    dragGrip(w(), 4, QPoint(0, 20));
    FloatingToolbarWindow* f = w().floatingWindow(4);
    ASSERT_NE(f, nullptr);
    const QRect outer = w().frameGeometry();
    // Past the right edge while the right dock is hidden: upright.
    f->move(outer.right() + 50, outer.top() + 300);
    settle();
    EXPECT_FALSE(w().stripFloating(4));
    EXPECT_EQ(w().control("查看工具条")->parentWidget(), w().control("竖型工具栏"));
    EXPECT_EQ(w().control("查看工具条")->geometry(), QRect(7, 0, 25, 222));
    EXPECT_EQ(w().control("对象组件区")->width(), 40);
    EXPECT_TRUE(w().anyStripDockedVertically());

    // Floating it from upright closes the right dock; over the rows it docks across.
    dragGrip(w(), 4, QPoint(-13, 0));
    f = w().floatingWindow(4);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(w().control("对象组件区")->width(), 0);
    f->move(outer.left() + 100, outer.top());
    settle();
    EXPECT_FALSE(w().stripFloating(4));
    EXPECT_EQ(w().control("查看工具条")->parentWidget(), w().control("查看工具栏图片框"));
    EXPECT_EQ(w().control("查看工具栏图片框")->size(), QSize(222, 25));
}

TEST_F(ToolbarDocking, EndingTheProgramDocksEveryFloatingStripByItsFlag) {
    start();
    w().floatStrip(1);
    w().floatStrip(5);
    w().stripDocksUpright(5) = 1;
    w().closeFloatingToolbarWindows();
    settle();
    EXPECT_FALSE(w().stripFloating(1) || w().stripFloating(5));
    EXPECT_EQ(w().control("对象工具条")->parentWidget(), w().control("对象工具栏图片框"));
    EXPECT_EQ(w().control("排列工具条")->parentWidget(), w().control("竖型工具栏"));
    EXPECT_EQ(w().control<QToolBar>("排列工具栏")->orientation(), Qt::Vertical);
}

TEST_F(ToolbarDocking, DockToggles) {
    start();
    // The width the panel's pages took at start-up, at least the defined one.
    const int shown = w().control("属性底板")->width();
    EXPECT_GE(shown, 220);
    trigger("查看(&V)/组件工具箱(&O)");
    EXPECT_EQ(w().control("属性底板")->width(), 0);
    EXPECT_EQ(w().control("分隔条1")->x(), 0);
    EXPECT_EQ(w().control("工作设计区选择夹")->x(), 1);
    trigger("查看(&V)/组件工具箱(&O)");
    EXPECT_EQ(w().control("属性底板")->width(), shown);
    trigger("查看(&V)/状态栏(&Z)");
    EXPECT_EQ(w().control("状态背景")->height(), 0);
    EXPECT_EQ(w().control("主底板")->y() + w().control("主底板")->height(), w().client().height());
    // The right splitter's release does nothing while no strip stands upright.
    QTest::mouseClick(w().control("分隔条"), Qt::LeftButton);
    EXPECT_EQ(w().control("对象组件区")->width(), 0);
    QTest::mouseClick(w().control<QAbstractButton>("关闭对象"), Qt::LeftButton);
    EXPECT_EQ(w().control("对象组件区")->width(), 40);
}

}  // namespace
}  // namespace pelvanto
