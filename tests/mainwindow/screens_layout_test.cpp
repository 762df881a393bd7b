// Every window of the screens, in each language as the program ships: no
// caption cut, no control outside its window or over a neighbour, no
// translation key shown instead of a text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/program.h"
#include "langpack/master_table.h"
#include "mainwindow/command_table.h"
#include "mainwindow/main_window_hooks.h"
#include "mainwindow/screen_shots.h"
#include "platform/ini_file.h"
#include "platform/program_home.h"
#include "screens_fixture.h"
#include "windows/caption_fit.h"
#include "windows/screen_check.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// pack names the language pack, and number is the value written to the language setting before the
// screens are drawn.
struct Language {
    const char* pack;
    const char* number;  // `language` of section `Otherset`
};

// Lets googletest print a parameter by its pack name.
void PrintTo(const Language& l, std::ostream* out) { *out << l.pack; }

class ScreensLayoutTest : public test::ScreensFixture, public ::testing::WithParamInterface<Language> {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // If the fixture could not set up the program folder, no setting is written.
        if (HasFatalFailure()) return;
        writeSetting("Otherset", "language", GetParam().number);
    }
};

// The inspector runs on each window as it is drawn. shot is captured by reference, so each problem
// carries the name of the screen being drawn. A screen that draws a null image fails on its own,
// and more than 100 screens must be drawn.
TEST_P(ScreensLayoutTest, EveryWindowReadsWhole) {
    std::string shot;
    std::vector<std::string> problems;
    setScreenInspector([&](QWidget& window) {
        for (const std::string& p : layoutProblems(window)) problems.push_back(shot + ": " + p);
    });
    int taken = 0;
    for (const ScreenShot& s : screenShots()) {
        shot = s.name;
        if (!s.take().isNull())
            ++taken;
        else
            ADD_FAILURE() << s.name << " cannot be drawn";
    }
    EXPECT_GT(taken, 100);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
}

// What a pack's captions must not hold: every CJK character in English; in
// Traditional Chinese the simplified forms that the text table itself
// translates (a character some Traditional text uses is not counted).
ForeignScript foreignScriptOf(const std::string& pack) {
    // Csy makes every CJK character foreign. Packs other than Cht return at the next line, so Chs
    // finds nothing foreign.
    ForeignScript foreign;
    if (pack == "Csy") foreign.cjk = true;
    if (pack != "Cht") return foreign;
    std::string error;
    const auto table =
        langpack::readMasterTable(std::string(PELVANTO_SOURCE_DIR) + "/src/langpack/text_table.tsv", &error);
    // An unreadable table fails the test and leaves the Traditional check with no characters.
    if (!table) {
        ADD_FAILURE() << error;
        return foreign;
    }
    // Gathers every character that appears in any Traditional text, so no such character is
    // counted as foreign.
    std::u32string traditional;
    for (const langpack::MasterRow& r : table->rows)
        traditional += QString::fromStdString(r.traditional).toStdU32String();
    for (const langpack::MasterRow& r : table->rows) {
        const std::u32string s = QString::fromStdString(r.simplified).toStdU32String();
        const std::u32string t = QString::fromStdString(r.traditional).toStdU32String();
        // Characters are matched by position, which lines up only when both forms have the same
        // length, so other rows are skipped whole.
        if (s.size() != t.size()) continue;
        // A simplified character that differs from its Traditional partner is added once, unless
        // some Traditional text uses it. For example, 银色 against 銀色 adds 银 if no Traditional text
        // holds 银.
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i] != t[i] && traditional.find(s[i]) == std::u32string::npos &&
                foreign.characters.find(s[i]) == std::u32string::npos)
                foreign.characters += s[i];
    }
    return foreign;
}

// Only the captions are checked here; whether a screen could be drawn is left to the test above.
TEST_P(ScreensLayoutTest, EveryCaptionIsInThePacksScript) {
    const ForeignScript foreign = foreignScriptOf(GetParam().pack);
    std::string shot;
    std::vector<std::string> problems;
    setScreenInspector([&](QWidget& window) {
        for (const std::string& p : foreignScriptProblems(window, foreign))
            problems.push_back(shot + ": " + p);
    });
    for (const ScreenShot& s : screenShots()) {
        shot = s.name;
        s.take();
    }
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
}

