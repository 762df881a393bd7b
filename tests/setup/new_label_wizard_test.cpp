// The new-label wizard on the offscreen platform: its first look without a
// settings file, the buttons its pages show, the description read and
// written exactly as stored, the printer type, shape, corner size and
// shading, and the miniature sheet.
#include "setup/wizard/new_label_wizard.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>
#include <fstream>

#include "core/new_document.h"
#include "core/program.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "print/print_test_support.h"
#include "properties/pixel_converter.h"
#include "setup/setup_window_fixture.h"
#include "windows/colour_picker.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

// The default stored() returns for a key absent from the settings file, so a check can tell a key
// that was never written from any value that was.
constexpr const char* kMissing = "<missing>";

// Each test writes its settings first and only then calls open(); the values the tests check on
// the opened window follow from those settings.
class NewLabelWizardWindow : public test::SetupWindowTest<NewLabelWizard> {
  protected:
    // Gives the folder the tests create label files in, through fixture.folder().
    test::PrintFixture fixture;

    void SetUp() override {
        initNewLabelDocument(program().currentDocument);
        // Every test starts with automatic layout on; the test of the stored description turns it
        // off again before it opens the window.
        program().currentDocument.printLayout.autoLayout = true;
    }
    std::string text(const char* box) { return at<EditBox>(box)->text().toStdString(); }
    std::string caption(const char* label) { return at<QLabel>(label)->text().toStdString(); }
    // Shown or hidden by the window itself (whatever its page shows).
    bool shown(const char* name) { return !at(name)->isHidden(); }
    bool checked(const char* name) { return at<QAbstractButton>(name)->isChecked(); }
    // click() emits the same signals as a mouse press and checks a radio button, so a group's
    // choice changes through the window's own handlers.
    void press(const char* button) { at<QAbstractButton>(button)->click(); }
    // The text is compared as written, with no parsing, so "0.50" and "0.5" differ and a
    // reformatted value fails the test.
    static std::string stored(const char* section, const char* key) {
        return readSettingVerbatim(section, key, kMissing);
    }
};

