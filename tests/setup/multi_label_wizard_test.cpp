// The multi-label printing wizard: its rules as tables, the schematic sheet
// on a recording board, and the window on the offscreen platform adding
// label files through the scripted prompts and printing them to PDF.
#include "setup/multi_label_wizard.h"

#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "core/program.h"
#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "platform/prompts.h"
#include "print/print_test_support.h"
#include "samples/sample_labels.h"
#include "setup/multi_label_wizard_preview.h"
#include "setup/print_settings_window.h"
#include "setup/setup_window_fixture.h"
#include "support/pdf_barcodes.h"
#include "surface/recording_surface.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

// Each path is added as a 90 × 55 label; selected is set afterwards and may be -1 or past the end.
MultiLabelWizardForm listed(std::initializer_list<const char*> paths, int selected) {
    MultiLabelWizardForm f;
    for (const char* p : paths) addSheetLabel(f, p, 90, 55);
    f.selected = selected;
    return f;
}

// One-letter paths make the order a short string such as "abc".
std::string order(const MultiLabelWizardForm& f) {
    std::string s;
    for (const LabelSizeEntry& e : f.sheetLabelSizes) s += e.path;
    return s;
}

TEST(MultiLabelWizardForm, ListRowsMoveOnlyWhereTheyCan) {
    enum Op { Up, Down, Delete };
    // Each case starts from "abc"; acts is what the call returns. Up and Down move the selection
    // with the row, Delete clears it to -1, and a selection of -1 or past the end changes nothing.
    struct Case {
        Op op;
        int selected;
        bool acts;
        const char* order;
        int selectedAfter;
    } cases[] = {
        {Up, 0, false, "abc", 0},    {Up, 2, true, "acb", 1},        {Up, -1, false, "abc", -1},
        {Down, 2, false, "abc", 2},  {Down, 0, true, "bac", 1},      {Down, -1, false, "abc", -1},
        {Delete, 1, true, "ac", -1}, {Delete, -1, false, "abc", -1}, {Delete, 3, false, "abc", 3},
        {Up, 3, false, "abc", 3},  // a selection past the list's end
    };
    for (const Case& c : cases) {
        MultiLabelWizardForm f = listed({"a", "b", "c"}, c.selected);
        // Picks the operation for the case; each one reports whether it acted.
        const bool acted = c.op == Up     ? moveSheetLabelUp(f)
                           : c.op == Down ? moveSheetLabelDown(f)
                                          : removeSheetLabel(f);
        EXPECT_EQ(acted, c.acts) << c.op << " at " << c.selected;
        EXPECT_EQ(order(f), c.order) << c.op << " at " << c.selected;
        EXPECT_EQ(f.selected, c.selectedAfter) << c.op << " at " << c.selected;
    }
}

