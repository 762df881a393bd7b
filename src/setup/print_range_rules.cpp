/*
 * Pure helpers behind the print range window: the range box's character filter and the range text
 * for each choice.
 */
#include "setup/print_range_rules.h"

namespace pelvanto {

bool acceptsPageRangeChar(char32_t code) {
    if (code < 32 || code == 127) return true;
    return code == U',' || code == U'-' || code == U'/' || (code >= U'0' && code <= U'9');
}

std::string chosenPrintRange(PrintRangeChoice choice, const std::string& typed,
                             const std::string& currentPage) {
    switch (choice) {
        case PrintRangeChoice::AllPages:
            return "0";
        case PrintRangeChoice::CurrentPage:
            return currentPage;
        case PrintRangeChoice::TypedRange:
            return typed;
    }
    // Reached only when choice holds a value outside the three enumerators, which then falls back
    // to all pages.
    return "0";
}

}  // namespace pelvanto
