// The component library: saving an object as a component, inserting it
// twice, and renaming, deleting and making categories.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/new_document.h"
#include "core/program.h"
#include "files/label_file_reader.h"
#include "mainwindow/components/component_library.h"
#include "platform/prompts.h"

namespace pelvanto {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder from mkdtemp, exported as PELVANTO_HOME while it runs
// and removed with all its contents in TearDown.
class Components : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the trailing Xs in place, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/pelvanto-components-XXXXXX";
        folder_ = mkdtemp(pattern);
        ::setenv("PELVANTO_HOME", folder_.c_str(), 1);
        resetProgram();
        // Every test starts from a new label, so page settings and layerCount begin at the values
        // a new document has.
        initNewLabelDocument(program().currentDocument);
    }
    void TearDown() override {
        resetProgram();
        ::unsetenv("PELVANTO_HOME");
        fs::remove_all(folder_);
    }
    std::string folder_;
    ScriptedPrompts prompts_;
    // Declared after prompts_, so it is built after the prompts it installs and destroyed before
    // them, because members are built in declaration order.
    PromptsGuard guard_{prompts_};
};

TEST_F(Components, TwoInsertsTakeTheNextNamesAndLayers) {
    LabelDocument& d = program().currentDocument;
    for (int i = 1; i <= 2; ++i) {
        BarcodeObject b;
        b.name = "条形码" + std::to_string(i);
        b.layer = b.sequenceNumber = i;
        b.barcodeData = "12345";
        d.barcodes.push_back(b);
    }
    d.page.layerCount = 2;
    // The list is given newest first; after the inserts its front entry must show the latest
    // object.
    program().objectList.items = {{"条形码2", 10010000}, {"条形码1", 10010000}, {"page", 10000000}};
    const std::string library = componentLibraryFolder(ComponentKind::Barcode);
    fs::create_directories(library + "/nested");
    // Saves the barcode at index 1 under the name ean in a subfolder; the file gets the .lbc
    // ending checked next.
    ASSERT_TRUE(saveObjectAsComponent(ComponentKind::Barcode, d, 1, library + "/nested", "ean"));
    const std::string path = library + "/nested/ean.lbc";
    ASSERT_TRUE(fs::exists(path));

    // Two inserts of the same file each take the next free number and layer: 3, then 4, with
    // layerCount ending at 4.
    ASSERT_TRUE(insertComponent(ComponentKind::Barcode, path, "ean"));
    ASSERT_TRUE(insertComponent(ComponentKind::Barcode, path, "ean"));
    ASSERT_EQ(d.barcodes.size(), 4u);
    EXPECT_EQ(d.barcodes[2].name, "条形码3");
    EXPECT_EQ(d.barcodes[3].name, "条形码4");
    EXPECT_EQ(d.barcodes[2].alias, "ean");
    EXPECT_EQ(d.barcodes[2].layer, 3);
    EXPECT_EQ(d.barcodes[3].layer, 4);
    EXPECT_EQ(d.barcodes[3].barcodeData, "12345");
    // Only the last inserted object is left selected.
    EXPECT_TRUE(d.barcodes[3].selected);
    EXPECT_FALSE(d.barcodes[2].selected);
    EXPECT_EQ(d.page.layerCount, 4);
    // The list entry shows the new object's name followed by the component name in parentheses,
    // and the current object index follows it to 4.
    EXPECT_EQ(program().objectList.items.front().text, "条形码4(ean)");
    EXPECT_EQ(program().currentObjectIndex, 4);
}

TEST_F(Components, FailuresSaySoAndChangeNothing) {
    LabelDocument& d = program().currentDocument;
    // A file that does not exist gives the load error message.
    EXPECT_FALSE(insertComponent(ComponentKind::Picture, folder_ + "/missing.lim", "x"));
    EXPECT_EQ(prompts_.messages().back(), kComponentLoadError);
    // A component of another kind holds nothing to insert: nothing is said.
    d.barcodes.push_back({});
    // A default barcode saved as a component; inserting that file as a picture fails without a
    // message and adds no picture.
    ASSERT_TRUE(saveObjectAsComponent(ComponentKind::Barcode, d, 0, folder_, "bar"));
    prompts_.clear();
    EXPECT_FALSE(insertComponent(ComponentKind::Picture, folder_ + "/bar.lbc", "bar"));
    EXPECT_TRUE(prompts_.messages().empty());
    EXPECT_TRUE(d.pictures.empty());
    // The save that cannot be written is reported (no such folder).
    EXPECT_FALSE(saveObjectAsComponent(ComponentKind::Barcode, d, 0, folder_ + "/no/where", "bar"));
    EXPECT_EQ(prompts_.messages().back(), kComponentSaveError);
}

