// Saves over a label's own file: what a killed save left is cleared by the
// next save of that label (and only of that label), and an empty file is no
// backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "label_file_test_support.h"
#include "platform/typed_file.h"
#include "support/killed_writer.h"

namespace pelvanto::test {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using LabelSave = LabelFileTest;

TEST_F(LabelSave, TheNextSaveRemovesWhatAKilledSaveLeft) {
    const std::string label = path("shop.kvx");
    const char* leftovers[] = {".shop.kvx.a1B2c3", ".shop.kvx.bak.Zz9x0Q"};
    const char* others[] = {".shop.kvx.a1B2c3d",  // not a name the save makes
                            ".shop.kvx.a1-2c3",   // nor this
                            ".shelf.kvx.a1B2c3",  // another label's
                            "shop.kvx.bak"};      // the backup itself
    for (const char* name : leftovers) std::ofstream(path(name)) << "half";
    for (const char* name : others) std::ofstream(path(name)) << "keep";
    fs::create_directory(path(".shop.kvx.dir123"));  // only files are removed

    LabelDocument doc;
    doc.info.workName = "shop";
    ASSERT_TRUE(saveLabelWithBackup(doc, label, true));
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(path(name))) << name;
    for (const char* name : others) EXPECT_EQ(fileBytes(path(name)), "keep") << name;
    EXPECT_TRUE(fs::is_directory(path(".shop.kvx.dir123")));
    LabelDocument read;
    EXPECT_TRUE(readLabelFile(label, read));
    EXPECT_EQ(read.info.workName, "shop");
}

// Hidden files beside the label: the temporaries of saves.
std::vector<std::string> hiddenFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().front() == '.') names.push_back(e.path().filename().string());
    return names;
}

TEST_F(LabelSave, AKilledSavesFileGoesAtTheNextSaveOrOpenAConcurrentOneStays) {
    const std::string label = path("shop.kvx");
    LabelDocument doc;
    doc.info.workName = "shop";
    ASSERT_TRUE(writeLabelFile(doc, label));
    // Saves stopped while their file is being written, as a save makes it:
    // one killed, one still at work in another process.
    test::ChildWriter killed, alive;
    auto startSave = [&] {
        auto* file = new TypedValueFile;  // left open: the save is still at work
        return file->create(label, labelFilePassword(), kLabelFileStrength) && file->writeText("half");
    };
    // (A save clears what killed ones left as it starts: the live one first.)
    ASSERT_TRUE(alive.start(startSave));
    ASSERT_TRUE(killed.start(startSave));
    killed.kill();
    ASSERT_EQ(hiddenFiles(dir_).size(), 2u);

    doc.info.workName = "shop 2";
    ASSERT_TRUE(saveLabelWithBackup(doc, label, true));
    // The killed save's file is gone; the one at work is not touched.
    EXPECT_EQ(hiddenFiles(dir_).size(), 1u);
    alive.kill();
    // Opening the label clears what the second one left.
    removeStaleSaveFiles(label);
    EXPECT_TRUE(hiddenFiles(dir_).empty());
    LabelDocument read;
    ASSERT_TRUE(readLabelFile(label, read));
    EXPECT_EQ(read.info.workName, "shop 2");
}

TEST_F(LabelSave, AnEmptyFileDoesNotReplaceTheBackup) {
    const std::string label = path("empty.kvx");
    std::ofstream(label).close();
    std::ofstream(label + ".bak") << "the old backup";
    EXPECT_FALSE(makeLabelBackup(label));
    EXPECT_EQ(fileBytes(label + ".bak"), "the old backup");
    // The save itself goes on.
    EXPECT_TRUE(saveLabelWithBackup(LabelDocument{}, label, true));
    EXPECT_EQ(fileBytes(label + ".bak"), "the old backup");
    for (const auto& e : fs::directory_iterator(dir_)) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "empty.kvx" || name == "empty.kvx.bak" || name == "Pvsystem.ini") << name;
    }
}

}  // namespace
}  // namespace pelvanto::test
