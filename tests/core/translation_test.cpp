// The text lookup with and without the translation switch in the program
// folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/translation.h"
#include "core_fixture.h"

namespace pelvanto::test {
namespace {

class Translation : public CoreTest {
protected:
    void installSwitch(const char* stubFile) {
        std::filesystem::copy_file(std::string(PELVANTO_CORE_STUB_DIR) + "/" + stubFile,
                                   folder() + "/libpvtrans.so");
    }
};

TEST_F(Translation, WithoutLibraryTheDefaultIsReturned) {
    const std::string text = translateText(8, 82, "MaConMoManConWinPubInfo1",
                                           "当前标签已经被修改，请问是否保存？");
    EXPECT_EQ(text, "当前标签已经被修改，请问是否保存？");
    EXPECT_EQ(translateText(7, 70, "LabTriPubTriInfo1", ""), "");
}

TEST_F(Translation, LibraryIsAskedInTheLanguageOfTheSettings) {
    installSwitch("libstubpvtrans.so");
    writeSettings("[Otherset]\nlanguage=2.7\n");
    const std::string first = translateText(8, 82, "Key1", "默认");
    EXPECT_EQ(first, "2|8|82|Key1|默认");
    // The copy stays valid after the next call, and the language is read
    // afresh every time.
    writeSettings("[Otherset]\nlanguage=1\n");
    EXPECT_EQ(translateText(7, 70, "Key2", "x"), "1|7|70|Key2|x");
    EXPECT_EQ(first, "2|8|82|Key1|默认");
    writeSettings("");
    EXPECT_EQ(translateText(7, 70, "Key2", "x"), "0|7|70|Key2|x");
}

TEST_F(Translation, NoTextFromTheLibraryIsEmptyNotTheDefault) {
    installSwitch("libstubpvtrans.so");
    EXPECT_EQ(translateText(7, 70, "none", "默认"), "");
}

TEST_F(Translation, LibraryWithoutTheRoutineGivesTheDefault) {
    installSwitch("libstubempty.so");
    EXPECT_EQ(translateText(7, 70, "Key", "默认"), "默认");
}

}  // namespace
}  // namespace pelvanto::test
