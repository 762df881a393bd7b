#pragma once
// The batch data file (".vdb"): the generator settings and the first-row value
// of each field column, from which the table is generated again.
#include <string>
#include <vector>

#include "datawindows/batch/batch_series.h"

namespace pelvanto {

// The file: an enciphered typed-value file (the label files' password,
// strength 9) that starts with the tag text and the marker bytes (GBK).
inline constexpr int kBatchDataFileStrength = 9;
inline constexpr const char* kBatchDataFileTag = "Kelvornpl";
std::string batchDataFileMarkerBytes();

// The settings as the window's controls hold them (numbers as typed).
struct BatchRecipe {
    int dataType = kBatchFirstSymbology;
    std::string start;
    bool checkCharacter = false;
    int mode = kBatchIncrease;
    std::string step = "1";
    std::string copies = "0";
    bool randomOrder = false;
    bool equalLength = false;
    std::string prefix;
    std::string suffix;
    std::string separator;
    std::string rule;
    std::string quantity = "10";
};

// Generator settings read from the controls' texts, numbers truncated toward zero.
BatchSeriesSettings batchSettingsOf(const BatchRecipe& recipe);

// Writes the recipe and the grid's first-row values; false when the file was
// not written completely (an existing file is then left as it was).
bool writeBatchDataFile(const std::string& path, const BatchRecipe& recipe, const BatchGrid& grid);

// Reads a file and generates its table again. On success `recipe` holds the
// settings (its start text that of the last field column rebuilt) and `grid`
// the table; on failure both are left as they were. A table the file would
// make beyond the bounds of batch_grid.h (its quantity times its columns, the
// bytes of its values, a settings text beyond kBatchMaxFieldBytes) is refused
// before any of it is made, `refusal` saying why in the interface language,
// as it does for a file that cannot be opened, is not a regular file or is
// too large to be read.
bool readBatchDataFile(const std::string& path, BatchRecipe& recipe, BatchGrid& grid, uint32_t seed,
                       const BatchProgress& progress = {}, const BatchHeaderTexts& texts = {},
                       std::string* refusal = nullptr);

}  // namespace pelvanto
