// libFuzzer target for the label file reader: every label that reads must
// write and read back to the same content. The input is made into a label
// file as fuzz_input.h says.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/program.h"
#include "core/records.h"
#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "fuzz_input.h"

using namespace pelvanto;

namespace {
std::string gInput;
std::string gCheck;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string folder = fuzz::makeRunFolder("pelvanto_fuzz");
    gInput = folder + "/input.kvx";
    gCheck = folder + "/check.kvx";
    fuzz::installQuietPrompts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (!fuzz::makeLabelInput(data, size, gInput)) return 0;
    LabelDocument doc;
    if (!readLabelFile(gInput, doc)) return 0;

    // What was read writes and reads back to the very same content.
    if (std::getenv("PELVANTO_FUZZ_SHOW")) std::fprintf(stderr, "read: %d objects\n", objectCount(doc));
    doc.info.filePath = gCheck;
    if (!writeLabelFile(doc, gCheck)) {
        std::fprintf(stderr, "a label that was read could not be written\n");
        std::abort();
    }
    const std::string first = fuzz::plainContent(gCheck);
    LabelDocument again;
    if (!readLabelFile(gCheck, again) || !writeLabelFile(again, gCheck) ||
        fuzz::plainContent(gCheck) != first) {
        std::fprintf(stderr, "a label did not read back as written\n");
        std::abort();
    }
    return 0;
}
