// The print settings window on the offscreen platform: its three pages, the
// live summary and miniature, what OK writes, and Print, Preview and Cancel.
#include "setup/print_settings_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/program.h"
#include "platform/ini_file.h"
#include "print/print_test_support.h"
#include "samples/sample_labels.h"
#include "setup/setup_window_fixture.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

class PrintSettings : public test::SetupWindowTest<PrintSettingsWindow> {
  protected:
    test::PrintFixture fixture;

    void SetUp() override {
        program().currentDocument = serialBarcodeLabel("1");
        program().currentDocument.printLayout.rows = 5;
        program().currentDocument.printLayout.autoLayout = false;
    }
    std::string summary() { return at<QLabel>("打印设置标签0")->text().toStdString(); }
    void spin(const char* box, int step, int times = 1) {
        for (int i = 0; i < times; ++i) at<EditBox>(box)->spin(step);
    }
};

TEST_F(PrintSettings, WalksItsPagesAndFollowsEveryChangeLive) {
    fixture.set("PrinVolu", "25");
    open();
    EXPECT_EQ(window->currentPage(), 0);
    EXPECT_FALSE(at("打印设置上一步")->isEnabled());
    window->nextWizardPage();
    window->nextWizardPage();
    EXPECT_EQ(window->currentPage(), 2);
    EXPECT_FALSE(at("打印设置下一步")->isEnabled());
    EXPECT_EQ(at<QLabel>("标签1")->text().toStdString(), "打印排版");
    window->previousWizardPage();
    EXPECT_EQ(window->currentPage(), 1);
    EXPECT_TRUE(at("打印设置上一步")->isEnabled() && at("打印设置下一步")->isEnabled());

    EXPECT_EQ(summary(), "当前设置可以打印 5 页/每页 5 个( 5 行× 1列)");
    spin("打印设置编辑框5", +1);  // columns
    EXPECT_EQ(summary(), "当前设置可以打印 3 页/每页 10 个( 5 行× 2列)");
    spin("打印设置编辑框11", -1, 3);  // offset
    EXPECT_EQ(at<EditBox>("打印设置编辑框11")->text(), "-0.03");
    const QImage before = window->previewPicture().copy();
    spin("打印设置编辑框10", +1);  // the first cell stays empty now
    EXPECT_NE(window->previewPicture(), before);

    // Automatic rows and columns: an A4 sheet holds 5 × 2 labels of 90 × 55.
    at<QCheckBox>("打印设置选择框5")->click();
    EXPECT_FALSE(at("打印设置编辑框4")->isEnabled());
    EXPECT_EQ(at<EditBox>("打印设置编辑框4")->text(), "5");
    EXPECT_EQ(at<EditBox>("打印设置编辑框5")->text(), "2");

    // The border takes the place of the cut marks.
    at<QCheckBox>("打印设置选择框3")->click();
    at<QCheckBox>("打印设置选择框2")->click();
    EXPECT_FALSE(at<QCheckBox>("打印设置选择框3")->isChecked());
    EXPECT_FALSE(at("打印设置选择框3")->isEnabled());

    // A label printer prints on paper the label's size.
    choose("打印设置组合框3", 1);
    EXPECT_FALSE(at("打印设置分组框1")->isEnabled());
    EXPECT_EQ(at<QGroupBox>("打印设置分组框1")->title().toStdString(), "打印纸张:(尺寸等同标签尺寸)");
    EXPECT_EQ(at<EditBox>("打印设置编辑框6")->text(), "0.00");
    choose("打印设置组合框3", 0);
    EXPECT_EQ(at<EditBox>("打印设置编辑框1")->text(), "210.00");
    EXPECT_EQ(at<EditBox>("打印设置编辑框9")->text(), "5.00");

    // The custom paper opens the size boxes; Enter in one recomputes.
    choose("打印设置组合框1", 16);
    ASSERT_TRUE(at("打印设置编辑框2")->isEnabled());
    at<EditBox>("打印设置编辑框2")->setText("120");
    QTest::keyClick(at<EditBox>("打印设置编辑框2"), Qt::Key_Return);
    EXPECT_EQ(at<EditBox>("打印设置编辑框4")->text(), "2");
    EXPECT_TRUE(window->isVisible());  // Enter in a box is no OK
}

