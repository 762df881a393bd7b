// The new-label wizard: rows and columns, the miniature sheet, the template
// library, and the window's answers driven through its modal run.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "core/new_document.h"
#include "files/label_file_writer.h"
#include "main_window_fixture.h"
#include "mainwindow/files/file_flows.h"
#include "mainwindow/screen_shots.h"
#include "platform/program_home.h"
#include "setup/wizard/new_label_wizard.h"
#include "setup/wizard/template_library.h"
#include "setup/wizard/wizard_layout.h"
#include "windows/edit_box.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// Each case starts from typed row and column texts, lets updateWizardRowsAndColumns rewrite them
// in place, and checks both the rewritten texts and whether it returned true to ask for a warning.
TEST(WizardLayout, AutomaticCountsAndRefusals) {
    struct Case {
        const char* what;
        WizardSheet sheet;
        bool automatic;
        WizardCounts typed;
        WizardCounts expected;
        bool warning;
    };
    // Paper the size of one label with no gaps or margins fits exactly one label, so the automatic
    // counts come out as 1 by 1.
    WizardSheet labelPrinter;
    labelPrinter.paperWidth = labelPrinter.labelWidth;
    labelPrinter.paperHeight = labelPrinter.labelHeight;
    labelPrinter.horizontalGap = labelPrinter.verticalGap = labelPrinter.topMargin = labelPrinter.leftMargin =
        0;
    // On a 50 by 50 paper nothing fits: rows fall back to "1", columns come back as "-1", and a
    // warning is due.
    WizardSheet tooSmall;
    tooSmall.paperWidth = tooSmall.paperHeight = 50;
    WizardSheet landscape;
    landscape.portrait = false;
    // Automatic cases ignore the empty typed texts and compute counts; typed cases keep valid
    // numbers as given, while text or zero is replaced by "1" with a warning.
    const Case cases[] = {
        {"A4 defaults", {}, true, {"", ""}, {"5", "2"}, false},
        {"landscape", landscape, true, {"", ""}, {"3", "3"}, false},
        {"label printer", labelPrinter, true, {"", ""}, {"1", "1"}, false},
        {"paper too small: rows refused first", tooSmall, true, {"", ""}, {"1", "-1"}, true},
        {"typed zero columns", {}, false, {"3", "0"}, {"3", "1"}, true},
        {"typed text", {}, false, {"abc", "2"}, {"1", "2"}, true},
        {"typed counts kept", {}, false, {"7", "3"}, {"7", "3"}, false},
    };
    // The counts are copied because the call overwrites them; streaming c.what names the failing
    // case.
    for (const Case& c : cases) {
        WizardCounts counts = c.typed;
        EXPECT_EQ(updateWizardRowsAndColumns(c.sheet, c.automatic, true, true, counts), c.warning) << c.what;
        EXPECT_EQ(counts.rows, c.expected.rows) << c.what;
        EXPECT_EQ(counts.columns, c.expected.columns) << c.what;
    }
    // A nonzero second argument is returned unchanged (9 gives 9); zero computes rows from the
    // sheet: 5 for the defaults, 1 for a 400-tall label.
    EXPECT_EQ(initialWizardRows({}, 0), 5);
    EXPECT_EQ(initialWizardRows({}, 9), 9);
    WizardSheet tall;
    tall.labelHeight = 400;
    EXPECT_EQ(initialWizardRows(tall, 0), 1);
}

