// The export set of each pack is exactly its seventy routines, and every row
// of the master table is answered by every pack and by the switch.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "langpack/master_table.h"
#include "langpack/pack_fixture.h"

namespace pelvanto::langpack::testing {
namespace {

// Window exports by window number, and the module exports.
const std::map<int, const char*> kWindowExports = {
    {10, "公用模块公信翻译"},    {30, "标签其他公信翻译"},    {31, "标签其他标属窗翻译"},
    {32, "标签其他标提窗翻译"},  {33, "标签其他用反窗翻译"},  {34, "标签其他打输窗翻译"},
    {35, "标签其他特处窗翻译"},  {36, "标签其他标图窗翻译"},  {37, "标签其他色位窗翻译"},
    {40, "标签辅助公共信翻译"},  {41, "标签辅助设对别翻译"},  {42, "标签辅助导文设翻译"},
    {43, "标签辅助登密设翻译"},  {60, "数据源操公共信翻译"},  {61, "数据源文本文件翻译"},
    {62, "数据源Exce文件翻译"},  {63, "数据源DDbf文件翻译"},  {64, "数据源Acce文件翻译"},
    {65, "数据源EEdb文件翻译"},  {66, "数据源Mysq文件翻译"},  {67, "数据源Mssq文件翻译"},
    {68, "数据源Orac文件翻译"},  {69, "数据源IDB2文件翻译"},  {610, "数据源Post文件翻译"},
    {611, "数据源Sqli文件翻译"}, {612, "数据源数据表窗翻译"}, {613, "数据源自定数库翻译"},
    {614, "数据源属性窗口翻译"}, {70, "标签属性公共信翻译"},  {71, "标属性打印设置翻译"},
    {72, "标属性页眉设置翻译"},  {73, "标属性页码设置翻译"},  {74, "标属性打印预览翻译"},
    {75, "标属性页码范围翻译"},  {76, "标属性打印状态翻译"},  {77, "标属性标签批编翻译"},
    {79, "标属性条码辅助翻译"},  {710, "标属性命令参数翻译"}, {711, "标属性标签页面翻译"},
    {712, "标属性条码属性翻译"}, {713, "标属性直线属性翻译"}, {714, "标属性曲线属性翻译"},
    {715, "标属性圆形属性翻译"}, {716, "标属性矩形属性翻译"}, {717, "标属性菱形属性翻译"},
    {718, "标属性多边属性翻译"}, {719, "标属性填充属性翻译"}, {720, "标属性段落属性翻译"},
    {721, "标属性文字属性翻译"}, {722, "标属性图片属性翻译"}, {723, "标属性模库选择翻译"},
    {724, "标属性公式编辑翻译"}, {725, "标属性多标打印翻译"}, {80, "主控界面公共信翻译"},
    {81, "主控界面启动窗翻译"},  {82, "主控界面主控窗翻译"},  {83, "主控界面关于窗翻译"},
    {84, "主控界面系统设翻译"},  {85, "主控界面新建标翻译"},  {90, "智能升级公共信翻译"},
};
const char* const kModuleExports[] = {
    "公用模块引出模块翻译", "工具栏模引出模块翻译", "标签其他引出模块翻译",
    "标签辅助引出模块翻译", "平滑曲线引出模块翻译", "数据源操引出模块翻译",
    "标签属性引出模块翻译", "标签主模引出模块翻译", "智能升级引出模块翻译",
};

std::set<std::string> expectedExports(const Pack& pack) {
    std::set<std::string> names = {pack.lookup};
    for (const char* name : kModuleExports) names.insert(name);
    for (const auto& [window, name] : kWindowExports) names.insert(name);
    return names;
}

// The defined dynamic symbols of a library as nm lists them.
std::set<std::string> definedDynamicSymbols(const std::string& path, bool* ok) {
    std::set<std::string> names;
    // The path is single-quoted for the shell. The --defined-only flag drops the symbols the
    // library imports, so only its own exports are compared. nm's error output is discarded, so
    // only its symbol lines are read.
    const std::string command = "nm -D --defined-only '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    *ok = pipe != nullptr;
    // If nm cannot be started, the result is an empty set with ok false.
    if (!pipe) return names;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // An nm line ends with the symbol name, so the text after the last space is taken. A line
        // with no space adds nothing.
        const auto space = text.rfind(' ');
        if (space != std::string::npos) names.insert(text.substr(space + 1));
    }
    *ok = pclose(pipe) == 0;
    return names;
}

// Each test runs once for every pack in kPacks.
class PackExportsTest : public ::testing::TestWithParam<Pack> {};

TEST_P(PackExportsTest, ExportSetIsExactlyTheSeventyRoutines) {
    const Pack& pack = GetParam();
    const auto expected = expectedExports(pack);
    ASSERT_EQ(expected.size(), 70u);
    bool ok = false;
    const auto exported = definedDynamicSymbols(packPath(pack), &ok);
    ASSERT_TRUE(ok) << "nm could not read " << packPath(pack);
    // Set equality fails on an extra export as well as on a missing one.
    EXPECT_EQ(exported, expected);
    void* library = openLibrary(packPath(pack));
    ASSERT_NE(library, nullptr) << dlerror();
    // nm lists the names; dlsym also checks that the loader resolves each one.
    for (const auto& name : expected) EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    // The other packs' lookup names are not exported.
    for (const Pack& other : kPacks) {
        // Lookup names are compared as strings, not as pointers.
        if (std::string(other.lookup) == pack.lookup) continue;
        EXPECT_EQ(dlsym(library, other.lookup), nullptr) << other.lookup;
    }
}

// Every row, asked through the full lookup, its module export, its window
// export and the switch, answers its own text (or the default for a marker
// row), the first row of a repeated key deciding.
TEST_P(PackExportsTest, EveryRowOfTheMasterTableIsAnswered) {
    const Pack& pack = GetParam();
    std::string error;
    const auto table =
        readMasterTable(std::string(PELVANTO_SOURCE_DIR) + "/src/langpack/text_table.tsv", &error);
    ASSERT_TRUE(table) << error;
    void* library = openLibrary(packPath(pack));
    void* switchLibrary = openLibrary(programFile("libpvtrans.so"));
    ASSERT_TRUE(library && switchLibrary) << dlerror();
    auto full = symbol<FullLookup>(library, pack.lookup);
    auto viaSwitch = symbol<SwitchLookup>(switchLibrary, "TransInterLanguage");
    ASSERT_TRUE(full && viaSwitch);
    // Maps the pack's text column to the table's language; for example, PvtrChs has column 1 and
    // so reads Simplified texts.
    const PackLanguage language = pack.textColumn == 0   ? PackLanguage::English
                                  : pack.textColumn == 1 ? PackLanguage::Simplified
                                                         : PackLanguage::Traditional;
    // Rows are de-duplicated by window and key together; the module is not part of this key.
    std::set<std::pair<int, std::string>> seen;
    int checked = 0;
    for (const MasterRow& row : table->rows) {
        if (!seen.insert({row.window, row.key}).second) continue;  // later rows never answer
        // Marker rows expect back exactly the default text the caller passed in.
        const std::string expected = row.answersDefault ? "caller's default" : row.text(language);
        auto module = symbol<ModuleLookup>(library, kModuleExports[row.module - 1]);
        // at() throws if a row names a window with no export.
        auto window = symbol<WindowLookup>(library, kWindowExports.at(row.window));
        ASSERT_TRUE(module && window) << row.key;
        EXPECT_EQ(full(row.module, row.window, row.key.c_str(), "caller's default"), expected) << row.key;
        EXPECT_EQ(module(row.window, row.key.c_str(), "caller's default"), expected) << row.key;
        EXPECT_EQ(window(row.key.c_str(), "caller's default"), expected) << row.key;
        // The switch takes the pack's own language number, not its text column; for example,
        // PvtrCsy is language 2 but column 0.
        EXPECT_EQ(viaSwitch(pack.language, row.module, row.window, row.key.c_str(), "caller's default"),
                  expected)
            << row.key;
        ++checked;
    }
    // Checks that 1,448 rows minus the one repeated key give 1,447 rows asked.
    EXPECT_EQ(checked, 1447);  // 1,448 rows, one of them the repeated key of window 717
}

// Test instances are named after pack.name, so a failure names the pack that failed.
INSTANTIATE_TEST_SUITE_P(AllPacks, PackExportsTest, ::testing::ValuesIn(kPacks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelvanto::langpack::testing
