// The about window driven offscreen.
#include "mainwindow/about/about_window.h"

#include <QLabel>
#include <QPushButton>

#include "main_window_fixture.h"

namespace pelvanto {
namespace {

using AboutWindowTest = test::MainWindowTest;

// Reads the text of a label found by object name in the shown window.
QString labelText(QWidget& w, const char* name) { return findControl<QLabel>(w, name)->text(); }

void click(QWidget& w, const char* name) {
    QTest::mouseClick(findControl<QPushButton>(w, name), Qt::LeftButton);
}

TEST_F(AboutWindowTest, AboutShowsTheBuiltVersionAndClosesByEitherButton) {
    int helps = 0;
    commandTable().registerHandler("cmdHelpContents", [&](int) { ++helps; });
    for (const char* closer : {"确定", "关闭"}) {
        bool shown = false;
        // showAboutWindow blocks while the window is open, so the checks run inside the driver
        // while it is shown.
        setModalWindowDriver([&](QWidget& w) {
            shown = true;
            EXPECT_EQ(w.windowTitle(), "关于 Pelvanto");
            EXPECT_EQ(labelText(w, "标签"), "关于 Pelvanto");
            // No translation library in the test's folder: the built-in texts.
            EXPECT_EQ(labelText(w, "产品标签").toStdString(),
                      "Pelvanto 条码标签设计打印系统 " + shownVersion(PELVANTO_EXPECTED_VERSION));
            click(w, "帮助");
            EXPECT_TRUE(w.isVisible());
            click(w, closer);
            EXPECT_FALSE(w.isVisible());
        });
        showAboutWindow();
        EXPECT_TRUE(shown) << closer;
    }
    // The driver is cleared so that later modal windows are not driven by this lambda.
    setModalWindowDriver({});
    EXPECT_EQ(helps, 2);
}

TEST(AboutVersion, TheMinorNumberShowsTwoDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.0", "1.00"}, {"1", "1.00"}, {"2.15", "2.15"}, {"1.2.3", "1.20.3"}, {"3.100", "3.100"}};
    for (const auto& [version, shown] : cases) EXPECT_EQ(shownVersion(version), shown) << version;
}

}  // namespace
}  // namespace pelvanto
