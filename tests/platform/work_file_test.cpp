// Temporary files of saves and print runs: their names fit wherever the
// target's name fits; only leftovers of our own naming whose writer is gone
// are removed, never a live writer's file or anything else; a whole-file
// write replaces a link at the target instead of writing through it.
#include "platform/work_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/whole_file.h"
#include "support/killed_writer.h"

namespace pelvanto {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WorkFiles : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    fs::path folder{dir.path().toStdString()};
};

TEST_F(WorkFiles, NamesFitWhereTheTargetsNameFits) {
    // 255 bytes in all, a multi-byte character across the cut.
    const std::string longest = std::string(246, 'a') + "\xE6\xA0\x87" + "abcdef";
    ASSERT_EQ(longest.size(), 255u);
    for (const std::string& name : {std::string("x"), std::string(251, 'n') + ".pdf", longest}) {
        const std::string target = (folder / name).string();
        WorkFile work = createWorkFile(target, 0600);
        ASSERT_GE(work.fd, 0) << name.size();
        const std::string made = fs::path(work.path).filename().string();
        EXPECT_LE(made.size(), 255u);
        EXPECT_EQ(made.front(), '.');
        // The cut keeps whole characters.
        EXPECT_EQ(QString::fromUtf8(made.c_str()).toStdString(), made);
        EXPECT_EQ(::rename(work.path.c_str(), target.c_str()), 0);
        ::close(work.fd);
        EXPECT_TRUE(fs::exists(target));
    }
}

TEST_F(WorkFiles, OnlyLeftoversWhoseWriterIsGoneAreRemoved) {
    const std::string target = (folder / "shop.kvx").string();
    test::ChildWriter killed, alive;
    ASSERT_TRUE(killed.start([&] { return createWorkFile(target, 0600).fd >= 0; }));
    killed.kill();
    ASSERT_TRUE(alive.start([&] { return createWorkFile(target, 0600).fd >= 0; }));
    WorkFile mine = createWorkFile(target, 0600);  // a writer of this process at work
    ASSERT_GE(mine.fd, 0);
    const char* others[] = {".shop.kvx.a1B2c3d",  // not a name we make
                            ".shop.kvx.a1-2c3",   // nor this
                            ".shelf.kvx.a1B2c3",  // another target's
                            "shop.kvx"};          // the target itself
    for (const char* name : others) std::ofstream(folder / name) << "keep";
    fs::create_directory(folder / ".shop.kvx.dir123");  // only files are removed
    ASSERT_EQ(namesIn(folder).size(), 3u + std::size(others) + 1);

    removeStaleWorkFiles(target);
    std::set<std::string> left = namesIn(folder);
    for (const char* name : others) EXPECT_EQ(left.erase(name), 1u) << name;
    EXPECT_EQ(left.erase(".shop.kvx.dir123"), 1u);
    EXPECT_EQ(left.erase(fs::path(mine.path).filename().string()), 1u);
    // What is left is the live child's file; the killed one's is gone.
    ASSERT_EQ(left.size(), 1u);
    const std::string aliveFile = *left.begin();

    alive.kill();
    ::close(mine.fd);
    removeStaleWorkFiles(target);
    EXPECT_FALSE(fs::exists(folder / aliveFile));
    EXPECT_FALSE(fs::exists(mine.path));
    EXPECT_EQ(contentOf(folder / "shop.kvx"), "keep");
}

TEST_F(WorkFiles, AWholeFileReplacesALinkAtTheTarget) {
    const fs::path elsewhere = folder / "precious.txt";
    std::ofstream(elsewhere) << "not yours";
    fs::create_symlink(elsewhere, folder / "export.txt");
    fs::create_symlink(folder / "nowhere.txt", folder / "dangling.txt");
    std::ofstream(folder / "kept.txt") << "old";
    fs::permissions(folder / "kept.txt", fs::perms(0640));

    for (const char* name : {"export.txt", "dangling.txt", "kept.txt"}) {
        ASSERT_TRUE(writeWholeFile((folder / name).string(), std::string_view("new")));
        EXPECT_FALSE(fs::is_symlink(folder / name)) << name;
        EXPECT_EQ(contentOf(folder / name), "new") << name;
    }
    EXPECT_EQ(contentOf(elsewhere), "not yours");
    EXPECT_FALSE(fs::exists(folder / "nowhere.txt"));
    EXPECT_EQ(fs::status(folder / "kept.txt").permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(namesIn(folder),
              (std::set<std::string>{"precious.txt", "export.txt", "dangling.txt", "kept.txt"}));
    // A folder at the target is refused and stays.
    fs::create_directory(folder / "sub");
    EXPECT_FALSE(writeWholeFile((folder / "sub").string(), std::string_view("x")));
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
}

}  // namespace
}  // namespace pelvanto
