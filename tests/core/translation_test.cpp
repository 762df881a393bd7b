// The text lookup with and without the translation switch in the installed
// program folder (the test's own folder stands for it).
#include "core/translation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core_fixture.h"
#include "platform/ini_file.h"
#include "platform/program_home.h"

namespace pelvanto::test {
namespace {

class Translation : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        setInstalledProgramFolder(folder());
    }
    void TearDown() override {
        setInstalledProgramFolder({});
        CoreTest::TearDown();
    }
    // Copies a built stub in under the name libpvtrans.so; copy_file throws if that name already
    // exists, so each test installs at most one switch.
    void installSwitch(const char* stubFile) {
        std::filesystem::copy_file(std::string(PELVANTO_CORE_STUB_DIR) + "/" + stubFile,
                                   folder() + "/libpvtrans.so");
    }
};

// With no libpvtrans.so in the folder, the default comes back unchanged, and an empty default
// gives an empty result.
TEST_F(Translation, WithoutLibraryTheDefaultIsReturned) {
    const std::string text =
        translateText(8, 82, "MaConMoManConWinPubInfo1", "当前标签已经被修改，请问是否保存？");
    EXPECT_EQ(text, "当前标签已经被修改，请问是否保存？");
    EXPECT_EQ(translateText(7, 70, "LabTriPubTriInfo1", ""), "");
}

// The stub echoes its arguments, so the first field shows the language handed over: the setting
// 2.7 is expected to arrive as 2.
TEST_F(Translation, LibraryIsAskedInTheLanguageOfTheSettings) {
    installSwitch("libstubpvtrans.so");
    writeSettings("[Otherset]\nlanguage=2.7\n");
    reloadInterfaceLanguage();
    // first is a copy; the stub refills one static buffer on every call, which the check further
    // down relies on to show the copy is independent.
    const std::string first = translateText(8, 82, "Key1", "默认");
    EXPECT_EQ(first, "2|8|82|Key1|默认");
    // The language is read once: a change from outside counts from the
    // next reload, a change the program writes itself at once.
    writeSettings("[Otherset]\nlanguage=1\n");
    EXPECT_EQ(translateText(7, 70, "Key2", "x"), "2|7|70|Key2|x");
    reloadInterfaceLanguage();
    EXPECT_EQ(translateText(7, 70, "Key2", "x"), "1|7|70|Key2|x");
    // The copy stays valid after the next call.
    EXPECT_EQ(first, "2|8|82|Key1|默认");
    ASSERT_TRUE(writeSetting("Otherset", "language", "0"));
    EXPECT_EQ(translateText(7, 70, "Key2", "x"), "0|7|70|Key2|x");
}

// The stub returns null for the key "none"; the lookup turns that into an empty string, not the
// default.
TEST_F(Translation, NoTextFromTheLibraryIsEmptyNotTheDefault) {
    installSwitch("libstubpvtrans.so");
    EXPECT_EQ(translateText(7, 70, "none", "默认"), "");
}

// This library exports only somethingElse, so TransInterLanguage is not found and the default is
// used.
TEST_F(Translation, LibraryWithoutTheRoutineGivesTheDefault) {
    installSwitch("libstubempty.so");
    EXPECT_EQ(translateText(7, 70, "Key", "默认"), "默认");
}

// rfind with position 0 is a prefix test: every file starting with libpvtrans or libPvtr is
// copied, so the switch finds its language packs beside it.
TEST_F(Translation, RealSwitchAnswersFromTheLanguagePacks) {
    const std::filesystem::path built(PELVANTO_PROGRAM_DIR);
    if (!std::filesystem::exists(built / "libpvtrans.so")) GTEST_SKIP() << "pvtrans not built";
    for (const auto& entry : std::filesystem::directory_iterator(built)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("libpvtrans", 0) == 0 || name.rfind("libPvtr", 0) == 0)
            std::filesystem::copy_file(entry.path(), folder() + "/" + name);
    }
    // With no settings written yet, the real switch answers with the default text itself.
    EXPECT_EQ(translateText(7, 70, "LabTriPubTriInfo3", "条形码"), "条形码");
    writeSettings("[Otherset]\nlanguage=2\n");
    reloadInterfaceLanguage();
    EXPECT_EQ(translateText(7, 70, "LabTriPubTriInfo3", "条形码"), "Barcode");
    writeSettings("[Otherset]\nlanguage=1\n");
    reloadInterfaceLanguage();
    EXPECT_EQ(translateText(7, 70, "LabTriPubTriInfo3", "条形码"), "條碼");
}

// Each %N takes the Nth value, counting from 1, in one pass; inserted values are not scanned
// again, and %0, a lone % or a mark without a value stay as written.
TEST(FillTextMarks, EachMarkTakesItsValueOnce) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* filled;
    };
    const Case cases[] = {
        {"最多 %1 个，还能添加 %2 个。", {"1000", "997"}, "最多 1000 个，还能添加 997 个。"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"图片文件 %1 大于 %2 MB",
         {"/tmp/%2.png", "4"},
         "图片文件 /tmp/%2.png 大于 4 MB"},  // a value is not read again
        {"%1 and %3", {"x"}, "x and %3"},    // no value: the mark stays
        {"100% done, ends in %", {"x"}, "100% done, ends in %"},
        {"%0 %1%1", {"y"}, "%0 yy"},
    };
    // Streaming c.text names the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(fillTextMarks(c.text, c.values), c.filled) << c.text;
}

}  // namespace
}  // namespace pelvanto::test
