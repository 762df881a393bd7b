// The component trees on the main window: the fill of nested categories,
// where a new category goes, the pop-up menu, the in-place rename, delete,
// insert by double click, saving through the folder picker and the short
// picture preview.
#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/new_document.h"
#include "files/label_file_reader.h"
#include "main_window_fixture.h"
#include "mainwindow/components/component_commands.h"
#include "mainwindow/components/component_folder_window.h"
#include "mainwindow/components/component_library.h"
#include "mainwindow/components/component_trees.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

namespace fs = std::filesystem;

// Walks the tree in pre-order, each parent before its children, so one vector holds the whole
// layout in the order shown.
std::vector<std::string> texts(QTreeWidget& tree) {
    std::vector<std::string> out;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) out.push_back((*it)->text(0).toStdString());
    return out;
}

// Returns the first item in the same pre-order whose text matches, or nullptr when none does.
QTreeWidgetItem* itemNamed(QTreeWidget& tree, const std::string& text) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->text(0).toStdString() == text) return *it;
    return nullptr;
}

class ComponentTrees : public test::MainWindowTest {
  protected:
    std::string library(ComponentKind kind) { return componentLibraryFolder(kind); }
    // A one-barcode component at `relative` (without the extension).
    void barcodeComponent(const std::string& relative) {
        LabelDocument d;
        initNewLabelDocument(d);
        BarcodeObject b;
        b.barcodeData = "4006381333931";
        d.barcodes.push_back(b);
        // The relative part is split: "X/B" creates folder X under the barcode library and saves B
        // in it, and the save adds the .lbc extension that later paths expect.
        const fs::path path = fs::path(library(ComponentKind::Barcode)) / relative;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(saveObjectAsComponent(ComponentKind::Barcode, d, 0, path.parent_path().string(),
                                          path.filename().string()));
    }
    QTreeWidget& tree(ComponentKind kind) { return *componentTree(w(), kind); }
    void showPage(int page) { w().control<QTabWidget>("属性对象选择夹1")->setCurrentIndex(page); }
};

TEST_F(ComponentTrees, FilesComeFirstThenEachCategoryWithItsOwnContents) {
    barcodeComponent("A");
    barcodeComponent("X/B");
    fs::create_directories(library(ComponentKind::Barcode) + "/X/Y");
    start();
    QTreeWidget& t = tree(ComponentKind::Barcode);
    // In pre-order this is the root, the top-level file A, then category X with its file B before
    // its empty category Y.
    EXPECT_EQ(texts(t), (std::vector<std::string>{"标准条形码", "A", "X", "B", "Y"}));
    QTreeWidgetItem* x = itemNamed(t, "X");
    ASSERT_EQ(x->childCount(), 2);
    // Only the root starts expanded.
    EXPECT_TRUE(t.topLevelItem(0)->isExpanded());
    EXPECT_FALSE(x->isExpanded());
    const std::string root = library(ComponentKind::Barcode);
    // A file item's path gains the extension, while a category's path has none.
    EXPECT_EQ(componentItemPath(*x->child(0), root, "lbc"), root + "/X/B.lbc");
    EXPECT_EQ(componentItemPath(*x, root, "lbc"), root + "/X");
    EXPECT_TRUE(isFolderItem(*x->child(1)));  // Y, empty

    // Where a new category goes, by the item selected.
    EXPECT_EQ(newCategoryParentFolder(nullptr, root), root);
    // The root and a top-level file both give the library root. X, which holds items, gives X
    // itself. Anything inside X, the empty category Y included, also gives X, so the new category
    // goes beside it.
    EXPECT_EQ(newCategoryParentFolder(t.topLevelItem(0), root), root);
    EXPECT_EQ(newCategoryParentFolder(itemNamed(t, "A"), root), root);
    EXPECT_EQ(newCategoryParentFolder(x, root), root + "/X");
    EXPECT_EQ(newCategoryParentFolder(x->child(0), root), root + "/X");
    EXPECT_EQ(newCategoryParentFolder(x->child(1), root), root + "/X");  // beside the empty Y

    // A missing library shows its root alone.
    EXPECT_EQ(texts(tree(ComponentKind::Picture)), (std::vector<std::string>{"组件"}));
}