TEST(MultiLabelWizardForm, QuantityPaperMarksAndSelectionLine) {
    // Cancel, empty, zero, negative and non-number answers all mean one label; "2.9" gives 2, with
    // the fraction dropped.
    const std::pair<std::optional<std::string>, int32_t> quantities[] = {
        {std::nullopt, 1}, {"", 1}, {"0", 1}, {"-4", 1}, {"abc", 1}, {"3", 3}, {"2.9", 2}};
    for (const auto& [answer, n] : quantities)
        EXPECT_EQ(labelQuantity(answer), n) << answer.value_or("Cancel");

    // A custom paper keeps the size before it and unlocks the boxes; another
    // paper locks them with its own size.
    MultiLabelWizardForm f;
    // Paper 4 returns true, writes its size 297 × 420 as two-decimal text and locks the size
    // boxes.
    EXPECT_TRUE(applyMultiLabelPaperSize(f, 4));
    EXPECT_EQ(f.paperWidth + "*" + f.paperHeight, "297.00*420.00");
    EXPECT_FALSE(f.sizeBoxesEnabled);
    // Paper 16 returns false: the size stays as it was and the boxes unlock for typing.
    EXPECT_FALSE(applyMultiLabelPaperSize(f, 16));
    EXPECT_EQ(f.paperWidth + "*" + f.paperHeight, "297.00*420.00");
    EXPECT_TRUE(f.sizeBoxesEnabled);
    EXPECT_TRUE(applyMultiLabelPaperSize(f, 15));
    EXPECT_EQ(f.paperWidth + "*" + f.paperHeight, "100.00*148.00");
    EXPECT_FALSE(f.sizeBoxesEnabled);

    // Clicks in order and the border, cut lines, cut points and lock after them.
    struct Mark {
        // Each mark case lists clicks as a mark and its checked state, applied in order to a new
        // form.
        std::vector<std::pair<SheetMark, bool>> clicks;
        bool border, lines, points, enabled;
    } marks[] = {
        {{{SheetMark::CutLines, true}, {SheetMark::CutPoints, true}}, false, false, true, true},
        {{{SheetMark::CutPoints, true}, {SheetMark::CutLines, true}}, false, true, false, true},
        {{{SheetMark::CutLines, true}, {SheetMark::Border, true}}, true, false, false, false},
        {{{SheetMark::Border, true}, {SheetMark::Border, false}}, false, false, false, true},
    };
    // Cut lines and cut points exclude each other, the later click winning; checking the border
    // clears both and disables the cut marks, and unchecking it enables them again with nothing
    // set.
    for (const Mark& m : marks) {
        MultiLabelWizardForm g;
        for (const auto& [mark, checked] : m.clicks) setMultiLabelMark(g, mark, checked);
        EXPECT_EQ(std::tuple(g.border, g.cutLines, g.cutPoints, g.cutMarksEnabled),
                  std::tuple(m.border, m.lines, m.points, m.enabled));
    }

    MultiLabelWizardForm s;
    // With no labels the line shows the general text; once a label is added it shows that label's
    // size, 90.5 X 55, without trailing zeros.
    EXPECT_EQ(multiLabelSelectionLine(s), "在同一张纸张上同时打印多个不同设计的标签");
    addSheetLabel(s, "a.kvx", 90.5f, 55);
    EXPECT_EQ(multiLabelSelectionLine(s), "当前选中标签尺寸： 90.5 X 55");
}

TEST(MultiLabelWizardForm, JobReadsTheBoxesAsNumbers) {
    // Two files at 90 × 55, with the first selected.
    MultiLabelWizardForm f = listed({"one.kvx", "two.kvx"}, 0);
    f.portrait = false;
    f.paperWidth = "100.5";
    // A margin that is no number is read as 0, while a negative offset is kept.
    f.leftMargin = "abc";
    f.horizontalOffset = "-1.25";
    f.cutPoints = true;
    f.printPageNumber = true;
    PageNumberSettings numbers;
    numbers.startNumber = 7;
    // Copies below one, or not a number, are read as one.
    const struct {
        const char* copies;
        int32_t expected;
    } copies[] = {{"1", 1}, {"3", 3}, {"0", 1}, {"abc", 1}, {"-2", 1}};
    for (const auto& c : copies) {
        f.copies = c.copies;
        // The job takes the form's boxes as numbers, the file list in order, the mark flags and
        // the given page number settings, under a fixed job name.
        const MultiLabelJob job = multiLabelJobOf(f, {}, numbers);
        EXPECT_EQ(job.copies, c.expected) << c.copies;
        EXPECT_FALSE(job.portrait);
        EXPECT_FLOAT_EQ(job.paperWidth, 100.5f);
        EXPECT_FLOAT_EQ(job.leftMargin, 0);
        EXPECT_FLOAT_EQ(job.horizontalOffset, -1.25f);
        EXPECT_EQ(job.labelFiles, (std::vector<std::string>{"one.kvx", "two.kvx"}));
        // Only cut points were set, so the border flag stays off.
        EXPECT_TRUE(job.printCutPoints && job.printPageNumber && !job.printBorder);
        EXPECT_EQ(job.pageNumbers.startNumber, 7);
        EXPECT_EQ(job.jobName, "多标签打印");
    }
}

// The schematic sheet on a 166 × 272 board at 96 dpi (4391 × 7196 units).
struct Drawn {
    // The rectangles, texts and lines one preview drew, each in drawing order.
    std::vector<SurfaceCall> rectangles, texts, lines;
};
Drawn drawnPreview(const MultiLabelWizardForm& f) {
    RecordingSurface board(166, 272);
    drawMultiLabelPreview(board, f);
    return {board.calls("drawRectangle"), board.calls("drawText"), board.calls("drawLine")};
}