// Five rows by two columns give ten cells numbered 1 to 10; with row-by-row filling, cell 2 shares
// cell 1's top edge and lies to its right.
TEST(WizardLayout, SheetPreviewCells) {
    constexpr int board = 3704;  // 140 pixels
    const WizardPreview defaults = wizardSheetPreview({}, 5, 2, board, 3810);
    ASSERT_EQ(defaults.cells.size(), 10u);
    EXPECT_EQ(defaults.cells.front().number, 1);
    EXPECT_EQ(defaults.cells.back().number, 10);
    EXPECT_EQ(defaults.cells[1].y0, defaults.cells[0].y0);  // row by row
    EXPECT_GT(defaults.cells[1].x0, defaults.cells[0].x0);
    // Shrunk to the board's full height, proportions kept.
    EXPECT_EQ(defaults.paperBottom - defaults.paperTop, 3810);
    // A board wider than the paper but lower: the paper still fits whole,
    // its last row inside the board.
    const WizardPreview low = wizardSheetPreview({}, 5, 2, 30000, 3810);
    // Whichever side of the board limits the scale, the whole paper and its last cell must stay
    // within the 3810 height.
    EXPECT_LE(low.paperBottom - low.paperTop, 3810);
    EXPECT_LE(low.cells.back().y1, 3810);

    // Starting at position 4 skips cells 1 to 3; with two columns, cell 4 is the right cell of the
    // second row, which is index 3 in the default preview.
    WizardSheet start4;
    start4.startPosition = 4;
    const WizardPreview late = wizardSheetPreview(start4, 5, 2, board, 3810);
    ASSERT_EQ(late.cells.front().number, 4);
    EXPECT_EQ(late.cells.front().x0, defaults.cells[3].x0);  // right cell of the second row
    EXPECT_EQ(late.cells.front().y0, defaults.cells[3].y0);

    // Mirroring makes x1 smaller than x0, and the second cell lies left of the first; rows are
    // unchanged.
    WizardSheet mirrored;
    mirrored.mirror = true;
    const WizardPreview m = wizardSheetPreview(mirrored, 5, 2, board, 3810);
    EXPECT_LT(m.cells[0].x1, m.cells[0].x0);  // runs leftwards from the right margin
    EXPECT_LT(m.cells[1].x0, m.cells[0].x0);
    EXPECT_EQ(m.cells[0].y0, defaults.cells[0].y0);

    // Counts in the millions draw the first cells as always, and stop.
    const WizardPreview huge = wizardSheetPreview({}, 1000000000, 1000000000, board, 3810);
    // The cell count stops at kMostPreviewCells, yet cell 2 sits exactly where it does in the 5 by
    // 2 preview, so the cap limits how many cells are drawn, not where they go.
    EXPECT_EQ(huge.cells.size(), static_cast<size_t>(kMostPreviewCells));
    EXPECT_EQ(huge.cells[1].x0, defaults.cells[1].x0);

    // With rowByRow off, cells fill down a column: cell 2 keeps cell 1's x and moves down.
    WizardSheet down;
    down.rowByRow = false;
    const WizardPreview d = wizardSheetPreview(down, 5, 2, board, 3810);
    EXPECT_EQ(d.cells[1].x0, d.cells[0].x0);  // down the first column first
    EXPECT_GT(d.cells[1].y0, d.cells[0].y0);
}

// A 3000 by 2000 template fits the board, so the zoom stays 1; a 20000 wide one gives 1 -
// 16058/20000 = 0.1971, which equals 3942/20000.
TEST(WizardLayout, TemplateZoom) {
    EXPECT_FLOAT_EQ(computeTemplateZoom(3942, 5053, 3000, 2000), 1.0f);
    // 200 x 100 mm on the 149 x 191 pixel board: the width factor.
    EXPECT_FLOAT_EQ(computeTemplateZoom(3942, 5053, 20000, 10000), 1.0f - (20000.0f - 3942.0f) / 20000.0f);
}

class TemplateLibrary : public test::MainWindowTest {
  protected:
    // Writes a fresh label document into the library folder under the category, with a 60.00 label
    // width that later tests use to recognise it once loaded.
    std::string makeTemplate(const std::string& category, const std::string& name) {
        const std::string folder = templateLibraryFolder() + "/" + category;
        std::filesystem::create_directories(folder);
        LabelDocument d;
        initNewLabelDocument(d);
        d.page.labelWidth = "60.00";
        const std::string path = folder + "/" + name + ".kvx";
        EXPECT_TRUE(writeLabelFile(d, path));
        return path;
    }
};

// "_demo" counts as a demonstration and "Roll" as a template category, ".hidden" is skipped, and a
// subfolder or a .txt file is not a template name; a missing library gives no categories.
TEST_F(TemplateLibrary, CategoriesAndNames) {
    makeTemplate("_demo", "first");
    makeTemplate(".hidden", "secret");
    const std::string roll = makeTemplate("Roll", "50x30");
    std::filesystem::create_directories(templateLibraryFolder() + "/Roll/sub");
    std::ofstream(templateLibraryFolder() + "/Roll/notes.txt") << "x";
    const TemplateCategories c = templateCategories(templateLibraryFolder());
    EXPECT_EQ(c.demonstrations, std::vector<std::string>{"_demo"});
    EXPECT_EQ(c.templates, std::vector<std::string>{"Roll"});
    EXPECT_EQ(templateNames(templateLibraryFolder(), "Roll"), std::vector<std::string>{"50x30"});
    EXPECT_EQ(templatePath(templateLibraryFolder(), "Roll", "50x30"), roll);
    EXPECT_TRUE(templateCategories(folder() + "/none").templates.empty());
}

