// The lookup of the built language packs: module and window choice, byte-exact
// keys, default-marker rows, missing texts and the answer slots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "langpack/pack_fixture.h"

namespace pelvanto::langpack::testing {
namespace {

// SetUp loads the pack and resolves its full lookup; a fatal failure there skips the test body.
class PackLookupTest : public ::testing::TestWithParam<Pack> {
  protected:
    void SetUp() override {
        library_ = openLibrary(packPath(GetParam()));
        ASSERT_NE(library_, nullptr) << dlerror();
        lookup_ = symbol<FullLookup>(library_, GetParam().lookup);
        ASSERT_NE(lookup_, nullptr);
    }

    // "DEF" is the default unless a test passes another. A null answer is recorded as a failure
    // and turned into "<null>", so the string comparisons still run and show it.
    std::string ask(int module, int window, const char* key, const char* def = "DEF") {
        const char* answer = lookup_(module, window, key, def);
        EXPECT_NE(answer, nullptr);
        return answer ? answer : "<null>";
    }

    // The pack's text of three (English, Simplified, Traditional).
    std::string pick(const char* en, const char* chs, const char* cht) const {
        // Picks by the pack's text column; for example, PvtrCht (column 2) gets the third text.
        const char* texts[] = {en, chs, cht};
        return texts[GetParam().textColumn];
    }

