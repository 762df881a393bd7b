/*
 * Runs the component library docks, with one tree per kind (barcode, data source, picture) listing
 * the saved components under that kind's library folder. registerComponentCommands wires each
 * tree's right-click menu, double click, in-place rename and pointer watch, plus a timed preview
 * for pictures, and then registers the commands. Insert, new category, delete, rename and refresh
 * act on the tree of the dock page in front, found through componentKindInFront. Adding to the
 * library goes by the current object's type instead. After a change on disk the affected tree is
 * refilled from its folder.
 */
#include "mainwindow/components/component_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/date_time.h"
#include "core/program.h"
#include "core/translation.h"
#include "files/label_file_reader.h"
#include "mainwindow/command_table.h"
#include "mainwindow/components/component_folder_window.h"
#include "mainwindow/components/component_trees.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_lists.h"
#include "mainwindow/main_window_texts.h"
#include "platform/prompts.h"

namespace pelvanto {

namespace {

namespace fs = std::filesystem;

// kComponentTrees is indexed by the kind's integer value.
const ComponentTree& treeRow(ComponentKind kind) { return kComponentTrees[static_cast<int>(kind)]; }

// Dock page and page button of each kind, and the base of a saved
// component's file name.
struct KindPlace {
    int page;
    const char* button;
    const char* nameKey;
    const char* nameBase;
    const char* categoryKey;
    const char* categoryBase;
};
// Indexed by the kind's integer value, so the rows follow ComponentKind's order of barcode, data
// source and picture, on dock pages 1 to 3.
constexpr KindPlace kPlaces[] = {
    {1, "条形码_按钮", "MaConMoManConWinObjTolBarInfo2", "条形码", "MaConMoManConWinPubInfo13", "条形码分类"},
    {2, "数据源_按钮", "MaConMoManConWinObjTolBarInfo13", "数据源", "MaConMoManConWinPubInfo14",
     "数据源分类"},
    {3, "组件_按钮", "MaConMoManConWinMenuTitle29", "对象", "MaConMoManConWinPubInfo15", "对象分类"},
};
const KindPlace& place(ComponentKind kind) { return kPlaces[static_cast<int>(kind)]; }

constexpr ComponentKind kKinds[] = {ComponentKind::Barcode, ComponentKind::DataSource,
                                    ComponentKind::Picture};

// Maps an object type code to the component kind that saves it; any other type gives nothing, and
// addToComponentLibrary then does nothing.
std::optional<ComponentKind> kindOfType(int32_t typeCode) {
    for (ComponentKind k : kKinds)
        if (componentKindInfo(k).typeCode == typeCode) return k;
    return std::nullopt;
}

std::string stamp() {
    const LocalDateTime t = readLocalClock();
    char text[32];
    // Fourteen zero-padded digits from year to second with no separators; 32 bytes leave room even
    // for oversized field values.
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

void bringPageToFront(MainWindow& w, int page, const char* button) {
    auto* b = w.control<QAbstractButton>(button);
    // The page button is clicked first, and the tab is then set directly in case the button is
    // missing or did not switch it.
    if (b) b->click();
    if (auto* tabs = w.control<QTabWidget>("属性对象选择夹1"); tabs && tabs->currentIndex() != page)
        tabs->setCurrentIndex(page);
}

// The selected component of the tree, or nullptr (none, the root, a folder).
QTreeWidgetItem* selectedComponent(QTreeWidget& tree) {
    QTreeWidgetItem* item = tree.currentItem();
    return item && !isRootItem(*item) && !isFolderItem(*item) ? item : nullptr;
}

void insertSelected(MainWindow& w, ComponentKind kind) {
    QTreeWidget* tree = componentTree(w, kind);
    QTreeWidgetItem* item = tree ? selectedComponent(*tree) : nullptr;
    if (!item) return;
    const std::string path = componentItemPath(*item, componentLibraryFolder(kind), treeRow(kind).extension);
    // After a successful insert the properties page, page 0, is brought to the front.
    if (insertComponent(kind, path, item->text(0).toStdString())) bringPageToFront(w, 0, "属性_按钮");
}

void newCategory(MainWindow& w, ComponentKind kind) {
    QTreeWidget* tree = componentTree(w, kind);
    if (!tree) return;
    const std::string library = componentLibraryFolder(kind);
    const KindPlace& k = place(kind);
    const std::string made =
        newCategoryFolder(newCategoryParentFolder(tree->currentItem(), library),
                          translateText(8, 82, k.categoryKey, k.categoryBase), componentTreeItemCount(*tree));
    if (!made.empty()) refillComponentTree(w, kind);
}

void deleteSelected(MainWindow& w, ComponentKind kind) {
    QTreeWidget* tree = componentTree(w, kind);
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    // Folders may be deleted here, unlike insert, which takes only components; the root never can
    // be.
    if (!item || isRootItem(*item)) return;
    const bool folder = isFolderItem(*item);
    const std::string path = componentItemPath(*item, componentLibraryFolder(kind), treeRow(kind).extension);
    if (!deleteComponent(path, item->text(0).toStdString(), folder)) return;
    // Removing a folder can drop many items, so the whole tree is rebuilt, while a deleted file
    // loses only its own item, which deleting the QTreeWidgetItem takes out of the tree.
    if (folder)
        refillComponentTree(w, kind);
    else
        delete item;
}

// An edit of an item's text has ended: rename its file or folder, or put
// the old text back.
void renameEdited(ComponentKind kind, QTreeWidgetItem& item) {
    const std::string oldText = committedItemText(item);
    const std::string newText = item.text(0).toStdString();
    // itemChanged also fires for changes other than the text, and an unchanged text ends the call
    // here.
    if (oldText == newText || isRootItem(item)) return;
    const std::string library = componentLibraryFolder(kind);
    const char* extension = treeRow(kind).extension;
    const RenameOutcome outcome = renameComponent(componentItemPath(item, library, extension, oldText),
                                                  componentItemPath(item, library, extension, newText),
                                                  oldText, newText, isFolderItem(item));
    QTreeWidget* tree = item.treeWidget();
    // Blocks itemChanged while the text is committed or put back; otherwise that change would call
    // renameEdited again for this item.
    const QSignalBlocker block(tree);
    // Only Keep accepts the new name, and every other outcome restores the old text.
    if (outcome == RenameOutcome::Keep)
        setCommittedItemText(item, newText);
    else
        item.setText(0, QString::fromStdString(oldText));
}

// A picture component shows its picture for a moment when it is selected.
class PicturePreview : public QObject {
  public:
    // Parented to the box, so it is destroyed with it; the single-shot timer hides and clears the
    // box kPicturePreviewMs after the last show.
    PicturePreview(QTreeWidget& tree, QLabel& box) : QObject(&box), tree_(tree), box_(box) {
        timer_.setSingleShot(true);
        timer_.setInterval(kPicturePreviewMs);
        connect(&timer_, &QTimer::timeout, this, [this] {
            box_.hide();
            box_.clear();
        });
    }
    void show() {
        QTreeWidgetItem* item = selectedComponent(tree_);
        if (!item) return;
        LabelDocument component;
        const std::string path =
            componentItemPath(*item, componentLibraryFolder(ComponentKind::Picture), "lim");
        // Only the first picture in the component file is shown, and a file that fails to read or
        // holds no picture shows nothing.
        if (!readLabelFile(path, component) || component.pictures.empty()) return;
        const auto& bytes = component.pictures.front().pictureData.bytes();
        QPixmap picture;
        if (!picture.loadFromData(bytes.data(), static_cast<uint>(bytes.size()))) return;
        const QRect area = tree_.geometry();
        // At most half the tree's height and at most 160 pixels, so a 400-pixel tree gives 160 and
        // a 200-pixel tree gives 100. The box sits along the tree's bottom edge, and because it
        // shares the tree's parent, the tree's geometry is already in the box's coordinates.
        const int height = std::min(area.height() / 2, 160);
        box_.setGeometry(area.left(), area.bottom() - height, area.width(), height);
        box_.setPixmap(
            picture.scaled(box_.size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        box_.show();
        box_.raise();
        // Restarting on each selection keeps the picture up for the full interval after the latest
        // one.
        timer_.start();
    }

  private:
    QTreeWidget& tree_;
    QLabel& box_;
    QTimer timer_;
};

// Pointer moves over a tree erase the ruler markers of the canvas.
class TreeMouseWatch : public QObject {
  public:
    TreeMouseWatch(MainWindow& w, QObject* parent) : QObject(parent), window_(w) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) window_.clearRulerMarkers();
        // Returning false lets the move go on to the tree.
        return false;
    }

  private:
    MainWindow& window_;
};

void showTreeMenu(MainWindow& w, ComponentKind kind, QTreeWidget& tree, const QPoint& at) {
    // A right click on an item makes it current, so the menu's commands act on the item under the
    // pointer; a click on empty space keeps the previous current item.
    if (QTreeWidgetItem* item = tree.itemAt(at)) tree.setCurrentItem(item);
    // The shared menu's new-barcode and new-data-source entries show only on their own kind's
    // tree.
    if (QAction* a = w.menuItem("树型框右键菜单/新建条形码(&B)"))
        a->setVisible(kind == ComponentKind::Barcode);
    if (QAction* a = w.menuItem("树型框右键菜单/新建数据源(&D)"))
        a->setVisible(kind == ComponentKind::DataSource);
    if (QMenu* menu = w.popupMenu("树型框右键菜单")) menu->popup(tree.viewport()->mapToGlobal(at));
}

void wireTree(MainWindow& w, ComponentKind kind) {
    QTreeWidget* tree = componentTree(w, kind);
    if (!tree) return;
    // Only the edit key starts in-place editing; the rename command starts it through editItem.
    tree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tree, &QTreeWidget::customContextMenuRequested, tree,
                     [&w, kind, tree](const QPoint& at) { showTreeMenu(w, kind, *tree, at); });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [&w, kind] { insertSelected(w, kind); });
    QObject::connect(tree, &QTreeWidget::itemChanged, tree,
                     [kind](QTreeWidgetItem* item) { renameEdited(kind, *item); });
    tree->setMouseTracking(true);
    // The filter is owned by the tree and watches its viewport.
    tree->viewport()->installEventFilter(new TreeMouseWatch(w, tree));
    if (kind != ComponentKind::Picture) return;
    // Only the picture tree gets a preview box, a hidden sibling of the tree.
    auto* box = new QLabel(tree->parentWidget());
    box->setObjectName("显示对象图像图片框");
    box->setAlignment(Qt::AlignCenter);
    box->setFrameShape(QFrame::Box);
    box->setAutoFillBackground(true);
    box->hide();
    auto* preview = new PicturePreview(*tree, *box);
    QObject::connect(tree, &QTreeWidget::currentItemChanged, preview, [preview] { preview->show(); });
}

void addToComponentLibrary(MainWindow& w) {
    Program& p = program();
    // Nothing happens without a selected object, for a type no component kind stores, or when the
    // folder choice is cancelled.
    if (p.objectSelected == 0) return;
    const std::optional<ComponentKind> kind = kindOfType(p.currentObjectType);
    if (!kind) return;
    const std::optional<std::string> folder = pickComponentFolder(componentLibraryFolder(*kind));
    if (!folder) return;
    std::error_code error;
    // The error_code overload reports a failing check as false instead of throwing.
    if (!fs::is_directory(*folder, error)) {
        prompts().messageBox(
            translateText(8, 82, "MaConMoManConWinPubInfo24", "组件对象文件夹不存在，不能加入组件对象！"),
            MsgStyle::IconInformation);
        return;
    }
    const KindPlace& k = place(*kind);
    bringPageToFront(w, k.page, k.button);
    QTreeWidget* tree = componentTree(w, *kind);
    // The name is the translated base, then the 14-digit stamp, then the tree's item count, so a
    // count of 7 appends "7" after the stamp.
    const std::string name = translateText(8, 82, k.nameKey, k.nameBase) + stamp() +
                             std::to_string(tree ? componentTreeItemCount(*tree) : 0);
    // currentObjectIndex counts from 1, while the saver takes a 0-based index.
    if (!saveObjectAsComponent(*kind, p.currentDocument, static_cast<size_t>(p.currentObjectIndex - 1),
                               *folder, name))
        return;
    refillComponentTree(w, *kind);
    prompts().messageBox(translateText(8, 82, "MaConMoManConWinPubInfo25", "成功加入对象组件！"),
                         MsgStyle::IconInformation);
}

}  // namespace

