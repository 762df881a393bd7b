// The page number window on the offscreen platform: the data-mark object
// list, the miniature sheet, the controls' rules, what OK and Cancel leave in
// the working copy, and the print settings window's button that opens it.
#include "setup/page_number_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "core/new_document.h"
#include "core/program.h"
#include "print/print_test_support.h"
#include "setup/page_number_rules.h"
#include "setup/print_settings_window.h"
#include "surface/recording_surface.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

// Appends a copy of one object with the given name, alias and layer.
template <class T>
void add(std::vector<T>& list, const std::string& name, const std::string& alias, int32_t layer) {
    T o;
    o.name = name;
    o.alias = alias;
    o.layer = layer;
    list.push_back(o);
}

// Shapes hold no data: only the barcode, paragraph, text and picture may
// carry the mark.
LabelDocument mixedLabel() {
    // initNewLabelDocument supplies the page number defaults the fixture copies. The line at layer
    // 6 and the circle at layer 5 are the top layers, yet they hold no data.
    LabelDocument d;
    initNewLabelDocument(d);
    add(d.lines, "直线1", "", 6);
    add(d.barcodes, "条码1", "", 2);
    add(d.circles, "圆形1", "", 5);
    add(d.texts, "文本1", "批号", 4);
    add(d.paragraphs, "段落1", "", 1);
    add(d.pictures, "图片1", "", 3);
    d.page.layerCount = 6;
    return d;
}

TEST(PageNumberRules, MarkObjectsAreTheDataObjectsFromTheTopLayerDown) {
    // Only data objects, from the highest layer down: text 4, picture 3, barcode 2, paragraph 1.
    const auto texts = markObjectTexts(mixedLabel());
    EXPECT_EQ(texts, (std::vector<std::string>{"文本1(批号)", "图片1", "条码1", "段落1"}));
    struct Case {
        const char* mark;
        int index;
    } cases[] = {{"图片1", 1}, {"文本1(批号)", 0}, {"文本1", -1}, {"直线1", -1}, {"", -1}};
    // Lookup compares the whole shown text, so 文本1 without its alias finds nothing, and neither
    // does a shape's name or an empty mark.
    for (const Case& c : cases) EXPECT_EQ(markObjectIndex(texts, c.mark), c.index) << c.mark;
    EXPECT_TRUE(markObjectTexts(LabelDocument{}).empty());
}

TEST(PageNumberRules, PreviewPlacesTheBlockByAlignmentAndPosition) {
    // 88 × 110 pixels at 96 dpi are 2328 × 2910 hundredths of a millimetre:
    // labels 739 × 490 with gaps of 50 from (400, 400).
    struct Case {
        int alignment, position;
        std::vector<long long> block;
    } cases[] = {{0, 0, {400, 2610, 600, 2730}},
                 {1, 0, {1064, 2610, 1264, 2730}},
                 {2, 0, {1728, 2610, 1928, 2730}},
                 {2, 1, {1728, 180, 1928, 300}},
                 {1, 1, {1064, 180, 1264, 300}}};
    for (const Case& c : cases) {
        RecordingSurface board(88, 110);
        drawPageNumberPreview(board, c.alignment, c.position);
        const auto boxes = board.calls("drawRectangle");
        // Eight grey label outlines, then the block, make nine rectangles. The labels sit in 2
        // columns of 739 and 4 rows of 490, so the last ends at 400+739+50+739 = 1928 and
        // 400+4×490+3×50 = 2510.
        ASSERT_EQ(boxes.size(), 9u);
        EXPECT_EQ(boxes.front().args, (std::vector<long long>{400, 400, 1139, 890}));
        EXPECT_EQ(boxes[7].args, (std::vector<long long>{1189, 2020, 1928, 2510}));
        EXPECT_EQ(boxes[7].state.brushKind, kBrushNone);
        EXPECT_EQ(boxes[7].state.penColour, 0xE3E3E3u);
        // The block is 200 by 120. Left starts it at 400, centre at (400+1928)/2−100 = 1064, and
        // right ends it at 1928. Bottom ends it 180 above the sheet's 2910, and top starts it 180
        // below the top edge.
        EXPECT_EQ(boxes.back().args, c.block) << c.alignment << "," << c.position;
        EXPECT_EQ(boxes.back().state.brushKind, kBrushSolid);
        EXPECT_EQ(boxes.back().state.brushColour, 0xFF0000u);  // blue
    }
}

