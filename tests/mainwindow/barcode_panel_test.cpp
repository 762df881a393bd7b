// The barcode page of the property panel in the real main window: a barcode
// whose symbology and data are changed there prints to PDF and decodes;
// each commit is one undo step; a locked barcode takes nothing; bad data is
// refused with the symbology's message; a quarter turn shows the box's new
// edges at once.

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "barcode/dispatch.h"
#include "core/object_factory.h"
#include "core/undo_history.h"
#include "panel_fixture.h"
#include "platform/numbers.h"
#include "print/print_run.h"
#include "properties/panel_host.h"
#include "support/pdf_barcodes.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

class BarcodePanel : public test::PanelTest<BarcodeObject> {
  protected:
    void installHooks() override { installBarcodeHooks(); }
    const BarcodeObject& barcode() { return object(); }
};

TEST_F(BarcodePanel, SymbologyAndDataChangedThereDecodeFromThePdf) {
    choose("条码属性组合框1", 8);  // Code 128 B, with its sample data
    EXPECT_EQ(barcode().symbology, 8);
    EXPECT_EQ(barcode().barcodeData, "CODE 128 B");
    EXPECT_EQ(find<EditBox>("条码属性编辑框3")->text(), "CODE 128 B");
    EXPECT_EQ(steps(), 1u);
    type("条码属性编辑框3", "PANEL-42");
    EXPECT_EQ(barcode().barcodeData, "PANEL-42");
    EXPECT_EQ(program().barcodeDefaults.barcodeData, "PANEL-42");
    EXPECT_EQ(steps(), 2u);
    // The length followed the data at the narrow width.
    EXPECT_EQ(find<EditBox>("条码属性编辑框1")->text().toStdString(), formatFixed(barcode().width, 2));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("label.pdf");
    setenv("PELVANTO_PRINT_TO", pdf.toLocal8Bit().constData(), 1);
    const PrintOutcome outcome = startPrintRun();
    unsetenv("PELVANTO_PRINT_TO");
    ASSERT_EQ(outcome.result, PrintOutcome::Result::Printed) << outcome.message;
    const std::vector<QImage> pages = test::pdfPages(pdf.toStdString(), dir.path(), 300);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(test::code128Of(pages.front()), "PANEL-42");
}

// The turn goes about the box's centre, so its left and top edges move: the
// page and the position bar show them as soon as the turn is chosen.
TEST_F(BarcodePanel, AQuarterTurnShowsTheNewEdgesAtOnce) {
    for (const int turn : {1, 2, 3, 0}) {
        SCOPED_TRACE(turn);
        choose("条码属性组合框14", turn);
        ASSERT_EQ(barcode().rotation, turn * 90);
        const std::string left = formatFixed(std::min(barcode().x1, barcode().x2), 2);
        const std::string top = formatFixed(std::min(barcode().y1, barcode().y2), 2);
        EXPECT_EQ(find<EditBox>("条码属性编辑框12")->text().toStdString(), left);
        EXPECT_EQ(find<EditBox>("条码属性编辑框13")->text().toStdString(), top);
        EXPECT_EQ(find<QLineEdit>("左边编辑框")->text().toStdString(), left);
        EXPECT_EQ(find<QLineEdit>("顶边编辑框")->text().toStdString(), top);
    }
    EXPECT_EQ(steps(), 4u);
}

TEST_F(BarcodePanel, BadDataIsRefusedWithTheSymbologysMessage) {
    choose("条码属性组合框1", 12);  // EAN-13: twelve digits
    const std::string sample = barcode().barcodeData;
    type("条码属性编辑框3", "123");
    EXPECT_EQ(barcode().barcodeData, sample);
    EXPECT_EQ(find<EditBox>("条码属性编辑框3")->text().toStdString(), sample);
    EXPECT_EQ(prompts_.messages().size(), 1u);
    EXPECT_EQ(steps(), 1u);
}

TEST_F(BarcodePanel, FieldsCommitOnceAndALockedBarcodeTakesNothing) {
    struct Case {
        int dataType;  // the increment and length boxes are usable for their type only
        const char* box;
        const char* typed;
        std::function<std::string(const BarcodeObject&)> field;
        const char* stored;
    };
    const auto font = [](const BarcodeObject& b) { return b.fontName + "/" + std::to_string(b.fontSize); };
    const Case cases[] = {
        {0, "条码属性编辑框4", "Box A", [](const BarcodeObject& b) { return b.name; }, "Box A"},
        {1, "条码属性编辑框6", "12", [](const BarcodeObject& b) { return std::to_string(b.increment); },
         "10"},
        {3, "条码属性编辑框7", "7.9", [](const BarcodeObject& b) { return std::to_string(b.maxLength); },
         "7"},
        {0, "条码属性编辑框14", "Arial,12", font, "Arial/12"},
        {0, "条码属性编辑框15", "AB", [](const BarcodeObject& b) { return b.formatRule; }, "AB★1☆★1□0♀♂0"},
    };
    for (const Case& c : cases) {
        if (barcode().dataType != c.dataType) choose("条码属性组合框15", c.dataType);
        const size_t before = steps();
        type(c.box, c.typed);
        EXPECT_EQ(c.field(barcode()), c.stored) << c.box;
        EXPECT_EQ(steps(), before + 1) << c.box;
    }
    const size_t expected = steps();
    // A font text without a comma stores nothing.
    type("条码属性编辑框14", "Courier");
    EXPECT_EQ(barcode().fontName, "Arial");
    EXPECT_EQ(steps(), expected);

    choose("条码属性组合框20", 0);  // locked, through the selection flags
    EXPECT_TRUE(barcode().locked);
    const size_t locked = steps();
    type("条码属性编辑框4", "Other");
    choose("条码属性组合框1", 3);
    choose("条码属性组合框9", 1);
    EXPECT_EQ(barcode().name, "Box A");
    EXPECT_NE(barcode().symbology, 3);
    EXPECT_EQ(steps(), locked);
}

TEST_F(BarcodePanel, TheInputAidChangesNothingUnlessConfirmed) {
    const BarcodeObject before = barcode();
    const ModalWindowDriver previous = setModalWindowDriver([](QWidget& aid) {
        findControl<EditBox>(aid, "编辑框1")->typeText("9");
        findControl<QPushButton>(aid, "按钮2")->click();
    });
    find<QPushButton>("条码属性按钮1")->click();
    settle();
    setModalWindowDriver(previous);
    EXPECT_EQ(barcode(), before);
    EXPECT_EQ(steps(), 0u);
}

TEST_F(BarcodePanel, FormulaTypeOpensTheWindowOnlyForACurrentBarcode) {
    std::vector<int32_t> opened;
    panelHost().openPropertyWindow = [&](int32_t type) { opened.push_back(type); };
    choose("条码属性组合框15", 4);
    EXPECT_EQ(opened, std::vector<int32_t>{BarcodeObject::kTypeCode});
    EXPECT_EQ(barcode().dataType, 4);
    // Without a current barcode only the defaults change and no window opens.
    program().currentObjectIndex = 0;
    choose("条码属性组合框15", 0);
    choose("条码属性组合框15", 4);
    EXPECT_EQ(opened.size(), 1u);
    panelHost().openPropertyWindow = {};
}

}  // namespace
}  // namespace pelvanto