TEST(MultiLabelPreview, PaperFitsTheBoardAndLabelsFollowThePlacement) {
    RecordingSurface probe(166, 272);
    // a and b are the board's width and height in drawing units.
    const long long a = probe.fromPixelsX(166), b = probe.fromPixelsY(272);

    // The default paper, with three 90 × 55 labels and no selection.
    MultiLabelWizardForm a4 = listed({"1", "2", "3"}, -1);
    Drawn d = drawnPreview(a4);
    ASSERT_EQ(d.rectangles.size(), 4u);  // the paper and three boxes
    const std::vector<long long>& paper = d.rectangles[0].args;
    EXPECT_EQ(paper[0], 0);
    EXPECT_EQ(paper[2], a);  // an A4 sheet fills the board's width
    EXPECT_EQ(d.rectangles[1].state.penStyle, kPenDot);
    // box(i) gives the corners of rectangle i: 0 is the paper, 1 to 3 are the labels.
    const auto box = [&](int i) { return d.rectangles[static_cast<size_t>(i)].args; };
    EXPECT_EQ(box(2)[1], box(1)[1]);  // the second label beside the first
    EXPECT_GT(box(3)[1], box(1)[3]);  // the third one row down
    EXPECT_EQ(box(3)[0], box(1)[0]);
    // Each label box gets one text, its path.
    ASSERT_EQ(d.texts.size(), 3u);
    EXPECT_EQ(d.texts[2].text, "3");

    // A small paper is drawn at full size in the middle of the board.
    MultiLabelWizardForm small;
    // 40 × 30 mm is 4000 × 3000 units; on the 4391-wide board it starts at (4391 - 4000) / 2 =
    // 195.
    small.paperWidth = "40";
    small.paperHeight = "30";
    d = drawnPreview(small);
    ASSERT_EQ(d.rectangles.size(), 1u);
    EXPECT_EQ(d.rectangles[0].args, (std::vector<long long>{(a - 4000) / 2, (b - 3000) / 2,
                                                            (a - 4000) / 2 + 4000, (b - 3000) / 2 + 3000}));

    // Landscape swaps the sheet's sides; cut lines draw corner marks, the
    // border draws the outlines solid.
    MultiLabelWizardForm turned = listed({"1"}, 0);
    turned.portrait = false;
    turned.cutLines = true;
    d = drawnPreview(turned);
    // In landscape the paper's height comes out less than its width.
    EXPECT_LT(d.rectangles[0].args[3] - d.rectangles[0].args[1], d.rectangles[0].args[2]);
    // One label with cut lines gives eight lines.
    EXPECT_EQ(d.lines.size(), 8u);
    turned.cutLines = false;
    turned.border = true;
    // The border replaces the dotted label outline with a solid one.
    EXPECT_EQ(drawnPreview(turned).rectangles[1].state.penStyle, kPenSolid);
}

TEST(MultiLabelPreview, ZeroAndHugeSizesAreGuarded) {
    RecordingSurface probe(166, 272);
    const long long a = probe.fromPixelsX(166), b = probe.fromPixelsY(272);
    // Paper sizes that are zero, negative, not a number or too large to draw give no rectangles;
    // otherwise the paper and one label are drawn, even for a label of zero, negative or huge
    // size.
    const struct {
        const char *width, *height;
        float label;
        size_t rectangles;
    } cases[] = {
        {"0", "297", 90, 0},      {"210", "abc", 90, 0},     {"-210", "297", 90, 0},
        {"1e300", "297", 90, 0},  // no finite size on the board
        {"1e30", "1e30", 90, 2},  // the label shrinks to a point
        {"210", "297", 1e30f, 2}, {"210", "297", -1e30f, 2}, {"210", "297", 0, 2},
    };
    for (const auto& c : cases) {
        MultiLabelWizardForm f;
        f.paperWidth = c.width;
        f.paperHeight = c.height;
        addSheetLabel(f, "x", c.label, c.label);
        const Drawn d = drawnPreview(f);
        EXPECT_EQ(d.rectangles.size(), c.rectangles) << c.width << " " << c.height << " " << c.label;
        // Every corner of every rectangle stays within 1000 units of the board.
        for (const SurfaceCall& r : d.rectangles)
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_GE(r.args[i], -1000);
                EXPECT_LE(r.args[i], (i % 2 ? b : a) + 1000);
            }
    }
}

