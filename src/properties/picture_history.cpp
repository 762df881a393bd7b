/*
 * Keeps a picture's transform history short. Appending joins a code with "/", and folding looks
 * only at the last items, using the rule chosen by the appended code. A cancelling pair at the end
 * is removed first; then, if the last three items match a listed triple, they become one item.
 * Empty items are dropped when the result is joined.
 */
#include "properties/picture_history.h"

#include <array>
#include <vector>

namespace pelvanto {
namespace {

struct Triple {
    const char* a;
    const char* b;
    const char* c;
    const char* replacement;
};

struct FoldRule {
    const char* pairFirst;
    const char* pairSecond;
    std::vector<Triple> triples;
};

// Indexed by code - 1, so callers must pass 1 to 4, which foldPictureHistory checks first.
const FoldRule& ruleOf(int32_t code) {
    static const std::array<FoldRule, 4> rules = {{
        {"1", "1", {{"3", "3", "1", "2"}, {"4", "4", "1", "2"}}},
        {"2", "2", {{"3", "3", "2", "1"}, {"4", "4", "2", "1"}}},
        {"4", "3", {{"1", "3", "3", "2"}, {"2", "3", "3", "1"}, {"3", "3", "3", "4"}}},
        {"3", "4", {{"1", "4", "4", "2"}, {"2", "4", "4", "1"}, {"4", "4", "4", "3"}}},
    }};
    return rules[code - 1];
}

// Splits on every "/" and keeps empty items, so "3//4" gives "3", "" and "4".
std::vector<std::string> itemsOf(const std::string& history) {
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t at = history.find('/', start);
        items.push_back(history.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return items;
        start = at + 1;
    }
}

}  // namespace

std::string appendPictureOperation(const std::string& history, int32_t code) {
    const std::string item = std::to_string(code);
    return history.empty() ? item : history + "/" + item;
}

std::string foldPictureHistory(const std::string& history, int32_t code) {
    if (history.empty() || code < 1 || code > 4) return history;
    const FoldRule& rule = ruleOf(code);
    auto items = itemsOf(history);
    size_t n = items.size();
    // E.g. "2/1/1" folded for code 1 drops the mirrored pair and leaves "2".
    if (n > 1 && items[n - 2] == rule.pairFirst && items[n - 1] == rule.pairSecond) {
        items.resize(n - 2);
        n -= 2;
    }
    if (n > 2) {
        for (const Triple& t : rule.triples) {
            // E.g. "3/3/3" folded for code 3 matches the last triple and becomes "4".
            if (items[n - 3] == t.a && items[n - 2] == t.b && items[n - 1] == t.c) {
                items[n - 3] = t.replacement;
                items.resize(n - 2);
                break;
            }
        }
    }
    std::string result;
    for (const auto& item : items) {
        if (item.empty()) continue;
        if (!result.empty()) result += "/";
        result += item;
    }
    return result;
}

}  // namespace pelvanto
