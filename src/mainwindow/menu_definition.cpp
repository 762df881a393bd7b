/*
 * Holds every menu of the main window as one flat, ordered table of definitions, built once on
 * first use. Level 0 starts a menu (on the menu bar, or a popup when flagged), level 1 is an item
 * in it, and level 2 is an item in the sub-menu that the preceding level-1 item opens. Each
 * definition carries its caption, translation key with module and window, command with an integer
 * argument, shortcut, flags and an optional name. menuItemPaths turns the order into slash-joined
 * names, which MainWindow::buildMenus and the translation pass both use to reach the same action.
 * splitMnemonicSuffix separates a caption's trailing "(&X)".
 */
#include "mainwindow/menu_definition.h"

#include "mainwindow/command_table.h"

namespace pelvanto {

namespace {

using F = uint32_t;
constexpr F kHidden = MenuFlag::Hidden;
constexpr F kDisabled = MenuFlag::Disabled;
// kChecked items show a check mark from the start, while Checkable alone starts unchecked.
constexpr F kChecked = MenuFlag::Checked | MenuFlag::Checkable;

// The fields go in the order level, caption, key, module, window, command, argument, shortcut,
// flags, name. A menu heading has no command, argument or shortcut; only its translation place and
// flags vary.
MenuItemDefinition menu(const char* caption, const char* key, int module = 8, int window = 82, F flags = 0) {
    return {0, caption, key, module, window, {}, 0, {}, flags, {}};
}
// Items are translated in module 8, window 82, unless they are passed through elsewhere.
MenuItemDefinition item(const char* caption, const char* key, const char* command = "", const char* shortcut = "",
                        int argument = 0, F flags = 0, int level = 1) {
    return {level, caption, key, 8, 82, command, argument, shortcut, flags, {}};
}
MenuItemDefinition sub(const char* caption, const char* key, const char* command = "", const char* shortcut = "",
                       int argument = 0, F flags = 0) {
    // A sub is an item one level deeper; it belongs to the sub-menu of the last level-1 item
    // before it.
    return item(caption, key, command, shortcut, argument, flags, 2);
}
// A separator is the caption "-" with no key, so translatedMenuCaption returns it unchanged.
MenuItemDefinition separator(int level = 1, F flags = 0) { return {level, "-", {}, 8, 82, {}, 0, {}, flags, {}}; }
// Only changes where the caption's translation is looked up. The command and the place in the
// menus stay the same.
MenuItemDefinition elsewhere(MenuItemDefinition d, int module, int window) {
    d.module = module;
    d.window = window;
    return d;
}

// The order of the calls is the menu structure. Each item belongs to the last heading before it,
// and each sub to the last level-1 item before it. Moving an entry moves it in the menus and
// changes the paths of the unnamed separators after it at its level.
std::vector<MenuItemDefinition> buildMenus() {
    std::vector<MenuItemDefinition> m;
    const auto add = [&](MenuItemDefinition d) { m.push_back(std::move(d)); };

    // The label menu's caption comes from module 7, window 71.
    add(menu("标签(&F)", "LabTriPriSetWinLabelTitle10", 7, 71));
    add(item("新建(&N)", "MaConMoManConWinFilTolBarInfo1", "createNewLabel", "Ctrl+N"));
    add(item("打开(&O)", "MaConMoManConWinFilTolBarInfo2", "openLabelWithDialog", "Ctrl+O"));
    add(item("关闭(&C)", "MaConMoManConWinMenuTitle1", "closeLabel"));
    add(item("全部关闭(&E)", "MaConMoManConWinMenuTitle2", "closeLabel"));
    // Save and Save as share one command and differ only in the argument, 1 against 0.
    add(item("保存(&S)", "MaConMoManConWinFilTolBarInfo3", "saveCurrentLabel", "Ctrl+S", 1));
    add(item("另存为(&A)", "MaConMoManConWinMenuTitle3", "saveCurrentLabel", "", 0));
    add(separator());
    add(item("刷新数据库连接", "MaConMoManConWinMenuTitle4", "cmdRefreshDataSources"));
    add(item("校对条形码数据", "MaConMoManConWinMenuTitle5", "cmdCheckBarcodeData"));
    add(item("打印走纸", "MaConMoManConWinMenuTitle6", "cmdFeedPaper", "F12"));
    add(item("打印设置(&U)", "MaConMoManConWinPalTolBarInfo9", "cmdPrintSetup", "Ctrl+U"));
    add(separator());
    add(item("打印多个标签(&A)", "MaConMoManConWinMenuTitle7", "cmdPrintMultipleLabels"));
    add(item("打印预览(&V)", "MaConMoManConWinPalTolBarInfo10", "openPrintPreview"));
    add(item("打印", "MaConMoManConWinPalTolBarInfo11", "cmdPrint", "Ctrl+P"));
    add(separator());
    add(item("二次开发命令行数据设置(&R)", "MaConMoManConWinMenuTitle8", "cmdCommandLineData", "F9"));
    {
        // A named separator keeps a fixed path. Unnamed, this one would be "标签(&F)/-17", after its
        // seventeen siblings, and would shift whenever an item is added above it.
        MenuItemDefinition s = separator();
        s.name = "标签常规信息分隔线";
        add(s);
    }
    // Starts disabled, through the itemEnabled property.
    add(item("标签常规信息(&I)", "MaConMoManConWinMenuTitle9", "cmdLabelInfo", "Ctrl+L", 0, kDisabled));
    add(separator());
    for (int i = 1; i <= 8; ++i) {
        // Eight hidden recent-file slots, told apart by the arguments 1-8 to cmdOpenRecentFile.
        // With an empty caption, the name becomes the path ("标签(&F)/最近文件1"). The empty key keeps
        // translateMainWindowTexts from setting their text.
        MenuItemDefinition recent = item("", "", "cmdOpenRecentFile", "", i, kHidden);
        recent.name = "最近文件" + std::to_string(i);
        add(recent);
    }
    {
        // Hidden like the slots, and named so it can be found by a fixed path.
        MenuItemDefinition s = separator(1, kHidden);
        s.name = "最近文件分隔线";
        add(s);
    }
    add(item("退出(&X)", "MaConMoManConWinMenuTitle10", "cmdExit"));

    add(menu("编辑(&E)", "MaConMoManConWinMenuTitle11"));
    // Undo and redo are one command, stepping -1 or +1.
    add(item("撤消(&U)", "MaConMoManConWinFilTolBarInfo11", "stepUndoHistory", "Ctrl+Z", -1));
    add(item("重复(&R)", "MaConMoManConWinFilTolBarInfo10", "stepUndoHistory", "Ctrl+Y", 1));
    add(separator());
    // The clipboard items start disabled.
    add(item("复制(&C)", "MaConMoManConWinFilTolBarInfo6", "copySelection", "Ctrl+C", 0, kDisabled));
    add(item("剪切(&T)", "MaConMoManConWinFilTolBarInfo5", "cutSelection", "Ctrl+X", 0, kDisabled));
    add(item("粘贴(&V)", "MaConMoManConWinFilTolBarInfo7", "pasteClipboard", "Ctrl+V", 0, kDisabled));
    add(item("标准复制(&G)", "MaConMoManConWinFilTolBarInfo8", "duplicateLastObjectOfCurrentType", "Ctrl+G", 0,
             kDisabled));
    add(item("删除(&D)", "MaConMoManConWinMenuTitle12", "cmdDelete", "Ctrl+D", 0, kDisabled));
    add(separator());
    add(item("对象属性", "MaConMoManConWinMenuTitle13", "cmdObjectProperties", "F10"));
    add(separator());
    // Select all and invert take their captions from module 7, window 77.
    add(elsewhere(item("全选(&A)", "LabTriLabPibiWinMenuTitle1", "cmdSelectAll", "Ctrl+A"), 7, 77));
    add(elsewhere(item("反选(&E)", "LabTriLabPibiWinMenuTitle2", "cmdInvertSelection"), 7, 77));
    // Has no command; the level-2 items after it make it the sub-menu that holds them.
    add(item("分类选择", "MaConMoManConWinMenuTitle14"));
    // Each type passes its own number to selectAllOfType.
    add(sub("条形码(&B)", "MaConMoManConWinObjTolBarInfo2", "selectAllOfType", "", 10010000));
    add(sub("直线(&L)", "MaConMoManConWinObjTolBarInfo3", "selectAllOfType", "", 10020000));
    add(sub("曲线(&C)", "MaConMoManConWinObjTolBarInfo4", "selectAllOfType", "", 10030000));
    add(sub("圆形(&R)", "MaConMoManConWinObjTolBarInfo5", "selectAllOfType", "", 10040000));
    add(sub("矩形(&E)", "MaConMoManConWinObjTolBarInfo6", "selectAllOfType", "", 10050000));
    add(sub("菱形(&D)", "MaConMoManConWinObjTolBarInfo7", "selectAllOfType", "", 10060000));
    add(sub("多边形(&P)", "MaConMoManConWinObjTolBarInfo8", "selectAllOfType", "", 10070000));
    add(sub("填充矩形(&F)", "MaConMoManConWinObjTolBarInfo9", "selectAllOfType", "", 10080000));
    add(sub("段落(&P)", "MaConMoManConWinObjTolBarInfo10", "selectAllOfType", "", 10090000));
    add(sub("文字(&T)", "MaConMoManConWinObjTolBarInfo11", "selectAllOfType", "", 10100000));
    add(sub("图片(&I)", "MaConMoManConWinObjTolBarInfo12", "selectAllOfType", "", 10110000));
    // A level-2 separator, which divides the sub-menu and not the edit menu.
    add(separator(2));
    add(sub("所有不可视图形", "MaConMoManConWinMenuTitle15", "cmdSelectHidden"));
    add(sub("所有已锁定图形", "MaConMoManConWinMenuTitle16", "cmdSelectLocked"));
    add(separator());
    add(item("清空剪贴板数据(&M)", "MaConMoManConWinMenuTitle17", "cmdClearClipboard"));
    add(item("删除全部页面辅助线(&F)", "MaConMoManConWinMenuTitle18", "cmdDeleteAllGuides", "Ctrl+F"));

    add(menu("查看(&V)", "MaConMoManConWinMenuTitle19"));
    // The toolbar toggles start checked. Their paths, such as "查看(&V)/编辑工具栏(&E)", are how
    // toggleStrip finds a strip's item and flips its mark.
    add(item("编辑工具栏(&E)", "MaConMoManConWinMenuTitle20", "cmdToggleEditToolbar", "", 0, kChecked));
    add(item("对象工具栏(&O)", "MaConMoManConWinMenuTitle21", "cmdToggleObjectToolbar", "", 0, kChecked));
    add(item("缩放工具栏(&V)", "MaConMoManConWinMenuTitle22", "cmdToggleZoomToolbar", "", 0, kChecked));
    add(item("对齐工具栏(&G)", "MaConMoManConWinMenuTitle23", "cmdToggleAlignToolbar", "", 0, kChecked));
    add(item("视图工具栏(&T)", "MaConMoManConWinMenuTitle24", "cmdToggleViewToolbar", "", 0, kChecked));
    add(item("设置工具栏(&S)", "MaConMoManConWinMenuTitle25", "cmdToggleSettingsToolbar", "", 0, kChecked));
    add(item("组件工具箱(&O)", "MaConMoManConWinMenuTitle26", "cmdToggleComponentDock", "", 0, kChecked));
    add(item("状态栏(&Z)", "MaConMoManConWinMenuTitle27", "cmdToggleStatusBar", "", 0, kChecked));
    add(separator());
    add(item("放大", "MaConMoManConWinColTolBarInfo1", "cmdZoomIn", "F2"));
    add(item("缩小", "MaConMoManConWinColTolBarInfo2", "zoomOutStep", "F3"));
    add(item("实际大小", "MaConMoManConWinColTolBarInfo4", "resetZoomTo100", "F4"));
    add(item("调整到窗口大小", "MaConMoManConWinColTolBarInfo3", "cmdZoomFit", "F5"));

    add(menu("创建(&C)", "MaConMoManConWinMenuTitle28"));
    // selectTool gets the tool's number: 1 for barcode, 12 for data source, and 2-11 for the items
    // of the sub-menu below.
    add(item("条形码(&B)", "MaConMoManConWinObjTolBarInfo2", "selectTool", "", 1));
    add(item("数据源(&D)", "MaConMoManConWinObjTolBarInfo13", "selectTool", "", 12));
    // Has no command; it opens the sub-menu of the level-2 items after it.
    add(item("组件(&O)", "MaConMoManConWinLabTitle2"));
    add(sub("直线(&L)", "MaConMoManConWinObjTolBarInfo3", "selectTool", "", 2));
    add(sub("曲线(&C)", "MaConMoManConWinObjTolBarInfo4", "selectTool", "", 3));
    add(sub("圆形(&R)", "MaConMoManConWinObjTolBarInfo5", "selectTool", "", 4));
    add(sub("矩形(&E)", "MaConMoManConWinObjTolBarInfo6", "selectTool", "", 5));
    add(sub("菱形(&D)", "MaConMoManConWinObjTolBarInfo7", "selectTool", "", 6));
    add(sub("多边形(&P)", "MaConMoManConWinObjTolBarInfo8", "selectTool", "", 7));
    add(sub("填充矩形(&F)", "MaConMoManConWinObjTolBarInfo9", "selectTool", "", 8));
    add(separator(2));
    add(sub("段落(&P)", "MaConMoManConWinObjTolBarInfo10", "selectTool", "", 9));
    add(sub("文字(&T)", "MaConMoManConWinObjTolBarInfo11", "selectTool", "", 10));
    add(separator(2));
    add(sub("图片(&I)", "MaConMoManConWinObjTolBarInfo12", "selectTool", "", 11));

    add(menu("对象(&O)", "MaConMoManConWinMenuTitle29"));
    add(item("设置对象别名", "MaConMoManConWinMenuTitle30", "cmdSetObjectAlias", "F8"));
    add(separator());
    add(item("导出选中对象图片", "MaConMoManConWinMenuTitle31", "cmdExportObjectImage", "Ctrl+T"));
    add(separator());
    // changeZOrder's argument 0-3 follows the captions: up one, down one, to top, to bottom.
    add(item("上移一层", "MaConMoManConWinMenuTitle32", "changeZOrder", "Ctrl+M", 0));
    add(item("下移一层", "MaConMoManConWinMenuTitle33", "changeZOrder", "Ctrl+I", 1));
    add(item("移到最上层", "MaConMoManConWinMenuTitle34", "changeZOrder", "", 2));
    add(item("移到最下层", "MaConMoManConWinMenuTitle35", "changeZOrder", "", 3));
    add(separator());
    // Hide and show, and lock and unlock, are one command told apart by a SelectionFlag argument.
    // Each pair's key is the plain key plus Shift.
    add(item("隐藏", "MaConMoManConWinLokTolBarInfo7", "setSelectionFlag", "F6", SelectionFlag::Hide));
    add(item("可视", "MaConMoManConWinLokTolBarInfo6", "setSelectionFlag", "Shift+F6", SelectionFlag::Show));
    add(item("锁定", "MaConMoManConWinLokTolBarInfo9", "setSelectionFlag", "F7", SelectionFlag::Lock));
    add(item("解除锁定", "MaConMoManConWinLokTolBarInfo10", "setSelectionFlag", "Shift+F7", SelectionFlag::Unlock));

    add(menu("工具(&T)", "MaConMoManConWinMenuTitle36"));
    add(item("计算器", "MaConMoManConWinMenuTitle37", "cmdCalculator"));
    add(separator());
    add(item("标签批量数据", "MaConMoManConWinPalTolBarInfo13", "cmdBatchData", "Ctrl+E"));
    add(separator());
    add(item("系统设置", "MaConMoManConWinPalTolBarInfo14", "cmdSystemSettings", "Ctrl+R"));
    add(separator());
    add(item("口令设置(&P)", "MaKbzXkIljGeoVlfYeqsFriyw36", "cmdSetLoginPassword"));
    add(item("登录(&I)", "MaConMoManConWinMenuTitle39", "cmdLogin"));

    add(menu("帮助(&H)", "MaConMoManConWinMenuTitle40"));
    add(item("Pelvanto 帮助教程", "MaConMoManConWinMenuTitle41", "cmdHelpContents", "F1"));
    add(item("检测是否存在新版本", "MaConMoManConWinMenuTitle42", "cmdCheckForUpdate"));
    add(separator());
    // About and feedback take their captions from other modules' windows, 8/83 and 3/33.
    add(elsewhere(item("关于 Pelvanto", "MaConMoAbotWinTitle1", "cmdAbout"), 8, 83));
    add(elsewhere(item("用户反馈表", "OthInfoUserFaWiTitle1", "cmdFeedback"), 3, 33));

    // The toolbar buttons menu: every item checked and inert.
    add(menu("添加或删除按钮", "MaConMoManConWinMenuTitle44", 8, 82, MenuFlag::Popup));
    // inert adds a level-2 item with no command that starts checked. With no handler, clicking it
    // only flips Qt's own check mark; extra flags such as DegreeItem are added to kChecked.
    const auto inert = [&](const char* caption, const char* key, F flags = 0) {
        add(sub(caption, key, "", "", 0, kChecked | flags));
    };
    // The level-1 headings of this popup have no command, and each opens the sub-menu of the inert
    // items after it. This first heading starts hidden, so its whole sub-menu is hidden with it.
    add(item("编辑工具栏", "MaConMoManConWinMenuTitle20", "", "", 0, kHidden));
    inert("新建", "MaConMoManConWinFilTolBarInfo1");
    inert("打开", "MaConMoManConWinFilTolBarInfo2");
    inert("保存", "MaConMoManConWinFilTolBarInfo3");
    add(separator(2));
    inert("剪切", "MaConMoManConWinFilTolBarInfo5");
    inert("复制", "MaConMoManConWinFilTolBarInfo6");
    inert("粘贴", "MaConMoManConWinFilTolBarInfo7");
    inert("标准复制", "MaConMoManConWinFilTolBarInfo8");
    add(separator(2));
    inert("重复", "MaConMoManConWinFilTolBarInfo10");
    inert("撤消", "MaConMoManConWinFilTolBarInfo11");
    add(item("对象工具栏", "MaConMoManConWinMenuTitle21"));
    inert("指针(&S)", "MaConMoManConWinObjTolBarInfo1");
    inert("条形码(&B)", "MaConMoManConWinObjTolBarInfo2");
    inert("直线(&L)", "MaConMoManConWinObjTolBarInfo3");
    inert("曲线(&C)", "MaConMoManConWinObjTolBarInfo4");
    inert("圆形(&R)", "MaConMoManConWinObjTolBarInfo5");
    inert("矩形(&E)", "MaConMoManConWinObjTolBarInfo6");
    inert("菱形(&D)", "MaConMoManConWinObjTolBarInfo7");
    inert("多边形(&P)", "MaConMoManConWinObjTolBarInfo8");
    inert("填充矩形(&F)", "MaConMoManConWinObjTolBarInfo9");
    inert("段落(&P)", "MaConMoManConWinObjTolBarInfo10");
    inert("文字(&T)", "MaConMoManConWinObjTolBarInfo11");
    inert("图片(&I)", "MaConMoManConWinObjTolBarInfo12");
    inert("数据源(&D)", "MaConMoManConWinObjTolBarInfo13");
    add(item("缩放工具栏", "MaConMoManConWinMenuTitle22"));
    inert("放大", "MaConMoManConWinColTolBarInfo1");
    inert("缩小", "MaConMoManConWinColTolBarInfo2");
    inert("调整到窗口大小", "MaConMoManConWinColTolBarInfo3");
    inert("实际大小", "MaConMoManConWinColTolBarInfo4");
    add(item("格式工具栏", "MaConMoManConWinMenuTitle45"));
    inert("左对齐", "MaConMoManConWinModTolBarInfo1");
    inert("右对齐", "MaConMoManConWinModTolBarInfo2");
    inert("顶对齐", "MaConMoManConWinModTolBarInfo3");
    inert("底对齐", "MaConMoManConWinModTolBarInfo4");
    inert("水平中间对齐", "MaConMoManConWinModTolBarInfo5");
    inert("垂直中间对齐", "MaConMoManConWinModTolBarInfo6");
    add(separator(2));
    inert("页面垂直居中", "MaConMoManConWinModTolBarInfo8");
    inert("页面水平居中", "MaConMoManConWinModTolBarInfo9");
    inert("水平平均分布", "MaConMoManConWinModTolBarInfo10");
    inert("垂直平均分布", "MaConMoManConWinModTolBarInfo11");
    add(separator(2));
    inert("等宽", "MaConMoManConWinModTolBarInfo13");
    inert("等高", "MaConMoManConWinModTolBarInfo14");
    inert("等高宽", "MaConMoManConWinModTolBarInfo15");
    add(separator(2));
    // DegreeItem makes translatedMenuCaption translate the number and the unit "度" apart, for
    // example "90" and "度".
    inert("0度", "MaConMoManConWinModTolBarInfo17", MenuFlag::DegreeItem);
    inert("90度", "MaConMoManConWinModTolBarInfo18", MenuFlag::DegreeItem);
    inert("180度", "MaConMoManConWinModTolBarInfo19", MenuFlag::DegreeItem);
    inert("270度", "MaConMoManConWinModTolBarInfo20", MenuFlag::DegreeItem);
    add(item("图层工具栏", "MaConMoManConWinMenuTitle47"));
    inert("上移一层", "MaConMoManConWinMenuTitle32");
    inert("下移一层", "MaConMoManConWinMenuTitle33");
    inert("移到最上层", "MaConMoManConWinMenuTitle34");
    inert("移到最下层", "MaConMoManConWinMenuTitle35");
    add(separator(2));
    inert("可视", "MaConMoManConWinLokTolBarInfo6");
    inert("隐藏", "MaConMoManConWinLokTolBarInfo7");
    add(separator(2));
    inert("锁定", "MaConMoManConWinLokTolBarInfo9");
    inert("解除锁定", "MaConMoManConWinLokTolBarInfo10");
    add(item("设置工具栏", "MaConMoManConWinMenuTitle25"));
    inert("打印设置", "MaConMoManConWinPalTolBarInfo9");
    inert("打印预览", "MaConMoManConWinPalTolBarInfo10");
    inert("打印", "MaConMoManConWinPalTolBarInfo11");
    add(separator(2));
    inert("标签批量数据", "MaConMoManConWinPalTolBarInfo13");
    add(separator(2));
    inert("系统设置", "MaConMoManConWinPalTolBarInfo14");

    // A second popup, kept by its caption. Its items repeat main-menu commands without shortcuts,
    // because every key is already registered on the window by the main-menu item, and Qt fires
    // neither of two window shortcuts bound to one key.
    add(menu("右键操作菜单", "MaConMoManConWinMenuTitle48", 8, 82, MenuFlag::Popup));
    add(item("设置对象别名", "MaConMoManConWinMenuTitle30", "cmdSetObjectAlias"));
    add(separator());
    add(item("导出选中对象图片", "MaConMoManConWinMenuTitle31", "cmdExportObjectImage"));
    add(item("加入对象组件库", "MaConMoManConWinMenuTitle49", "cmdAddToComponentLibrary"));
    add(elsewhere(item("编辑图片", "LabTriImageTrWinLabelTitle5", "cmdEditPicture"), 7, 722));
    add(separator());
    add(item("剪切(&X)", "MaConMoManConWinFilTolBarInfo5", "cutSelection"));
    add(item("复制(&C)", "MaConMoManConWinFilTolBarInfo6", "copySelection"));
    add(item("粘贴(&V)", "MaConMoManConWinFilTolBarInfo7", "pasteClipboard"));
    add(item("删除(&D)", "MaConMoManConWinMenuTitle12", "cmdDelete"));
    add(separator());
    // Checkable but not checked, so it starts unchecked. buildMenus' handler restores the
    // pre-click state before the command runs.
    add(item("粗体", "MaConMoManConWinPalTolBarInfo1", "cmdToggleBold", "", 0, MenuFlag::Checkable));
    add(item("斜体", "MaConMoManConWinPalTolBarInfo2", "cmdToggleItalic", "", 0, MenuFlag::Checkable));
    add(item("下划线", "MaConMoManConWinPalTolBarInfo3", "cmdToggleUnderline", "", 0, MenuFlag::Checkable));
    add(separator());
    // setParagraphAlignment takes 0, 1 or 2 in the order of the three captions.
    add(item("左对齐", "MaConMoManConWinPalTolBarInfo5", "setParagraphAlignment", "", 0, MenuFlag::Checkable));
    add(item("中间对齐", "MaConMoManConWinMenuTitle50", "setParagraphAlignment", "", 1, MenuFlag::Checkable));
    add(item("右对齐", "MaConMoManConWinPalTolBarInfo7", "setParagraphAlignment", "", 2, MenuFlag::Checkable));
    add(separator());
    add(item("对象属性", "MaConMoManConWinMenuTitle13", "cmdObjectProperties"));
    add(separator());
    add(item("上移一层", "MaConMoManConWinMenuTitle32", "changeZOrder", "", 0));
    add(item("下移一层", "MaConMoManConWinMenuTitle33", "changeZOrder", "", 1));
    add(item("移到最上层", "MaConMoManConWinMenuTitle34", "changeZOrder", "", 2));
    add(item("移到最下层", "MaConMoManConWinMenuTitle35", "changeZOrder", "", 3));

    add(menu("树型框右键菜单", "MaConMoManConWinMenuTitle51", 8, 82, MenuFlag::Popup));
    add(item("新建分类(&N)", "MaConMoManConWinMenuTitle52", "cmdComponentNewCategory"));
    // The create items pass the same kind of number as selectAllOfType, not the small selectTool
    // number.
    add(item("新建条形码(&B)", "MaConMoManConWinMenuTitle53", "createObjectAtCanvasCentre", "", 10010000));
    add(item("新建数据源(&D)", "MaConMoManConWinMenuTitle54", "createObjectAtCanvasCentre", "", 10120000));
    add(separator());
    add(item("导入当前标签(&I)", "MaConMoManConWinMenuTitle55", "cmdComponentInsert"));
    add(separator());
    add(item("重命名(&R)", "MaConMoManConWinMenuTitle56", "cmdComponentRename"));
    add(item("刷新(&F)", "MaConMoManConWinMenuTitle57", "cmdComponentRefresh"));
    add(item("删除(&D)", "MaConMoManConWinMenuTitle12", "cmdComponentDelete"));
    return m;
}

}  // namespace

// Built on the first call and shared after that. buildMenus and translateMainWindowTexts both
// derive paths from this one vector, so their paths agree item for item.
const std::vector<MenuItemDefinition>& mainWindowMenus() {
    static const std::vector<MenuItemDefinition> menus = buildMenus();
    return menus;
}

// Returns one path per definition, in order: the captions of the item and its open ancestors
// joined with "/", for example "查看(&V)/编辑工具栏(&E)".
std::vector<std::string> menuItemPaths(const std::vector<MenuItemDefinition>& items) {
    std::vector<std::string> paths;
    std::string parents[3];
    int positions[3] = {0, 0, 0};
    for (const MenuItemDefinition& d : items) {
        // Levels outside 0-2 are clamped, so a deeper item counts as level 2 and a negative one as
        // a heading.
        const int level = d.level < 0 ? 0 : (d.level > 2 ? 2 : d.level);
        std::string own = d.caption.empty() ? d.name : d.caption;
        // An unnamed separator is called "-" plus its position among its siblings. The first
        // separator of the label menu, after six items, becomes "标签(&F)/-6".
        if (d.caption == "-") own = d.name.empty() ? "-" + std::to_string(positions[level]) : d.name;
        ++positions[level];
        // A new item at this level restarts the counting of the levels below it, so positions only
        // count siblings under one parent.
        for (int l = level + 1; l < 3; ++l) positions[l] = 0;
        parents[level] = own;
        std::string path;
        // Only parents 0..level are joined, so leftover deeper entries from an earlier branch
        // never reach the path.
        for (int l = 0; l <= level; ++l) path += (l ? "/" : "") + parents[l];
        paths.push_back(path);
    }
    return paths;
}

// "保存(&S)" gives {"保存", "(&S)"}. "打印", or any caption shorter than four bytes, comes back whole
// with an empty suffix.
std::pair<std::string, std::string> splitMnemonicSuffix(const std::string& caption) {
    // The suffix is "(&X)": four bytes at the end, an ASCII mnemonic.
    if (caption.size() >= 4 && caption.compare(caption.size() - 4, 2, "(&") == 0 && caption.back() == ')')
        return {caption.substr(0, caption.size() - 4), caption.substr(caption.size() - 4)};
    return {caption, {}};
}

}  // namespace pelvanto
