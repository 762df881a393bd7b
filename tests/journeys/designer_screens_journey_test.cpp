// What the designer shows after the commands that replace or close the label
// and after a press on the canvas: the canvas draws the label just opened,
// the left dock shows the properties, a data source just placed opens on a
// double click, and with no label open there is nothing to print or draw. A
// start with a label leaves the new-label wizard's setting alone. The design
// area keeps its place while the selected kind changes the panel's page.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include "files/label_file_writer.h"
#include "journey_fixture.h"
#include "platform/ini_file.h"
#include "samples/sample_labels.h"
#include "windows/caption_fit.h"

namespace pelvanto {
namespace {

using DesignerScreensJourney = test::Journey;

TEST_F(DesignerScreensJourney, TheCanvasDrawsTheLabelJustOpened) {
    const std::string first = path("first.kvx"), second = path("second.kvx"), third = path("third.kvx");
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("111"), first));
    ASSERT_TRUE(writeLabelFile(commandLineValuesLabel(), second));
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("333"), third));
    start();
    prompts.answerFile(first);
    trigger("标签(&F)/打开(&O)");
    ASSERT_EQ(program().currentDocument.info.filePath, first);
    expectCanvasShowsTheDocument("the first label opened");

    prompts.answerFile(second);
    trigger("标签(&F)/打开(&O)");
    ASSERT_EQ(program().currentDocument.info.filePath, second);
    expectCanvasShowsTheDocument("a second label opened with Ctrl+O while the first was open");

    drop(third);
    ASSERT_EQ(program().currentDocument.info.filePath, third);
    expectCanvasShowsTheDocument("a third label dropped while the second was open");

    trigger("标签(&F)/最近文件2");  // the second label, from the recent list
    ASSERT_EQ(program().currentDocument.info.filePath, second);
    expectCanvasShowsTheDocument("the second label opened from the recent list");
}

TEST_F(DesignerScreensJourney, APressShowsThePropertiesAndADataSourceJustPlacedOpensOnADoubleClick) {
    start();
    auto* tabs = findControl<QTabWidget>(w(), "属性对象选择夹1");
    ASSERT_NE(tabs, nullptr);
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "placed with a drag" : "placed with a click");
        click(w(), "组件_按钮");
        ASSERT_NE(tabs->currentIndex(), 0);
        clickToolbar("对象工具栏", 12);
        const QPoint place = at(dragged ? 60 : 20, 20);
        if (dragged)
            drag(place, place + QPoint(30, 30));
        else
            clickAt(place);
        const size_t sources = program().currentDocument.dataSources.size();
        ASSERT_EQ(sources, dragged ? 2u : 1u);
        EXPECT_EQ(tabs->currentIndex(), 0) << "the press did not bring the properties to the front";
        const DataSourceObject& placed = program().currentDocument.dataSources.back();
        whenWindowOpens([](QWidget&) {});
        doubleClickAt(at((placed.x1 + placed.x2) / 2, (placed.y1 + placed.y2) / 2));
        EXPECT_EQ(windowsNotOpened(), 0u) << "the double click did not open the data-source window";
    }
}

TEST_F(DesignerScreensJourney, WithNoLabelOpenNothingPrintsOrDrawsAndTheStatusBarIsClear) {
    start();
    hover(at(30, 20));
    auto* x = findControl<QLabel>(w(), "鼠标坐标X");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(x->text().toStdString(), "X:00.00");
    trigger("标签(&F)/关闭(&C)");
    EXPECT_EQ(x->text().toStdString(), "X:00.00");
    EXPECT_EQ(findControl<QLabel>(w(), "鼠标坐标Y")->text().toStdString(), "Y:00.00");

    const char* const labelItems[] = {"标签(&F)/打印", "标签(&F)/打印预览(&V)", "标签(&F)/打印设置(&U)",
                                      "创建(&C)/条形码(&B)"};
    for (const char* item : labelItems) {
        ASSERT_NE(w().menuItem(item), nullptr) << item;
        EXPECT_FALSE(w().menuItem(item)->isEnabled()) << item << " with no label open";
    }
    for (int tool = 0; tool <= 12; ++tool)
        EXPECT_FALSE(w().toolbarButton("对象工具栏", tool)->isEnabled()) << "object tool " << tool;
    // Ctrl+P runs the command as the menu does: nothing is written.
    QTest::keyClick(&w(), Qt::Key_P, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(commandTable().run("cmdPrint"));
    EXPECT_FALSE(std::filesystem::exists(printedPdf()));

    whenWindowOpens([](QWidget& wizard) {
        click(wizard, "新建标签_按钮");  // a new label
        click(wizard, "按钮2");          // OK
    });
    trigger("标签(&F)/新建(&N)");
    for (const char* item : labelItems) EXPECT_TRUE(w().menuItem(item)->isEnabled()) << item;
    EXPECT_TRUE(w().toolbarButton("对象工具栏", 1)->isEnabled());
}

TEST_F(DesignerScreensJourney, TipsAndButtonsShowMnemonicsAsTheOtherCaptions) {
    start();
    for (const char* toolbar :
         {"文件工具栏", "对象工具栏", "颜色工具栏", "格式工具栏", "查看工具栏", "排列工具栏"})
        for (QAction* button : w().toolbar(toolbar)->actions())
            EXPECT_FALSE(button->toolTip().contains('&')) << button->toolTip().toStdString();
}

TEST_F(DesignerScreensJourney, ALabelNamedOnTheCommandLineThatIsNotThereIsTold) {
    const std::string missing = path("missing.kvx");
    start({missing});
    const std::vector<std::string> said = prompts.messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(missing), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("不存在"), std::string::npos) << said[0];
    EXPECT_EQ(prompts.shown()[0].style, MsgStyle::IconError);
}