TEST_F(TemplateLibrary, TheShippedCategoriesReadInTheLanguageOfThePack) {
    // The program folder is copied into the test folder so that the shipped template categories
    // are there.
    ASSERT_TRUE(copyProgramFolder(PELVANTO_PROGRAM_DIR, QString::fromStdString(folder())));
    // The packs are read from the installed folder, which this test program is not.
    setInstalledProgramFolder(PELVANTO_PROGRAM_DIR);
    std::filesystem::create_directories(templateLibraryFolder() + "/Mine");
    const struct {
        const char* language;
        const char* a4;
        const char* rolls;
    } packs[] = {{"0", "A4 标签纸", "卷筒标签"}, {"1", "A4 標籤紙", "捲筒標籤"}, {"2", "A4 sheets", "Rolls"}};
    // The language setting picks the pack; resetProgram makes the designer read it again, so every
    // pass shows that pack's captions.
    for (const auto& pack : packs) {
        writeSetting("Otherset", "language", pack.language);
        resetProgram();
        EXPECT_EQ(templateCategoryCaption("A4 sheets"), pack.a4);
        EXPECT_EQ(templateCategoryCaption("Rolls"), pack.rolls);
        EXPECT_EQ(templateCategoryCaption("Mine"), "Mine") << "a folder of the user's own";
        // The tree shows the caption; the template is found in its folder.
        NewLabelWizard wizard;
        wizard.showTemplateLibrary();
        // The second top-level item holds the template categories; the one whose caption matches
        // the pack is selected.
        QTreeWidgetItem* titles = wizard.categoryTree().topLevelItem(1);
        ASSERT_NE(titles, nullptr);
        QTreeWidgetItem* a4 = nullptr;
        for (int i = 0; i < titles->childCount(); ++i)
            if (titles->child(i)->text(0).toStdString() == pack.a4) a4 = titles->child(i);
        ASSERT_NE(a4, nullptr) << pack.a4;
        wizard.categoryTree().setCurrentItem(a4);
        ASSERT_GT(wizard.templateList().topLevelItemCount(), 0);
        wizard.templateList().setCurrentItem(wizard.templateList().topLevelItem(0));
        const std::string path = wizard.selectedTemplatePath();
        // Whatever caption is shown, the chosen template lives in the untranslated "A4 sheets"
        // folder.
        EXPECT_NE(path.find("/Template/A4 sheets/"), std::string::npos) << path;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    // Clears the installed folder so later tests do not read packs from it.
    setInstalledProgramFolder({});
}

TEST_F(TemplateLibrary, AChosenTemplateBecomesTheCurrentLabel) {
    const std::string path = makeTemplate("Roll", "50x30");
    start();
    // The driver runs inside the wizard's modal run; it expects an empty demonstration branch and
    // the single "Roll" category, switches to page 1, picks the template and confirms.
    setModalWindowDriver([](QWidget& window) {
        auto& wizard = static_cast<NewLabelWizard&>(window);
        QTreeWidget& tree = wizard.categoryTree();
        ASSERT_EQ(tree.topLevelItemCount(), 2);
        EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
        ASSERT_EQ(tree.topLevelItem(1)->childCount(), 1);
        wizard.findChild<QPushButton*>("从模板打开_按钮")->click();
        EXPECT_EQ(wizard.pages().currentIndex(), 1);
        tree.setCurrentItem(tree.topLevelItem(1)->child(0));
        ASSERT_EQ(wizard.templateList().topLevelItemCount(), 1);
        wizard.templateList().setCurrentItem(wizard.templateList().topLevelItem(0));
        wizard.findChild<QPushButton*>("按钮2")->click();
    });
    trigger("标签(&F)/新建(&N)");
    // Cleared so later modal windows are not driven by this lambda.
    setModalWindowDriver({});
    // The label loaded from the template keeps its path, its 60.00 width and shows the path in the
    // title.
    EXPECT_EQ(program().currentDocument.info.filePath, path);
    EXPECT_EQ(program().currentDocument.page.labelWidth, "60.00");
    EXPECT_EQ(w().windowTitle().toStdString(), "Pelvanto - " + path);
}

// A 40 by 30 label recomputed gives 9 in one count box and 4 in the other; finishing stores the
// width and the 4 in the settings and opens an unsaved label titled with its new name.
TEST_F(TemplateLibrary, OkOnTheNewLabelPageStoresTheSettings) {
    start();
    setModalWindowDriver([](QWidget& window) {
        auto& wizard = static_cast<NewLabelWizard&>(window);
        wizard.describeNewLabel();
        wizard.nextNewLabelPage();
        wizard.box("标签页面编辑框1")->setText("40.00");
        wizard.box("标签页面编辑框2")->setText("30.00");
        wizard.recompute(true);
        EXPECT_EQ(wizard.box("打印设置编辑框4")->text().toStdString(), "9");
        EXPECT_EQ(wizard.box("打印设置编辑框5")->text().toStdString(), "4");
        wizard.finish();
    });
    trigger("标签(&F)/新建(&N)");
    setModalWindowDriver({});
    EXPECT_EQ(program().wizardResult, 1);
    EXPECT_EQ(readSetting("Newlabel", "lawidth", ""), "40.00");
    EXPECT_EQ(readSetting("PrintSetting", "Pouto", ""), "4");
    EXPECT_EQ(program().currentDocument.page.labelWidth, "40.00");
    EXPECT_EQ(w().windowTitle().toStdString(), "Pelvanto - 新标签1");
}

// Closing the wizard returns 0, and the barcode added beforehand is still there, so the current
// label was not replaced.
TEST_F(TemplateLibrary, ClosingTheWizardChoosesNothing) {
    start();
    program().currentDocument.barcodes.push_back({});
    setModalWindowDriver([](QWidget& window) { window.close(); });
    trigger("标签(&F)/新建(&N)");
    setModalWindowDriver({});
    EXPECT_EQ(program().wizardResult, 0);
    EXPECT_EQ(program().currentDocument.barcodes.size(), 1u);
}

}  // namespace
}  // namespace pelvanto
