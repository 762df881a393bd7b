/*
 * Fills {n} placeholders in a text in one left-to-right pass. Anything that is not a valid
 * placeholder is copied one character at a time.
 */
#include "core/text_values.h"

#include <cstddef>
#include <vector>

namespace pelvanto {

std::string fillTextValues(std::string_view text, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> given(values);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t close = text[i] == '{' ? text.find('}', i + 1) : std::string_view::npos;
        // Only one or two characters fit between the braces, so "{}" and "{100}" are copied
        // literally.
        if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
            const std::string_view digits = text.substr(i + 1, close - i - 1);
            std::size_t n = 0;
            bool number = true;
            for (const char c : digits) {
                if (c < '0' || c > '9') number = false;
                // n keeps growing past a non-digit, but the number flag discards the result.
                n = n * 10 + static_cast<std::size_t>(c - '0');
            }
            if (number && n >= 1 && n <= given.size()) {
                out += given[n - 1];
                // For example, "a{2}b" with values x and y gives "ayb". "{3}" would stay as it is.
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace pelvanto