std::optional<ComponentKind> componentKindInFront(MainWindow& w) {
    auto* tabs = w.control<QTabWidget>("属性对象选择夹1");
    // Without the tab widget page 0 is assumed; page 0 and any page not in kPlaces give no kind,
    // so the front-page commands do nothing there.
    const int page = tabs ? tabs->currentIndex() : 0;
    for (ComponentKind k : kKinds)
        if (place(k).page == page) return k;
    return std::nullopt;
}

QTreeWidget* componentTree(MainWindow& w, ComponentKind kind) {
    return w.control<QTreeWidget>(treeRow(kind).tree);
}

void refillComponentTree(MainWindow& w, ComponentKind kind) {
    QTreeWidget* tree = componentTree(w, kind);
    if (!tree) return;
    const ComponentTree& t = treeRow(kind);
    fillComponentLibraryTree(translateText(8, 82, t.key, t.rootText), *tree, componentLibraryFolder(kind),
                             t.extension, true);
}

std::vector<std::string> registerComponentCommands(MainWindow& w) {
    componentTreeFiller() = fillComponentLibraryTree;
    for (ComponentKind k : kKinds) wireTree(w, k);
    CommandTable& t = commandTable();
    std::vector<std::string> names;
    const auto onFront = [&](const char* name, std::function<void(ComponentKind)> f) {
        names.push_back(name);
        // The kind is read when the command runs, so one command serves whichever component page
        // is in front; w is held by reference and must outlive the handler.
        t.registerHandler(name, [&w, f = std::move(f)](int) {
            if (const std::optional<ComponentKind> kind = componentKindInFront(w)) f(*kind);
        });
    };
    onFront("cmdComponentNewCategory", [&w](ComponentKind k) { newCategory(w, k); });
    onFront("cmdComponentInsert", [&w](ComponentKind k) { insertSelected(w, k); });
    onFront("cmdComponentRefresh", [&w](ComponentKind k) { refillComponentTree(w, k); });
    onFront("cmdComponentDelete", [&w](ComponentKind k) { deleteSelected(w, k); });
    onFront("cmdComponentRename", [&w](ComponentKind k) {
        QTreeWidget* tree = componentTree(w, k);
        QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
        // The root is excluded, but folders may be renamed as well as components.
        if (item && !isRootItem(*item)) tree->editItem(item);
    });
    names.push_back("cmdAddToComponentLibrary");
    // Registered without onFront because it follows the current object's type, not the page in
    // front.
    t.registerHandler("cmdAddToComponentLibrary", [&w](int) { addToComponentLibrary(w); });
    return names;
}

}  // namespace pelvanto
