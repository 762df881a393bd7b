/*
 * Resets a label document in two independent steps. clearLabelDocument empties the object lists.
 * initNewLabelDocument fills the header records from the settings file and fixed defaults. The
 * derived row count is computed last, from two of the strings just read. The work name depends on
 * the program's undo history, so the same call gives different names as the history grows.
 */
#include "core/new_document.h"

#include <string>

#include "core/program.h"
#include "core/translation.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"

namespace pelvanto {

void clearLabelDocument(LabelDocument& document) {
    // Calling clear() would keep each vector's capacity. Swapping with a temporary frees it when
    // the temporary is destroyed at the end of the statement.
    forEachList(document, [](auto& list) {
        // Swap with an empty list so the memory is given back at once.
        std::remove_reference_t<decltype(list)>().swap(list);
    });
}

int32_t rowsPerSheet(const std::string& paperHeight, const std::string& labelHeight) {
    const double label = textToNumber(labelHeight);
    // A label height of 0 (or less, or no number) has no quotient; no row fits.
    if (!(label > 0)) return 0;
    // For example, paper "297.00" and label "55.00" give 5.4, which truncates to 5 rows. A
    // non-numeric paper height feeds whatever textToNumber returns into the division.
    return truncToInt32(textToNumber(paperHeight) / label);
}

void initNewLabelDocument(LabelDocument& d) {
    d.currentType = ObjectType::LabelPage;

    LabelInfo& info = d.info;
    // undoHistory.size() counts dropped snapshots too, so the number keeps rising after old
    // snapshots are discarded. It drops back only when the history is emptied.
    info.workName = translateText(7, 70, "LabTriPubTriInfo1", "新标签") +
                    std::to_string(program().undoHistory.size() + 1);
    info.filePath.clear();
    info.description.clear();
    info.showTipOnOpen = false;
    info.author.clear();
    info.telephone.clear();
    info.fax.clear();
    info.postCode.clear();
    info.address.clear();
    info.email.clear();
    info.homePage.clear();
    info.labelPassword.clear();

    PrintLayout& layout = d.printLayout;
    LabelPage& page = d.page;
    // Defaults are passed as strings and are used when the key is missing. readSettingInt turns
    // the result into a number, while readSetting keeps the text as it is.
    layout.printerType = readSettingInt("Newlabel", "printype", "0");
    layout.paperType = readSettingInt("Newlabel", "patype", "5");
    layout.paperWidth = readSetting("Newlabel", "paperwi", "210.00");
    layout.paperHeight = readSetting("Newlabel", "paperhi", "297.00");
    page.labelWidth = readSetting("Newlabel", "lawidth", "90.00");
    page.labelHeight = readSetting("Newlabel", "lahight", "55.00");
    page.shape = readSettingInt("Newlabel", "shape", "0");
    page.cornerSize = readSettingInt("Newlabel", "shapesize", "800");
    page.labelColour = readSettingInt("Newlabel", "color", "16777215");
    page.fillPattern = readSettingInt("Newlabel", "bldiwen", "1");
    page.patternColour = readSettingInt("Newlabel", "dwcolor", "12632256");

    // The design-area origin and ruler minimums come from the system section rather than the
    // new-label section. object_factory reads rulerMinX and rulerMinY to turn drag coordinates
    // into label coordinates.
    page.designAreaX = readSettingInt("Systemset", "labelwist", "0");
    page.designAreaY = readSettingInt("Systemset", "labelhist", "0");
    page.rulerMinX = readSettingInt("Systemset", "rulewimi", "-100");
    page.rulerMinY = readSettingInt("Systemset", "rulehimi", "-100");

    // createOfKind adds one to layerCount for each object it creates, so a new label starts
    // counting from zero.
    page.layerCount = 0;
    page.showBackground = true;

    layout.autoLayout = true;
    layout.printHeader = false;
    layout.printPageNumbers = false;
    layout.showPrinterDialog = true;
    // This must come after paperHeight and labelHeight are read, because it divides the two
    // strings stored above.
    layout.rows = rowsPerSheet(layout.paperHeight, page.labelHeight);

    PageHeaderSettings& h = layout.header;
    h.position = HeaderPosition::Top;
    h.alignment = HeaderAlignment::Left;
    h.verticalMargin = 10.0f;
    h.horizontalMargin = 6.0f;
    h.contentKind = HeaderContent::Text;
    h.text.clear();
    h.fontName = "宋体";
    h.fontSize = 9;
    h.fontColour = 0;
    h.italic = h.bold = h.strikeOut = h.underline = false;
    h.objectTypeCode = -1;
    h.objectRef = -1;
    h.labelFile.clear();

    PageNumberSettings& n = layout.pageNumbers;
    n.position = PageNumberPosition::Bottom;
    n.alignment = PageNumberAlignment::Centre;
    n.style = PageNumberStyle::Arabic;
    n.startNumber = 1;
    n.margin = 10.0f;
    n.prefix.clear();
    n.suffix.clear();
    n.fontName = "宋体";
    n.fontSize = 9;
    n.fontColour = 0;
    n.italic = n.bold = n.strikeOut = n.underline = false;
    n.range = PageNumberRange::All;
    n.skipCount = 0;
    n.printDataMark = false;
    n.markObjectName.clear();
    n.joiningSymbol.clear();
    n.showPageNumber = true;
}

}  // namespace pelvanto
