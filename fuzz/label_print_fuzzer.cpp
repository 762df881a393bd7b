// libFuzzer target for the print run: every label that reads is printed
// whole on the PDF printer (ten labels, the default quantity, on as many
// sheets as its layout gives). libFuzzer's time limit per input catches a
// walk that a number from the file drives without bound. The input is made
// into a label file as fuzz_input.h says.
//
// The label's data sources are cut off before the run: opening them reaches
// servers, drivers and devices, which the data layer's own tests attack; here
// the objects bound to them print without values.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/program.h"
#include "core/records.h"
#include "files/label_file_reader.h"
#include "fuzz_input.h"
#include "print/print_run.h"

using namespace pelvanto;

namespace {
std::string gInput;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    const std::string folder = fuzz::makeRunFolder("pelvanto_print_fuzz");
    gInput = folder + "/input.kvx";
    ::setenv("PELVANTO_PRINT_TO", (folder + "/output.pdf").c_str(), 1);
    fuzz::installQuietPrompts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (!fuzz::makeLabelInput(data, size, gInput)) return 0;
    resetProgram();
    LabelDocument& doc = program().currentDocument;
    if (!readLabelFile(gInput, doc)) return 0;
    for (DataSourceObject& source : doc.dataSources) {
        source.kind = 0;
        source.connected = false;
    }
    const PrintOutcome outcome = startPrintRun();
    if (std::getenv("PELVANTO_FUZZ_SHOW"))
        std::fprintf(stderr, "printed: %d sheets (%s)\n", outcome.sheetsPrinted, outcome.message.c_str());
    return 0;
}
