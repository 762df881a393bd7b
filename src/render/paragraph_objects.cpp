/*
 * Draws paragraph objects in four steps: pick the shown text from the content type, apply the
 * data-format rule, split into lines, and write each line at the box's left, centre or right. Line
 * breaks are computed on a private 600 dpi board at zoom 1 and kept per thread under a
 * LineBreakKey. So a paragraph breaks the same way at every zoom, while the drawing itself uses
 * the zoomed font on the caller's surface. Typed-input and bound data-source paragraphs also get a
 * dotted frame.
 */
#include "render/paragraph_objects.h"

#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "core/data_binding.h"
#include "core/program.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "render/number_format.h"
#include "render/render_rules.h"
#include "surface/painter_surface.h"

namespace pelvanto {

namespace {

// A paragraph counts as bound only when it has a data source and a field index of 0 or more.
bool isBound(const ParagraphObject& p) { return isBoundToDataSource(p) && p.dataField >= 0; }

// Glyph advances do not scale with the font size in whole points and whole
// pixels, so lines broken on the surface would break elsewhere at each zoom.
// The lines break where the printed label breaks them: measured at the
// paragraph's own size (zoom 1) on a board of the PDF page's resolution.
constexpr double kLineBreakDpi = 600.0;

// What the lines of a paragraph depend on: its text, its font and the width
// of its box on the line-break board.
struct LineBreakKey {
    // boxWidth is in pixels of the line-break board, not of the drawing surface, so the key is the
    // same at every zoom.
    std::string text;
    std::string face;
    int32_t fontSize = 0;
    int boxWidth = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const LineBreakKey&, const LineBreakKey&) = default;
};

struct LineBreakKeyHash {
    std::size_t operator()(const LineBreakKey& k) const {
        std::size_t h = std::hash<std::string>{}(k.text);
        // Each further field is folded into the running hash using shifts of its current value, so
        // field order matters. The four style flags are packed into one value as bits 1, 2, 4 and
        // 8.
        const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<std::string>{}(k.face));
        mix(static_cast<std::size_t>(static_cast<uint32_t>(k.fontSize)));
        mix(static_cast<std::size_t>(static_cast<uint32_t>(k.boxWidth)));
        mix((k.bold ? 1u : 0u) | (k.italic ? 2u : 0u) | (k.underline ? 4u : 0u) | (k.strikeOut ? 8u : 0u));
        return h;
    }
};

// Labels repeat the same paragraph many times (copies, stacked objects) and
// every paint breaks each one again; the lines are kept per thread, since the
// board measures the same for the same key. Cleared rather than grown without
// bound when a label holds many different paragraphs.
constexpr std::size_t kMaxKeptLineBreaks = 256;

// Only a line wider than the box by more than kNumberTolerance is wrapped; narrower lines pass
// unchanged. The string returned by wrapTextLines is not used here.
std::vector<std::string> brokenLines(PainterSurface& board, int boxWidth, const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : splitTextLines(text)) {
        if (board.textWidth(line) - boxWidth > kNumberTolerance)
            wrapTextLines(board, boxWidth, line, lines);
        else
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> paragraphLines(const ParagraphObject& p, const std::string& text) {
    PainterSurface board(1, 1, kLineBreakDpi, kLineBreakDpi);
    const ViewPlacement printed{0, 0, 1.0f, 0, 0};
    board.setUnit(SurfaceUnit::DrawingUnit);
    // The box width comes from the placement at zoom 1 with no scroll or origin, measured in
    // pixels of the 600 dpi board. abs makes it independent of which side x1 is on.
    const int boxWidth = std::abs(board.toPixelsX(printed.x(p.x2)) - board.toPixelsX(printed.x(p.x1)));
    thread_local std::unordered_map<LineBreakKey, std::vector<std::string>, LineBreakKeyHash> kept;
    LineBreakKey key{text, p.fontName, p.fontSize, boxWidth, p.bold, p.italic, p.underline, p.strikeOut};
    // The cache is checked before any font is set, since the key already fixes the font. A hit
    // returns a copy of the kept lines.
    if (const auto found = kept.find(key); found != kept.end()) return found->second;
    board.setUnit(SurfaceUnit::Pixels);
    board.setFontBold(p.bold);
    board.setFontItalic(p.italic);
    board.setFontUnderline(p.underline);
    board.setFontStrikeOut(p.strikeOut);
    // The font size is set unscaled because this board stands for zoom 1.
    board.setFontSize(p.fontSize);
    board.setFontFace(p.fontName);
    std::vector<std::string> lines = brokenLines(board, boxWidth, text);
    // A full cache is emptied before the insert, so the new entry is always kept.
    if (kept.size() >= kMaxKeptLineBreaks) kept.clear();
    return kept.emplace(std::move(key), std::move(lines)).first->second;
}

}  // namespace

std::string paragraphDesignText(const ParagraphObject& p, const ProgramSettings& settings) {
    switch (p.contentType) {
        case ParagraphContentType::Static:
            return p.content;
        case ParagraphContentType::DataSource:
            // A bound data-source paragraph shows reservedText only when showdbfield is 1;
            // otherwise, and whenever it is unbound, it shows its content.
            return isBound(p) && settings.showdbfield == 1 ? p.reservedText : p.content;
        case ParagraphContentType::TypedInput:
            return p.promptText;
        default:
            return p.content;
    }
}