// Libraries that once filled the memory or walked the whole file system at
// start-up: the designer starts, the tree shows what lies in the library, and
// a bound that was reached is said.
TEST_F(ComponentTrees, LoopsLinksAndHugeLibrariesStartWithTheirBoundSaid) {
    // items is what componentTreeItemCount reports; told is whether exactly one message, naming
    // the library, appears.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        int items;  // the root included
        bool told;  // a message names the library
    };
    // Creates the parent folders and a one-byte file.
    const auto file = [](const fs::path& f) {
        fs::create_directories(f.parent_path());
        std::ofstream(f) << "x";
    };
    // The two links back to the library leave only the root and c.lbc, so neither appears as a
    // category, and the link to / adds nothing. A full walk of the deep chain would give 42 items
    // (the root, 40 categories and the file); the 33 expected and the message show the walk
    // stopped.
    const Case cases[] = {
        {"a and b linking to the library itself",
         [&](const fs::path& lib) {
             file(lib / "c.lbc");
             fs::create_directory_symlink(".", lib / "a");
             fs::create_directory_symlink(".", lib / "b");
         },
         2, false},
        {"a link to /",
         [&](const fs::path& lib) {
             fs::create_directories(lib);
             fs::create_directory_symlink("/", lib / "r");
         },
         1, false},
        {"100,000 components",
         [&](const fs::path& lib) {
             fs::create_directories(lib);
             for (int i = 0; i < 100000; ++i) std::ofstream(lib / ("c" + std::to_string(i) + ".lbc"));
         },
         100001, false},
        {"categories 40 deep",
         [&](const fs::path& lib) {
             fs::path deep = lib;
             for (int i = 0; i < 40; ++i) deep /= "d";
             file(deep / "c.lbc");
         },
         33, true},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty library folder, removing what the previous case made.
        const fs::path lib = library(ComponentKind::Barcode);
        fs::remove_all(lib);
        c.make(lib);
        prompts_.clear();
        start();
        QTreeWidget& t = tree(ComponentKind::Barcode);
        EXPECT_EQ(componentTreeItemCount(t), c.items) << c.what;
        const std::vector<std::string> told = prompts_.messages();
        EXPECT_EQ(told.size(), c.told ? 1u : 0u) << c.what;
        if (c.told && !told.empty()) {
            EXPECT_NE(told[0].find(lib.string()), std::string::npos) << told[0];
        }
        // Every item shares one picture, whatever the library's size.
        if (t.topLevelItem(0)->childCount() > 1) {
            // Equal cache keys mean the two icons share one pixmap source.
            EXPECT_EQ(t.topLevelItem(0)->child(0)->icon(0).cacheKey(),
                      t.topLevelItem(0)->child(1)->icon(0).cacheKey());
        }
        // Everything start() set up is torn down so the next case starts with a fresh program.
        window_.reset();
        resetProgram();
        resetCommandTable();
        mainWindowHooks() = {};
    }
}

TEST_F(ComponentTrees, TheMenuShowsTheNewObjectItemOfItsTreeOnly) {
    start();
    struct Case {
        ComponentKind kind;
        bool barcode, dataSource;
    };
    for (const Case& c :
         {Case{ComponentKind::Barcode, true, false}, Case{ComponentKind::DataSource, false, true},
          Case{ComponentKind::Picture, false, false}}) {
        QTreeWidget& t = tree(c.kind);
        // The signal is emitted directly, as a right-click over the tree would emit it.
        emit t.customContextMenuRequested(QPoint(5, 5));
        QMenu* menu = w().popupMenu("树型框右键菜单");
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
        // Each tree shows only its own kind's new-object item, and the picture tree shows neither.
        EXPECT_EQ(w().menuItem("树型框右键菜单/新建条形码(&B)")->isVisible(), c.barcode);
        EXPECT_EQ(w().menuItem("树型框右键菜单/新建数据源(&D)")->isVisible(), c.dataSource);
        menu->hide();
    }
}

