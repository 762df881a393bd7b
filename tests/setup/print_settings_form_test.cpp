// The print settings window's rules on their own: what it loads from a fresh
// or written settings file, the printer-type switch, the one choice of
// border and cut marks, the spin bounds and what saving writes.
#include "setup/print_settings_form.h"

#include <gtest/gtest.h>

#include "core/program.h"
#include "platform/ini_file.h"
#include "print/print_test_support.h"

namespace pelvanto {
namespace {

// Only the size and rows are set; rows 5 shows which values the form takes from the label.
LabelDocument labelOf(const char* width, const char* height) {
    LabelDocument doc;
    doc.page.labelWidth = width;
    doc.page.labelHeight = height;
    doc.printLayout.rows = 5;
    return doc;
}

TEST(PrintSettingsForm, FreshSettingsFileAndDataBoundQuantity) {
    test::PrintFixture fixture;
    // A fresh settings file gives the defaults below, and a count of 0 leaves the quantity box
    // enabled.
    const PrintSettingsForm f = loadPrintSettingsForm(labelOf("90.00", "55.00"), 0);
    const SheetSettingsValues& s = f.sheet;
    EXPECT_EQ(f.paperIndex, 5);
    EXPECT_EQ(s.paperWidth + "*" + s.paperHeight, "210.00*297.00");
    EXPECT_TRUE(s.portrait && !s.landscape);
    EXPECT_EQ(f.printerType, 0);
    EXPECT_EQ(s.quantity, "10");
    EXPECT_TRUE(f.quantityEnabled);
    EXPECT_EQ(s.columns, "1");
    EXPECT_EQ(s.rows, "5");  // the label's own value
    EXPECT_EQ(s.horizontalGap + " " + s.verticalGap + " " + s.topMargin + " " + s.leftMargin,
              "2.00 2.00 4.00 5.00");
    EXPECT_EQ(s.horizontalOffset + " " + s.verticalOffset + " " + s.startPosition, "0.00 0.00 1");
    EXPECT_TRUE(s.rowOrder);
    EXPECT_FALSE(s.mirror || s.border || s.cutLines || s.cutPoints);
    // Paper index 5 is not the custom size 16, so the size boxes stay disabled.
    EXPECT_FALSE(f.sizeBoxesEnabled);
    EXPECT_TRUE(f.cutMarksEnabled);

    // 250 records from the label's data source stand in the quantity box,
    // which is disabled, and saving stores them.
    LabelDocument doc = labelOf("90.00", "55.00");
    // A nonzero record count fills the quantity and disables its box.
    const PrintSettingsForm bound = loadPrintSettingsForm(doc, 250);
    EXPECT_EQ(bound.sheet.quantity, "250");
    EXPECT_FALSE(bound.quantityEnabled);
    // Empty header and page number settings are passed; only the quantity key is checked.
    savePrintSettingsForm(bound, doc, {}, {});
    EXPECT_EQ(readSetting("PrintSetting", "PrinVolu", ""), "250");
}

TEST(PrintSettingsForm, StoredChoicesLoadBack) {
    test::PrintFixture fixture;
    struct Case {
        const char* key;
        const char* value;
        bool (*holds)(const PrintSettingsForm&);
    } cases[] = {
        {"PaperDirec", "1",
         [](const PrintSettingsForm& f) { return f.sheet.landscape && !f.sheet.portrait; }},
        {"OrderSun", "1", [](const PrintSettingsForm& f) { return !f.sheet.rowOrder; }},
        {"MirrorLoc", "1", [](const PrintSettingsForm& f) { return f.sheet.mirror; }},
        {"PrinBorder", "1", [](const PrintSettingsForm& f) { return f.sheet.border && !f.cutMarksEnabled; }},
        {"PrinBorder", "2", [](const PrintSettingsForm& f) { return f.sheet.cutLines && f.cutMarksEnabled; }},
        {"PrinBorder", "3.00000001", [](const PrintSettingsForm& f) { return f.sheet.cutPoints; }},
    };
    // PrinBorder is removed each round, so a border case sees only its own value, and 3.00000001
    // still loads cut points. The other keys build up across rounds.
    for (const Case& c : cases) {
        removeSetting("PrintSetting", "PrinBorder");
        writeSetting("PrintSetting", c.key, c.value);
        EXPECT_TRUE(c.holds(loadPrintSettingsForm(labelOf("90", "55"), 0))) << c.key << "=" << c.value;
    }
    // A custom paper opens the size boxes, for an ordinary printer only.
    writeSetting("Newlabel", "patype", "16");
    EXPECT_TRUE(loadPrintSettingsForm(labelOf("90", "55"), 0).sizeBoxesEnabled);
    writeSetting("Newlabel", "printype", "1");
    const PrintSettingsForm labelPrinter = loadPrintSettingsForm(labelOf("90", "55"), 0);
    EXPECT_FALSE(labelPrinter.sizeBoxesEnabled);
    EXPECT_TRUE(labelPrinter.labelPaper);
    EXPECT_FALSE(labelPrinter.cutMarksEnabled);
}

TEST(PrintSettingsForm, PrinterTypeSwitchAndPaperKinds) {
    test::PrintFixture fixture;
    PrintSettingsForm f = loadPrintSettingsForm(labelOf("90.00", "55.00"), 0);
    f.sheet.landscape = true;
    f.sheet.portrait = false;
    f.sheet.horizontalOffset = "1.50";
    LabelPage page;
    page.labelWidth = "100.00";
    page.labelHeight = "60.00";
    // The label printer takes the label's size as the paper, zeroes the gaps and margins, forces
    // portrait and disables cut marks, but keeps the offsets.
    useLabelPrinter(f, page);
    EXPECT_TRUE(f.labelPaper);
    EXPECT_EQ(f.sheet.paperWidth + "*" + f.sheet.paperHeight, "100.00*60.00");
    EXPECT_EQ(f.sheet.horizontalGap + f.sheet.verticalGap + f.sheet.topMargin + f.sheet.leftMargin,
              "0.000.000.000.00");
    EXPECT_TRUE(f.sheet.portrait && !f.sheet.landscape);
    EXPECT_FALSE(f.cutMarksEnabled);
    EXPECT_EQ(f.sheet.horizontalOffset, "1.50");  // offsets stay

    // Back on an ordinary printer, the paper returns to index 5 and the gaps and margins return to
    // 2, 2, 4 and 5.
    useOrdinaryPrinter(f);
    EXPECT_FALSE(f.labelPaper);
    EXPECT_EQ(f.paperIndex, 5);
    EXPECT_EQ(f.sheet.paperWidth + "*" + f.sheet.paperHeight, "210.00*297.00");
    EXPECT_EQ(f.sheet.horizontalGap + f.sheet.verticalGap + f.sheet.topMargin + f.sheet.leftMargin,
              "2.002.004.005.00");

    struct Paper {
        int index;
        const char* size;
        bool recompute;
    } papers[] = {{0, "215.90*279.40", true},
                  {2, "431.80*279.40", true},
                  {15, "100.00*148.00", true},
                  {16, "210.00*297.00", false}};  // custom: the boxes keep their size and open
    // applyPaperSize reports whether it set the size from the index. The custom index 16 keeps the
    // boxes' 210 by 297, and it is the only index that opens them.
    for (const Paper& p : papers) {
        PrintSettingsForm g = loadPrintSettingsForm(labelOf("90", "55"), 0);
        g.paperIndex = p.index;
        EXPECT_EQ(applyPaperSize(g), p.recompute) << p.index;
        EXPECT_EQ(g.sheet.paperWidth + "*" + g.sheet.paperHeight, p.size) << p.index;
        EXPECT_EQ(g.sizeBoxesEnabled, p.index == 16) << p.index;
    }
}

TEST(PrintSettingsForm, BorderAndCutMarksAreOneChoice) {
    test::PrintFixture fixture;
    struct Step {
        SheetMark mark;
        bool checked;
        const char* code;
        bool cutMarksEnabled;
    } steps[] = {
        {SheetMark::CutLines, true, "2", true},   {SheetMark::CutPoints, true, "3", true},
        {SheetMark::CutLines, true, "2", true},   {SheetMark::Border, true, "1", false},
        {SheetMark::Border, false, "0", true},    {SheetMark::CutPoints, true, "3", true},
        {SheetMark::CutPoints, false, "0", true},
    };
    PrintSettingsForm f = loadPrintSettingsForm(labelOf("90", "55"), 0);
    // All steps share one form. Each check replaces the other marks, a border disables cut marks,
    // and unchecking the current mark gives code 0.
    for (const Step& s : steps) {
        setSheetMark(f, s.mark, s.checked);
        EXPECT_EQ(sheetMarkCode(f.sheet), s.code) << static_cast<int>(s.mark) << s.checked;
        EXPECT_EQ(f.cutMarksEnabled, s.cutMarksEnabled);
        EXPECT_FALSE(f.sheet.cutLines && f.sheet.cutPoints);
    }
}

TEST(PrintSettingsForm, SpinStepsAndBounds) {
    struct Case {
        SettingsBox box;
        const char* text;
        int direction;
        const char* result;
    } cases[] = {
        {SettingsBox::Quantity, "1", -1, "1"},
        {SettingsBox::Quantity, "9", 1, "10"},
        {SettingsBox::Quantity, "abc", 1, "1"},
        {SettingsBox::Rows, "3", -1, "2"},
        {SettingsBox::StartPosition, "0", -1, "1"},
        {SettingsBox::Gap, "2.00", 1, "2.01"},
        {SettingsBox::Margin, "0.01", -1, "0.01"},
        {SettingsBox::Margin, "0.02", -1, "0.01"},
        {SettingsBox::Offset, "0.00", -1, "-0.01"},
        {SettingsBox::Offset, "-5.00", -1, "-5.00"},
        {SettingsBox::Offset, "-4.995", -1, "-5.00"},
        {SettingsBox::Quantity, "100000", 1, "100001"},  // no upper bound
    };
    // Quantity and start position have a floor of 1, and counts step by 1. Gaps, margins and
    // offsets step by 0.01; margins have a floor of 0.01 and offsets a floor of -5.00, so -4.995
    // down clamps to -5.00.
    for (const Case& c : cases)
        EXPECT_EQ(spinSettingsBox(c.box, c.text, c.direction), c.result) << c.text << " " << c.direction;
    // Enter rewrites lengths with two decimals and leaves counts as typed.
    EXPECT_EQ(enteredSettingsBox(SettingsBox::Gap, "3"), "3.00");
    // Text that is no number reads as 0.
    EXPECT_EQ(enteredSettingsBox(SettingsBox::Offset, "x"), "0.00");
    EXPECT_EQ(enteredSettingsBox(SettingsBox::Rows, "07"), "07");
}

TEST(PrintSettingsForm, SavingWritesEveryKeyAndTheLabelLayout) {
    test::PrintFixture fixture;
    LabelDocument doc = labelOf("90.00", "55.00");
    // Set on the label beforehand, to show that saving keeps it.
    doc.printLayout.showPrinterDialog = true;
    PrintSettingsForm f = loadPrintSettingsForm(doc, 0);
    f.paperIndex = 16;
    f.sheet.paperWidth = "300.5";
    f.sheet.paperHeight = "400";
    f.sheet.portrait = false;
    f.sheet.landscape = true;
    f.sheet.quantity = "25";
    f.sheet.columns = "2";
    // Rows "3.9" reaches the label as 3, while the paper width and height are written exactly as
    // typed.
    f.sheet.rows = "3.9";
    f.sheet.autoLayout = true;
    f.sheet.horizontalOffset = "-1.25";
    f.sheet.startPosition = "4";
    f.sheet.rowOrder = false;
    f.sheet.mirror = true;
    f.sheet.cutPoints = true;
    f.printHeader = true;
    PageHeaderSettings header;
    header.text = "Batch 7";
    PageNumberSettings numbers;
    numbers.prefix = "p.";
    savePrintSettingsForm(f, doc, header, numbers);

    const std::pair<const char*, const char*> expected[] = {
        {"patype", "16"},
        {"paperwi", "300.5"},
        {"paperhi", "400"},
        {"printype", "0"},
    };
    // The default "?" makes a missing key fail instead of reading as empty.
    for (const auto& [key, value] : expected) EXPECT_EQ(readSetting("Newlabel", key, "?"), value) << key;
    // Keys left untouched are written too, with the values the form loaded, such as TopSpac 4.00.
    const std::pair<const char*, const char*> printing[] = {
        {"PaperDirec", "1"}, {"PrinVolu", "25"},   {"Pouto", "2"},         {"PitchMigrat", "-1.25"},
        {"StartPosit", "4"}, {"OrderSun", "1"},    {"MirrorLoc", "1"},     {"PrinBorder", "3"},
        {"TopSpac", "4.00"}, {"LeftSpac", "5.00"}, {"PitchLevel", "2.00"}, {"VerticMigrat", "0.00"},
    };
    for (const auto& [key, value] : printing) EXPECT_EQ(readSetting("PrintSetting", key, "?"), value) << key;
    const PrintLayout& l = doc.printLayout;
    EXPECT_EQ(l.paperType, 16);
    EXPECT_EQ(l.paperWidth, "300.5");
    EXPECT_EQ(l.rows, 3);  // the fraction dropped
    EXPECT_TRUE(l.autoLayout);
    EXPECT_TRUE(l.printHeader);
    // printHeader is copied from the form, and printPageNumbers stays false because only
    // printHeader was set on the form.
    EXPECT_FALSE(l.printPageNumbers);
    EXPECT_TRUE(l.showPrinterDialog);  // not the window's to change
    EXPECT_EQ(l.header.text, "Batch 7");
    EXPECT_EQ(l.pageNumbers.prefix, "p.");

    // What was saved is what the window opens with next time.
    const PrintSettingsForm again = loadPrintSettingsForm(doc, 0);
    EXPECT_EQ(again.sheet.horizontalOffset, "-1.25");
    EXPECT_TRUE(again.sheet.cutPoints && again.sheet.mirror && !again.sheet.rowOrder);
    EXPECT_EQ(again.sheet.rows, "3");
}

}  // namespace
}  // namespace pelvanto