std::vector<std::string> splitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    bool pending = false;  // text since the last break
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            pending = false;
            // A CR followed by LF is one break. For example, "a\r\nb\n" gives "a" and "b", "\n\n"
            // gives two empty lines, and "" gives none.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
            pending = true;
        }
    }
    if (pending) lines.push_back(current);
    return lines;
}

std::string wrapTextLines(DrawingSurface& surface, int maxWidth, const std::string& text,
                          std::vector<std::string>& lines) {
    const std::string folded = foldFullWidth(text);
    const int zeroWidth = surface.textWidth("0");
    std::string piece;
    std::string result;
    double a = 0;
    for (std::string_view ch : utf8Characters(folded)) {
        const std::string c(ch);
        piece += c;
        // The running width is truncated to a whole number after each character. A piece closes
        // once its width plus a "0" reaches maxWidth within tolerance. With maxWidth 100, "0" 10
        // wide and characters 30 wide, the third character brings a to 90, 90+10-100 is 0, and the
        // piece closes at three characters. A single character wider than maxWidth still closes
        // its own piece.
        a = truncToInt32(a + surface.textWidth(c));
        if (a + zeroWidth - maxWidth >= -kNumberTolerance) {
            result += piece + "\r\n";
            lines.push_back(piece);
            piece.clear();
            a = 0;
        }
    }
    if (!piece.empty()) lines.push_back(piece);
    return result + piece;
}

void drawParagraphObject(DrawingSurface& surface, const ParagraphObject& p, int32_t scrollX, int32_t scrollY,
                         float zoom, int32_t rulerOriginX, int32_t rulerOriginY,
                         const ProgramSettings& settings) {
    const ViewPlacement v{scrollX, scrollY, zoom, rulerOriginX, rulerOriginY};
    surface.setUnit(SurfaceUnit::DrawingUnit);
    const int x1 = v.x(p.x1);
    const int y1 = v.y(p.y1);
    const int x2 = v.x(p.x2);
    const int y2 = v.y(p.y2);
    // Box corners are converted to pixels while the unit is still DrawingUnit, because the text is
    // placed in pixels after the switch below.
    const int px1 = surface.toPixelsX(x1);
    const int py1 = surface.toPixelsY(y1);
    const int px2 = surface.toPixelsX(x2);

    surface.setPenStyle(kPenSolid);
    surface.setDrawMode(kDrawModeCopy);
    surface.setPenColour(0);
    surface.setBrushKind(kBrushNone);
    surface.setUnit(SurfaceUnit::Pixels);
    surface.setFontBold(p.bold);
    surface.setFontItalic(p.italic);
    surface.setFontUnderline(p.underline);
    surface.setFontStrikeOut(p.strikeOut);
    // The font is scaled by zoom and truncated: size 12 at zoom 1.5 gives 18.
    surface.setFontSize(truncToInt32(static_cast<double>(p.fontSize) * static_cast<double>(zoom)));
    surface.setFontFace(p.fontName);
    surface.setTextColour(p.textColour);
    surface.setTextBackground(p.backgroundColour);

    const std::string text = applyNumberFormat(paragraphDesignText(p, settings), p.reservedText2);
    // The lines come from the zoom-1 break board but are measured again on this surface for
    // alignment, so widths follow the zoomed font.
    const std::vector<std::string> lines = paragraphLines(p, text);

    // An alignment outside Left..Right writes no text, though the frame below is still drawn.
    if (p.alignment >= ParagraphAlignment::Left && p.alignment <= ParagraphAlignment::Right) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const int w = surface.textWidth(line);
            const int h = surface.textHeight(line);
            // Line i sits at py1 plus i times that line's own height.
            const int y = truncToInt32(py1 + static_cast<double>(h) * static_cast<double>(i));
            int x = px1;
            if (p.alignment == ParagraphAlignment::Centre) {
                // Centring splits the spare width: px1 100, px2 300 and w 50 give x 175.
                x = truncToInt32(px1 + (static_cast<double>(px2) - px1 - w) / 2.0);
            } else if (p.alignment == ParagraphAlignment::Right) {
                x = px2 - w;
            }
            surface.setWritePosition(x, y);
            surface.writeText(line);
        }
    }

    surface.setUnit(SurfaceUnit::DrawingUnit);
    surface.setPenStyle(kPenDot);
    surface.setPenColour(255);
    // The frame is a dotted rectangle in pen colour 255 around the box. It is drawn for any
    // content type above 0 except an unbound data-source paragraph. The pen is left solid, colour
    // 0.
    const bool framed =
        p.contentType > 0 && !(p.contentType == ParagraphContentType::DataSource && !isBound(p));
    if (framed) surface.drawRectangle(x1, y1, x2, y2);
    surface.setPenStyle(kPenSolid);
    surface.setPenColour(0);
}

// Takes the system settings from the program, for callers that do not hold them.
void drawParagraphObject(DrawingSurface& surface, const ParagraphObject& paragraph, int32_t scrollX,
                         int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    drawParagraphObject(surface, paragraph, scrollX, scrollY, zoom, rulerOriginX, rulerOriginY,
                        program().systemSettings);
}

}  // namespace pelvanto
