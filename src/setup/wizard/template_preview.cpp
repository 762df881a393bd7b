/*
 * Draws a label file into a fixed-size picture for the template page. It reads the file into a
 * fresh new-label document, scales the label to fit the board's size, draws the background and
 * each layer's objects onto a surface, and centres that drawing on a grey board. If the file
 * cannot be read, or the label's width or height is not positive, the plain grey board is
 * returned.
 */
#include "setup/wizard/template_preview.h"

#include <QPainter>
#include <cmath>

#include "core/new_document.h"
#include "core/origin_move.h"
#include "files/label_file_reader.h"
#include "platform/numbers.h"
#include "render/label_page.h"
#include "render/layer_drawing.h"
#include "setup/wizard/wizard_layout.h"
#include "surface/painter_surface.h"

namespace pelvanto {

namespace {
// 2540 hundredths of a millimetre make one inch, so at 96 dpi one pixel is about 26.46 of them.
constexpr double kUnitsPerPixel = 2540.0 / 96.0;  // hundredths of a mm at 96 dpi
}

QImage templatePreview(const std::string& path, int widthPixels, int heightPixels) {
    QImage board(widthPixels, heightPixels, QImage::Format_RGB32);
    board.fill(QColor(0xC0, 0xC0, 0xC0));
    LabelDocument d;
    initNewLabelDocument(d);
    if (!readLabelFile(path, d)) return board;
    moveObjectsToOrigin(d, 0, 0, 0, 0);
    const double widthMm = textToNumber(d.page.labelWidth), heightMm = textToNumber(d.page.labelHeight);
    if (widthMm <= 0 || heightMm <= 0) return board;
    // The board is converted to hundredths of a millimetre, the unit computeTemplateZoom receives
    // for both board and label. For example, a 149×191 board becomes 3942×5053.
    const int boardW = static_cast<int>(widthPixels * kUnitsPerPixel);
    const int boardH = static_cast<int>(heightPixels * kUnitsPerPixel);
    const float zoom = computeTemplateZoom(boardW, boardH, static_cast<int>(widthMm * 100),
                                           static_cast<int>(heightMm * 100));
    // The drawing size is converted back to pixels. A 50 mm side at zoom 1 gives 5000 / 26.46 =
    // 188 px, and the result is clamped to at least 1.
    const int w = std::max(1, static_cast<int>(std::trunc(widthMm * zoom * 100) / kUnitsPerPixel));
    const int h = std::max(1, static_cast<int>(std::trunc(heightMm * zoom * 100) / kUnitsPerPixel));
    PainterSurface surface(w, h);
    surface.setUnit(SurfaceUnit::DrawingUnit);
    const LabelPage& p = d.page;
    // The width and height are truncated to whole millimetres here. With fill pattern 1, the label
    // colour is passed in place of the pattern colour.
    drawLabelBackground(surface, 0, 0, zoom, static_cast<int32_t>(widthMm), static_cast<int32_t>(heightMm),
                        p.shape, p.showBackground, p.labelColour, 0, p.fillPattern,
                        p.fillPattern == 1 ? p.labelColour : p.patternColour, 0, 0, p.cornerSize, 0, 0, 0,
                        false);
    drawObjectsByLayer(1, p.layerCount, surface, d, 0, 0, zoom, 0, 0);
    QPainter painter(&board);
    // The integer halves centre the drawing on the board, rounding the offset down by at most one
    // pixel.
    painter.drawImage((widthPixels - w) / 2, (heightPixels - h) / 2, surface.image());
    return board;
}

}  // namespace pelvanto