// The window, with three label files written by the program's own writer.
class MultiLabelWizard : public test::SetupWindowTest<MultiLabelPrintWizard> {
  protected:
    // Holds the written label files and PDFs; QTemporaryDir removes them with the fixture.
    QTemporaryDir dir;
    // Answers the window's file dialogs and input prompts, and records the messages and prompts
    // shown.
    ScriptedPrompts scripted;
    // Built from scripted, so it must be declared after it.
    PromptsGuard guard{scripted};
    std::vector<std::string> files;
    // The serial each file's barcode starts with; the print tests read them back from the PDF
    // pages.
    const char* starts[3] = {"7001", "8002", "9003"};

    void SetUp() override {
        // Clears the program state left by earlier tests before the files are written.
        resetProgram();
        // Three designs of their own sizes: 90 × 55, 100 × 60 and 95 × 50.
        const char* sizes[3][2] = {{"90.00", "55.00"}, {"100.00", "60.00"}, {"95.00", "50.00"}};
        for (int i = 0; i < 3; ++i) {
            SampleSheet sheet;
            sheet.labelWidth = sizes[i][0];
            sheet.labelHeight = sizes[i][1];
            files.push_back(dir.filePath("label" + QString::number(i) + ".kvx").toStdString());
            // Each design starts at its file's serial and is sized by sheet; a failed write stops
            // SetUp.
            ASSERT_TRUE(writeLabelFile(serialBarcodeLabel(starts[i], sheet), files.back()));
        }
    }
    void add(const std::string& path, std::optional<std::string> quantity) {
        // Queues the file answer and the quantity answer, then clicks the add button; std::nullopt
        // stands for Cancel on the quantity prompt.
        scripted.answerFile(path).answerInput(std::move(quantity));
        at<QPushButton>("标签打印选择标签")->click();
    }
    std::vector<std::string> rows() {
        std::vector<std::string> r;
        auto* list = at<QListWidget>("标签列表框");
        for (int i = 0; i < list->count(); ++i) r.push_back(list->item(i)->text().toStdString());
        return r;
    }
    std::string line() { return at<QLabel>("标签打印标签0")->text().toStdString(); }
    // A left click on a control as the window system delivers one: queued
    // until the program next lets user input through.
    static void queueClick(QWidget& control) {
        QWidget* top = control.window();
        // The click lands at the control's centre, mapped into the top window and then to screen
        // coordinates.
        const QPointF local = control.mapTo(top, control.rect().center());
        const QPointF global = top->mapToGlobal(local);
        using W = QWindowSystemInterface;
        // Press and release are both queued, making a whole click.
        W::handleMouseEvent<W::AsynchronousDelivery>(top->windowHandle(), local, global, Qt::LeftButton,
                                                     Qt::LeftButton, QEvent::MouseButtonPress);
        W::handleMouseEvent<W::AsynchronousDelivery>(top->windowHandle(), local, global, Qt::NoButton,
                                                     Qt::LeftButton, QEvent::MouseButtonRelease);
    }
};

TEST_F(MultiLabelWizard, OpensAtItsDefaultsAndWalksItsSteps) {
    open();
    // The wizard opens on step 0 with Previous disabled and the A4 paper's size locked.
    EXPECT_EQ(window->currentStep(), 0);
    EXPECT_FALSE(at("标签打印上一步")->isEnabled());
    EXPECT_FALSE(at("标签打印设置组合框3")->isEnabled());
    EXPECT_EQ(at<ComboBox>("标签打印设置组合框1")->currentText().toStdString(), "A4");
    EXPECT_EQ(at<EditBox>("标签打印编辑框1")->text(), "210.00");
    EXPECT_FALSE(at("标签打印编辑框2")->isEnabled());
    EXPECT_TRUE(at<QAbstractButton>("标签打印设置单选框3")->isChecked());
    EXPECT_EQ(at<EditBox>("标签打印编辑框3")->text(), "1");
    EXPECT_EQ(at<EditBox>("标签打印编辑框8")->text() + at<EditBox>("标签打印编辑框9")->text(), "4.005.00");
    EXPECT_TRUE(at("标签打印中止按钮1")->isHidden());
    EXPECT_EQ(line(), "在同一张纸张上同时打印多个不同设计的标签");
    window->nextMultiLabelStep();
    EXPECT_EQ(at<QLabel>("标签打印标签1")->text().toStdString(), "打印标签、份数、页眉与页码");
    // A second Next reaches step 2, the last; a third changes nothing there, and Next is disabled.
    window->nextMultiLabelStep();
    window->nextMultiLabelStep();
    EXPECT_EQ(window->currentStep(), 2);
    EXPECT_FALSE(at("标签打印设置下一步")->isEnabled());
    EXPECT_EQ(at<QLabel>("标签打印标签1")->text().toStdString(), "打印排版");
    // Back on step 1, both Previous and Next are enabled.
    window->previousMultiLabelStep();
    EXPECT_TRUE(at("标签打印上一步")->isEnabled() && at("标签打印设置下一步")->isEnabled());

    // The length boxes: spin bounds, Enter rewrites, each redraws the sheet.
    add(files[0], "2");
    const QImage before = window->previewPicture().copy();
    auto* gap = at<EditBox>("标签打印编辑框6");
    // 250 spins of -1 stop at the box's lowest value, 0.01.
    for (int i = 0; i < 250; ++i) gap->spin(-1);
    EXPECT_EQ(gap->text(), "0.01");
    EXPECT_NE(window->previewPicture(), before);
    auto* offset = at<EditBox>("标签打印编辑框12");
    // A non-number confirmed with Enter is rewritten as 0.00.
    offset->setText("abc");
    QTest::keyClick(offset, Qt::Key_Return);
    EXPECT_EQ(offset->text(), "0.00");
    EXPECT_TRUE(window->isVisible());  // Enter in a box prints nothing
}

