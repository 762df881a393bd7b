#pragma once
// Label documents that show the main job, made with the program's own
// records and new-object defaults: the sample files, the end-to-end tests
// and the print benchmark write them with the label file writer.
#include <string>

#include "core/records.h"

namespace pelvanto {

struct SampleSheet {
    std::string paperWidth = "210.00";  // A4
    std::string paperHeight = "297.00";
    std::string labelWidth = "90.00";  // ten to an A4 sheet with the default margins
    std::string labelHeight = "55.00";
    bool autoLayout = true;
    bool showPrinterDialog = false;
};

// A label with a Code 128 barcode whose data counts up from `start` by one
// per label, and a text showing the same serial under it.
LabelDocument serialBarcodeLabel(const std::string& start, const SampleSheet& sheet = {});

// A label bound to a text data source (one value per line in `sourcePath`,
// found beside the label when relative): a Code 128 barcode and a text of
// the line, records first to last.
LabelDocument textSourceLabel(const std::string& sourcePath, int firstRecord, int lastRecord,
                              const SampleSheet& sheet = {});

// A label whose barcode "条形码1" and text "文本1" take command-line values
// (both marked for command-line input), with a fixed caption "单价" that
// is not marked.
LabelDocument commandLineValuesLabel(const SampleSheet& sheet = {});

// Writes the three sample files (and the text source) into `folder`;
// false when one could not be written.
bool writeSampleLabels(const std::string& folder);

}  // namespace pelvanto
