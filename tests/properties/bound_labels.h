#pragma once
// A label bound to a text file of three fields a line, printed to PDF, and
// the Code 128 barcodes zxing-cpp reads on its pages: what the panel and the
// property window tests check a barcode bound there against.
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/program.h"
#include "print/print_run.h"
#include "support/pdf_barcodes.h"

namespace pelvanto::test {

// Three records; the source lists only the first and third fields, so the
// second item of a field list is 字段3: a binding read by position would
// print the middle column.
inline constexpr const char* kBoundRecords = "A-101,B-201,C-301\nA-102,B-202,C-302\nA-103,B-203,C-303\n";
inline const std::vector<std::string> kThirdFields{"C-301", "C-302", "C-303"};

// Adds the text source to the current document as its first data source,
// on a layer of its own.
inline void addBoundTextSource(const std::string& folder) {
    const std::string path = folder + "/records.txt";
    std::ofstream(path, std::ios::binary) << kBoundRecords;
    LabelDocument& d = program().currentDocument;
    DataSourceObject source;
    source.name = "数据源1";
    source.kind = DataSourceKind::TextFile;
    source.connected = true;
    source.server = path;
    source.delimiterOption = 3;  // comma separated
    source.delimiterText = ",";
    source.fieldNames = "字段1,字段3";
    source.firstRecord = 1;
    source.lastRecord = 3;
    source.layer = d.page.layerCount++;
    d.dataSources.push_back(source);
}

// Prints the label to a PDF in `folder`, one label a sheet, and reads the
// Code 128 barcode of every sheet, in sheet order; empty when the run printed
// nothing.
inline std::vector<std::string> printedCode128s(const QString& folder) {
    LabelDocument& d = program().currentDocument;
    d.printLayout.paperWidth = d.page.labelWidth;
    d.printLayout.paperHeight = d.page.labelHeight;
    d.printLayout.autoLayout = true;
    d.printLayout.rows = 1;
    const QString pdf = folder + "/label.pdf";
    setenv("PELVANTO_PRINT_TO", pdf.toLocal8Bit().constData(), 1);
    const PrintOutcome outcome = startPrintRun();
    unsetenv("PELVANTO_PRINT_TO");
    std::vector<std::string> read;
    if (outcome.result != PrintOutcome::Result::Printed) return read;
    for (const QImage& page : pdfPages(pdf.toStdString(), folder, 300)) read.push_back(code128Of(page));
    return read;
}

}  // namespace pelvanto::test