// A copies count or a length that is no number in its range keeps the page
// at Next, and the print turns back to it and prints nothing.
TEST_F(MultiLabelWizard, NextAndPrintStopAtABoxWithNoNumberInRange) {
    open();
    add(files[0], "1");
    window->nextMultiLabelStep();
    ASSERT_EQ(window->currentStep(), 1);
    auto* copies = at<EditBox>("标签打印编辑框3");
    // Zero copies is out of range, so Next shows one message and stays on step 1.
    copies->setText("0");
    scripted.clear();
    window->nextMultiLabelStep();
    EXPECT_EQ(window->currentStep(), 1) << "Next kept the page";
    EXPECT_EQ(scripted.messages().size(), 1u);
    copies->setText("2");
    window->nextMultiLabelStep();
    ASSERT_EQ(window->currentStep(), 2);
    // The out-of-range gap is left on step 2 and the wizard is walked back to step 0 before
    // printing.
    at<EditBox>("标签打印编辑框7")->setText("1e39");
    window->previousMultiLabelStep();
    window->previousMultiLabelStep();
    scripted.clear();
    // The print checks the boxes first, turns to the step holding the bad one and shows one
    // message, whose text holds "100000".
    window->printListedLabels();
    EXPECT_EQ(window->currentStep(), 2) << "the print turned to the gap";
    ASSERT_EQ(scripted.messages().size(), 1u) << "and printed nothing";
    EXPECT_NE(scripted.messages()[0].find("100000"), std::string::npos) << scripted.messages()[0];
}

TEST_F(MultiLabelWizard, AddsFilesTheirQuantityTimesAndRefusesWhatItCannotRead) {
    open();
    // Quantity 2 adds the file as two rows.
    add(files[0], "2");
    add(files[1], std::nullopt);  // Cancel on the quantity adds it once
    EXPECT_EQ(rows(), (std::vector<std::string>{files[0], files[0], files[1]}));
    // The last row added is selected and the line shows its size, 100 X 60.
    EXPECT_EQ(at<QListWidget>("标签列表框")->currentRow(), 2);
    EXPECT_EQ(line(), "当前选中标签尺寸： 100 X 60");
    EXPECT_EQ(scripted.shown()[1].initial, "1");
    EXPECT_EQ(scripted.shown()[1].title, "Pelvanto");
    EXPECT_NE(scripted.shown()[1].text.find(files[0]), std::string::npos);
    // Neither file raised a message.
    EXPECT_TRUE(scripted.messages().empty());

    const std::string broken = dir.filePath("broken.kvx").toStdString();
    QFile f(QString::fromStdString(broken));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a label");
    f.close();
    // A file that is no label and one that does not exist each raise one message naming the file
    // and add no row.
    for (const std::string& bad : {broken, dir.filePath("missing.kvx").toStdString()}) {
        scripted.clear();
        add(bad, "3");
        ASSERT_EQ(scripted.messages().size(), 1u) << bad;
        EXPECT_EQ(scripted.messages()[0], "打开标签 " + bad + " 失败！");
    }
    // A cancelled file dialog adds nothing.
    scripted.answerFile(std::optional<FileDialogResult>{});  // a cancelled file dialog
    at<QPushButton>("标签打印选择标签")->click();
    EXPECT_EQ(rows().size(), 3u);

    at<QListWidget>("标签列表框")->setCurrentRow(0);
    // Rows are f0, f0, f1 with row 0 selected: Up does nothing at the top, the first Down swaps
    // the two equal rows and selects row 1, and the second gives f0, f1, f0 with row 2 selected.
    at<QPushButton>("标签打印上移标签")->click();  // the first row stays
    at<QPushButton>("标签打印下移标签")->click();
    at<QPushButton>("标签打印下移标签")->click();
    EXPECT_EQ(rows(), (std::vector<std::string>{files[0], files[1], files[0]}));
    EXPECT_EQ(at<QListWidget>("标签列表框")->currentRow(), 2);
    // Deleting row 2 clears the selection, so the line goes back to the general text.
    at<QPushButton>("标签打印删除标签")->click();
    EXPECT_EQ(rows(), (std::vector<std::string>{files[0], files[1]}));
    EXPECT_EQ(line(), "在同一张纸张上同时打印多个不同设计的标签");
}

