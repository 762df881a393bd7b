#pragma once
// The page range of a run: "1,3,5-12", "1/3/5-12", "12-5", … as the sorted
// sheet numbers it names.
#include <cstdint>
#include <string>
#include <vector>

namespace pelvanto {

// Items split at "," and "/", each a number or a range a-b (either order,
// both ends included, inner parts of a-b-c ignored). `maxSheet` clamps every
// range to the sheets that exist (1..maxSheet), so "1-999999999" costs only
// the sheets of the run; a maxSheet below 0 leaves ranges unclamped.
void parsePageRange(const std::string& text, std::vector<int32_t>& pages, int32_t maxSheet = -1);

bool isPageSelected(const std::vector<int32_t>& pages, int32_t sheet);

}  // namespace pelvanto