TEST_F(ComponentTrees, AnInPlaceEditRenamesTheFileOrPutsTheOldTextBack) {
    barcodeComponent("X/B");
    barcodeComponent("X/C");
    start();
    showPage(1);
    QTreeWidget& t = tree(ComponentKind::Barcode);
    const std::string x = library(ComponentKind::Barcode) + "/X";
    struct Case {
        const char* item;
        const char* edited;
        const char* shown;  // the item's text afterwards
        const char* message;
    };
    const Case cases[] = {
        {"B", "D", "D", nullptr},       {"D", "C", "D", "C 已存在！"}, {"D", "../D", "D", "D 更名失败！"},
        {"D", "", "D", "D 更名失败！"}, {"X", "Z", "Z", nullptr},
    };
    // The cases run in order and build on one another. B becomes D. Renaming D onto the existing
    // C, to a path with a parent step, or to nothing is refused and the old text is put back.
    // Finally, renaming X to Z moves both files.
    for (const Case& c : cases) {
        prompts_.clear();
        QTreeWidgetItem* item = itemNamed(t, c.item);
        ASSERT_NE(item, nullptr) << c.item;
        item->setText(0, QString::fromUtf8(c.edited));  // what the editor writes when it ends
        EXPECT_EQ(item->text(0).toStdString(), c.shown) << c.edited;
        const std::vector<std::string> said = prompts_.messages();
        EXPECT_EQ(said.size(), c.message ? 1u : 0u) << c.edited;
        if (c.message && !said.empty()) {
            EXPECT_EQ(said[0], c.message) << c.edited;
        }
    }
    // The files now live under Z, and X is gone.
    const std::string z = library(ComponentKind::Barcode) + "/Z";
    EXPECT_TRUE(fs::exists(z + "/D.lbc"));
    EXPECT_TRUE(fs::exists(z + "/C.lbc"));
    EXPECT_FALSE(fs::exists(x));
    // The root is never edited.
    EXPECT_FALSE(t.topLevelItem(0)->flags() & Qt::ItemIsEditable);
}

TEST_F(ComponentTrees, DoubleClickInsertsAComponentAndTheMenuDeletesIt) {
    barcodeComponent("X/B");
    start();
    showPage(1);
    QTreeWidget& t = tree(ComponentKind::Barcode);
    const size_t before = program().currentDocument.barcodes.size();
    emit t.itemDoubleClicked(itemNamed(t, "X"), 0);  // a category: nothing
    EXPECT_EQ(program().currentDocument.barcodes.size(), before);
    t.setCurrentItem(itemNamed(t, "B"));
    // The current item is set first, then the double click. The inserted barcode takes its alias
    // from the file name and its data from the file, and the properties page comes to the front.
    emit t.itemDoubleClicked(itemNamed(t, "B"), 0);
    ASSERT_EQ(program().currentDocument.barcodes.size(), before + 1);
    EXPECT_EQ(program().currentDocument.barcodes.back().alias, "B");
    EXPECT_EQ(program().currentDocument.barcodes.back().barcodeData, "4006381333931");
    EXPECT_EQ(w().control<QTabWidget>("属性对象选择夹1")->currentIndex(), 0);

    // The insert switched to page 0, and the tree commands act only with the component page in
    // front, so page 1 is shown again.
    showPage(1);
    t.setCurrentItem(itemNamed(t, "B"));
    // The Yes answer is queued before the command asks for confirmation.
    prompts_.answerMessage(MsgAnswer::Yes);
    commandTable().run("cmdComponentDelete");
    EXPECT_EQ(prompts_.messages().back(), "B 文件将被删除，是否确定！");
    EXPECT_FALSE(fs::exists(library(ComponentKind::Barcode) + "/X/B.lbc"));
    EXPECT_EQ(itemNamed(t, "B"), nullptr);

    // A new category beside the file's place, then the tree is filled again.
    t.setCurrentItem(itemNamed(t, "X"));
    // X is now empty, so, like Y above, the new category goes beside it and the root holds X and
    // the new one.
    commandTable().run("cmdComponentNewCategory");
    EXPECT_EQ(t.topLevelItem(0)->childCount(), 2);
    // With the properties page in front the tree commands do nothing.
    showPage(0);
    t.setCurrentItem(itemNamed(t, "X"));
    commandTable().run("cmdComponentDelete");
    EXPECT_TRUE(fs::exists(library(ComponentKind::Barcode) + "/X"));
}

