/*
 * Looks up a translated text by module, window and key, passing its default text.
 */
#include "data/data_texts.h"

#include "core/translation.h"

namespace pelvanto {

std::string dataText(int module, int window, std::string_view key, std::string_view defaultText) {
    return translateText(module, window, std::string(key), std::string(defaultText));
}

}  // namespace pelvanto
