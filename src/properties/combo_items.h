#pragma once
// Choosing a list item by its text, as the pages show stored values such as
// the magnification or the wide/narrow ratio.
#include <string>

class QComboBox;

namespace pelvanto {

// The first item whose text equals `text`; the last item when none does
// (-1 for an empty list).
int findComboItemByText(const QComboBox& list, const std::string& text);

}  // namespace pelvanto
