// Text objects: one line of text in a box, drawn directly (turned by quarter
// turns) or stretched to fill the box through a picture rendered large, with
// a placeholder text for each content source and a dotted red frame around
// every text that changes from label to label.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/object_records.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

struct ProgramSettings;

void drawTextObject(DrawingSurface& surface, const TextObject& text, int32_t scrollX, int32_t scrollY,
                    float zoom, int32_t rulerOriginX, int32_t rulerOriginY);
// With the label colour and the settings given instead of the current
// document's and the program's.
void drawTextObject(DrawingSurface& surface, const TextObject& text, int32_t scrollX, int32_t scrollY,
                    float zoom, int32_t rulerOriginX, int32_t rulerOriginY, Colour labelColour,
                    const ProgramSettings& settings);

// The design-view text of a text object (before the data-format rule).
std::string textDesignText(const TextObject& text, const ProgramSettings& settings);

// prefix + "AAAAAA" + suffix for the letters style, else prefix + content + suffix.
std::string serialDesignText(int32_t serialStyle, const std::string& content, const std::string& prefix,
                             const std::string& suffix);

// One line of text whose unturned top-left corner is at (x, y), turned by
// rotation 0, 90, 180 or 270 (clockwise), in the surface's unit, font and colours.
void drawTextBlock(DrawingSurface& surface, const std::string& text, int32_t rotation, int x, int y);

// The text rendered at 200 points on a scratch board of the model board's
// resolution, the board's background the label colour; BMP snapshot bytes.
std::vector<uint8_t> renderTextToPicture(DrawingSurface& modelBoard, const std::string& text,
                                         int32_t rotation, const std::string& face, bool bold, bool italic,
                                         bool underline, Colour textColour, Colour backgroundColour,
                                         Colour labelColour);
std::vector<uint8_t> renderTextToPicture(DrawingSurface& modelBoard, const std::string& text,
                                         int32_t rotation, const std::string& face, bool bold, bool italic,
                                         bool underline, Colour textColour, Colour backgroundColour);

// renderTextToPicture straight into the picture store: the picture number
// (0 when nothing could be rendered); the caller releases it.
int renderTextPicture(DrawingSurface& modelBoard, const std::string& text, int32_t rotation,
                      const std::string& face, bool bold, bool italic, bool underline, Colour textColour,
                      Colour backgroundColour, Colour labelColour);

// Font angles of the quarter turns, in tenths of a degree.
int32_t textRotationEscapement(int32_t rotation);

}  // namespace pelvanto
