/*
 * Parses a page-range text into the sorted sheet numbers that isPageSelected searches by binary
 * search, so the list must stay sorted. Duplicates are kept: "3,1-4" gives 1, 2, 3, 3, 4.
 */
#include "print/page_range.h"

#include <algorithm>
#include <string_view>

#include "platform/numbers.h"

namespace pelvanto {

namespace {

std::vector<std::string_view> splitAt(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Running to i == size emits the last piece, and adjacent separators emit empty pieces, which
    // parsePageRange skips.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

void parsePageRange(const std::string& text, std::vector<int32_t>& pages, int32_t maxSheet) {
    std::vector<int32_t> list;
    for (std::string_view item : splitAt(text, ",/")) {
        if (item.empty()) continue;
        const auto parts = splitAt(item, "-");
        if (parts.size() == 1) {
            const int32_t n = textToInt(parts[0]);
            // A single number outside 1..maxSheet is dropped, not clamped.
            if (maxSheet < 0 || (n >= 1 && n <= maxSheet)) list.push_back(n);
            continue;
        }
        // Only the first and last pieces count, so "2-9-5" is 2..5; 64-bit ends keep ++n from
        // overflowing when b is the largest int32.
        int64_t a = textToInt(parts.front());
        int64_t b = textToInt(parts.back());
        if (b < a) std::swap(a, b);
        if (maxSheet >= 0) {
            a = std::max<int64_t>(a, 1);
            b = std::min<int64_t>(b, maxSheet);
        }
        for (int64_t n = a; n <= b; ++n) list.push_back(static_cast<int32_t>(n));
    }
    // Sorting restores the order isPageSelected needs after items given as "12-5,3".
    std::sort(list.begin(), list.end());
    pages = std::move(list);
}

bool isPageSelected(const std::vector<int32_t>& pages, int32_t sheet) {
    return std::binary_search(pages.begin(), pages.end(), sheet);
}

}  // namespace pelvanto
