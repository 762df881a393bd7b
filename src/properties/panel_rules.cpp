/*
 * Pure conversions for the property panel: type codes to and from page numbers, the scroll range,
 * font box text, the pressed alignment button and the current-object caption.
 */
#include "properties/panel_rules.h"

namespace pelvanto {

std::optional<int> panelPageOfType(int32_t typeCode) {
    if (typeCode == 10000000) return 0;
    for (int k = 0; k <= 12; ++k)
        if (typeCode == 10010000 + 10000 * k) return k + 1;
    return std::nullopt;
}

int32_t typeOfPanelPage(int page) { return page == 0 ? 10000000 : 10010000 + 10000 * (page - 1); }

std::optional<int> panelScrollMaximum(int pageHeight, int panelHeight) {
    if (pageHeight <= panelHeight) return std::nullopt;
    // One step per ten pixels of overflow, plus one: a 550-high page in a 337-high panel gives 213
    // / 10 + 1 = 22.
    return (pageHeight - panelHeight) / 10 + 1;
}

std::string fontBoxText(const std::string& face, int32_t size) { return face + "," + std::to_string(size); }

std::optional<int> barcodeAlignmentButton(int32_t textAlignment) {
    switch (textAlignment) {
        case 0:
            return 4;
        case 2:
            return 5;
        case 1:
            return 6;
        default:
            return std::nullopt;
    }
}

std::optional<int> paragraphAlignmentButton(int32_t alignment) {
    if (alignment >= 0 && alignment <= 2) return 4 + alignment;
    return std::nullopt;
}

std::string currentObjectCaption(int page, const std::string& pageCaption, const std::string& name) {
    return page == 0 ? name + ":" + pageCaption : pageCaption + ":" + name;
}

}  // namespace pelvanto
