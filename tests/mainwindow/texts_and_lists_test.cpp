// The main window's texts when the translation switch gives no text, the
// menu table, the frames of the property pages and the date and time lists.
#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "main_window_fixture.h"
#include "mainwindow/main_window_lists.h"
#include "mainwindow/main_window_texts.h"
#include "mainwindow/menu_definition.h"
#include "mainwindow/panel_frames.h"
#include "platform/program_home.h"
#include "properties/date_time_lists.h"

namespace pelvanto {
namespace {

// A program folder whose translation switch lacks its routine, so every
// text is the default the program passes, whatever packs lie beside the
// test program.
class SwitchWithoutRoutine {
  public:
    SwitchWithoutRoutine() {
        EXPECT_TRUE(QFile::copy(PELVANTO_PROGRAM_DIR "/libpvupdate.so", home_.filePath("libpvtrans.so")));
        // The switch is read from the installed folder only.
        setInstalledProgramFolder(home_.path().toStdString());
    }
    ~SwitchWithoutRoutine() { setInstalledProgramFolder({}); }

  private:
    QTemporaryDir home_;
};

TEST(MainWindowTexts, WithoutTranslationEveryTextIsTheDefinitionsOwn) {
    SwitchWithoutRoutine noTranslation;
    for (const MenuItemDefinition& item : mainWindowMenus())
        if (item.caption != "-" && !item.key.empty()) {
            EXPECT_EQ(translatedMenuCaption(item), item.caption);
        }
    for (const StripDefinition& s : toolbarStrips())
        for (size_t n = 1; n <= s.buttons.size(); ++n)
            EXPECT_EQ(translatedToolbarTip(s, static_cast<int>(n)), s.buttons[n - 1].tip) << s.toolbar << n;
    EXPECT_EQ(splitMnemonicSuffix("新建(&N)"), (std::pair<std::string, std::string>{"新建", "(&N)"}));
    EXPECT_EQ(splitMnemonicSuffix("打印").second, "");
}

TEST(MainWindowMenus, TheTableIsComplete) {
    const auto& items = mainWindowMenus();
    int translated = 0;
    std::set<std::string> shortcuts;
    for (const MenuItemDefinition& item : items) {
        if (!item.key.empty()) ++translated;
        if (!item.shortcut.empty()) {
            EXPECT_TRUE(shortcuts.insert(item.shortcut).second) << item.shortcut;
        }
    }
    // Every item with a caption has a key, apart from the recent files.
    EXPECT_EQ(translated, 184);
    EXPECT_TRUE(shortcuts.count("Shift+F6") && shortcuts.count("Shift+F7"));
    // Paths are unique, so every item can be found by its path.
    const std::vector<std::string> paths = menuItemPaths(items);
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
}

TEST(PanelFrames, FrameCountsMatchTheListedControls) {
    int total = 0;
    for (const FramedPage& page : framedPages()) {
        EXPECT_EQ(static_cast<int>(page.controls.size()), page.frames) << page.page;
        std::set<std::string> names;
        for (const FramedControl& c : page.controls) names.insert(c.name);
        EXPECT_EQ(names.size(), page.controls.size()) << page.page;
        total += page.frames;
    }
    EXPECT_EQ(framedPages().size(), 13u);
    EXPECT_EQ(total, 24 + 84 + 22 + 24 + 28 + 32 + 28 + 28 + 22 + 41 + 58 + 32 + 21);
    const QRect box(10, 20, 60, 18);
    EXPECT_EQ(frameRect(FramedKind::Label, box, false), QRect(9, 19, 62, 20));
    EXPECT_EQ(
        frameRect(FramedKind::Edit, box, true).width() - frameRect(FramedKind::Edit, box, false).width(), 19);
    EXPECT_EQ(frameRect(FramedKind::Combo, box, true).width(), 62);  // only edit boxes carry spin buttons
}

TEST(PanelFrames, FramesAreMadeBehindTheListedControlsOfAPage) {
    QWidget window;
    auto* page = new QWidget(&window);
    auto* shape = new QFrame(page);
    shape->setObjectName("界面外形框3");
    shape->setFrameStyle(QFrame::Box);
    auto* edit = new QLineEdit(page);
    edit->setObjectName("直线属性编辑框1");
    edit->setGeometry(40, 30, 50, 18);
    auto* spun = new QLineEdit(page);
    spun->setObjectName("直线属性编辑框2");
    spun->setGeometry(40, 60, 50, 18);
    spun->setProperty("spinStyle", 1);
    auto* combo = new QComboBox(page);
    combo->setObjectName("直线属性组合框1");
    combo->setGeometry(40, 90, 80, 22);
    auto* unlisted = new QLineEdit(page);
    unlisted->setObjectName("直线属性编辑框9");
    EXPECT_EQ(drawPanelFrames(window), 3);
    std::vector<QRect> frames;
    for (QFrame* f : page->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
        if (f != shape) frames.push_back(f->geometry());
    ASSERT_EQ(frames.size(), 3u);
    std::sort(frames.begin(), frames.end(), [](const QRect& a, const QRect& b) { return a.y() < b.y(); });
    EXPECT_EQ(frames[0], QRect(39, 29, 52, 20));
    EXPECT_EQ(frames[1], QRect(39, 59, 71, 20));
    EXPECT_EQ(frames[2].height(), combo->height() + 2);  // around the shrunk combo box
}

TEST(MainWindowLists, DateAndTimeLists) {
    QComboBox dates, times;
    dates.addItem("old");
    fillDateFormatCombo(dates);
    fillTimeFormatCombo(times);
    ASSERT_EQ(dates.count(), 35);
    ASSERT_EQ(times.count(), 8);
    for (int k = 0; k < 35; ++k) EXPECT_EQ(dates.itemData(k).toInt(), k + 1);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(times.itemData(k).toInt(), k + 1);
    EXPECT_EQ(dates.itemText(0).toStdString(), formatCurrentDate(0, {}, {}));
    EXPECT_EQ(times.itemText(7).toStdString(), formatCurrentTime(7, {}, {}));
}

using MainWindowSetUp = test::MainWindowTest;

TEST_F(MainWindowSetUp, StatusTextsTreesAndTabs) {
    MainWindow& window = start();
    // The new label's page is shown in the panel: the current-object label
    // names the label.
    EXPECT_EQ(window.control<QLabel>("打印机标签")->text().toStdString(),
              program().currentDocument.info.workName + ":" + program().propertyPageState.pageTypeCaption[0]);
    EXPECT_EQ(window.control<QLabel>("最新年份标签")->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(window.control<QLabel>("主控窗标签2")->text().toStdString(), "mm  顶边(y):");
    auto* tree = window.control<QTreeWidget>("条形码组件框");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "标准条形码");
    EXPECT_EQ(program().propertyPageState.pageTypeCaption[10], "文字");
    EXPECT_EQ(window.control<QLineEdit>("缩放编辑框")->text().toStdString(), "100%");

    QTest::mouseClick(window.control<QWidget>("数据源_按钮"), Qt::LeftButton);
    EXPECT_EQ(window.control<QTabWidget>("属性对象选择夹1")->currentIndex(), 2);
    EXPECT_TRUE(window.control<QAbstractButton>("数据源_按钮")->isChecked());
    EXPECT_FALSE(window.control<QAbstractButton>("属性_按钮")->isChecked());
    // A click on the tab already shown keeps it.
    QTest::mouseClick(window.control<QWidget>("数据源_按钮"), Qt::LeftButton);
    EXPECT_TRUE(window.control<QAbstractButton>("数据源_按钮")->isChecked());
    EXPECT_EQ(window.control<QTabWidget>("属性对象选择夹1")->currentIndex(), 2);
}

}  // namespace
}  // namespace pelvanto