TEST_F(ComponentTrees, SavingGoesIntoThePickedCategoryAndClosingThePickerCancels) {
    fs::create_directories(library(ComponentKind::Barcode) + "/Shelf/Top");
    start();
    LabelDocument& d = program().currentDocument;
    d.page.labelWidth = "70.00";
    BarcodeObject b;
    b.barcodeData = "12345670";
    d.barcodes.push_back(b);
    // A selected barcode is made current by hand, so the add command has an object to save.
    program().objectSelected = 1;
    program().currentObjectType = ObjectType::Barcode;
    program().currentObjectIndex = 1;

    // Closing the picker cancels the save without any message.
    setModalWindowDriver([](QWidget& window) {
        auto& picker = static_cast<ComponentFolderWindow&>(window);
        findControl<QAbstractButton>(window, "关闭")->click();
        (void)picker;
    });
    commandTable().run("cmdAddToComponentLibrary");
    EXPECT_TRUE(prompts_.messages().empty());
    EXPECT_EQ(texts(tree(ComponentKind::Barcode)).size(), 3u);  // root, Shelf, Top

    bool refused = false;
    setModalWindowDriver([&](QWidget& window) {
        auto& picker = static_cast<ComponentFolderWindow&>(window);
        // The picker lists the categories only.
        EXPECT_EQ(texts(picker.tree()), (std::vector<std::string>{"组件对象文件夹", "Shelf", "Top"}));
        picker.tree().setCurrentItem(nullptr);
        picker.acceptFolder();
        // This is checked here, while the picker is open: an accept with nothing selected must
        // leave the picker visible and ask for a folder.
        refused = window.isVisible() && !prompts_.messages().empty() &&
                  prompts_.messages().back() == "请选择对象组件保存的文件夹！";
        picker.tree().setCurrentItem(itemNamed(picker.tree(), "Top"));
        picker.acceptFolder();
    });
    commandTable().run("cmdAddToComponentLibrary");
    // The driver is cleared because its lambda refers to refused, a local of this test.
    setModalWindowDriver({});
    EXPECT_TRUE(refused);
    EXPECT_EQ(prompts_.messages().back(), "成功加入对象组件！");
    std::vector<fs::path> saved;
    for (const auto& e : fs::directory_iterator(library(ComponentKind::Barcode) + "/Shelf/Top"))
        saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".lbc");
    // The saved name begins with the expected prefix; rfind at position 0 checks only the start.
    EXPECT_EQ(saved[0].stem().string().rfind("条形码", 0), 0u);
    LabelDocument back;
    ASSERT_TRUE(readLabelFile(saved[0].string(), back));
    ASSERT_EQ(back.barcodes.size(), 1u);
    EXPECT_EQ(back.barcodes[0].barcodeData, "12345670");
    // The component keeps the page's label width as well as the barcode.
    EXPECT_EQ(back.page.labelWidth, "70.00");
    // After saving, the component page is in front and the tree holds the new file as a fourth
    // item.
    EXPECT_EQ(w().control<QTabWidget>("属性对象选择夹1")->currentIndex(), 1);
    EXPECT_EQ(texts(tree(ComponentKind::Barcode)).size(), 4u);
}

TEST_F(ComponentTrees, APictureComponentIsShownForAMomentWhenSelected) {
    // A red image is encoded as PNG into memory, then copied byte for byte into an embedded
    // picture object.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    LabelDocument d;
    initNewLabelDocument(d);
    PictureObject p;
    p.pictureDataType = PictureDataType::Embedded;
    std::vector<uint8_t> bytes(static_cast<size_t>(png.size()));
    std::memcpy(bytes.data(), png.constData(), bytes.size());
    p.pictureData = ByteBlock(std::move(bytes));
    d.pictures.push_back(p);
    const std::string folder = library(ComponentKind::Picture);
    fs::create_directories(folder);
    ASSERT_TRUE(saveObjectAsComponent(ComponentKind::Picture, d, 0, folder, "logo"));
    start();
    showPage(3);
    QTreeWidget& t = tree(ComponentKind::Picture);
    auto* box = w().control<QLabel>("显示对象图像图片框");
    ASSERT_NE(box, nullptr);
    t.setCurrentItem(t.topLevelItem(0));  // the root: nothing
    EXPECT_FALSE(box->isVisible());
    // Selecting the component shows the preview box with a picture in it.
    t.setCurrentItem(itemNamed(t, "logo"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->pixmap().isNull());
    // The moment ends by a timer: waited for, bounded generously for a busy machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box->isVisible(); }, kPicturePreviewMs + 20000))
        << "the picture still shows " << kPicturePreviewMs + 20000 << " ms after it was selected";
    // When the moment ends, the box is hidden and its pixmap is cleared.
    EXPECT_TRUE(box->pixmap().isNull());
}

}  // namespace
}  // namespace pelvanto