// Each test runs once for each of the three packs and is named by the pack code.
INSTANTIATE_TEST_SUITE_P(Packs, ScreensLayoutTest,
                         ::testing::Values(Language{"Chs", "0"}, Language{"Cht", "1"}, Language{"Csy", "2"}),
                         [](const auto& info) { return std::string(info.param.pack); });

// The checks themselves, on a small window.
ControlDefinition row(ControlKind kind, const char* name, int x, int y, int w, const char* caption = "") {
    ControlDefinition c;
    c.kind = kind;
    c.name = name;
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = 20;
    c.caption = caption;
    return c;
}

// Exactly four problems are expected. 长标签 ends at 40, where 框1 begins, so touching is not
// covering. 框1 runs to 100, over 框2 at 90, and 出界 reaches 240 in a window 200 wide.
TEST(LayoutProblems, FindCutCaptionsCoveredNeighboursAndRawKeys) {
    // Built into a board placed by code, so no room is made by widening the window.
    QWidget window;
    window.resize(200, 100);
    auto* board = new QWidget(&window);
    WindowDefinition d;
    d.width = 200;
    d.height = 100;
    d.controls = {
        // Boxed in on every side: not even the smallest font fits it.
        row(ControlKind::Label, "长标签", 10, 10, 30, "A caption far too long to be shown in any font"),
        row(ControlKind::Edit, "框1", 40, 10, 60),
        row(ControlKind::Edit, "框2", 90, 10, 60),
        row(ControlKind::Label, "键", 0, 31, 190, "MaConMoManConWinMenuTitle12"),
        row(ControlKind::Edit, "出界", 180, 70, 60),
    };
    buildWindow(d, *board);
    // The window is shown and pending events are run before the check, so the controls are checked
    // as drawn.
    window.show();
    QApplication::processEvents();
    const std::vector<std::string> problems = layoutProblems(*board);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_NE(all.find("长标签: caption \"A caption far too long to be shown in any font\" needs"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("框1 (40, 10, 60 × 20) covers 框2"), std::string::npos) << all;
    EXPECT_NE(all.find("shows the key \"MaConMoManConWinMenuTitle12\""), std::string::npos) << all;
    EXPECT_NE(all.find("出界 (180, 70, 60 × 20) reaches outside"), std::string::npos) << all;
    EXPECT_EQ(problems.size(), 4u) << all;
}

// Text too small to read, a tab row wider than its tab control and a combo
// box too narrow for its text, each boxed in so no room can be made.
TEST(LayoutProblems, FindTinyTextTabRowsThatDoNotFitAndCutComboTexts) {
    // Each control has a neighbour in its row. 小字 ends at 60 beside 旁边 from 62, the tabs end at
    // 120 beside 夹旁 from 122, and the combo box ends at 60 beside 框旁 from 62. Each neighbour runs
    // to 292 in a window 300 wide.
    QWidget window;
    window.resize(300, 120);
    auto* board = new QWidget(&window);
    WindowDefinition d;
    d.width = 300;
    d.height = 120;
    ControlDefinition tabs = row(ControlKind::TabPages, "选择夹", 0, 30, 120);
    tabs.height = 60;
    std::vector<ControlDefinition> pages;
    for (const char* caption : {"General settings", "Barcode", "Data source"}) {
        // Each page is a child of the tab control and takes its caption as its name.
        pages.push_back(row(ControlKind::Page, caption, 0, 0, 0, caption));
        pages.back().parent = "选择夹";
    }
    ControlDefinition combo = row(ControlKind::ComboBox, "组合框", 0, 96, 60);
    combo.properties = {{"item", "Australia Post 4-State (Standard Customer Barcode)"}, {"index", "0"}};
    d.controls = {
        row(ControlKind::Label, "小字", 0, 4, 60, "Small"),
        row(ControlKind::Edit, "旁边", 62, 4, 230),
        tabs,
        pages[0],
        pages[1],
        pages[2],
        row(ControlKind::Edit, "夹旁", 122, 30, 170),
        combo,
        row(ControlKind::Edit, "框旁", 62, 96, 230),
    };
    buildWindow(d, *board);
    auto* small = findControl<QLabel>(*board, "小字");
    // The label's font is set to 6.5 points after the window is built, so the report must name
    // that size.
    QFont font = small->font();
    font.setPointSizeF(6.5);
    small->setFont(font);
    window.show();
    QApplication::processEvents();
    std::string all;
    for (const std::string& p : layoutProblems(*board)) all += p + "\n";
    EXPECT_NE(all.find("小字: \"Small\" is drawn at 6.50 pt"), std::string::npos) << all;
    EXPECT_NE(all.find("选择夹: the tab row needs"), std::string::npos) << all;
    EXPECT_NE(all.find("组合框: \"Australia Post 4-State (Standard Customer Barcode)\" is cut by its box"),
              std::string::npos)
        << all;
    // The fitting drew neither below 8 points.
    EXPECT_EQ(findControl(*board, "组合框")->font().pointSizeF(), 8.0);
    EXPECT_EQ(findControl<QTabWidget>(*board, "选择夹")->tabBar()->font().pointSizeF(), 8.0);
}

TEST(ForeignScriptProblems, FindCaptionsInAnotherScriptOutsideUserData) {
    // english treats any CJK character as foreign; traditional counts only 银 and 蓝.
    ForeignScript english;
    english.cjk = true;
    ForeignScript traditional;
    traditional.characters = U"银蓝";
    // ownScript marks the label's holder with kOwnScriptProperty, and told is whether one problem
    // is expected. Under that mark, 条码数据1 and 蓝色 pass even though each holds a foreign character.
    struct Case {
        const char* caption;
        const ForeignScript& foreign;
        bool ownScript;
        bool told;
    };
    // Under english, Size（mm） is told for its full-width brackets alone, while the box in
    // 3.□Rounded rectangle is not counted.
    const Case cases[] = {
        {"Width:", english, false, false},   {"3.□Rounded rectangle", english, false, false},
        {"宽度:", english, false, true},     {"Size（mm）", english, false, true},
        {"条码数据1", english, true, false}, {"銀色", traditional, false, false},
        {"银色", traditional, false, true},  {"蓝色", traditional, true, false},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* holder = new QWidget(&window);
        holder->setProperty(kOwnScriptProperty, c.ownScript);
        auto* label = new QLabel(QString::fromUtf8(c.caption), holder);
        label->setObjectName("标签1");
        window.show();
        // Only the one label can be told, by its object name and caption in the form checked
        // below.
        const std::vector<std::string> problems = foreignScriptProblems(window, c.foreign);
        EXPECT_EQ(problems.size(), c.told ? 1u : 0u) << c.caption;
        if (c.told && !problems.empty()) {
            EXPECT_EQ(problems[0],
                      std::string("标签1: caption \"") + c.caption + "\" is not in the pack's script");
        }
    }
}

TEST(LayoutProblems, TranslationKeysAreTold) {
    // The two run-together keys are told. Barcode names such as EAN-13, Code128 and USPS4CB are
    // not, and neither is plain text with spaces.
    EXPECT_TRUE(looksLikeTranslationKey("LabTriBarCodeTrWinLabelTitle1"));
    EXPECT_TRUE(looksLikeTranslationKey("DataSouFuzInfoBox69"));
    EXPECT_FALSE(looksLikeTranslationKey("EAN-13"));
    EXPECT_FALSE(looksLikeTranslationKey("Code128"));
    EXPECT_FALSE(looksLikeTranslationKey("USPS4CB"));
    EXPECT_FALSE(looksLikeTranslationKey("Label information"));
}

}  // namespace
}  // namespace pelvanto
