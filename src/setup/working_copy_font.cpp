/*
 * Runs the font dialog; only a chosen font replaces `font` and sets the flag to 1.
 */
#include "setup/working_copy_font.h"

namespace pelvanto {

void chooseWorkingCopyFont(FontChoice& font, int32_t& chosenFlag) {
    const std::optional<FontChoice> chosen = prompts().chooseFont(font);
    chosenFlag = chosen ? 1 : 0;
    if (chosen) font = *chosen;
}

}  // namespace pelvanto
