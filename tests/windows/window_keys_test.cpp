// Alt with the letter a caption shows, a tab control without its tab row, a
// window's size hints and its fitting after the window manager's answer,
// the focus given back when a window closes: windows the builder made, on
// the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "windows/caption_fit.h"
#include "windows/control_rows.h"
#include "windows/mnemonic_keys.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

using K = ControlKind;

TEST(MnemonicKeys, TheLetterACaptionShows) {
    const std::pair<const char*, char> cases[] = {
        {"下一步(N)", 'N'},
        {"确定(&O)", 'O'},
        {"Next(N)", 'N'},
        {"宽度（W）:", 'W'},
        {"E&xit", 'X'},
        {"Left(x):", 0},
        {"page(s)", 0},
        {"A && B", 0},
        {"报刊 & 杂志", 0},
        {"打印 1(2)", '2'},
        {"Newspapers & magazines", 0},
    };
    for (const auto& [caption, letter] : cases)
        EXPECT_EQ(mnemonicLetterOf(QString::fromUtf8(caption)), letter ? QChar(letter) : QChar()) << caption;
}

WindowDefinition keysWindow() {
    WindowDefinition w;
    w.name = "Keys";
    w.width = 400;
    w.height = 260;
    w.controls = {
        controlRow(K::Label, "名称标签", "", 10, 10, 60, 20, "", "名称(M):"),
        controlRow(K::Edit, "名称框", "", 80, 10, 100, 20),
        controlRow(K::GroupBox, "分组", "", 10, 40, 180, 60, "", "方向(D)"),
        controlRow(K::RadioButton, "纵向", "分组", 10, 20, 70, 20, "", "纵向"),
        controlRow(K::RadioButton, "横向", "分组", 90, 20, 70, 20, "", "横向"),
        controlRow(K::CheckBox, "自动", "", 10, 110, 120, 20, "", "自动(T)"),
        controlRow(K::TabPages, "选择夹", "", 200, 10, 190, 120),
        controlRow(K::Page, "页1", "选择夹", 0, 0, 0, 0, "", "常规(G)"),
        controlRow(K::Page, "页2", "选择夹", 0, 0, 0, 0, "", "高级(V)"),
        controlRow(K::Edit, "页2框", "页2", 10, 10, 100, 20),
        // Two of one letter, as a table may give them.
        controlRow(K::Button, "预览", "", 10, 220, 70, 24, "", "预览(P)"),
        controlRow(K::PictureButton, "打印", "", 90, 220, 70, 24, "", "打印(P)"),
        controlRow(K::PictureButton, "确定", "", 250, 220, 70, 24, "", "确定(O)"),
    };
    return w;
}

class WindowKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        buildWindow(keysWindow(), window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        findControl(window, "名称框")->setFocus();
    }
    void alt(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); }
    std::string focused() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName().toStdString() : "";
    }
    QWidget window;
};

TEST_F(WindowKeys, AltWithALetterPressesFocusesOrTurnsTo) {
    QSignalSpy ok(findControl<QPushButton>(window, "确定"), &QPushButton::clicked);
    alt(Qt::Key_O);
    EXPECT_EQ(ok.count(), 1);
    EXPECT_EQ(focused(), "确定");
    alt(Qt::Key_M);
    EXPECT_EQ(focused(), "名称框") << "a box caption gives the focus to the box beside it";
    alt(Qt::Key_D);
    EXPECT_EQ(focused(), "纵向") << "a group's title to its first control";
    findControl<QAbstractButton>(window, "横向")->setChecked(true);
    alt(Qt::Key_D);
    EXPECT_EQ(focused(), "横向") << "to its chosen option first";
    alt(Qt::Key_T);
    EXPECT_TRUE(findControl<QCheckBox>(window, "自动")->isChecked());
    alt(Qt::Key_V);
    EXPECT_EQ(findControl<QTabWidget>(window, "选择夹")->currentIndex(), 1);
    alt(Qt::Key_G);
    EXPECT_EQ(findControl<QTabWidget>(window, "选择夹")->currentIndex(), 0);
    // A caption set by code takes its letter at once.
    findControl<QPushButton>(window, "确定")->setText("完成(F)");
    alt(Qt::Key_F);
    EXPECT_EQ(ok.count(), 2);
    alt(Qt::Key_O);
    EXPECT_EQ(ok.count(), 2) << "the old letter is gone";
}

