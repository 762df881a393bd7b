// New-label values from the settings file, and clearing a document.
#include "core/new_document.h"

#include <gtest/gtest.h>

#include "core/program_settings.h"
#include "core_fixture.h"
#include "sample_documents.h"

namespace pelvanto::test {
namespace {

using NewDocument = CoreTest;

// The fixture's folder holds no settings file, so every value below is a built-in default.
TEST_F(NewDocument, DefaultsWithoutSettingsFile) {
    LabelDocument d;
    initNewLabelDocument(d);
    EXPECT_EQ(d.currentType, ObjectType::LabelPage);
    EXPECT_EQ(d.info.workName, "新标签1");
    EXPECT_EQ(d.page.labelWidth, "90.00");
    EXPECT_EQ(d.page.labelHeight, "55.00");
    EXPECT_EQ(d.page.shape, LabelShape::Rectangle);
    EXPECT_EQ(d.page.cornerSize, 800);
    EXPECT_EQ(d.page.labelColour, 16777215);
    EXPECT_EQ(d.page.fillPattern, 1);
    EXPECT_EQ(d.page.patternColour, 12632256);
    EXPECT_EQ(d.page.designAreaX, 0);
    EXPECT_EQ(d.page.designAreaY, 0);
    EXPECT_EQ(d.page.rulerMinX, -100);
    EXPECT_EQ(d.page.rulerMinY, -100);
    EXPECT_EQ(d.page.layerCount, 0);
    EXPECT_TRUE(d.page.showBackground);
    const PrintLayout& l = d.printLayout;
    EXPECT_EQ(l.printerType, 0);
    EXPECT_EQ(l.paperType, PaperType::A4);
    EXPECT_EQ(l.paperWidth, "210.00");
    EXPECT_EQ(l.paperHeight, "297.00");
    // Rows per sheet is paper height over label height, truncated: 297.00 / 55.00 = 5.4 gives 5.
    EXPECT_EQ(l.rows, 5);
    EXPECT_TRUE(l.autoLayout);
    EXPECT_FALSE(l.printHeader);
    EXPECT_FALSE(l.printPageNumbers);
    EXPECT_TRUE(l.showPrinterDialog);
    EXPECT_EQ(l.header.verticalMargin, 10.0f);
    EXPECT_EQ(l.header.horizontalMargin, 6.0f);
    EXPECT_EQ(l.header.fontName, "宋体");
    EXPECT_EQ(l.header.fontSize, 9);
    EXPECT_EQ(l.header.objectTypeCode, -1);
    EXPECT_EQ(l.header.objectRef, -1);
    EXPECT_EQ(l.pageNumbers.alignment, PageNumberAlignment::Centre);
    EXPECT_EQ(l.pageNumbers.startNumber, 1);
    EXPECT_EQ(l.pageNumbers.margin, 10.0f);
    EXPECT_EQ(l.pageNumbers.fontName, "宋体");
    EXPECT_TRUE(l.pageNumbers.showPageNumber);
}

// Numeric keys are truncated toward zero (12.9 gives 12, -3.7 gives -3), and a key with no number
// gives 0, while size keys are kept as the text written.
TEST_F(NewDocument, ValuesFromSettingsFileAreTruncatedNumbersOrKeptTexts) {
    writeSettings(
        "[Newlabel]\nprintype=1\npatype=16\npaperwi=100.50\npaperhi=80.00\nlawidth=40.00\n"
        "lahight=30.00\nshape=12.9\nshapesize=abc\ncolor=255\nbldiwen=3\ndwcolor=65280\n"
        "[Systemset]\nlabelwist=-3.7\nlabelhist=4\nrulewimi=-5\nrulehimi=7\n");
    LabelDocument d;
    initNewLabelDocument(d);
    EXPECT_EQ(d.printLayout.printerType, 1);
    EXPECT_EQ(d.printLayout.paperType, 16);
    EXPECT_EQ(d.printLayout.paperWidth, "100.50");
    EXPECT_EQ(d.page.labelWidth, "40.00");
    EXPECT_EQ(d.page.shape, 12);      // truncated, not rounded
    EXPECT_EQ(d.page.cornerSize, 0);  // no number
    EXPECT_EQ(d.page.labelColour, 255);
    EXPECT_EQ(d.page.fillPattern, 3);
    EXPECT_EQ(d.page.patternColour, 65280);
    EXPECT_EQ(d.page.designAreaX, -3);
    EXPECT_EQ(d.page.designAreaY, 4);
    EXPECT_EQ(d.page.rulerMinX, -5);
    EXPECT_EQ(d.page.rulerMinY, 7);
    EXPECT_EQ(d.printLayout.rows, 2);  // 80 / 30
}

TEST_F(NewDocument, RowsWithLabelHeightZeroOrNoNumberAreZero) {
    // A label height that is zero, negative or not a number gives 0 rows instead of being divided
    // by.
    for (const char* height : {"0", "0.00", "", "abc", "-5"}) {
        writeSettings(std::string("[Newlabel]\nlahight=") + height + "\n");
        LabelDocument d;
        initNewLabelDocument(d);
        EXPECT_EQ(d.printLayout.rows, 0) << height;
    }
    EXPECT_EQ(rowsPerSheet("297.00", "55.00"), 5);
    // 297 / 0.001 = 297000 rows.
    EXPECT_EQ(rowsPerSheet("297.00", "0.001"), 297000);
    EXPECT_EQ(rowsPerSheet("1e300", "1e-300"), INT32_MAX);  // saturates
}

// The new work name's number is the undo snapshot count plus one: 2 snapshots give 3.
TEST_F(NewDocument, WorkNameCountsUndoSnapshots) {
    p().undoHistory.resize(2);
    LabelDocument d;
    initNewLabelDocument(d);
    EXPECT_EQ(d.info.workName, "新标签3");
}

// Init resets the new-label fields but keeps the objects, guide lines and reserved texts, and it
// empties the file path.
TEST_F(NewDocument, InitKeepsObjectsAndReservedFieldsClearKeepsRecords) {
    LabelDocument d = fullDocument();
    d.info.filePath = "/tmp/a.kvx";
    d.printLayout.pageNumbers.reservedText = "kept";
    initNewLabelDocument(d);
    EXPECT_EQ(objectCount(d), 13);
    EXPECT_EQ(d.guideLines.size(), 1u);
    EXPECT_EQ(d.page.reservedText3, "kept");
    EXPECT_EQ(d.printLayout.pageNumbers.reservedText, "kept");
    EXPECT_TRUE(d.info.filePath.empty());

    LabelDocument before = d;
    // Clearing takes out the objects and guide lines only; info, print layout, page and current
    // type stay as they were.
    clearLabelDocument(d);
    EXPECT_EQ(objectCount(d), 0);
    EXPECT_TRUE(d.guideLines.empty());
    EXPECT_EQ(d.info, before.info);
    EXPECT_EQ(d.printLayout, before.printLayout);
    EXPECT_EQ(d.page, before.page);
    EXPECT_EQ(d.currentType, before.currentType);

    LabelDocument cleared = d;
    // A second clear changes nothing.
    clearLabelDocument(d);
    EXPECT_EQ(d, cleared);
}

using Settings = CoreTest;

// The expected values follow ProgramSettings' member order, 15 of them.
TEST_F(Settings, DefaultsWithoutFile) {
    p().currentDocument.page.labelWidth = "90.00";
    readSystemSettings();
    const ProgramSettings& s = p().systemSettings;
    const ProgramSettings expected{8421504, 6316128, 0, 1, 16711680, 3, 16711824, 1, 0, 0, 10, 1, 1, 1, 0};
    EXPECT_EQ(s, expected);
    EXPECT_EQ(p().currentDocument.page.designAreaX, 0);
    EXPECT_EQ(p().currentDocument.page.designAreaY, 0);
    EXPECT_EQ(p().currentDocument.page.rulerMinX, -100);
    EXPECT_EQ(p().currentDocument.page.rulerMinY, -100);
    // Reading settings sets the design area and ruler minimums but leaves the label size alone.
    EXPECT_EQ(p().currentDocument.page.labelWidth, "90.00");
}

TEST_F(Settings, ReadingAgainReplacesEveryValue) {
    // The file's ondotim of 2.9 is truncated to 2.
    writeSettings("[Editset]\nondotim=2.9\ncloseunre=1\n[Systemset]\npagecolor=5\nlabelwist=8\n");
    readSystemSettings();
    EXPECT_EQ(p().systemSettings.ondotim, 2);
    EXPECT_EQ(p().systemSettings.closeunre, 1);
    EXPECT_EQ(p().systemSettings.pagecolor, 5);
    EXPECT_EQ(p().currentDocument.page.designAreaX, 8);

    // The second file lacks closeunre, pagecolor and labelwist, and each goes back to its default
    // rather than keeping the first read's value.
    writeSettings("[Editset]\nondotim=many\n[Otherset]\nsaveback=0\nshowdbfield=0\n");
    readSystemSettings();
    EXPECT_EQ(p().systemSettings.ondotim, 0);  // no number: no limit
    EXPECT_EQ(p().systemSettings.closeunre, 0);
    EXPECT_EQ(p().systemSettings.pagecolor, 8421504);
    EXPECT_EQ(p().systemSettings.saveback, 0);
    EXPECT_EQ(p().systemSettings.showdbfield, 0);
    EXPECT_EQ(p().currentDocument.page.designAreaX, 0);
}

}  // namespace
}  // namespace pelvanto::test
