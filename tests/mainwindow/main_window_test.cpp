// The real main window driven offscreen: command states follow the
// selection, shortcuts reach their commands, print-only use, quitting, the
// zoom box and the object list.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QLayout>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QToolBar>

#include "core/object_list.h"
#include "main_window_fixture.h"
#include "mainwindow/menu_definition.h"
#include "mainwindow/position_bar_boxes.h"
#include "mainwindow/toolbar_strips.h"
#include "mainwindow/zoom_box.h"
#include "properties/windows/open_property_window.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

using MainWindowCommands = test::MainWindowTest;

void addObjects() {
    LabelDocument& d = program().currentDocument;
    BarcodeObject b;
    b.name = "条形码1";
    b.layer = b.sequenceNumber = 1;
    d.barcodes.push_back(b);
    TextObject t;
    t.name = "文字1";
    t.alias = "批号";
    t.layer = t.sequenceNumber = 2;
    d.texts.push_back(t);
    d.page.layerCount = 2;
    refreshObjectList(1, 2, true);
}

TEST_F(MainWindowCommands, CommandStatesFollowTheSelection) {
    start();
    addObjects();
    auto* list = w().control<QComboBox>("对象组件组合框");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0).toStdString(), "文字1(批号)");
    EXPECT_EQ(list->currentIndex(), 2);
    QAction* copyButton = w().toolbarButton("文件工具栏", 5);
    EXPECT_FALSE(enabled("编辑(&E)/复制(&C)"));
    EXPECT_FALSE(copyButton->isEnabled());

    emit list->activated(1);  // the barcode
    EXPECT_EQ(program().objectSelected, 1);
    EXPECT_TRUE(enabled("编辑(&E)/复制(&C)"));
    EXPECT_TRUE(enabled("编辑(&E)/剪切(&T)"));
    EXPECT_TRUE(copyButton->isEnabled());
    EXPECT_TRUE(w().toolbarButton("文件工具栏", 4)->isEnabled());

    trigger("编辑(&E)/全选(&A)");
    EXPECT_FALSE(enabled("编辑(&E)/复制(&C)"));
    EXPECT_FALSE(copyButton->isEnabled());

    emit list->activated(0);
    trigger("编辑(&E)/复制(&C)");
    EXPECT_TRUE(enabled("编辑(&E)/粘贴(&V)"));  // the clipboard holds the text now
    EXPECT_TRUE(w().toolbarButton("文件工具栏", 6)->isEnabled());

    emit list->activated(2);  // the page entry
    EXPECT_EQ(program().objectSelected, 0);
    EXPECT_FALSE(enabled("编辑(&E)/复制(&C)"));
}

// The window's layout moves its docks and bars at once. Qt animates each move
// (even one of no duration) with an animation kept per widget; a widget
// deleted before its animation ran leaves a dangling entry that crashes the
// next layout of a widget made at the same address.
TEST_F(MainWindowCommands, LayingOutTheWindowStartsNoAnimation) {
    start();
    for (const QSize size : {QSize(900, 640), QSize(1200, 800), QSize(1024, 700)}) {
        w().resize(size);
        w().layout()->activate();
        for (QToolBar* bar : w().findChildren<QToolBar*>()) bar->setVisible(!bar->isVisible());
        w().layout()->activate();
        for (QToolBar* bar : w().findChildren<QToolBar*>()) bar->setVisible(!bar->isVisible());
        w().layout()->activate();
        EXPECT_TRUE(w().findChildren<QPropertyAnimation*>().isEmpty()) << size.width();
    }
}

TEST_F(MainWindowCommands, ChoosingAToolEnablesTheStandardCopy) {
    start();
    EXPECT_FALSE(enabled("编辑(&E)/标准复制(&G)"));
    trigger("创建(&C)/组件(&O)/文字(&T)");
    EXPECT_EQ(program().currentTool, ObjectType::Text);
    EXPECT_EQ(program().toolActive, 1);
    EXPECT_TRUE(w().toolbarButton("对象工具栏", 10)->isChecked());
    EXPECT_TRUE(w().menuItem("编辑(&E)/标准复制(&G)")->property("itemEnabled").toBool());
    w().toolbarButton("对象工具栏", 0)->trigger();
    EXPECT_EQ(program().currentTool, 10000000);
    EXPECT_FALSE(w().menuItem("编辑(&E)/标准复制(&G)")->property("itemEnabled").toBool());
    EXPECT_FALSE(w().toolbarButton("文件工具栏", 7)->property("itemEnabled").toBool());
}