    void* library_ = nullptr;
    FullLookup lookup_ = nullptr;
};

TEST_P(PackLookupTest, KeyAnswersOnlyUnderItsOwnModuleAndWindow) {
    // The same key answers only under module 7, window 712; changing either number gives the
    // default.
    EXPECT_EQ(ask(7, 712, "LabTriBarCodeTrWinLabelTitle1"), pick("AI", "AI值", "AI值"));
    EXPECT_EQ(ask(8, 712, "LabTriBarCodeTrWinLabelTitle1"), "DEF");
    EXPECT_EQ(ask(7, 711, "LabTriBarCodeTrWinLabelTitle1"), "DEF");
    // A window number counts only inside its own module.
    EXPECT_EQ(ask(7, 30, "OthInfoWinTitle1"), "DEF");
    EXPECT_EQ(ask(3, 30, "OthInfoWinTitle1"), pick("Pelvanto:(Please input password)",
                                                   "Pelvanto:(请输入标签密码)", "Pelvanto:(請輸入標籤密碼)"));
    // Neighbouring tables do not share keys.
    EXPECT_EQ(ask(3, 30, "OthInfoLabTrWiBto4"), pick("OK(O)", "确定(O)", "確定(O)"));
    // Each window has its own table, so a key found in window 30 is unknown in window 31.
    EXPECT_EQ(ask(3, 31, "OthInfoLabTrWiBto4"), "DEF");
    EXPECT_EQ(ask(7, 70, "LabTriPubTriInfo72"), pick("OK(O)", "确定(O)", "確定(O)"));
    EXPECT_EQ(ask(7, 71, "LabTriPubTriInfo72"), "DEF");
    EXPECT_EQ(ask(7, 72, "LabTriPubTriInfo74"), "DEF");
    EXPECT_EQ(ask(7, 711, "LabTriBarCodeTrWinSeBoTitle1"), pick("Hide", "隐藏", "隱藏"));
    EXPECT_EQ(ask(7, 712, "LabTriBarCodeTrWinSeBoTitle1"), "DEF");
}

TEST_P(PackLookupTest, KeysCompareByteForByte) {
    // Case, a trailing space, a leading space, a prefix, the empty key and a null key all miss,
    // and a null key returns the default.
    EXPECT_EQ(ask(7, 712, "labtribarcodetrwinlabeltitle1"), "DEF");
    EXPECT_EQ(ask(7, 712, "LabTriBarCodeTrWinLabelTitle1 "), "DEF");
    EXPECT_EQ(ask(7, 712, " LabTriBarCodeTrWinLabelTitle1"), "DEF");
    EXPECT_EQ(ask(7, 712, "LabTriBarCodeTrWinLabelTitle"), "DEF");
    EXPECT_EQ(ask(7, 712, ""), "DEF");
    EXPECT_EQ(ask(7, 712, nullptr), "DEF");
    // The family of window 10 has no number 7.
    EXPECT_EQ(ask(1, 10, "LabPubModeInfo7"), "DEF");
    EXPECT_EQ(ask(1, 10, "LabPubModeInfo8"),
              pick("Bar data input error, the digit is 20.", "条码字符数目错误！应该是 20 个数字字符！",
                   "條碼字元數目錯誤！應該是 20 個數字字元！"));
}

TEST_P(PackLookupTest, FirstOfTwoEqualKeysDecides) {
    // Window 717 holds this key twice; the text of the first row is the answer.
    EXPECT_EQ(ask(7, 717, "LabTriLixinTrWinTitle1"), pick("Diamond Properties", "菱形属性", "菱形內容"));
}

TEST_P(PackLookupTest, DefaultMarkerRowsAnswerTheCallersDefaultInEveryPack) {
    struct Case {
        int module, window;
        const char* key;
    };
    const Case cases[] = {
        {3, 30, "OthInfoLabOthImgEdWiInfoBox10"},
        {6, 60, "DataSouFuzInfoBox117"},
        {6, 60, "DataSouFuzInfoBox120"},
        {6, 62, "DataSouExcelFilWinLabelTitle1"},
        {6, 614, "DataSouDatTriWinLabelTitle1"},
        {7, 70, "LabTriPubTriInfo87"},
        {7, 70, "LabTriPubTriInfo90"},
        {7, 72, "LabTriPameiSetWinPubInfo6"},
        {7, 712, "LabTriBarCodeTrWinZnhboxgText1"},
        {7, 718, "LabTriDbxinTrWinLabelTitle1"},
        {7, 721, "LabTriWinTextTrWinZnhboxaText8"},
        {7, 724, "LabTriGonSiEdiWinPubInfo5"},
        {8, 80, "MaConMoPublicInfo1"},
        {8, 81, "MaConMoStarWinPubInfo1"},
        {8, 82, "MaConMoManConWinPubInfo26"},
        {8, 82, "MaConMoManConWinPubInfo30"},
        {8, 85, "MaConMoNewLabWinPubInfo10"},
        {8, 85, "MaConMoNewLabWinLabeTitle29"},
    };
    for (const Case& c : cases) {
        // An English pack, too, answers with the Chinese default it is given.
        EXPECT_EQ(ask(c.module, c.window, c.key, "中文默认"), "中文默认") << c.key;
        // With a null default the answer is the empty text, not a null pointer.
        EXPECT_EQ(ask(c.module, c.window, c.key, nullptr), "") << c.key;
    }
    // Every key asked under the one-row windows 62 to 614 answers the default.
    for (int window : {62, 63, 64, 65, 66, 67, 68, 69, 610, 611, 612, 613, 614})
        EXPECT_EQ(ask(6, window, "DataSouFuzInfoBox3"), "DEF") << window;
}

TEST_P(PackLookupTest, ModulesWithoutTablesAndUnknownModulesAnswerTheDefault) {
    // Modules 2 and 5 have exports but no tables, and 0, 10 and -1 lie outside modules 1 to 9.
    // Every window asked there gives the default.
    for (int module : {2, 5, 0, 10, -1})
        for (int window : {10, 20, 50, 712, 0})
            EXPECT_EQ(ask(module, window, "LabTriBarCodeTrWinLabelTitle1"), "DEF");
    // Window 78 is absent from module 7, between 77 and 79.
    EXPECT_EQ(ask(7, 78, "LabTriBarCodeTrWinLabelTitle1"), "DEF");
}

TEST_P(PackLookupTest, MissingDefaultGivesTheEmptyTextNeverNull) {
    const char* answer = lookup_(7, 712, "NoSuchKey1", nullptr);
    ASSERT_NE(answer, nullptr);
    EXPECT_STREQ(answer, "");
    auto module7 = symbol<ModuleLookup>(library_, "标签属性引出模块翻译");
    ASSERT_NE(module7, nullptr);
    // The module export with a null key and a null default still returns "", never null.
    answer = module7(712, nullptr, nullptr);
    ASSERT_NE(answer, nullptr);
    EXPECT_STREQ(answer, "");
}

TEST_P(PackLookupTest, TextsKeepTheirSpacesForJoining) {
    EXPECT_EQ(ask(3, 30, "OthInfoPriInfWinInfoBoxTitle1"), pick("No. ", "第 ", "第 "));
    EXPECT_EQ(ask(3, 30, "OthInfoPriInfWinInfoBoxTitle2"), pick(" labels", " 个标签", " 個標籤"));
    EXPECT_EQ(ask(6, 60, "DataSouFuzInfoBox3"), pick("Total: ", "共: ", "共: "));
    EXPECT_EQ(ask(6, 60, "DataSouFuzInfoBox4"), pick(" records", " 条记录", " 條記錄"));
    EXPECT_EQ(ask(6, 60, "DataSouJanInfoBox55"), pick("Gap", "间隔", "間隔"));
    EXPECT_EQ(ask(7, 70, "LabTriPubTriInfo76"), pick(" page(s), ", " 页/每页 ", " 頁/每頁 "));
    EXPECT_EQ(ask(7, 71, "LabTriPriSetWinLabelTitle17"), pick("pcs", "个", "個"));
    // The product name is the same in all three packs, so no pick is needed.
    EXPECT_EQ(ask(8, 82, "MaConMoManConWinTitle1"), "Pelvanto");
    EXPECT_EQ(ask(8, 82, "MaConMoManConWinPubInfo2"),
              pick("Unable to open document. ", "打开标签 ", "開啟標籤 "));
    EXPECT_EQ(ask(8, 82, "MaConMoManConWinPubInfo3"), pick(" is not accessible!", " 失败！", " 失敗！"));
    EXPECT_EQ(ask(8, 82, "MaConMoManConWinPubInfo11"), pick(" is not accessible!", " 不存在！", " 不存在！"));
    // False first in window 712, True first in window 711.
    EXPECT_EQ(ask(7, 712, "LabTriBarCodeTrWinZnhboxfText1"), pick("False", "假", "假"));
    EXPECT_EQ(ask(7, 711, "LabTriLabPagWinZnhboxcText1"), pick("True", "真", "真"));
}

TEST_P(PackLookupTest, ModuleAndWindowExportsAnswerAsTheFullLookup) {
    auto window712 = symbol<WindowLookup>(library_, "标属性条码属性翻译");
    auto module7 = symbol<ModuleLookup>(library_, "标签属性引出模块翻译");
    auto module2 = symbol<ModuleLookup>(library_, "工具栏模引出模块翻译");
    auto module5 = symbol<ModuleLookup>(library_, "平滑曲线引出模块翻译");
    ASSERT_TRUE(window712 && module7 && module2 && module5);
    const std::string full = ask(7, 712, "LabTriBarCodeTrWinLabelTitle1");
    EXPECT_EQ(window712("LabTriBarCodeTrWinLabelTitle1", "DEF"), full);
    EXPECT_EQ(module7(712, "LabTriBarCodeTrWinLabelTitle1", "DEF"), full);
    // The module export searches only the window it is given.
    EXPECT_STREQ(module7(711, "LabTriBarCodeTrWinLabelTitle1", "DEF"), "DEF");
    EXPECT_STREQ(window712("LabTriBarCodeTrWinSeBoTitle1", "DEF"), "DEF");
    // Modules 2 and 5 answer only with the default, even for a key that exists elsewhere.
    EXPECT_STREQ(module2(20, "LabTriBarCodeTrWinLabelTitle1", "DEF"), "DEF");
    EXPECT_STREQ(module5(50, "LabTriBarCodeTrWinLabelTitle1", "DEF"), "DEF");
}

// Each export owns the buffer for its own last answer, so answers from different exports do not
// overwrite one another.
TEST_P(PackLookupTest, EachExportKeepsItsOwnLastAnswer) {
    auto window712 = symbol<WindowLookup>(library_, "标属性条码属性翻译");
    auto window717 = symbol<WindowLookup>(library_, "标属性菱形属性翻译");
    ASSERT_TRUE(window712 && window717);
    const char* fromFull = lookup_(7, 712, "LabTriBarCodeTrWinLabelTitle1", "DEF");
    const char* fromWindow = window712("NoSuchKey1", "first default");
    const char* fromOther = window717("LabTriLixinTrWinTitle1", "DEF");
    // Answers of different exports stay valid side by side.
    EXPECT_EQ(std::string(fromFull), pick("AI", "AI值", "AI值"));
    EXPECT_STREQ(fromWindow, "first default");
    EXPECT_EQ(std::string(fromOther), pick("Diamond Properties", "菱形属性", "菱形內容"));
    // The next call of the same export answers anew; the caller's default
    // text is copied, never handed back as the caller's own pointer.
    const char* def = "second default";
    const char* second = window712("NoSuchKey2", def);
    EXPECT_STREQ(second, "second default");
    // The answer is a copy held by the export, so it differs from the caller's pointer.
    EXPECT_NE(second, def);
    // A thousand calls replace only window712's answer; fromFull belongs to the full lookup and is
    // checked again after them.
    for (int i = 0; i < 1000; ++i) window712("NoSuchKey3", "repeated calls release the old answer");
    EXPECT_EQ(std::string(fromFull), pick("AI", "AI值", "AI值"));
}

INSTANTIATE_TEST_SUITE_P(AllPacks, PackLookupTest, ::testing::ValuesIn(kPacks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelvanto::langpack::testing
