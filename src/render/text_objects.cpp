/*
 * Draws text objects on the design canvas and renders text into pictures. textDesignText picks the
 * string shown at design time, and applyNumberFormat reshapes it. drawTextObject then either
 * writes it one character at a time in pixel units through drawTextBlock or, for variant glyphs,
 * renders it at 200 points on a scratch board and stretches that picture into the object's box.
 * Rotations 0, 90, 180 and 270 place single characters along the turned baseline; any other
 * rotation writes the whole string in one call.
 */
#include "render/text_objects.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/data_binding.h"
#include "core/date_time.h"
#include "core/program.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "render/number_format.h"
#include "render/render_rules.h"

namespace pelvanto {

namespace {

// Text on the scratch board is always set at this size and then scaled to the object's box, so the
// picture's detail does not depend on the object's font size or the zoom.
constexpr double kStretchedFontPoints = 200.0;

bool isBound(const TextObject& t) { return isBoundToDataSource(t) && t.dataField >= 0; }

// Splits UTF-8 text into one string per character as utf8Characters yields them, so a multi-byte
// character is measured and drawn whole; the views are copied out into owned strings.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::string_view c : utf8Characters(text)) out.emplace_back(c);
    return out;
}

}  // namespace

int32_t textRotationEscapement(int32_t rotation) {
    switch (rotation) {
        case 0:
            return 0;
        case 90:
            return -4500;
        case 180:
            return -1800;
        case 270:
            return -2700;
        default:
            return rotation;
    }
}

std::string serialDesignText(int32_t serialStyle, const std::string& content, const std::string& prefix,
                             const std::string& suffix) {
    // The Letters style shows a fixed placeholder and ignores the content: prefix "No." and suffix
    // "-X" give "No.AAAAAA-X". Every other style shows prefix, content and suffix.
    if (serialStyle == SerialStyle::Letters) return prefix + "AAAAAA" + suffix;
    return prefix + content + suffix;
}

// Date and time texts are formatted from the current clock, so they can change between redraws. A
// data-source text shows reservedText only when it is bound and showdbfield is 1; unknown types
// fall back to the content.
std::string textDesignText(const TextObject& t, const ProgramSettings& settings) {
    switch (t.contentType) {
        case TextContentType::Static:
            return t.content;
        case TextContentType::Serial:
            return serialDesignText(t.serialStyle, t.content, t.serialPrefix, t.serialSuffix);
        case TextContentType::Date:
            return formatCurrentDate(t.dateStyle, t.datePrefix, t.dateSuffix);
        case TextContentType::DataSource:
            return isBound(t) && settings.showdbfield == 1 ? t.reservedText : t.content;
        case TextContentType::Time:
            return formatCurrentTime(t.timeStyle, t.timePrefix, t.timeSuffix);
        case TextContentType::TypedInput:
            return t.inputPrefix + t.promptText + t.inputSuffix;
        default:
            return t.content;
    }
}

// Coordinates are in the surface's current unit, and drawTextObject switches to pixels before
// calling. Each character advances by its own textWidth.
void drawTextBlock(DrawingSurface& surface, const std::string& text, int32_t rotation, int x, int y) {
    switch (rotation) {
        case 0: {
            surface.setFontEscapement(0);
            surface.setWritePosition(x, y);
            // The characters where writing them one by one puts them, in one call.
            std::vector<SurfaceTextPiece> pieces;
            // Each piece gets the x that writing one at a time would reach: "ab" at x = 100 with
            // "a" 7 wide puts "a" at 100 and "b" at 107.
            int at = x;
            for (const std::string& ch : characters(text)) {
                pieces.push_back({at, y, ch});
                at += surface.textWidth(ch);
            }
            surface.writeTextPieces(pieces);
            break;
        }
        case 90: {
            surface.setFontEscapement(-4500);
            double cy = y;
            for (const std::string& ch : characters(text)) {
                surface.drawText(truncToInt32(static_cast<double>(x) + surface.textHeight(ch)),
                                 truncToInt32(cy), ch);
                cy += surface.textWidth(ch);
            }
            break;
        }
        case 180: {
            surface.setFontEscapement(-1800);
            const std::vector<std::string> chars = characters(text);
            double cx = x;
            // The last character goes first, and its width is added before drawing, so each
            // character is anchored at its right edge. For "ab" from x = 100 with "a" 7 and "b" 8
            // wide, "b" lands at 108 and "a" at 115.
            for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
                cx += surface.textWidth(*it);
                surface.drawText(truncToInt32(cx),
                                 truncToInt32(static_cast<double>(y) + surface.textHeight(*it)), *it);
            }
            break;
        }
        case 270: {
            surface.setFontEscapement(-2700);
            const std::vector<std::string> chars = characters(text);
            double cy = y;
            for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
                cy += surface.textWidth(*it);
                surface.drawText(x, truncToInt32(cy), *it);
            }
            break;
        }
        default:
            surface.drawText(x, y, text);
            break;
    }
}