class NumberWindow : public ::testing::Test {
  protected:
    // The working copy is taken from the label before the window is built, so the window opens on
    // it, and comparing the two shows whether anything was stored.
    void SetUp() override {
        resetProgram();
        program().currentDocument = mixedLabel();
        program().pageNumberSettingsCopy = program().currentDocument.printLayout.pageNumbers;
        window = std::make_unique<PageNumberWindow>();
    }
    template <class T = QWidget>
    T* at(const char* name) {
        return findControl<T>(*window, name);
    }
    std::string text(const char* name) { return at<EditBox>(name)->text().toStdString(); }
    // setCurrentIndex alone does not emit activated, so it is emitted here as a user's pick would
    // emit it.
    void choose(const char* name, int index) {
        auto* c = at<ComboBox>(name);
        c->setCurrentIndex(index);
        emit c->activated(index);
    }

    ScriptedPrompts answers;
    PromptsGuard guard{answers};
    std::unique_ptr<PageNumberWindow> window;
};

TEST_F(NumberWindow, OpensOnANewLabelsPageNumber) {
    EXPECT_EQ(window->windowTitle().toStdString(), "页码设置");
    EXPECT_EQ(at<ComboBox>("页码设置组合框1")->currentText().toStdString(), "页面底部");
    EXPECT_EQ(at<ComboBox>("页码设置组合框2")->currentText().toStdString(), "居中");
    EXPECT_EQ(at<ComboBox>("页码设置组合框3")->currentText().toStdString(), "1, 2, 3 …");
    EXPECT_EQ(text("页码设置编辑框1"), "1");
    EXPECT_EQ(text("页码设置编辑框2"), "10.00");
    EXPECT_TRUE(at<QRadioButton>("页码设置单选框1")->isChecked());
    EXPECT_EQ(text("页码设置编辑框5"), "");
    EXPECT_FALSE(at("页码设置编辑框5")->isEnabled());
    EXPECT_FALSE(at<QCheckBox>("页码设置选择框1")->isChecked());
    EXPECT_FALSE(at("页码设置分组框3")->isEnabled());
    EXPECT_FALSE(at<QCheckBox>("页码设置选择框2")->isChecked());
    // Only the four data objects, with none current.
    EXPECT_EQ(at<ComboBox>("页码设置组合框4")->count(), 4);
    EXPECT_EQ(at<ComboBox>("页码设置组合框4")->currentIndex(), -1);
}

