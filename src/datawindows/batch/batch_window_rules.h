#pragma once
// The batch data window's rules without widgets: the texts it shows, the
// symbology code of a list position and when the check character is shown.
#include <optional>
#include <string>

#include "datawindows/batch/batch_grid.h"
#include "datawindows/batch/batch_series.h"

namespace pelvanto {

// Position 28 of the data-type list (code 24) takes at most 22 characters,
// whatever the code's own rules say.
inline constexpr int kBatchLongStartPosition = 28;
inline constexpr int kBatchLongStartLimit = 22;

// The code handed to the barcode services for a list position (-4..-1 for
// the four radix kinds).
inline constexpr int batchSymbologyCode(int position) { return position - kBatchFirstSymbology; }

// The nine steps and notes of the information box, joined with "\r\n".
std::string batchStepsText();
// The information box: the code's character-set hint, "\r\n" and the steps;
// the steps alone when there is no hint (the radix kinds).
std::string batchInformationText(int position);

// The check character to show for the start text, or nothing when the box
// keeps its text: an empty start text, the option off, or a length limit the
// text (in GBK bytes) has not reached yet.
std::optional<std::string> batchCheckCharacter(int position, const std::string& start, bool enabled,
                                               int maxLength);

// Column headers of the window's own reset and of the import's reset.
BatchHeaderTexts batchWindowHeaderTexts();
BatchHeaderTexts batchImportHeaderTexts();

}  // namespace pelvanto
