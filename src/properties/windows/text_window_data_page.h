#pragma once
// The page "数据源" of the text window: the content type and, per type, the
// serial, date, data-source, time, typed-input and formula settings, the
// characters added before and after, and the grouping of the shown text.
// The data box holds the text's content and is mirrored into the example
// box of the page "文字".
#include <vector>

#include "properties/windows/property_window.h"

namespace pelvanto {

// The controls of the page, on the window's tab page `page`.
std::vector<ControlDefinition> textDataPageControls(const std::string& page);
void bindTextDataPage(PropertyWindow& w);
// Shows the text defaults on the page; runs inside the window's fill.
void fillTextDataPage(PropertyWindow& w);

}  // namespace pelvanto