TEST_F(NumberWindow, ControlsFollowTheirRulesAndStoreNothingBeforeOk) {
    // The start number steps by 1 with a floor of 1, and the margin by 0.01 with a floor of 0.01.
    // The skip count steps by 1 within 0 to 100. Text that is no number lands on the floor.
    struct Spin {
        const char* box;
        const char* from;
        int step;
        const char* to;
    } spins[] = {{"页码设置编辑框1", "1", -1, "1"},        {"页码设置编辑框1", "7", 1, "8"},
                 {"页码设置编辑框1", "abc", -1, "1"},      {"页码设置编辑框2", "0.01", -1, "0.01"},
                 {"页码设置编辑框2", "10.00", 1, "10.01"}, {"页码设置编辑框2", "x", 1, "0.01"},
                 {"页码设置编辑框5", "100", 1, "100"},     {"页码设置编辑框5", "0", -1, "0"},
                 {"页码设置编辑框5", "41", 1, "42"}};
    for (const Spin& s : spins) {
        EditBox* box = at<EditBox>(s.box);
        box->setText(s.from);
        emit box->spun(s.step);
        EXPECT_EQ(box->text().toStdString(), s.to) << s.box << " " << s.from;
    }

    // Only the fourth radio button enables the skip count box, and its text survives being
    // disabled.
    at<QRadioButton>("页码设置单选框4")->click();
    EXPECT_TRUE(at("页码设置编辑框5")->isEnabled());
    at<EditBox>("页码设置编辑框5")->setText("3");
    at<QRadioButton>("页码设置单选框2")->click();
    EXPECT_FALSE(at("页码设置编辑框5")->isEnabled());
    EXPECT_EQ(text("页码设置编辑框5"), "3");  // kept while disabled

    // Checking resets the joining symbol to "-" whatever was typed, and unchecking empties it.
    at<EditBox>("页码设置编辑框6")->setText("~");
    at<QCheckBox>("页码设置选择框1")->click();
    EXPECT_TRUE(at("页码设置分组框3")->isEnabled());
    EXPECT_EQ(text("页码设置编辑框6"), "-");
    at<QCheckBox>("页码设置选择框1")->click();
    EXPECT_FALSE(at("页码设置分组框3")->isEnabled());
    EXPECT_EQ(text("页码设置编辑框6"), "");

    // The block moves to the top margin: the preview's top rows turn blue.
    const QImage bottom = window->previewPicture().copy();
    choose("页码设置组合框1", 1);
    const QImage top = window->previewPicture();
    EXPECT_NE(top, bottom);
    // The point (44, 8) lies in the middle column, inside the top block's rows 6.8 to 11.3 of 110,
    // which come from 180 to 300 of 2910.
    EXPECT_EQ(top.pixelColor(44, 8), QColor(Qt::blue));
    EXPECT_NE(bottom.pixelColor(44, 8), QColor(Qt::blue));

    EXPECT_EQ(program().pageNumberSettingsCopy, program().currentDocument.printLayout.pageNumbers);
}

TEST_F(NumberWindow, OkStoresEveryControlAndCancelNothing) {
    FontChoice font;
    font.name = "黑体";
    font.size = 12;
    font.italic = true;
    font.colour = 0xFF;
    answers.answerFont(font);
    at<QPushButton>("页码设置按钮4")->click();
    choose("页码设置组合框1", 1);
    choose("页码设置组合框2", 2);
    choose("页码设置组合框3", 4);
    at<EditBox>("页码设置编辑框1")->setText("-3.7");
    at<EditBox>("页码设置编辑框2")->setText("abc");
    at<EditBox>("页码设置编辑框3")->setText("第");
    at<EditBox>("页码设置编辑框4")->setText("页");
    at<QRadioButton>("页码设置单选框4")->click();
    at<EditBox>("页码设置编辑框5")->setText("2");
    at<QCheckBox>("页码设置选择框1")->click();
    // Index 2 is the barcode, third from the top layer; its name is stored without any alias.
    at<ComboBox>("页码设置组合框4")->setCurrentIndex(2);
    // Checking the second box stores showPageNumber as false.
    at<QCheckBox>("页码设置选择框2")->click();
    at<QPushButton>("页码设置按钮1")->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);

    PageNumberSettings want = program().currentDocument.printLayout.pageNumbers;
    want.position = 1;
    want.alignment = 2;
    want.style = 4;
    want.startNumber = -3;  // fraction dropped, no range check
    want.margin = 0;        // no number reads as 0
    want.prefix = "第";
    want.suffix = "页";
    want.range = 3;
    want.skipCount = 2;
    want.printDataMark = true;
    want.markObjectName = "条码1";
    // The "-" comes from checking the first box, not from typing.
    want.joiningSymbol = "-";
    want.showPageNumber = false;
    want.fontName = "黑体";
    want.fontSize = 12;
    want.italic = true;
    want.fontColour = 0xFF;
    EXPECT_EQ(program().pageNumberSettingsCopy, want);

    // Reopened on what was stored; a range other than skipping stores no
    // skip count, and a cancelled font dialog stores no font.
    PageNumberWindow again;
    // The stored name finds the barcode again, and a stored mark opens the group enabled.
    EXPECT_EQ(findControl<ComboBox>(again, "页码设置组合框4")->currentIndex(), 2);
    EXPECT_EQ(findControl<EditBox>(again, "页码设置编辑框5")->text().toStdString(), "2");
    EXPECT_TRUE(findControl<QWidget>(again, "页码设置分组框3")->isEnabled());
    answers.answerFont(std::nullopt);
    findControl<QPushButton>(again, "页码设置按钮4")->click();
    findControl<QRadioButton>(again, "页码设置单选框2")->click();
    findControl<QPushButton>(again, "页码设置按钮1")->click();
    want.range = 1;
    want.skipCount = 0;
    EXPECT_EQ(program().pageNumberSettingsCopy, want);

    // Both Cancel and the button named 关闭 reject the window and leave the copy as stored.
    for (const char* closer : {"页码设置按钮2", "关闭"}) {
        PageNumberWindow cancelled;
        findControl<QRadioButton>(cancelled, "页码设置单选框1")->click();
        findControl<EditBox>(cancelled, "页码设置编辑框3")->setText("changed");
        findControl<QPushButton>(cancelled, closer)->click();
        EXPECT_EQ(cancelled.result(), QDialog::Rejected);
        EXPECT_EQ(program().pageNumberSettingsCopy, want) << closer;
    }
}

