// OK of the system settings window writes the settings file once, keeps what
// the user changed, and says when the file cannot be written.
#include <QFile>
#include <QPushButton>
#include <filesystem>

#include "main_window_fixture.h"
#include "mainwindow/settings/settings_rules.h"
#include "mainwindow/settings/settings_window.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

using SettingsOkWrites = test::MainWindowTest;

TEST_F(SettingsOkWrites, OneOkIsAtMostOneWriteAndKeepsTheChange) {
    struct Case {
        const char* name;
        bool freshFile;
        const char* labelwist;  // typed into the form, or nullptr for the form as loaded
        uint64_t writes;
    };
    const Case cases[] = {
        {"a fresh settings file", true, nullptr, 1},
        {"nothing changed", false, nullptr, 0},
        {"one value changed", false, "12", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.freshFile) QFile::remove(QString::fromStdString(settingsFilePath()));
        std::vector<SettingValue> values = loadSystemSettingsForm();
        if (c.labelwist) values[10].text = c.labelwist;
        const uint64_t before = settingsWriteCount();
        EXPECT_TRUE(saveSystemSettings(values));
        EXPECT_EQ(settingsWriteCount() - before, c.writes);
        EXPECT_EQ(readSetting("Systemset", "labelwist", ""), c.labelwist ? c.labelwist : "0");
        EXPECT_EQ(readSetting("Otherset", "language", ""), "0");
    }
}

// A settings file that cannot be written (here a folder in its place): OK
// says so in the user's language and the window stays with the values set.
TEST_F(SettingsOkWrites, AFileThatCannotBeWrittenIsSaidAndTheWindowStays) {
    QFile::remove(QString::fromStdString(settingsFilePath()));
    std::filesystem::create_directory(settingsFilePath());
    bool stayed = false;
    setModalWindowDriver([&](QWidget& window) {
        findControl<EditBox>(window, "labelwist")->setText("7");
        QTest::mouseClick(findControl<QPushButton>(window, "确定"), Qt::LeftButton);
        stayed = window.isVisible();
        EXPECT_EQ(findControl<EditBox>(window, "labelwist")->text(), "7");
        QTest::mouseClick(findControl<QPushButton>(window, "取消"), Qt::LeftButton);
    });
    cmdSystemSettings();
    setModalWindowDriver({});
    EXPECT_TRUE(stayed);
    EXPECT_EQ(prompts_.messages(),
              std::vector<std::string>{"设置文件 " + settingsFilePath() + " 无法写入，设置没有保存！"});
    EXPECT_TRUE(std::filesystem::is_directory(settingsFilePath()));
}

}  // namespace
}  // namespace pelvanto
