/*
 * A modal dialog that lists only the category folders of one component library and returns the
 * folder chosen. The constructor builds the window from its definition, fills the tree and wires
 * the OK button, the double click and the close button. acceptFolder turns the current item into a
 * path, and pickComponentFolder runs the dialog and passes that path back through the program's
 * pickerTextArg.
 */
#include "mainwindow/components/component_folder_window.h"

#include <QAbstractButton>
#include <QTreeWidget>

#include "core/program.h"
#include "core/translation.h"
#include "mainwindow/command_table.h"
#include "mainwindow/components/component_trees.h"
#include "mainwindow/main_window.h"
#include "platform/prompts.h"

namespace pelvanto {

namespace {

// No component file has this ending, so only the categories are listed.
constexpr const char* kNoFiles = "qes";

}  // namespace

const WindowDefinition& componentFolderWindowDefinition() {
    // Built once, on the first call, by the lambda invoked at once; later calls return the same
    // definition.
    static const WindowDefinition definition = [] {
        using K = ControlKind;
        WindowDefinition w;
        w.name = "ComponentFolderWindow";
        w.captionKey = "ObtcorFolderWinTitle1";
        w.caption = "对象文件夹";
        w.module = 7;
        w.window = 723;
        w.width = 300;
        w.height = 360;
        w.frameless = true;
        // The constructor looks up "关闭", "对象组件框" and "按钮1" by these names, so renaming one here
        // breaks that lookup.
        w.controls = {
            {K::Shape, "外形框1", "", 0, 0, 300, 360, "", ""},
            {K::Label,
             "标签",
             "",
             8,
             4,
             260,
             20,
             "ObtcorFolderWinTitle1",
             "对象文件夹",
             0,
             0,
             true,
             {{"drag", "1"}}},
            {K::PictureButton, "关闭", "", 274, 4, 20, 18, "", "×", 0, 0, true, {{"skin", "0"}}},
            {K::Label, "标签1", "", 10, 30, 280, 20, "ObtcorFolderWinLabeTitle1",
             "请选择对象组件保存的模板文件夹:"},
            {K::TreeView, "对象组件框", "", 10, 54, 280, 250, "", ""},
            {K::Board, "按钮绘制画板", "", 1, 314, 298, 45, "", "", 0, 0, true, {{"backColour", "14871023"}}},
            {K::PictureButton, "按钮1", "", 210, 325, 80, 23, "LabTriPubTriInfo72", "确定(O)", 7, 70},
        };
        return w;
    }();
    return definition;
}

ComponentFolderWindow::ComponentFolderWindow(const std::string& libraryFolder, QWidget* parent)
    : QDialog(parent), library_(libraryFolder) {
    // The controls must exist before findControl below can find them.
    buildWindow(componentFolderWindowDefinition(), *this);
    setModal(true);
    tree_ = findControl<QTreeWidget>(*this, "对象组件框");
    // A double click chooses; names are not edited here.
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The tree is cleared first; the root item stands for the library folder itself.
    fillComponentLibraryTree(translateText(7, 723, "ObtcorFolderWinPubInfo1", "组件对象文件夹"), *tree_,
                             library_, kNoFiles, true);
    connect(findControl<QAbstractButton>(*this, "按钮1"), &QAbstractButton::clicked, this,
            &ComponentFolderWindow::acceptFolder);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // A double click on an empty area gives no item and is ignored.
        if (item) acceptFolder();
    });
    connect(findControl<QAbstractButton>(*this, "关闭"), &QAbstractButton::clicked, this, &QDialog::reject);
}

void ComponentFolderWindow::acceptFolder() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) {
        prompts().messageBox(translateText(7, 723, "ObtcorFolderWinPubInfo2", "请选择对象组件保存的文件夹！"),
                             MsgStyle::IconInformation);
        return;
    }
    // The root item gives the library folder itself, and a category gives
    // library/<categories>/<text> with no extension.
    chosen_ = componentItemPath(*item, library_, kNoFiles);
    accept();
}

std::optional<std::string> pickComponentFolder(const std::string& libraryFolder) {
    Program& p = program();
    // Set before the dialog opens, so a cancelled pick leaves the library folder here.
    p.pickerTextArg = libraryFolder;
    ComponentFolderWindow window(libraryFolder, mainWindow());
    // Called before exec, which blocks until the dialog closes.
    scheduleModalWindowDriver(window);
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    p.pickerTextArg = window.chosenFolder();
    return p.pickerTextArg;
}

}  // namespace pelvanto
