// Print-only use, the login question at start cancelled: the object
// toolbar's drawing tools show disabled like the other commands that change
// the label, and a drag on the canvas draws nothing.
#include <QToolBar>

#include "journey_fixture.h"
#include "labelaid/login_password_file.h"
#include "platform/program_home.h"

namespace pelvanto {
namespace {

class PrintOnlyJourney : public test::Journey {
  protected:
    void TearDown() override {
        setInstalledProgramFolder({});
        Journey::TearDown();
    }
};

TEST_F(PrintOnlyJourney, TheDrawingToolsShowDisabled) {
    // A password in the login file of the program folder: the question at
    // start is asked, and offscreen the library answers it as cancelled.
    ASSERT_TRUE(writeLoginPasswordFile("秘密", path(kLoginPasswordFileName)));
    setInstalledProgramFolder(PELVANTO_PROGRAM_DIR);
    start();
    ASSERT_FALSE(w().menuItem("编辑(&E)")->isVisible()) << "print-only use";
    QToolBar* tools = w().toolbar("对象工具栏");
    ASSERT_NE(tools, nullptr);
    for (int n = 0; n <= 12; ++n) {
        SCOPED_TRACE(n);
        QAction* tool = w().toolbarButton("对象工具栏", n);
        ASSERT_NE(tool, nullptr);
        EXPECT_FALSE(tool->isEnabled());
        if (QWidget* button = tools->widgetForAction(tool)) EXPECT_FALSE(button->isEnabled());
    }
    const size_t objects = program().currentDocument.page.layerCount;
    if (QWidget* button = tools->widgetForAction(w().toolbarButton("对象工具栏", 5)))
        QTest::mouseClick(button, Qt::LeftButton);
    drag(at(10, 10), at(30, 20));
    EXPECT_EQ(static_cast<size_t>(program().currentDocument.page.layerCount), objects) << "the drag drew";
}

}  // namespace
}  // namespace pelvanto