TEST_F(WindowKeys, ALetterSharedMovesTheFocusRoundPressingNone) {
    QSignalSpy preview(findControl<QPushButton>(window, "预览"), &QPushButton::clicked);
    QSignalSpy print(findControl<QPushButton>(window, "打印"), &QPushButton::clicked);
    alt(Qt::Key_P);
    EXPECT_EQ(focused(), "预览");
    alt(Qt::Key_P);
    EXPECT_EQ(focused(), "打印");
    alt(Qt::Key_P);
    EXPECT_EQ(focused(), "预览");
    EXPECT_EQ(preview.count() + print.count(), 0);
    // One of them hidden: the other is pressed.
    findControl(window, "预览")->hide();
    alt(Qt::Key_P);
    EXPECT_EQ(print.count(), 1);
}

// Alt with a letter is never text: not one no caption shows, not the letter
// of a disabled button, not one a window with a menu bar has no menu for.
TEST_F(WindowKeys, ALetterNothingTakesIsNotTyped) {
    auto* name = findControl<QLineEdit>(window, "名称框");
    name->setText("55.00");
    findControl(window, "确定")->setEnabled(false);
    for (const Qt::Key key : {Qt::Key_O, Qt::Key_U, Qt::Key_7}) {
        name->setFocus();
        name->selectAll();
        alt(key);
        EXPECT_EQ(name->text(), "55.00") << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(focused(), "名称框");
    }
    QWidget withMenus;
    buildWindow(keysWindow(), withMenus);
    auto* bar = new QMenuBar(&withMenus);
    bar->addMenu("标签(&F)");
    withMenus.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&withMenus));
    QApplication::setActiveWindow(&withMenus);
    auto* box = findControl<QLineEdit>(withMenus, "名称框");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(box->text(), "") << "a letter no menu takes";
    QTest::keyClicks(box, "q");
    EXPECT_EQ(box->text(), "q") << "the letter alone is typed";
}

