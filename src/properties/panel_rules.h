#pragma once
// Small rules of the property panel frame and its toolbar feedback.
#include <cstdint>
#include <optional>
#include <string>

namespace pelvanto {

// The page of a type code: 10000000 is page 0, the thirteen object kinds
// pages 1 to 13; none for any other code.
std::optional<int> panelPageOfType(int32_t typeCode);
int32_t typeOfPanelPage(int page);

// The scroll bar's maximum for a page base of height `pageHeight` in a
// scrolling panel of height `panelHeight`; none when the page fits, so the
// range stays as it was.
std::optional<int> panelScrollMaximum(int pageHeight, int panelHeight);

// "face,size" as the font boxes and the arrange toolbar show a font.
std::string fontBoxText(const std::string& face, int32_t size);

// Which of the arrange toolbar's alignment buttons (4, 5, 6) is pressed;
// none for an alignment that has no button. Barcodes number 1 right and 2
// centre, paragraphs 1 centre and 2 right.
std::optional<int> barcodeAlignmentButton(int32_t textAlignment);
std::optional<int> paragraphAlignmentButton(int32_t alignment);

// The current-object label: kind caption, ":", name; on the label page the
// work name comes first.
std::string currentObjectCaption(int page, const std::string& pageCaption, const std::string& name);

}  // namespace pelvanto
