#pragma once
// The symbology catalogue: the 40 codes and the names every symbology list
// shows, in code order.

#include <cstdint>
#include <string>
#include <vector>

namespace pelvanto {

inline constexpr int32_t kSymbologyCount = 40;

// The list name of a code; three names go through the text lookup (module 7,
// window 70). The empty text for codes outside 0 to 39.
std::string symbologyName(int32_t symbology);

struct SymbologyListItem {
    std::string text;
    int32_t code = 0;
};

// The 40 items of a symbology list in code order, each keeping its code. The
// translated names are looked up afresh on every call, so a list filled
// after a change of language shows the new language. A combo box that
// already holds items appends these after them.
std::vector<SymbologyListItem> symbologyListItems();

}  // namespace pelvanto