TEST_F(PrintSettings, OkWritesTheSettingsAndTheLabelCancelNothing) {
    open();
    spin("打印设置编辑框3", +1, 2);
    spin("打印设置编辑框8", -1);
    at<QCheckBox>("打印设置选择框4")->click();
    at<QCheckBox>("打印设置选择框6")->click();
    EXPECT_EQ(at("打印页眉设置")->isEnabled(), static_cast<bool>(pageSettingsRoutines().header));
    program().headerSettingsCopy.text = "Lot 42";  // what the header window edits
    at<QPushButton>("打印设置取消")->click();
    EXPECT_EQ(readSetting("PrintSetting", "PrinVolu", "none"), "none");
    EXPECT_FALSE(program().currentDocument.printLayout.printHeader);
    EXPECT_EQ(program().currentDocument.printLayout.header.text, "");

    open();
    spin("打印设置编辑框3", +1, 2);
    spin("打印设置编辑框8", -1);
    at<QCheckBox>("打印设置选择框4")->click();
    at<QCheckBox>("打印设置选择框6")->click();
    program().headerSettingsCopy.text = "Lot 42";
    at<QPushButton>("打印设置确定")->click();
    EXPECT_EQ(window->outcome(), PrintSettingsWindow::Outcome::Saved);
    EXPECT_EQ(readSetting("PrintSetting", "PrinVolu", ""), "12");
    EXPECT_EQ(readSetting("PrintSetting", "TopSpac", ""), "3.99");
    EXPECT_EQ(readSetting("PrintSetting", "PrinBorder", ""), "3");
    EXPECT_EQ(readSetting("Newlabel", "patype", ""), "5");
    const PrintLayout& layout = program().currentDocument.printLayout;
    EXPECT_TRUE(layout.printHeader);
    EXPECT_EQ(layout.header.text, "Lot 42");
    EXPECT_EQ(layout.rows, 5);
    EXPECT_EQ(layout.paperWidth, "210.00");
}

TEST_F(PrintSettings, PrintAndPreviewSaveFirstAndThePreviewHidesThem) {
    const auto clicking = [](const char* button) {
        return [button](QWidget& w) {
            if (w.objectName() == "PrintSetupWizard") findControl<QPushButton>(w, button)->click();
            if (w.objectName() == "PrintPreviewWindow") findControl<QPushButton>(w, "打印预览按钮6")->click();
        };
    };
    auto previous = setModalWindowDriver(clicking("打印设置打印"));
    showPrintSettingsWindow();
    ASSERT_EQ(fixture.jobs.size(), 1u);
    EXPECT_EQ(readSetting("PrintSetting", "PrinVolu", ""), "10");

    int previews = 0;
    setModalWindowDriver([&](QWidget& w) {
        if (w.objectName() == "PrintPreviewWindow") ++previews;
        clicking("打印设置打印预览")(w);
    });
    showPrintSettingsWindow();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(fixture.jobs.size(), 1u);
    setModalWindowDriver(previous);

    program().settingsFromPreview = 1;
    open();
    EXPECT_TRUE(at("打印设置打印预览")->isHidden());
    EXPECT_TRUE(at("打印设置打印")->isHidden());
    EXPECT_EQ(program().settingsFromPreview, 0);
}

}  // namespace
}  // namespace pelvanto

namespace pelvanto {
namespace {

// With no label open (the designer after its label was closed) there is no
// label to fit: no warning that the page is smaller than it.
TEST(PrintSettingsWithoutALabel, WarnsOfNoPageSmallerThanTheLabel) {
    resetProgram();
    test::PrintFixture fixture;
    PrintSettingsWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(findControl<QLabel>(window, "打印设置标签0")->text().toStdString(), "");
}

}  // namespace
}  // namespace pelvanto
