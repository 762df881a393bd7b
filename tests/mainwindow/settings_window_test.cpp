// The system settings window: how stored texts show and write back, the file
// OK writes, the origin move, and the window's buttons driven offscreen.
#include "mainwindow/settings/settings_window.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/program.h"
#include "main_window_fixture.h"
#include "mainwindow/settings/settings_rules.h"
#include "windows/edit_box.h"
#include "windows/title_strip.h"

namespace pelvanto {
namespace {

using SettingsWindowTest = test::MainWindowTest;

// Finds a key in systemSettingRows by linear search and throws for an unknown key, so a misspelt
// key fails the test instead of going on.
const SettingRow& row(const std::string& key) {
    for (const SettingRow& r : systemSettingRows())
        if (key == r.key) return r;
    throw std::runtime_error("no row " + key);
}

// On the box itself: the check box is wider than its caption.
void clickCheckBox(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Returns the whole settings file as bytes, or an empty string when it cannot be opened, so a
// missing file and an empty one compare alike.
std::string settingsFileText() {
    QFile f(QString::fromStdString(settingsFilePath()));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Each stored text goes through shownSettingValue, and the shown value then goes through
// writtenSettingText, so every row checks one load and the OK that follows it. For example,
// pagelinauxtp stored as 3 shows item 2 and writes 3 again.
TEST(SettingRules, StoredTextsShowAndWriteBack) {
    const struct {
        const char* key;
        const char* stored;
        SettingValue shown;
        std::optional<std::string> written;  // what OK writes for that state
    } cases[] = {
        {"pagecolor", "8421504", {8421504, ""}, "8421504"},
        {"pageline", "1", {1, ""}, "1"},
        {"pageline", "2", {0, ""}, "0"},  // only "1" checks
        {"auxiline", "0", {0, ""}, "0"},
        {"auxiline", "3", {3, ""}, "3"},
        {"auxiline", "4", {-1, ""}, std::nullopt},  // no button: the key is left alone
        {"auxiline", "01", {-1, ""}, std::nullopt},
        {"pagelinauxtp", "3", {2, ""}, "3"},  // items count from value 1
        {"pagelinauxtp", "0", {-1, ""}, "0"},
        {"pagelinauxtp", "abc", {-1, ""}, "0"},
        {"ruleunits", "0", {0, ""}, "0"},
        {"language", "2", {2, ""}, "2"},
        {"language", "5", {-1, ""}, "-1"},
        {"labelwist", "12.7", {-1, "12.7"}, "12.7"},  // texts as typed
        {"ondotim", "many", {-1, "many"}, "many"},
        {"dratodra", "1", {1, ""}, "1"},
    };
    for (const auto& c : cases) {
        const SettingValue shown = shownSettingValue(row(c.key), c.stored);
        EXPECT_EQ(shown, c.shown) << c.key << "=" << c.stored;
        EXPECT_EQ(writtenSettingText(row(c.key), shown), c.written) << c.key << "=" << c.stored;
    }
}

TEST(SettingRules, LineBreaksAreRefusedAndDefaultsEnableTheUndoCount) {
    std::vector<SettingValue> values(systemSettingRows().size());
    EXPECT_EQ(firstUnstorableSetting(values), std::nullopt);
    values[10].text = "1\r\n[Editset]";
    values[14].text = "2\n";
    // With line breaks at indexes 10 and 14, the result is 10, the lower of the two.
    EXPECT_EQ(firstUnstorableSetting(values), 10u);
    // Reset gives closeunre 0, auxiline item 1 and pagelinauxtp item 2.
    EXPECT_EQ(resetSettingValue(row("closeunre")).number, 0);
    EXPECT_EQ(resetSettingValue(row("auxiline")).number, 1);
    EXPECT_EQ(resetSettingValue(row("pagelinauxtp")).number, 2);
}

// With no file, every form value equals its row's default text as shown, and OK then writes every
// row.
TEST_F(SettingsWindowTest, WithoutAFileOkWritesAllKeysInOrderAndKeepsAnUnshownValue) {
    QFile::remove(QString::fromStdString(settingsFilePath()));
    const std::vector<SettingValue> form = loadSystemSettingsForm();
    for (std::size_t i = 0; i < form.size(); ++i)
        EXPECT_EQ(form[i], shownSettingValue(systemSettingRows()[i], systemSettingRows()[i].defaultText))
            << i;
    saveSystemSettings(loadSystemSettingsForm());
    const std::string text = settingsFileText();
    std::size_t last = 0;
    std::string previousSection;
    for (const SettingRow& r : systemSettingRows()) {
        // Searching with a newline in front makes the match start a line, so one key cannot be
        // found inside another. Order is compared only between keys of the same section.
        const std::size_t at = text.find(std::string("\n") + r.key + "=");
        ASSERT_NE(at, std::string::npos) << r.key;
        if (previousSection == r.section) {
            EXPECT_GT(at, last) << r.key << " comes after the key before it";
        }
        last = at;
        previousSection = r.section;
    }
    EXPECT_EQ(readSetting("Systemset", "pagelinauxtp", ""), "3");
    EXPECT_EQ(readSetting("Systemset", "auxiline", ""), "1");

    // auxiline stored as 7 matches no button, so the form shows -1 and writtenSettingText gives
    // nothing. The second OK therefore leaves the stored 7 untouched.
    writeSetting("Systemset", "auxiline", "7");
    saveSystemSettings(loadSystemSettingsForm());
    EXPECT_EQ(readSetting("Systemset", "auxiline", ""), "7");
    EXPECT_EQ(readSetting("Otherset", "language", ""), "0");
}

// The design area takes the whole-number part of each typed origin, 12.7 to 12 and -3.9 to -3. The
// objects move by the same amounts: x1 goes from 100 to 112, y1 from 200 to 197 and x2 from 300 to
// 312.
TEST_F(SettingsWindowTest, OkMovesTheObjectsToTheWholeNumberOrigin) {
    LabelDocument& d = program().currentDocument;
    TextObject t;
    t.x1 = 100;
    t.y1 = 200;
    t.x2 = 300;
    t.y2 = 400;
    d.texts.push_back(t);
    std::vector<SettingValue> values = loadSystemSettingsForm();
    values[10].text = "12.7";  // labelwist
    values[11].text = "-3.9";  // labelhist
    saveSystemSettings(values);
    EXPECT_EQ(readSetting("Systemset", "labelwist", ""), "12.7");
    EXPECT_EQ(d.page.designAreaX, 12);
    EXPECT_EQ(d.page.designAreaY, -3);
    EXPECT_EQ(d.texts[0].x1, 112);
    EXPECT_EQ(d.texts[0].y1, 197);
    EXPECT_EQ(d.texts[0].x2, 312);
}

// With closeunre=1 the window opens with the undo count disabled, and two clicks toggle it back.
// The defaults button unchecks closeunre, enables the count and checks auxiline.1. After cancel,
// the file is byte for byte what it was.
TEST_F(SettingsWindowTest, UndoOffDisablesTheCountDefaultsThenCancelWriteNothing) {
    writeSetting("Editset", "closeunre", "1");
    writeSetting("Systemset", "pagecolor", "255");
    const std::string before = settingsFileText();
    bool driven = false;
    setModalWindowDriver([&](QWidget& window) {
        driven = true;
        auto* undoOff = findControl<QCheckBox>(window, "closeunre");
        auto* count = findControl<EditBox>(window, "ondotim");
        EXPECT_TRUE(undoOff->isChecked());
        EXPECT_FALSE(count->isEnabled());
        clickCheckBox(undoOff);
        EXPECT_TRUE(count->isEnabled());
        clickCheckBox(undoOff);
        EXPECT_FALSE(count->isEnabled());
        QTest::mouseClick(findControl<QPushButton>(window, "置默认值"), Qt::LeftButton);
        EXPECT_FALSE(undoOff->isChecked());
        EXPECT_TRUE(count->isEnabled());
        EXPECT_TRUE(findControl<QRadioButton>(window, "auxiline.1")->isChecked());
        QTest::mouseClick(findControl<QPushButton>(window, "取消"), Qt::LeftButton);
    });
    cmdSystemSettings();
    setModalWindowDriver({});
    EXPECT_TRUE(driven);
    EXPECT_EQ(settingsFileText(), before);
}

// The window is frameless and draws a strip labelled with its title. The × button sits as far from
// the right edge as the strip is from the left, and the strip lies above the control named 选择夹1.
// Closing after a checkbox click leaves the file unchanged.
TEST_F(SettingsWindowTest, DrawsItsOwnTitleStripWhoseCloseButtonWritesNothing) {
    writeSetting("Systemset", "pagecolor", "255");
    const std::string before = settingsFileText();
    bool driven = false;
    setModalWindowDriver([&](QWidget& window) {
        driven = true;
        EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
        auto* strip = findControl<QLabel>(window, "标签");
        auto* close = findControl<QPushButton>(window, "关闭");
        ASSERT_TRUE(strip && close);
        EXPECT_TRUE(strip->property(kTitleStripProperty).toBool());
        EXPECT_EQ(strip->text(), window.windowTitle());
        EXPECT_EQ(close->text(), "×");
        EXPECT_EQ(close->geometry().right(), window.width() - 1 - strip->x()) << "at the strip's end";
        EXPECT_LT(strip->geometry().bottom(), findControl(window, "选择夹1")->y());
        clickCheckBox(findControl<QCheckBox>(window, "pageline"));
        QTest::mouseClick(close, Qt::LeftButton);
    });
    cmdSystemSettings();
    setModalWindowDriver({});
    EXPECT_TRUE(driven);
    EXPECT_EQ(settingsFileText(), before);
}

// A line break in labelwist makes OK show the refusal message and keep the window open. After the
// text is corrected, the second OK saves labelwist 5 and pageline 1 and moves the design area to
// 5, and the driver runs only once.
TEST_F(SettingsWindowTest, OkSavesWhatTheWindowShowsAndRefusesALineBreak) {
    start();
    int ok = 0;
    setModalWindowDriver([&](QWidget& window) {
        auto* x = findControl<EditBox>(window, "labelwist");
        x->setText("5\n6");
        QTest::mouseClick(findControl<QPushButton>(window, "确定"), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());  // refused: the window stays
        EXPECT_EQ(prompts_.messages(), std::vector<std::string>{"设置值不能包含换行符！"});
        x->setText("5");
        clickCheckBox(findControl<QCheckBox>(window, "pageline"));
        QTest::mouseClick(findControl<QPushButton>(window, "确定"), Qt::LeftButton);
        ++ok;
    });
    trigger("工具(&T)/系统设置");
    setModalWindowDriver({});
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(readSetting("Systemset", "labelwist", ""), "5");
    EXPECT_EQ(readSetting("Systemset", "pageline", ""), "1");
    EXPECT_EQ(program().currentDocument.page.designAreaX, 5);
}

}  // namespace
}  // namespace pelvanto