namespace {

// Creates a scratch board from the model board, owned by the returned pointer. The text is drawn
// on it in pixel units at 200 points, with the given face, styles, escapement and colours, on a
// label-colour background.
std::unique_ptr<DrawingSurface> renderTextBoard(DrawingSurface& modelBoard, const std::string& text,
                                                int32_t rotation, const std::string& face, bool bold,
                                                bool italic, bool underline, Colour textColour,
                                                Colour backgroundColour, Colour labelColour) {
    std::unique_ptr<DrawingSurface> board = modelBoard.createScratchBoard();
    board->setUnit(SurfaceUnit::Pixels);
    board->setPenWidth(1);
    board->setTextColour(textColour);
    board->setFontSize(kStretchedFontPoints);
    board->setFontEscapement(textRotationEscapement(rotation));
    board->setFontBold(bold);
    board->setFontItalic(italic);
    board->setFontUnderline(underline);
    board->setTextBackground(backgroundColour);
    board->setFontFace(face);
    board->setBackgroundColour(labelColour);
    board->setDrawMode(kDrawModeCopy);

    // The size is measured after the font is set and before the board is resized, so the board
    // fits the 200-point text. At 90 and 270 the width and height are swapped so the turned text
    // fits.
    const int W = board->textWidth(text);
    const int H = board->textHeight(text);
    const std::vector<std::string> chars = characters(text);
    switch (rotation) {
        case 0: {
            board->resize(W, H);
            board->setWritePosition(0, 0);
            for (const std::string& ch : chars) board->writeText(ch);
            break;
        }
        case 90: {
            board->resize(H, W);
            double y = 0;
            for (const std::string& ch : chars) {
                board->drawText(board->textHeight(ch), truncToInt32(y), ch);
                y += board->textWidth(ch);
            }
            break;
        }
        case 180: {
            board->resize(W, H);
            double x = 0;
            for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
                x += board->textWidth(*it);
                board->drawText(truncToInt32(x), board->textHeight(*it), *it);
            }
            break;
        }
        case 270: {
            board->resize(H, W);
            double y = 0;
            for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
                y += board->textWidth(*it);
                board->drawText(0, truncToInt32(y), *it);
            }
            break;
        }
        default: {
            board->resize(W, H);
            board->drawText(0, 0, text);
            break;
        }
    }
    return board;
}

}  // namespace

// The scratch board lives only until the end of this statement; its snapshot bytes are what is
// returned.
std::vector<uint8_t> renderTextToPicture(DrawingSurface& modelBoard, const std::string& text,
                                         int32_t rotation, const std::string& face, bool bold, bool italic,
                                         bool underline, Colour textColour, Colour backgroundColour,
                                         Colour labelColour) {
    return renderTextBoard(modelBoard, text, rotation, face, bold, italic, underline, textColour,
                           backgroundColour, labelColour)
        ->snapshot();
}

// Returns the handle from snapshotPicture; drawTextObject draws it on the model surface and then
// releases it there.
int renderTextPicture(DrawingSurface& modelBoard, const std::string& text, int32_t rotation,
                      const std::string& face, bool bold, bool italic, bool underline, Colour textColour,
                      Colour backgroundColour, Colour labelColour) {
    return renderTextBoard(modelBoard, text, rotation, face, bold, italic, underline, textColour,
                           backgroundColour, labelColour)
        ->snapshotPicture();
}

