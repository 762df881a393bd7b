/*
 * Turns a rule text, split at "|", into the combo item and box texts, and back. Four pieces give
 * item 1, two give item 2, and one lone code gives items 3 to 8.
 */
#include "datawindows/processing_rule.h"

#include <cmath>

#include "datawindows/window_help.h"
#include "platform/numbers.h"

namespace pelvanto {

ProcessingRuleView showDataProcessingRule(const std::string& rule) {
    const std::vector<std::string> pieces = splitAtBars(rule);
    ProcessingRuleView view;
    if (pieces.size() == 4) {
        view.item = 1;
        view.decimals = pieces[1];
        // A flag is on when its piece reads as a non-zero number, so "1|2|1|0" shows decimals "2"
        // with rounding on and thousands off.
        view.round = isNonZero(textToNumber(pieces[2]));
        view.thousands = isNonZero(textToNumber(pieces[3]));
    } else if (pieces.size() == 2) {
        view.item = 2;
        view.length = pieces[1];
    } else if (pieces.size() == 1) {
        const double value = textToNumber(pieces[0]);
        for (int code = 3; code <= 8; ++code)
            if (nearlyEqual(value, code)) view.item = code;
    }
    // Three pieces, five or more, or a lone value not near 3 to 8 (such as "2") leave item 0 and
    // no box set.
    return view;
}

std::string composeDataProcessingRule(int item, const std::string& decimals, const std::string& length,
                                      bool round, bool thousands) {
    if (item == 1) return "1|" + decimals + "|" + (round ? "1" : "0") + "|" + (thousands ? "1" : "0");
    if (item == 2) return "2|" + length;
    return std::to_string(item);
}

ProcessingControls processingControlsFor(int item) {
    if (item == 1) return {true, true, false, false, true};
    if (item == 2) return {false, false, true, true, false};
    // Any item but 1 or 2 shows both boxes, enables neither, and disables the checks.
    return {true, false, true, false, false};
}

}  // namespace pelvanto