TEST_F(MultiLabelWizard, AQuantityReadsTheFileOnceAndAHugeOneIsRefused) {
    LabelDocument tipped = serialBarcodeLabel("5005");
    tipped.info.showTipOnOpen = true;
    const std::string file = dir.filePath("tipped.kvx").toStdString();
    ASSERT_TRUE(writeLabelFile(tipped, file));
    int tips = 0;
    // The opener runs when the file's tip is shown on reading it, so tips counts how often the
    // file is read.
    setLabelTipOpener([&] { ++tips; });
    open();
    // Three rows from one read of the file.
    add(file, "3");
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(rows().size(), 3u);

    // With 3 rows and 1000 allowed, 997 more fit; asking for 998 is refused with a message before
    // the file is read.
    add(file, std::to_string(kMostSheetLabels - 2));
    EXPECT_EQ(
        scripted.messages(),
        (std::vector<std::string>{"打印数量过大：标签列表最多可有 1000 个标签，现在还能添加 997 个。"}));
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_EQ(tips, 1);  // refused before the file is read
    // A quantity too large for the count is refused too.
    add(file, "999999999999");
    EXPECT_EQ(rows().size(), 3u);

    // 997 more fill the list to the limit exactly, with the last row selected.
    add(files[0], std::to_string(kMostSheetLabels - 3));
    EXPECT_EQ(rows().size(), static_cast<size_t>(kMostSheetLabels));
    EXPECT_EQ(at<QListWidget>("标签列表框")->currentRow(), kMostSheetLabels - 1);
    EXPECT_EQ(line(), "当前选中标签尺寸： 90 X 55");
    scripted.clear();
    // One more at the limit is refused with a message.
    add(files[1], "1");
    EXPECT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(rows().size(), static_cast<size_t>(kMostSheetLabels));
    // Clears the opener so that later reads do not reach this test's counter.
    setLabelTipOpener({});
}

// A recording printer of five copies whose first sheet runs `during` while
// the run is under way.
class SheetHookPrinter final : public LabelPrinter {
  public:
    // Wraps a RecordingPrinter of five copies that records into job; every member but beginSheet
    // forwards to it.
    SheetHookPrinter(test::RecordedJob& job, std::function<void()> during)
        : job_(job), printer_(job, 5, false), during_(std::move(during)) {}
    bool startJob(const PrintJobRequest& request) override { return printer_.startJob(request); }
    int copies() const override { return printer_.copies(); }
    DrawingSurface* beginSheet() override {
        // during runs only before the first sheet, while job has no sheets yet; then the sheet
        // begins as usual.
        if (job_.sheets.empty() && during_) during_();
        return printer_.beginSheet();
    }
    bool newPage() override { return printer_.newPage(); }
    bool nextCopy() override { return printer_.nextCopy(); }
    bool endJob(bool complete) override { return printer_.endJob(complete); }
    bool wasCancelled() const override { return printer_.wasCancelled(); }
    int sheetsDrawn() const override { return printer_.sheetsDrawn(); }
    std::string errorText() const override { return printer_.errorText(); }
    std::string outputName() const override { return printer_.outputName(); }

