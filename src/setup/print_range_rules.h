#pragma once
// The print range window's answer, apart from the window: which characters
// the range box takes and what text each choice hands to the print run.
#include <string>

namespace pelvanto {

enum class PrintRangeChoice { AllPages, CurrentPage, TypedRange };

// Whether a typed character goes into the range box: digits, ",", "-" and
// "/", and control keys (Backspace, Delete and the like) so the box stays
// editable.
bool acceptsPageRangeChar(char32_t code);

// The text for `printRangeText`: "0" for every sheet, the caller's sheet
// number for the current page, the typed text for a range.
std::string chosenPrintRange(PrintRangeChoice choice, const std::string& typed,
                             const std::string& currentPage);

}  // namespace pelvanto