// Enter presses the button that has the focus, as Space does, whether a
// plain or a picture button; in a box it presses nothing.
TEST_F(WindowKeys, EnterPressesTheFocusedButtonOnly) {
    QSignalSpy preview(findControl<QPushButton>(window, "预览"), &QPushButton::clicked);
    QSignalSpy ok(findControl<QPushButton>(window, "确定"), &QPushButton::clicked);
    const auto enterOn = [&](const char* control, Qt::Key key) {
        QWidget* w = findControl(window, control);
        w->setFocus();
        QTest::keyClick(w, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    };
    enterOn("确定", Qt::Key_Return);
    EXPECT_EQ(ok.count(), 1);
    enterOn("预览", Qt::Key_Enter);
    EXPECT_EQ(preview.count(), 1);
    enterOn("名称框", Qt::Key_Return);
    enterOn("自动", Qt::Key_Return);
    EXPECT_EQ(ok.count() + preview.count(), 2) << "Enter in a box or on a check box presses no button";
    auto* okButton = findControl<QPushButton>(window, "确定");
    okButton->setFocus();
    QTest::keyClick(okButton, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(ok.count(), 1) << "Ctrl+Enter is not Enter";
}

// Tab walks round the controls that show: one of no size, one its parent
// clips away and one lying past its parent's edge are passed over, both ways.
TEST(ShownFocusWalk, TabRestsOnlyOnControlsThatShow) {
    WindowDefinition w;
    w.width = 300;
    w.height = 200;
    w.controls = {
        controlRow(K::Edit, "框1", "", 10, 10, 100, 20),
        controlRow(K::Button, "无大小", "", 120, 10, 0, 0, "", "A"),
        controlRow(K::Shape, "边框", "", 10, 40, 100, 40),
        controlRow(K::Button, "框外", "边框", 120, 5, 30, 20, "", "B"),
        controlRow(K::Edit, "框2", "", 10, 100, 100, 20),
        controlRow(K::Button, "窗外", "", 320, 100, 40, 20, "", "C"),
        controlRow(K::Button, "按钮", "", 10, 170, 70, 24, "", "确定"),
    };
    QWidget window;
    buildWindow(w, window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    findControl(window, "框1")->setFocus();
    const auto walk = [](Qt::Key key) {
        std::vector<std::string> names;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            names.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        return names;
    };
    EXPECT_EQ(walk(Qt::Key_Tab), (std::vector<std::string>{"框2", "按钮", "框1", "框2", "按钮", "框1"}));
    EXPECT_EQ(walk(Qt::Key_Backtab), (std::vector<std::string>{"按钮", "框2", "框1", "按钮", "框2", "框1"}));
}

// A tab control turned by the window's own buttons (its tab row hidden):
// Tab walks into its page and round the window, never resting on the row.
TEST(PageTabs, WithoutItsTabRowTabWalksIntoThePage) {
    WindowDefinition w;
    w.width = 300;
    w.height = 200;
    w.controls = {
        controlRow(K::TabPages, "外", "", 0, 0, 300, 160),
        controlRow(K::Page, "外页", "外", 0, 0, 0, 0, "", "新建标签"),
        controlRow(K::TabPages, "内", "外页", 0, 0, 280, 120),
        controlRow(K::Page, "内页", "内", 0, 0, 0, 0, "", "1"),
        controlRow(K::Edit, "框1", "内页", 10, 10, 100, 20),
        controlRow(K::Edit, "框2", "内页", 10, 40, 100, 20),
        controlRow(K::Button, "按钮", "", 10, 170, 70, 24, "", "确定"),
    };
    QWidget window;
    buildWindow(w, window);
    findControl<QTabWidget>(window, "内")->tabBar()->hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    findControl<QTabWidget>(window, "外")->tabBar()->setFocus();
    std::vector<std::string> walk;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walk.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    const std::vector<std::string> round = {"框1", "框2", "按钮", "qt_tabwidget_tabbar"};
    EXPECT_EQ(std::vector<std::string>(walk.begin(), walk.begin() + 4), round);
    EXPECT_EQ(std::vector<std::string>(walk.begin() + 4, walk.end()), round);
}

// A window at rest whose manager answers with another size (a step, a
// limit, a scale factor's rounding) fits nothing again. (The size hints
// themselves are sent on the X screen only: journeys_window_sizes.)
TEST(WindowSize, NotFittedAgainForTheManagersAnswer) {
    WindowDefinition w;
    w.width = 200;
    w.height = 100;
    w.controls = {controlRow(K::Label, "标签", "", 10, 10, 40, 20, "", "A caption longer than its label"),
                  controlRow(K::Button, "按钮", "", 120, 60, 70, 24, "", "确定(O)")};
    QWidget window;
    buildWindow(w, window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    const int passes = captionFittingPasses();
    for (const QSize answer : {QSize(202, 100), QSize(190, 96), QSize(240, 130)}) {
        window.resize(answer);
        QApplication::postEvent(&window, new QEvent(QEvent::LayoutRequest));
        QApplication::processEvents();
        EXPECT_EQ(window.size(), answer);
    }
    EXPECT_EQ(captionFittingPasses(), passes);
}

// The window that opened another is active again once it closes.
TEST(WindowFocus, AClosedWindowGivesTheFocusBackToItsOpener) {
    WindowDefinition w;
    w.width = 200;
    w.height = 100;
    w.controls = {controlRow(K::Edit, "框", "", 10, 10, 100, 20)};
    QWidget opener;
    buildWindow(w, opener);
    opener.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    QWidget other;
    buildWindow(w, other);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &opener; }));
}

}  // namespace
}  // namespace pelvanto

namespace pelvanto {
namespace {

// A list of a few fixed choices is fitted once for the longest of them: the
// window has its size before the user chooses, and the choice grows nothing.
TEST(WindowSize, AFewChoicesAreFittedForTheLongestOnce) {
    WindowDefinition w;
    w.width = 300;
    w.height = 60;
    w.controls = {
        controlRow(
            K::ComboBox, "形状", "", 10, 10, 110, 20, "", "", 0, 0, true,
            {{"item", "0.Rectangle"}, {"item", "1.Circle"}, {"item", "3.Rounded rectangle"}, {"index", "0"}}),
        controlRow(K::Label, "圆角", "", 124, 10, 60, 20, "", "Corner:"),
        controlRow(K::Edit, "大小", "", 186, 10, 100, 20),
    };
    QWidget window;
    buildWindow(w, window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    const QSize settled = window.size();
    auto* shapes = findControl<QComboBox>(window, "形状");
    shapes->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(window.size(), settled);
    EXPECT_TRUE(comboTextFits(*shapes));
}

}  // namespace
}  // namespace pelvanto
