// Paragraph objects: a block of text that fills its box line by line, broken
// at its own line breaks and wherever a line is wider than the box, aligned
// left, centred or right.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/object_records.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

struct ProgramSettings;

void drawParagraphObject(DrawingSurface& surface, const ParagraphObject& paragraph, int32_t scrollX,
                         int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY);
void drawParagraphObject(DrawingSurface& surface, const ParagraphObject& paragraph, int32_t scrollX,
                         int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY,
                         const ProgramSettings& settings);

// The design-view text of a paragraph (before the data-format rule).
std::string paragraphDesignText(const ParagraphObject& paragraph, const ProgramSettings& settings);

// Breaks one line (folded to half-width first) into pieces that leave the
// width of a digit zero free within maxWidth (the surface's current unit);
// a piece is closed as soon as not even a "0" would fit after it. Appends every
// non-empty piece to `lines` and returns the closed pieces each followed by
// CR LF, then the unfinished rest. A character is never split.
std::string wrapTextLines(DrawingSurface& surface, int maxWidth, const std::string& text,
                          std::vector<std::string>& lines);

// A text's own lines: split at CR LF (a lone CR or LF counts as a break too);
// a break at the very end gives no empty last line.
std::vector<std::string> splitTextLines(const std::string& text);

}  // namespace pelvanto