// The saved file is read back into a separate document: the server survives but the password is
// empty, while the object in memory keeps its own.
TEST_F(Components, ADataSourceComponentKeepsNoPassword) {
    LabelDocument& d = program().currentDocument;
    DataSourceObject source;
    source.server = "db.example";
    source.password = "secret";
    d.dataSources.push_back(source);
    ASSERT_TRUE(saveObjectAsComponent(ComponentKind::DataSource, d, 0, folder_, "orders"));
    LabelDocument back;
    ASSERT_TRUE(readLabelFile(folder_ + "/orders.ldt", back));
    ASSERT_EQ(back.dataSources.size(), 1u);
    EXPECT_EQ(back.dataSources[0].server, "db.example");
    EXPECT_EQ(back.dataSources[0].password, "");
    EXPECT_EQ(d.dataSources[0].password, "secret");
}

TEST_F(Components, RenameDeleteAndNewCategory) {
    // Returns the path of the folder it made; with a parent folder that does not exist it returns
    // an empty string.
    const std::string category = newCategoryFolder(folder_, "条形码分类", 3);
    ASSERT_FALSE(category.empty());
    EXPECT_TRUE(fs::is_directory(category));
    EXPECT_TRUE(newCategoryFolder(folder_ + "/missing", "x", 1).empty());

    LabelDocument& d = program().currentDocument;
    d.barcodes.push_back({});
    ASSERT_TRUE(saveObjectAsComponent(ComponentKind::Barcode, d, 0, category, "a"));
    ASSERT_TRUE(saveObjectAsComponent(ComponentKind::Barcode, d, 0, category, "b"));
    const std::string a = category + "/a.lbc", b = category + "/b.lbc", c = category + "/c.lbc";
    // Renaming to the same name discards the edit without a check; renaming onto an existing name
    // discards it and says so.
    EXPECT_EQ(renameComponent(a, a, "a", "a", false), RenameOutcome::Discard);
    EXPECT_EQ(renameComponent(a, b, "a", "b", false), RenameOutcome::Discard);
    EXPECT_EQ(prompts_.messages().back(), "b 已存在！");
    // A free name keeps the edit and moves the file, so c.lbc now exists and a.lbc is gone.
    EXPECT_EQ(renameComponent(a, c, "a", "c", false), RenameOutcome::Keep);
    EXPECT_TRUE(fs::exists(c));
    // a.lbc is already gone, so this rename reports that it does not exist, yet the outcome is
    // still Keep.
    EXPECT_EQ(renameComponent(a, c, "a", "d", false), RenameOutcome::Keep);
    EXPECT_EQ(prompts_.messages().back(), "a 不存在！");

    // The scripted answer is taken by the confirmation question: No keeps the file, Yes deletes
    // it.
    prompts_.answerMessage(MsgAnswer::No);
    EXPECT_FALSE(deleteComponent(c, "c", false));
    EXPECT_TRUE(fs::exists(c));
    prompts_.answerMessage(MsgAnswer::Yes);
    EXPECT_TRUE(deleteComponent(c, "c", false));
    EXPECT_FALSE(fs::exists(c));
    prompts_.answerMessage(MsgAnswer::Yes);
    // With the last argument true, the whole folder goes; a second call on the gone folder returns
    // false without asking.
    EXPECT_TRUE(deleteComponent(category, "cat", true));
    EXPECT_FALSE(fs::exists(category));
    EXPECT_FALSE(deleteComponent(category, "cat", true));  // gone: nothing asked
}

}  // namespace
}  // namespace pelvanto