// The print settings window's button opens the window on the label's page
// number; what its OK stores reaches the label only with the settings' OK.
TEST(PageSettingsRoutines, PageNumberButtonEditsTheLabelsPageNumberThroughItsCopy) {
    test::PrintFixture fixture;
    resetProgram();
    program().currentDocument = mixedLabel();
    ScriptedPrompts answers;
    PromptsGuard guard{answers};
    int shown = 0;
    // Captured by reference, so the driver presses whichever inner button the loop last set.
    const char* button = "页码设置按钮1";
    const auto previous = setModalWindowDriver([&](QWidget& w) {
        if (w.objectName() != "PageNumberWindow") return;
        ++shown;
        findControl<EditBox>(w, "页码设置编辑框3")->setText("No.");
        findControl<QPushButton>(w, button)->click();
    });
    // Four rounds pair the settings window's Cancel or OK with the page number window's Cancel or
    // OK; only OK in both gives the label the prefix.
    for (const char* closer : {"打印设置取消", "打印设置确定"}) {
        for (const char* inner : {"页码设置按钮2", "页码设置按钮1"}) {
            PrintSettingsWindow settings;
            auto* open = findControl<QPushButton>(settings, "打印页码设置");
            // The button stays disabled until checkbox 7 is checked.
            EXPECT_FALSE(open->isEnabled());
            findControl<QCheckBox>(settings, "打印设置选择框7")->click();
            ASSERT_TRUE(open->isEnabled());
            button = inner;
            open->click();
            findControl<QPushButton>(settings, closer)->click();
            const PrintLayout& layout = program().currentDocument.printLayout;
            const bool saved = std::string(closer) == "打印设置确定";
            // printPageNumbers follows the settings window's OK even when the inner window was
            // cancelled.
            EXPECT_EQ(layout.printPageNumbers, saved) << closer << inner;
            EXPECT_EQ(layout.pageNumbers.prefix, saved && std::string(inner) == "页码设置按钮1" ? "No." : "")
                << closer << inner;
            // The label is rebuilt each round, so one round's save cannot show in the next.
            program().currentDocument = mixedLabel();
        }
    }
    setModalWindowDriver(previous);
    // The window showed once per round.
    EXPECT_EQ(shown, 4);
}

}  // namespace
}  // namespace pelvanto