std::vector<uint8_t> renderTextToPicture(DrawingSurface& modelBoard, const std::string& text,
                                         int32_t rotation, const std::string& face, bool bold, bool italic,
                                         bool underline, Colour textColour, Colour backgroundColour) {
    return renderTextToPicture(modelBoard, text, rotation, face, bold, italic, underline, textColour,
                               backgroundColour, program().currentDocument.page.labelColour);
}

void drawTextObject(DrawingSurface& surface, const TextObject& t, int32_t scrollX, int32_t scrollY,
                    float zoom, int32_t rulerOriginX, int32_t rulerOriginY, Colour labelColour,
                    const ProgramSettings& settings) {
    const ViewPlacement v{scrollX, scrollY, zoom, rulerOriginX, rulerOriginY};
    surface.setUnit(SurfaceUnit::DrawingUnit);
    const int x1 = v.x(t.x1);
    const int y1 = v.y(t.y1);
    const int x2 = v.x(t.x2);
    const int y2 = v.y(t.y2);
    // The top-left corner is converted to pixels while the surface is still in drawing units,
    // because the character-by-character path draws in pixels.
    const int px = surface.toPixelsX(x1);
    const int py = surface.toPixelsY(y1);

    surface.setPenStyle(kPenSolid);
    surface.setDrawMode(kDrawModeCopy);
    surface.setPenColour(0);
    surface.setBrushKind(kBrushNone);
    surface.setFontBold(t.bold);
    surface.setFontItalic(t.italic);
    surface.setFontUnderline(t.underline);
    surface.setFontStrikeOut(t.strikeOut);
    // The font size is scaled by the zoom and converted with truncToInt32; for example, 10 points
    // at zoom 1.5 gives 15.
    surface.setFontSize(truncToInt32(static_cast<double>(t.fontSize) * static_cast<double>(zoom)));
    surface.setFontFace(t.fontName);
    surface.setTextColour(t.textColour);
    surface.setTextBackground(t.backgroundColour);

    const std::string text = applyNumberFormat(textDesignText(t, settings), t.reservedText2);

    if (t.variantGlyphs) {
        surface.setUnit(SurfaceUnit::DrawingUnit);
        const int picture = renderTextPicture(surface, text, t.rotation, t.fontName, t.bold, t.italic,
                                              t.underline, t.textColour, t.backgroundColour, labelColour);
        // The label colour is named explicitly, so a black label leaves black
        // out like any other colour.
        surface.drawPictureTransparent(picture, x1, y1, std::abs(x2 - x1), std::abs(y2 - y1),
                                       static_cast<Colour>(labelColour & 0xffffff));
        surface.releasePicture(picture);
    } else {
        surface.setUnit(SurfaceUnit::Pixels);
        drawTextBlock(surface, text, t.rotation, px, py);
    }

    surface.setUnit(SurfaceUnit::DrawingUnit);
    surface.setPenStyle(kPenDot);
    surface.setPenColour(255);
    // Resetting the escapement keeps this text's rotation from carrying into the next text drawn
    // on the surface.
    surface.setFontEscapement(0);
    // Every content type above 0 gets a dotted frame except an unbound data-source text; for
    // example, a data-source text with dataField -1 is left unframed.
    const bool framed = t.contentType > 0 && !(t.contentType == TextContentType::DataSource && !isBound(t));
    if (framed) surface.drawRectangle(x1, y1, x2, y2);
    surface.setPenStyle(kPenSolid);
    surface.setPenColour(0);
}

void drawTextObject(DrawingSurface& surface, const TextObject& text, int32_t scrollX, int32_t scrollY,
                    float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    const Program& p = program();
    drawTextObject(surface, text, scrollX, scrollY, zoom, rulerOriginX, rulerOriginY,
                   p.currentDocument.page.labelColour, p.systemSettings);
}

}  // namespace pelvanto