  private:
    test::RecordedJob& job_;
    test::RecordingPrinter printer_;
    std::function<void()> during_;
};

TEST_F(MultiLabelWizard, DuringARunOnlyTheAbortButtonTakesAClick) {
    test::PrintFixture fixture;
    open();
    add(files[0], "1");
    window->nextMultiLabelStep();
    test::RecordedJob job;
    // Each print asks this factory for its printer, so the hook runs inside the run.
    setLabelPrinterFactory([&] {
        return std::make_unique<SheetHookPrinter>(job, [&] {
            EXPECT_TRUE(at("标签打印中止按钮1")->isVisible());
            // Cancel, Delete, close and abort are clicked, then Escape is pressed; only the abort
            // may act.
            for (const char* control : {"标签打印设置取消", "标签打印删除标签", "关闭", "标签打印中止按钮1"})
                QTest::mouseClick(at(control), Qt::LeftButton);
            QTest::keyClick(window.get(), Qt::Key_Escape);
        });
    });
    at<QPushButton>("标签打印设置确定")->click();
    EXPECT_EQ(window->lastOutcome().sheets, 1);  // the sheet under way, then the abort
    EXPECT_TRUE(window->isVisible());
    // Delete was refused: the one row remains.
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_TRUE(at("标签打印中止按钮1")->isHidden());
}

TEST_F(MultiLabelWizard, TheAbortButtonTakesTheUsersClickBetweenSheets) {
    const std::string pdf = dir.filePath("stopped.pdf").toStdString();
    // PELVANTO_PRINT_TO sends the print to this PDF file; it is unset right after the run.
    qputenv("PELVANTO_PRINT_TO", QByteArray::fromStdString(pdf));
    open();
    add(files[0], "1");
    at<EditBox>("标签打印编辑框3")->setText("5");
    // Clicks the user makes while the run prints: Cancel and Delete are
    // refused, the abort ends the run after the sheet in progress.
    queueClick(*at("标签打印设置取消"));
    window->nextMultiLabelStep();
    queueClick(*at("标签打印删除标签"));
    queueClick(*at("标签打印中止按钮1"));
    // The queued clicks reach the window only when the run lets input through between sheets.
    at<QPushButton>("标签打印设置确定")->click();
    qunsetenv("PELVANTO_PRINT_TO");
    ASSERT_TRUE(window->lastOutcome().printed) << window->lastOutcome().message;
    EXPECT_EQ(window->lastOutcome().sheets, 1);
    EXPECT_TRUE(window->isVisible());
    // Delete was refused and Cancel left the window open.
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_TRUE(at("标签打印中止按钮1")->isHidden());
    const std::vector<QImage> pages = test::pdfPages(pdf, dir.path());
    ASSERT_EQ(pages.size(), 1u);
    // The first label's cell, at (5, 4) mm and 90 × 55, holds a Code 128 of the file's start
    // serial.
    EXPECT_EQ(test::code128In(pages[0], 5, 4, 90, 55), starts[0]);

    // The next run starts with the abort cleared and prints every copy.
    qputenv("PELVANTO_PRINT_TO", QByteArray::fromStdString(pdf));
    // The abort from the earlier run does not carry over: all five copies print.
    at<QPushButton>("标签打印设置确定")->click();
    qunsetenv("PELVANTO_PRINT_TO");
    EXPECT_EQ(window->lastOutcome().sheets, 5);
}

TEST_F(MultiLabelWizard, PrintsThreeLabelFilesToPdfAtTheirCells) {
    const std::string pdf = dir.filePath("sheet.pdf").toStdString();
    qputenv("PELVANTO_PRINT_TO", QByteArray::fromStdString(pdf));
    open();
    for (const std::string& file : files) add(file, "1");
    // Copies go from 1 to 2, so the PDF gets two pages.
    at<EditBox>("标签打印编辑框3")->spin(+1);  // two copies of the sheet
    at<QCheckBox>("标签打印设置选择框2")->click();
    at<QPushButton>("标签打印设置确定")->click();
    qunsetenv("PELVANTO_PRINT_TO");
    ASSERT_TRUE(window->lastOutcome().printed) << window->lastOutcome().message;
    EXPECT_TRUE(window->isVisible());  // the window stays open after printing
    EXPECT_TRUE(at("标签打印中止按钮1")->isHidden());

    const std::vector<QImage> pages = test::pdfPages(pdf, dir.path());
    ASSERT_EQ(pages.size(), 2u);
    // The third label wraps one gap below the taller second one.
    const double cells[3][4] = {{5, 4, 90, 55}, {97, 4, 100, 60}, {5, 66, 95, 50}};
    // Cells start at (5, 4) mm with a 2 mm gap: the second starts at 5 + 90 + 2 = 97; the third,
    // 95 wide, would end at 97 + 100 + 2 + 95 = 294, past the 210 mm width, so it wraps to 4 + 60
    // + 2 = 66.
    for (const QImage& page : pages)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(test::code128In(page, cells[i][0], cells[i][1], cells[i][2], cells[i][3]), starts[i]);
}