// The recent list is fed one existing file, one missing file and a repeat of the first; only one
// entry may appear, selected.
TEST_F(NewLabelWizardWindow, OpensOnItsFirstPageWithTheDefaultsOfNoSettingsFile) {
    const std::string label = fixture.folder() + "recent.kvx";
    // Writing one byte makes the file exist on disk, which the recent list requires and "gone.kvx"
    // lacks.
    std::ofstream(label) << "x";
    writeSetting("Recent file list", "1", label);
    writeSetting("Recent file list", "2", fixture.folder() + "gone.kvx");
    writeSetting("Recent file list", "3", label);
    open();
    EXPECT_EQ(window->size(), QSize(540, 420));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->windowTitle().toStdString(), "Pelvanto - 标签格式选项");
    EXPECT_EQ(window->pages().currentIndex(), 0);
    // On the first page the navigation buttons, the corner-size box and its caption are hidden.
    for (const char* hidden : {"按钮7", "按钮6", "按钮2", "标签页面编辑框3", "标签页面标签5", "组合框1"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    for (const char* visible : {"按钮3", "按钮4"}) EXPECT_TRUE(shown(visible)) << visible;
    EXPECT_EQ(caption("标签2"), "请选择您想要操作的标签选项");
    ASSERT_EQ(window->recentList().count(), 1) << "the missing file and the repeat are left out";
    EXPECT_EQ(window->recentList().item(0)->text().toStdString(), label);
    EXPECT_EQ(window->recentList().currentRow(), 0);

    // Defaults with no settings: a 90 x 55 mm label on 210 x 297 mm paper, with counts 5 and 2.
    // Those agree with 5 labels of 55 mm down 297 mm, since 6 would need 330, and 2 labels of 90
    // mm across 210 mm, since 3 would need 270.
    const std::pair<const char*, const char*> boxes[] = {
        {"标签页面编辑框1", "90.00"},  {"标签页面编辑框2", "55.00"}, {"标签页面编辑框5", "210.00"},
        {"标签页面编辑框4", "297.00"}, {"打印设置编辑框6", "2.00"},  {"打印设置编辑框7", "2.00"},
        {"打印设置编辑框8", "4.00"},   {"打印设置编辑框9", "5.00"},  {"打印设置编辑框10", "1"},
        {"打印设置编辑框4", "5"},      {"打印设置编辑框5", "2"},     {"标签页面编辑框3", "30"},
    };
    for (const auto& [box, expected] : boxes) EXPECT_EQ(text(box), expected) << box;
    for (const char* on :
         {"标签页面单选框1", "单选框1", "单选框3", "打印设置单选框3", "打印设置单选框5", "打印设置选择框5"})
        EXPECT_TRUE(checked(on)) << on;
    for (const char* off : {"标签页面单选框4", "单选框2", "打印设置单选框4", "打印设置选择框1", "选择框1"})
        EXPECT_FALSE(checked(off)) << off;
    EXPECT_EQ(at<ColourPicker>("标签页面颜色选择器1")->colour(), 16777215u);
    EXPECT_EQ(at<ComboBox>("标签页面组合框1")->currentIndex(), 0);
    EXPECT_EQ(at<ComboBox>("标签页面组合框1")->count(), 55);
    EXPECT_FALSE(at("标签页面颜色选择器2")->isEnabled()) << "no shading";
    EXPECT_EQ(at<ComboBox>("标签页面组合框2")->currentText().toStdString(), "A4");
    EXPECT_FALSE(at("标签页面编辑框5")->isEnabled());
    EXPECT_EQ(caption("标签8"), "标签大小:90.00 x 55.00");
    EXPECT_EQ(caption("标签9"), "纸张大小:210.00 x 297.00");
    EXPECT_EQ(window->property("helpTopic").toInt(), 14);
}

// The first page's buttons lead to the template page (index 1) or the choice page (index 2);
// choosing a new label enables the inner pages at index 3.
TEST_F(NewLabelWizardWindow, ItsButtonsShowAsItsPagesAsk) {
    open();
    press("从模板打开_按钮");
    EXPECT_EQ(window->pages().currentIndex(), 1);
    EXPECT_TRUE(shown("按钮2"));
    EXPECT_FALSE(shown("按钮6"));
    EXPECT_EQ(caption("标签"), "从模板库中打开标签");

    press("新建标签_按钮");
    EXPECT_EQ(window->pages().currentIndex(), 2);
    EXPECT_TRUE(shown("按钮2") && shown("按钮6"));
    EXPECT_EQ(window->windowTitle().toStdString(), "新建标签格式向导");
    press("单选框4");  // predefined: OK stores what was loaded
    EXPECT_FALSE(shown("按钮6"));
    press("单选框3");
    EXPECT_TRUE(shown("按钮6"));

    // Next and Back walk the inner pages 1 to 3; the heading follows.
    struct Step {
        const char* button;
        int innerPage;
        bool backEnabled, nextEnabled;
        const char* heading;
    };
    // Back is disabled on inner page 1 and Next on inner page 3; the last two rows walk back with
    // Back. The heading in 标签2 follows the page each time.
    const Step steps[] = {
        {"按钮6", 1, false, true, "标签外观（设置标签的大小、形状和背景）"},
        {"按钮6", 2, true, true, "打印纸张（设置纸张大小和方向，以及打印位置间距等）"},
        {"按钮6", 3, true, false, "打印顺序（设置标签的打印顺序）"},
        {"按钮7", 2, true, true, "打印纸张（设置纸张大小和方向，以及打印位置间距等）"},
        {"按钮7", 1, false, true, "标签外观（设置标签的大小、形状和背景）"},
    };
    for (const Step& s : steps) {
        press(s.button);
        EXPECT_EQ(window->pages().currentIndex(), 3) << s.innerPage;
        EXPECT_EQ(window->innerPages().currentIndex(), s.innerPage);
        EXPECT_TRUE(shown("按钮7"));
        EXPECT_EQ(at("按钮7")->isEnabled(), s.backEnabled) << s.innerPage;
        EXPECT_EQ(at("按钮6")->isEnabled(), s.nextEnabled) << s.innerPage;
        EXPECT_EQ(caption("标签2"), s.heading);
    }
    // Calling it directly shows that page 1 is a floor, not only that the button is disabled.
    window->previousNewLabelPage();  // nothing before inner page 1
    EXPECT_EQ(window->innerPages().currentIndex(), 1);
    // The inner tab widget's tab bar stays hidden.
    EXPECT_TRUE(window->innerPages().tabBar()->isHidden());
}

// wizardResult 0 means nothing chosen, 2 means open the file in wizardFilePath, and 1 means a new
// label was made.
TEST_F(NewLabelWizardWindow, AnotherFileOrARecentLabelIsOpenedByItsPath) {
    const std::string recent = fixture.folder() + "recent.kvx";
    std::ofstream(recent) << "x";
    writeSetting("Recent file list", "1", recent);
    ScriptedPrompts prompts;
    PromptsGuard guard(prompts);
    open();
    prompts.answerFile(std::nullopt);  // the file dialog cancelled: the window stays
    press("按钮1");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(program().wizardResult, 0);
    prompts.answerFile(fixture.folder() + "other.kvx");
    press("按钮1");
    EXPECT_EQ(program().wizardResult, 2);
    EXPECT_EQ(program().wizardFilePath, fixture.folder() + "other.kvx");

    open();
    press("按钮5");
    EXPECT_EQ(program().wizardResult, 2);
    EXPECT_EQ(program().wizardFilePath, recent);
    open();
    // Row -1 clears the selection, so the recent-list button has no entry to take its path from.
    window->recentList().setCurrentRow(-1);
    press("按钮5");  // nothing chosen: an empty path, which opens nothing
    EXPECT_EQ(program().wizardResult, 2);
    EXPECT_EQ(program().wizardFilePath, "");
    // Opening by path, by dialog or by recent entry, never wrote the label's width.
    EXPECT_EQ(stored("Newlabel", "lawidth"), kMissing) << "only a new label stores its description";
}

// Every value is stored in a shape the window would not produce itself, such as 40.5, 0.50 and
// 2.5; OK must write each back unchanged.
TEST_F(NewLabelWizardWindow, OkWritesTheDescriptionBackExactlyAsStored) {
    // With automatic layout off, the count box shows 3, the value Pouto holds, instead of a count
    // worked out from the sizes.
    program().currentDocument.printLayout.autoLayout = false;
    const std::tuple<const char*, const char*, const char*> keys[] = {
        {"Shownew", "isshow", "1"},
        {"Newlabel", "printype", "1"},
        {"Newlabel", "lawidth", "40.5"},
        {"Newlabel", "lahight", "30"},
        {"Newlabel", "shape", "3"},
        {"Newlabel", "shapesize", "529"},
        {"Newlabel", "color", "255"},
        {"Newlabel", "bldiwen", "3"},
        {"Newlabel", "dwcolor", "65280"},
        {"Newlabel", "patype", "16"},
        {"Newlabel", "paperwi", "100.5"},
        {"Newlabel", "paperhi", "80"},
        {"PrintSetting", "PaperDirec", "1"},
        {"PrintSetting", "Pouto", "3"},
        {"PrintSetting", "PitchLevel", "1.5"},
        {"PrintSetting", "VerticSpac", "0.50"},
        {"PrintSetting", "TopSpac", "3.00"},
        {"PrintSetting", "LeftSpac", "2.5"},
        {"PrintSetting", "StartPosit", "2"},
        {"PrintSetting", "OrderSun", "1"},
        {"PrintSetting", "MirrorLoc", "1"},
    };
    for (const auto& [section, key, value] : keys) writeSetting(section, key, value);
    open();
    EXPECT_EQ(text("标签页面编辑框1"), "40.5");
    EXPECT_EQ(text("标签页面编辑框3"), "20") << "529 hundredths of a mm in pixels";
    EXPECT_TRUE(shown("标签页面编辑框3"));
    for (const char* on :
         {"选择框1", "单选框2", "标签页面单选框4", "打印设置单选框4", "打印设置单选框6", "打印设置选择框1"})
        EXPECT_TRUE(checked(on)) << on;
    EXPECT_FALSE(checked("单选框1"));
    EXPECT_EQ(at<ColourPicker>("标签页面颜色选择器1")->colour(), 255u);
    // The shading index is the stored number minus one: 3 selects index 2, and later tests store
    // index 5 as 6 and index 0 as 1.
    EXPECT_EQ(at<ComboBox>("标签页面组合框1")->currentIndex(), 2);
    EXPECT_TRUE(at("标签页面颜色选择器2")->isEnabled());
    EXPECT_EQ(at<ColourPicker>("标签页面颜色选择器2")->colour(), 65280u);
    // With printype 1 the paper group is disabled and the paper box becomes editable.
    EXPECT_FALSE(at("标签页面分组框4")->isEnabled()) << "a label printer's paper is the label";
    EXPECT_TRUE(at<ComboBox>("标签页面组合框2")->isEditable());
    EXPECT_EQ(at<ComboBox>("标签页面组合框2")->currentText().toStdString(), "标签纸");
    EXPECT_EQ(text("打印设置编辑框5"), "3");

    // OK (按钮2) is hidden on the first page, so the test moves to the choice page before pressing
    // it.
    press("新建标签_按钮");
    press("按钮2");
    EXPECT_EQ(program().wizardResult, 1);
    for (const auto& [section, key, value] : keys) EXPECT_EQ(stored(section, key), value) << key;
}

// A size stored as no number, or typed as none, is shown as it is; OK says
// so, turns to the box's page and writes nothing until the box holds one.
TEST_F(NewLabelWizardWindow, OkTakesNoSizeThatIsNoNumber) {
    // A comma makes the width no number.
    writeSetting("Newlabel", "lawidth", "40,5");
    open();
    EXPECT_EQ(text("标签页面编辑框1"), "40,5");
    press("新建标签_按钮");
    press("按钮2");
    // OK refused the size: it made no label, showed inner page 1 and wrote nothing.
    EXPECT_EQ(program().wizardResult, 0) << "no label made";
    EXPECT_EQ(window->innerPages().currentIndex(), 1) << "the label's size shown";
    EXPECT_EQ(stored("Newlabel", "lawidth"), "40,5") << "nothing written";
    at<EditBox>("标签页面编辑框1")->setText("40.5");
    // Fixing the width while emptying the height shows that Next checks each size box on its page,
    // not only the one that failed.
    at<EditBox>("标签页面编辑框2")->setText("");
    press("按钮6");  // Next
    EXPECT_EQ(window->innerPages().currentIndex(), 1) << "Next keeps the page";
    at<EditBox>("标签页面编辑框2")->setText("30");
    press("按钮6");
    EXPECT_EQ(window->innerPages().currentIndex(), 2);
    at<EditBox>("打印设置编辑框6")->setText("-1");  // a gap below none
    press("按钮6");
    EXPECT_EQ(window->innerPages().currentIndex(), 2);
    at<EditBox>("打印设置编辑框6")->setText("1.5");
    press("按钮2");
    EXPECT_EQ(program().wizardResult, 1);
    EXPECT_EQ(stored("Newlabel", "lawidth"), "40.5");
}

// Out-of-range stored options select nothing, and finish() still writes a value for each one.
TEST_F(NewLabelWizardWindow, OptionsStoredAsNoneOfTheirChoicesCheckNothingAndWriteNothing) {
    writeSetting("Newlabel", "printype", "2");
    writeSetting("Newlabel", "shapesize", "700");
    writeSetting("Shownew", "isshow", "2");
    writeSetting("Newlabel", "bldiwen", "-2147483648");  // no shading entry: none shown
    writeSetting("Newlabel", "lawidth", "0.0001");       // with no gap: millions of labels across
    writeSetting("PrintSetting", "PitchLevel", "0");
    open();
    // The stored shading -2147483648 leads to index -1, with no entry selected.
    EXPECT_EQ(at<ComboBox>("标签页面组合框1")->currentIndex(), -1);
    EXPECT_GT(std::stod(text("打印设置编辑框5")), 1e6) << "worked out and drawn all the same";
    EXPECT_FALSE(checked("单选框1") || checked("单选框2"));
    EXPECT_FALSE(checked("选择框1")) << "only 1 checks it";
    // A label of 0.0001 mm is no size OK takes (it shows as 0.00).
    at<EditBox>("标签页面编辑框1")->setText("40.00");
    // finish() is called directly, so the stored options go through the same path OK uses.
    window->finish();
    // Printer type 2 checks neither printer button, yet it is written back as it was read.
    EXPECT_EQ(stored("Newlabel", "printype"), "2");
    EXPECT_EQ(stored("Newlabel", "shapesize"), kMissing) << "a rectangle has no corner size";
    // The unchecked box is written as 0, not as the 2 that was read.
    EXPECT_EQ(stored("Shownew", "isshow"), "0");
    EXPECT_EQ(stored("Newlabel", "shape"), "0");
}

// Choosing the label printer makes the paper the label itself: 90 x 55, all four gaps zero and one
// label each way. Choosing the ordinary printer restores A4 and the default gaps and counts.
TEST_F(NewLabelWizardWindow, TheLabelPrinterTakesTheLabelAsItsPaperAndTheOrdinaryOneGivesA4Back) {
    open();
    press("单选框2");
    EXPECT_FALSE(at("标签页面分组框4")->isEnabled());
    EXPECT_TRUE(at<ComboBox>("标签页面组合框2")->isEditable());
    EXPECT_EQ(at<ComboBox>("标签页面组合框2")->currentText().toStdString(), "标签纸");
    for (const char* gap : {"打印设置编辑框6", "打印设置编辑框7", "打印设置编辑框8", "打印设置编辑框9"})
        EXPECT_EQ(text(gap), "0.00") << gap;
    EXPECT_EQ(text("标签页面编辑框5"), "90.00");
    EXPECT_EQ(text("标签页面编辑框4"), "55.00");
    EXPECT_EQ(caption("标签9"), "纸张大小:90.00 x 55.00");
    EXPECT_EQ(text("打印设置编辑框4"), "1");
    EXPECT_EQ(text("打印设置编辑框5"), "1");
    window->finish();
    EXPECT_EQ(stored("Newlabel", "printype"), "1");
    EXPECT_EQ(stored("PrintSetting", "TopSpac"), "0.00");

    open();
    // The reopened window reads back the printer type written by finish().
    EXPECT_TRUE(checked("单选框2"));
    press("单选框1");
    EXPECT_TRUE(at("标签页面分组框4")->isEnabled());
    EXPECT_FALSE(at<ComboBox>("标签页面组合框2")->isEditable());
    // Index 5 is the paper entry restored when the ordinary printer is chosen again.
    EXPECT_EQ(at<ComboBox>("标签页面组合框2")->currentIndex(), 5);
    const std::pair<const char*, const char*> reset[] = {
        {"打印设置编辑框6", "2.00"}, {"打印设置编辑框7", "2.00"},   {"打印设置编辑框8", "4.00"},
        {"打印设置编辑框9", "5.00"}, {"标签页面编辑框5", "210.00"}, {"标签页面编辑框4", "297.00"},
        {"打印设置编辑框4", "5"},    {"打印设置编辑框5", "2"},
    };
    for (const auto& [box, expected] : reset) EXPECT_EQ(text(box), expected) << box;
}

TEST_F(NewLabelWizardWindow, TheShapeCornerSizeAndShadingChosenAreStored) {
    open();
    // A deep copy of the sheet as first drawn, with rectangular cells, for comparison once the
    // rounded shape is chosen.
    const QImage rectangles = window->sheetPicture().copy();
    press("标签页面单选框4");
    EXPECT_TRUE(shown("标签页面编辑框3") && shown("标签页面标签5"));
    EXPECT_NE(window->sheetPicture(), rectangles) << "the cells are drawn rounded";
    at<EditBox>("标签页面编辑框3")->setText("60");
    choose("标签页面组合框1", 5);
    EXPECT_TRUE(at("标签页面颜色选择器2")->isEnabled());
    at<ColourPicker>("标签页面颜色选择器1")->setColour(0x00FFFF);
    window->finish();
    EXPECT_EQ(stored("Newlabel", "shape"), "3");
    // The corner size is typed in pixels but stored in units: 60 pixels are converted by
    // PixelConverter before writing.
    EXPECT_EQ(stored("Newlabel", "shapesize"), std::to_string(PixelConverter().pixelsToUnits(60)));
    // Index 5 is stored as 6, the index plus one.
    EXPECT_EQ(stored("Newlabel", "bldiwen"), "6");
    EXPECT_EQ(stored("Newlabel", "color"), std::to_string(0x00FFFF));

    open();
    EXPECT_EQ(text("标签页面编辑框3"), "60");
    choose("标签页面组合框1", 0);
    EXPECT_FALSE(at("标签页面颜色选择器2")->isEnabled());
    press("标签页面单选框2");
    EXPECT_FALSE(shown("标签页面编辑框3"));
    window->finish();
    EXPECT_EQ(stored("Newlabel", "shape"), "1");
    // A shape without corners removes the corner size from the settings rather than keeping the
    // old 60.
    EXPECT_EQ(stored("Newlabel", "shapesize"), kMissing);
    EXPECT_EQ(stored("Newlabel", "bldiwen"), "1");
}

// At the default A4 layout the sheet picture is 140 x 144 pixels. Its top and bottom rows must
// each hold more than 50 navy pixels, the paper's edge, so the outline is drawn inside the image
// and not cut off at its border.
TEST_F(NewLabelWizardWindow, TheSheetFittedToTheBoardKeepsItsOutlineOnTheBoard) {
    open();
    const QImage board = window->sheetPicture();
    ASSERT_EQ(board.size(), QSize(140, 144));
    const QColor navy(0, 0, 0x80);
    for (int row : {0, board.height() - 1}) {
        int outline = 0;
        for (int x = 0; x < board.width(); ++x) outline += QColor(board.pixel(x, row)) == navy;
        EXPECT_GT(outline, 50) << "the paper's edge on row " << row;
    }
}

}  // namespace
}  // namespace pelvanto