// Only the wizard's "do not show" box says whether the wizard opens at
// start-up: a start that opens a label writes nothing of it, and the next
// start without a label shows the wizard.
TEST_F(DesignerScreensJourney, AStartWithALabelLeavesTheWizardAtTheNextStart) {
    const std::string label = path("given.kvx");
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("1"), label));
    start({label}, true);
    ASSERT_EQ(program().currentDocument.info.filePath, label);
    EXPECT_TRUE(windowsOpened.empty());
    EXPECT_EQ(readSetting("Shownew", "isshow", "unset"), "unset");

    restart({}, true);
    EXPECT_EQ(windowsOpened.size(), 1u) << "the new-label wizard at the start without a label";
}

// Each page of the panel takes the room its captions need before the user
// works, and the panel keeps one width for all its pages in a pack: the
// canvas does not move sideways under the pointer when a page shows for the
// first time, nor when a list on a page shows a long text (a bound field the
// source lacks, marked as not found, or a long field name it has).
TEST_F(DesignerScreensJourney, TheCanvasKeepsItsPlaceWhileThePanelShowsEachKind) {
    struct Drawn {
        int tool;
        double x, y;
    };
    // A barcode first (its page shows for the first time with the values of
    // a fresh barcode), then every kind drawn, then each selected again.
    const Drawn objects[] = {{1, 5, 5},  {4, 40, 40}, {8, 5, 40},  {10, 5, 25},
                             {5, 62, 5}, {2, 45, 30}, {12, 60, 40}};
    const std::string longField = "商品条码与批次编号及有效期";
    // Labels of a barcode and a text bound by name to a field of a text source.
    const struct {
        const char* what;
        std::string sourceFields, bound;
        bool found;
    } opened[] = {
        {"bound to a field the source lacks", "code,name,tag", "字段1", false},
        {"bound to a long field name", "code," + longField, longField, true},
    };
    const struct {
        const char* language;  // [Otherset] language
        const char* notFound;  // the field box of a field the source lacks
    } packs[] = {{"2", "字段1 (not found)"}, {"0", "字段1（未找到）"}, {"1", "字段1（找不到）"}};
    const auto place = [this] { return canvas().mapTo(&w(), QPoint(0, 0)); };
    // The lists of the page shown read whole, drawn smaller where the
    // panel's width leaves too little room.
    const auto listsReadWhole = [this](int tool) {
        auto* tabs = findControl<QTabWidget>(w(), "标签属性选择夹1");
        ASSERT_NE(tabs, nullptr);
        for (QComboBox* list : tabs->currentWidget()->findChildren<QComboBox*>())
            if (list->isVisible() && list->currentIndex() >= 0) {
                EXPECT_TRUE(comboTextFits(*list))
                    << list->objectName().toStdString() << " shows \"" << list->currentText().toStdString()
                    << "\" cut after drawing with tool " << tool;
            }
    };
    for (const auto& pack : packs) {
        SCOPED_TRACE(std::string("language ") + pack.language);
        writeSetting("Otherset", "language", pack.language);
        restart();
        const QPoint started = place();
        for (const Drawn& o : objects) {
            drawWithTool(o.tool, at(o.x, o.y), at(o.x + 8, o.y + 6));
            EXPECT_EQ(place(), started) << "after drawing with tool " << o.tool;
            listsReadWhole(o.tool);
        }
        for (const Drawn& o : objects) {
            clickAt(at(o.x + 4, o.y + (o.tool == 2 ? 0 : 3)));
            EXPECT_EQ(place(), started) << "after selecting the object of tool " << o.tool;
        }
        for (const auto& label : opened) {
            SCOPED_TRACE(label.what);
            LabelDocument doc = textSourceLabel("unused.txt", 1, 1);
            doc.dataSources[0].fieldNames = label.sourceFields;
            doc.barcodes[0].reservedText = doc.texts[0].reservedText = label.bound;
            const std::string file = path("bound.kvx");
            ASSERT_TRUE(writeLabelFile(doc, file));
            restart({file});
            EXPECT_EQ(place(), started) << "with the label opened";
            clickAt(at(40, 20));
            auto* fields = in<QComboBox>(w(), "条码属性组合框7");
            ASSERT_NE(fields, nullptr);
            if (label.found)
                EXPECT_EQ(fields->currentText().toStdString(), label.bound);
            else
                EXPECT_EQ(fields->placeholderText().toStdString(), pack.notFound);
            EXPECT_EQ(place(), started) << "with the barcode's field shown";
            clickAt(at(6, 43));
            EXPECT_EQ(place(), started) << "with the text's field shown";
        }
    }
    writeSetting("Otherset", "language", "0");
}

}  // namespace
}  // namespace pelvanto
