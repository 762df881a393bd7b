/*
 * Builds three sample label documents by driving the designer's own document and object-creation
 * path, then writes them as files. Each builder resets the program's current document through
 * startLabel, adds objects with create, which turns millimetre boxes into canvas units and puts
 * each object on the top layer, and then fills in that object's fields. finish copies the result
 * out and clears the current document, so builders share that one document and must run one after
 * another. writeSampleLabels writes the text source the data-source label reads, then the three
 * label files.
 */
#include "samples/sample_labels.h"

#include <QDir>
#include <cmath>

#include "core/new_document.h"
#include "core/object_factory.h"
#include "core/program.h"
#include "files/label_file_writer.h"
#include "platform/whole_file.h"

namespace pelvanto {

namespace {

// A new document in the program's current document, as the designer starts one.
LabelDocument& startLabel(const std::string& workName, const SampleSheet& sheet) {
    LabelDocument& doc = program().currentDocument;
    // The document is emptied first and then given new-document defaults; the sheet's sizes are
    // assigned afterwards, so they override those defaults.
    clearLabelDocument(doc);
    initNewLabelDocument(doc);
    doc.info.workName = workName;
    doc.printLayout.paperWidth = sheet.paperWidth;
    doc.printLayout.paperHeight = sheet.paperHeight;
    doc.printLayout.autoLayout = sheet.autoLayout;
    doc.printLayout.showPrinterDialog = sheet.showPrinterDialog;
    doc.page.labelWidth = sheet.labelWidth;
    doc.page.labelHeight = sheet.labelHeight;
    return doc;
}

// Creates an object of the kind in a box given in millimetres on the label.
// The canvas at zoom 1 counts hundredths of a millimetre from the rulers'
// origin, which lies up and left of the label's corner.
void create(int32_t typeCode, float x1, float y1, float x2, float y2) {
    LabelDocument& doc = program().currentDocument;
    const double ox = std::abs(static_cast<double>(doc.page.rulerMinX));
    const double oy = std::abs(static_cast<double>(doc.page.rulerMinY));
    // Example: with rulerMinX at -10 and x1 at 5 mm, the canvas value is (5 + 10) × 100 = 1500.
    const auto units = [](double mm, double origin) {
        return static_cast<int32_t>(std::lround((mm + origin) * 100));
    };
    int32_t a = units(x1, ox), b = units(y1, oy), c = units(x2, ox), d = units(y2, oy);
    // Called with zoom 1.0, which is why the box was converted to plain hundredths of a millimetre
    // above.
    createNewObject(typeCode, a, b, c, d, 0, 0, 1.0f);
    // Each new object goes on its own top layer (the designer's object list,
    // which numbers layers there, is not open here).
    withObjectList(doc, typeCode, [&](auto& list) {
        // An empty list means creation added nothing, so there is no object to move to a layer.
        if (list.empty()) return;
        list.back().layer = doc.page.layerCount;
        list.back().sequenceNumber = doc.page.layerCount;
    });
}

BarcodeObject& addBarcode(LabelDocument& doc, float x1, float y1, float x2, float y2) {
    create(ObjectType::Barcode, x1, y1, x2, y2);
    // The millimetre box is also written to the object itself, with width and height taken from
    // the corners: 5..85 gives a width of 80.
    BarcodeObject& b = doc.barcodes.back();
    b.symbology = Symbology::Code128B;
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    b.width = x2 - x1;
    b.height = y2 - y1;
    b.showText = true;
    b.foregroundColour = 0;
    b.backgroundColour = kNoColour;
    return b;
}

TextObject& addText(LabelDocument& doc, float x, float y, const std::string& content) {
    // A text box is always 40 × 6 mm anchored at (x, y): (5, 42) gives a box reaching to (45, 48).
    create(ObjectType::Text, x, y, x + 40, y + 6);
    TextObject& t = doc.texts.back();
    t.x1 = x;
    t.y1 = y;
    t.x2 = x + 40;
    t.y2 = y + 6;
    t.width = 40;
    t.height = 6;
    t.content = content;
    t.fontSize = 12;
    t.textColour = 0;
    t.backgroundColour = kNoColour;
    return t;
}

// The copy is returned and the current document is cleared, so the program is left with an empty
// document after each builder.
LabelDocument finish(LabelDocument& doc) {
    LabelDocument copy = doc;
    clearLabelDocument(doc);
    return copy;
}

}  // namespace

LabelDocument serialBarcodeLabel(const std::string& start, const SampleSheet& sheet) {
    // The barcode and the text both count in decimal from start by one; the text's content is
    // start itself, so the design view shows the first value.
    LabelDocument& doc = startLabel("serial-barcodes", sheet);
    BarcodeObject& b = addBarcode(doc, 5, 5, 85, 35);
    b.barcodeData = start;
    b.dataType = BarcodeDataType::Serial;
    b.serialStyle = SerialStyle::Decimal;
    b.incrementMode = 0;
    b.increment = 1;
    TextObject& t = addText(doc, 5, 42, start);
    t.contentType = TextContentType::Serial;
    t.serialStyle = SerialStyle::Decimal;
    t.incrementMode = 0;
    t.increment = 1;
    return finish(doc);
}

LabelDocument textSourceLabel(const std::string& sourcePath, int firstRecord, int lastRecord,
                              const SampleSheet& sheet) {
    LabelDocument& doc = startLabel("text-source", sheet);
    create(ObjectType::DataSource, 80, 45, 88, 53);
    DataSourceObject& s = doc.dataSources.back();
    s.kind = 1;  // a text file
    s.connected = true;
    s.server = sourcePath;
    // With delimiterOption 0, field 0 below is the whole line for both the barcode and the text.
    s.delimiterOption = 0;  // the whole line is the one field
    s.firstRecord = firstRecord;
    s.lastRecord = lastRecord;
    s.recordStep = "1";
    BarcodeObject& b = addBarcode(doc, 5, 5, 85, 35);
    b.barcodeData = "0";
    b.dataType = BarcodeDataType::DataSource;
    // Number 1 refers to the single data source created above, the only one in this document.
    b.dataSourceNumber = 1;
    b.dataField = 0;
    b.reservedText = "字段1";
    TextObject& t = addText(doc, 5, 42, "");
    t.contentType = TextContentType::DataSource;
    t.dataSourceNumber = 1;
    t.dataField = 0;
    t.reservedText = "字段1";
    return finish(doc);
}

LabelDocument commandLineValuesLabel(const SampleSheet& sheet) {
    LabelDocument& doc = startLabel("command-line-values", sheet);
    BarcodeObject& b = addBarcode(doc, 5, 5, 85, 35);
    b.name = "条形码1";
    b.barcodeData = "000000";
    b.inputFlag = true;
    TextObject& t = addText(doc, 30, 42, "0.00");
    t.name = "文本1";
    t.inputFlag = true;
    // The caption sets no inputFlag, so only "条形码1" and "文本1" take command-line values.
    TextObject& caption = addText(doc, 5, 42, "单价");
    caption.name = "文本2";
    return finish(doc);
}

bool writeSampleLabels(const std::string& folder) {
    QDir().mkpath(QString::fromStdString(folder));
    const std::string base = QDir(QString::fromStdString(folder)).absolutePath().toStdString() + "/";
    // Written whole or not at all: a write that fails at its end is no sample.
    std::string parts;
    // Twelve lines, PART-4001 to PART-4012, matching the records 1 to 12 that the text-source
    // label reads.
    for (int i = 1; i <= 12; ++i) parts += "PART-" + std::to_string(4000 + i) + "\n";
    if (!writeWholeFile(base + "parts.txt", parts)) return false;
    // Each later write is placed before `&& ok`, so every file is attempted even after one has
    // failed.
    bool ok = writeLabelFile(serialBarcodeLabel("100001"), base + "serial-barcodes.kvx");
    // The relative "parts.txt" names the data file written just above into the same folder.
    ok = writeLabelFile(textSourceLabel("parts.txt", 1, 12), base + "text-source.kvx") && ok;
    ok = writeLabelFile(commandLineValuesLabel(), base + "command-line-values.kvx") && ok;
    return ok;
}

}  // namespace pelvanto