// The items' states are set once the window is built, not with each command
// registered: each item then shows whether it is switched on and its command
// can run, as each later change of the commands shows it.
TEST_F(MainWindowCommands, EveryItemShowsItsCommandsStateOnceTheWindowIsBuilt) {
    // Just built, before the start's own changes of the commands.
    window_ = std::make_unique<MainWindow>();
    int items = 0, shownOff = 0;
    for (QAction* item : w().findChildren<QAction*>()) {
        const QVariant on = item->property("itemEnabled");
        // A hidden item is off whatever its state (a recent file's place).
        if (!on.isValid() || !item->isVisible()) continue;
        ++items;
        const std::string command = item->property("command").toString().toStdString();
        const bool runs = command.empty() || commandTable().isAvailable(command);
        EXPECT_EQ(item->isEnabled(), on.toBool() && runs) << command << " " << item->text().toStdString();
        if (on.toBool() && !runs) ++shownOff;
    }
    EXPECT_GT(items, 100);
    // Some items are switched on but wait for their command (copy without a
    // selection): they show off.
    EXPECT_GT(shownOff, 0);
}

TEST_F(MainWindowCommands, ShortcutsReachTheirCommands) {
    start();
    addObjects();
    QTest::keyClick(&w(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(program().currentDocument.barcodes[0].selected);
    EXPECT_TRUE(program().currentDocument.texts[0].selected);
    QTest::keyClick(&w(), Qt::Key_F2);
    EXPECT_EQ(w().zoomBox().tag(), "125");
    QTest::keyClick(&w(), Qt::Key_F3);
    EXPECT_EQ(w().zoomBox().tag(), "100");
    QTest::keyClick(&w(), Qt::Key_F2);
    QTest::keyClick(&w(), Qt::Key_F4);
    EXPECT_EQ(w().zoomBox().tag(), "100");
    EXPECT_EQ(w().zoomBox().edit().text().toStdString(), "100%");
}

TEST_F(MainWindowCommands, PrintOnlyUseTurnsOffEditingShortcutsToo) {
    start();
    addObjects();
    w().setEditingAllowed(false);
    EXPECT_FALSE(w().menuItem("编辑(&E)")->isVisible());
    EXPECT_FALSE(w().menuItem("标签(&F)/保存(&S)")->isVisible());
    // The login command's item is switched on (it runs once its window is there).
    EXPECT_TRUE(w().menuItem("工具(&T)/登录(&I)")->property("itemEnabled").toBool());
    EXPECT_FALSE(w().toolbarButton("文件工具栏", 0)->isEnabled());
    EXPECT_FALSE(w().control("对象工具栏")->isEnabled());
    QTest::keyClick(&w(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(program().currentDocument.barcodes[0].selected);
    // Viewing stays: zoom.
    QTest::keyClick(&w(), Qt::Key_F2);
    EXPECT_EQ(w().zoomBox().tag(), "125");

    w().setEditingAllowed(true);
    EXPECT_FALSE(w().menuItem("工具(&T)/登录(&I)")->property("itemEnabled").toBool());
    QTest::keyClick(&w(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(program().currentDocument.barcodes[0].selected);
}

TEST_F(MainWindowCommands, CommandsWithoutAHandlerStayDisabled) {
    start();
    commandTable().registerHandler("cmdSystemSettings", {});
    EXPECT_FALSE(enabled("工具(&T)/系统设置"));
    int runs = 0;
    commandTable().registerHandler("cmdSystemSettings", [&](int) { ++runs; });
    EXPECT_TRUE(enabled("工具(&T)/系统设置"));
    QTest::keyClick(&w(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
    w().toolbarButton("排列工具栏", 13)->trigger();
    EXPECT_EQ(runs, 2);

    // The multi-label command opens its wizard modally, and is disabled without it.
    std::string opened;
    const ModalWindowDriver previous = setModalWindowDriver([&](QWidget& window) {
        opened = window.objectName().toStdString();
        static_cast<QDialog&>(window).reject();
    });
    trigger("标签(&F)/打印多个标签(&A)");
    setModalWindowDriver(previous);
    EXPECT_EQ(opened, "MultiLabelPrintWizard");
    commandTable().registerHandler("cmdPrintMultipleLabels", {});
    EXPECT_FALSE(enabled("标签(&F)/打印多个标签(&A)"));
}

// Every command a menu item or toolbar button names reaches a handler once
// the main window is up, so nothing the user sees stays disabled for good.
TEST_F(MainWindowCommands, EveryMenuAndToolbarCommandHasAHandler) {
    start();
    std::vector<std::string> names;
    for (const MenuItemDefinition& item : mainWindowMenus())
        if (!item.command.empty()) names.push_back(item.command);
    for (const StripDefinition& strip : toolbarStrips())
        for (const ToolbarButtonDefinition& button : strip.buttons)
            if (!button.command.empty()) names.push_back(button.command);
    EXPECT_EQ(commandTable().commandsWithoutHandler(names), std::vector<std::string>());
}

TEST_F(MainWindowCommands, DataWindowsOpenFromTheirCommands) {
    start();
    addObjects();
    std::vector<std::string> opened;
    const ModalWindowDriver previous = setModalWindowDriver([&](QWidget& window) {
        opened.push_back(window.objectName().toStdString());
        static_cast<QDialog&>(window).reject();
    });
    QTest::keyClick(&w(), Qt::Key_F9);  // 标签(&F)/二次开发命令行数据设置(&R)
    program().currentDocument.dataSources.push_back(DataSourceObject{});
    program().currentObjectIndex = 1;
    openPropertyWindowForType(ObjectType::DataSource);
    setModalWindowDriver(previous);
    EXPECT_EQ(opened, (std::vector<std::string>{"CommandLineDataWindow", "DataSourceWindow"}));
}

// Quitting: the question only for unsaved work; only a save that went
// through ends the program after "Yes".
TEST_F(MainWindowCommands, QuitAsksOnlyForUnsavedWorkAndKeepsWorkWhoseSaveFailed) {
    start();
    int ended = 0;
    commandTable().registerHandler("endProgram", [&](int) { ++ended; });
    bool saveResult = false;
    int saves = 0;
    mainWindowHooks().saveCurrentLabel = [&](int mode) {
        EXPECT_EQ(mode, 1);
        ++saves;
        return saveResult;
    };

    trigger("标签(&F)/退出(&X)");  // a new label without objects
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(prompts_.messages().empty());

    addObjects();  // objects, never saved
    prompts_.answerMessage(MsgAnswer::Cancel);
    trigger("标签(&F)/退出(&X)");
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(prompts_.messages().size(), 1u);
    EXPECT_EQ(prompts_.messages()[0], "当前标签已经被修改，请问是否保存？");

    prompts_.answerMessage(MsgAnswer::Yes);
    trigger("标签(&F)/退出(&X)");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ended, 1);  // the save did not go through: the program goes on

    saveResult = true;
    prompts_.answerMessage(MsgAnswer::Yes);
    trigger("标签(&F)/退出(&X)");
    EXPECT_EQ(ended, 2);

    prompts_.answerMessage(MsgAnswer::No);
    trigger("标签(&F)/退出(&X)");
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(ended, 3);
}

TEST_F(MainWindowCommands, ZoomBox) {
    start();
    ZoomBox& zoom = w().zoomBox();
    zoom.edit().setText("9");
    zoom.acceptTypedZoom();
    ASSERT_EQ(prompts_.messages().size(), 1u);
    EXPECT_EQ(prompts_.messages()[0], "无效显示比例，请重新输入！");
    EXPECT_EQ(zoom.tag(), "100");
    zoom.edit().setText("10");
    zoom.acceptTypedZoom();
    EXPECT_EQ(zoom.tag(), "10");
    EXPECT_EQ(zoom.edit().text().toStdString(), "10%");

    zoom.setZoom(800);
    trigger("查看(&V)/放大");
    EXPECT_EQ(zoom.edit().text().toStdString(), "825%");
    zoom.setZoom(30);
    trigger("查看(&V)/缩小");
    EXPECT_EQ(zoom.tag(), "5");
    trigger("查看(&V)/缩小");
    EXPECT_EQ(zoom.tag(), "5");

    const int preset75 = zoom.presets().findData(75);
    ASSERT_GE(preset75, 0);
    emit zoom.presets().activated(preset75);
    EXPECT_EQ(zoom.tag(), "75");
    EXPECT_EQ(zoom.edit().text().toStdString(), "75%");

    // Typed without Enter: shown, not applied; the next step starts from it.
    zoom.edit().setText("150");
    EXPECT_EQ(zoom.tag(), "75");
    trigger("查看(&V)/放大");
    EXPECT_EQ(zoom.tag(), "175");
}

TEST_F(MainWindowCommands, PositionBarMovesTheSelectedObject) {
    start();
    addObjects();
    LabelDocument& d = program().currentDocument;
    d.barcodes[0].x1 = 10;
    d.barcodes[0].x2 = 30;
    emit w().control<QComboBox>("对象组件组合框")->activated(1);
    auto* left = w().control<QLineEdit>("左边编辑框");
    left->setText("10.00");
    left->setProperty("tag", "10.00");
    left->setText("12.5");
    w().positionBar().commitLeft();
    EXPECT_FLOAT_EQ(d.barcodes[0].x1, 12.5f);
    EXPECT_EQ(left->text().toStdString(), "12.50");
    EXPECT_TRUE(left->property("tag").toString().isEmpty());
}

}  // namespace
}  // namespace pelvanto
