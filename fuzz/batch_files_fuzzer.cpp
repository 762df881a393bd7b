// libFuzzer target for the batch data window's files: the batch data file
// (".vdb") and the text and Excel imports. Every input is read or refused
// within the time and memory limits, and a table that is read stays within
// the bounds of batch_grid.h.
//
// The first input byte picks what the rest becomes:
//   0  a batch data file as stored (outer enciphered layer and all);
//   1  a batch data file: a program of typed values (fuzz_input.h) written
//      through the enciphered layer after a correct tag and marker;
//   2  a text file imported with the separator the second byte picks
//      (",", tab, none or "||");
//   3  an Excel file, its first sheet imported.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "datawindows/batch/batch_data_file.h"
#include "datawindows/batch/batch_exchange.h"
#include "fuzz_input.h"
#include "platform/typed_file.h"

using namespace pelvanto;

namespace {

std::string gFolder;

bool writeRaw(const std::string& path, const uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

bool makeBatchDataFile(const std::string& path, const uint8_t* data, std::size_t size) {
    TypedValueFile file;
    if (!file.create(path, filePassword(FilePassword::LabelFiles), kBatchDataFileStrength)) return false;
    file.writeText(kBatchDataFileTag);
    file.writeBytes(std::string_view(batchDataFileMarkerBytes()));
    fuzz::writeValueProgram(file, data, size);
    return file.close();
}

void checkBounds(const BatchGrid& grid) {
    std::size_t bytes = 0;
    for (const BatchRow& row : grid.rows) {
        if (row.cells.size() != grid.headers.size()) {
            std::fprintf(stderr, "a row without a cell for every column\n");
            std::abort();
        }
        for (const std::string& cell : row.cells) bytes += cell.size();
    }
    if (!batchTableRefusal(grid.rows.size(), grid.headers.size(), bytes).empty()) {
        std::fprintf(stderr, "a table beyond the bounds was made\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gFolder = fuzz::makeRunFolder("pelvanto_fuzz_batch");
    fuzz::installQuietPrompts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    BatchGrid grid;
    resetBatchGrid(grid);
    bool read = false;
    switch (data[0] % 4) {
        case 0:
        case 1: {
            const std::string path = gFolder + "/input.vdb";
            if (!(data[0] % 4 == 0 ? writeRaw(path, data + 1, size - 1)
                                   : makeBatchDataFile(path, data + 1, size - 1)))
                return 0;
            BatchRecipe recipe;
            read = readBatchDataFile(path, recipe, grid, 1);
            break;
        }
        case 2: {
            static const char* const kSeparators[] = {",", "\t", "", "||"};
            const std::string path = gFolder + "/input.txt";
            if (!writeRaw(path, data + 2, size - 2)) return 0;
            read = importBatchText(path, kSeparators[data[1] % 4], grid);
            break;
        }
        default: {
            const std::string path = gFolder + "/input.xls";
            if (!writeRaw(path, data + 1, size - 1)) return 0;
            const std::vector<std::string> sheets = batchWorkbookSheets(path);
            if (!sheets.empty()) read = importBatchWorkbook(path, sheets.front(), grid);
            break;
        }
    }
    if (read) checkBounds(grid);
    return 0;
}