TEST_F(MultiLabelWizard, NothingIsPrintedWithoutLabelsOnCancelOrFromACancelledPrinterDialog) {
    test::PrintFixture fixture(1, true);  // its printer dialog is cancelled
    open();
    // With no labels the print only shows a message and opens no job.
    at<QPushButton>("标签打印设置确定")->click();
    EXPECT_EQ(scripted.messages(), (std::vector<std::string>{"当前没有需要打印的标签！"}));
    EXPECT_TRUE(fixture.jobs.empty());
    add(files[0], "1");
    scripted.clear();
    at<QPushButton>("标签打印设置确定")->click();
    // The cancelled printer dialog leaves one job with no sheets and marks the outcome cancelled.
    ASSERT_EQ(fixture.jobs.size(), 1u);
    EXPECT_TRUE(fixture.job().sheets.empty());
    EXPECT_TRUE(window->lastOutcome().cancelled);
    EXPECT_TRUE(scripted.messages().empty());  // the user's own choice needs no message

    // Cancel and the close button only close the window.
    for (const char* button : {"标签打印设置取消", "关闭"}) {
        const auto previous = setModalWindowDriver([&](QWidget& w) {
            // The driver acts only on the wizard window, adding a label and then clicking the
            // button under test.
            if (w.objectName() != "MultiLabelPrintWizard") return;
            scripted.answerFile(files[1]).answerInput("1");
            findControl<QPushButton>(w, "标签打印选择标签")->click();
            findControl<QPushButton>(w, button)->click();
        });
        // Opens the wizard as a modal window run by the driver above; the job count stays at 1
        // afterwards.
        showMultiLabelPrintWizard();
        setModalWindowDriver(previous);
    }
    EXPECT_EQ(fixture.jobs.size(), 1u);
}

TEST_F(MultiLabelWizard, HeaderAndPageNumberSettingsOutliveTheWindow) {
    PageSettingsRoutines& routines = pageSettingsRoutines();
    const PageSettingsRoutines saved = routines;
    std::string headerSeen;
    // The header routine records the text it found and writes "Lot 7", as a user's entry in a
    // header window would.
    routines.header = [&](QWidget*) {
        headerSeen = program().headerSettingsCopy.text;
        program().headerSettingsCopy.text = "Lot 7";
    };
    // With no page number routine, the page number button stays disabled.
    routines.pageNumbers = {};
    open();
    window->nextMultiLabelStep();
    EXPECT_FALSE(at("标签打印页眉设置")->isEnabled());
    at<QCheckBox>("标签打印设置选择框6")->click();
    at<QCheckBox>("标签打印设置选择框7")->click();
    EXPECT_TRUE(at("标签打印页眉设置")->isEnabled());
    EXPECT_FALSE(at("标签打印页码设置")->isEnabled());  // no page number window installed
    at<QPushButton>("标签打印页眉设置")->click();
    // The header written by the routine is kept in the sheet extras.
    EXPECT_EQ(multiLabelSheetExtras().header.text, "Lot 7");

    // A new opening starts from the defaults but keeps the header.
    open();
    EXPECT_FALSE(at<QCheckBox>("标签打印设置选择框6")->isChecked());
    at<QCheckBox>("标签打印设置选择框6")->click();
    at<QPushButton>("标签打印页眉设置")->click();
    // The second routine call found "Lot 7", so the header outlived the first window.
    EXPECT_EQ(headerSeen, "Lot 7");
    // Restoring the routines and resetting the program clears the header for later tests.
    routines = saved;
    resetProgram();
    EXPECT_EQ(multiLabelSheetExtras().header.text, "");
}

}  // namespace
}  // namespace pelvanto
