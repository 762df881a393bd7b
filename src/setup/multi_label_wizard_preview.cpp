/*
 * Draws a schematic of the multi-label sheet on the wizard's drawing board from a form alone. The
 * paper is sized at 100 board units per mm, shrunk where it overflows and centred. The same
 * MultiLabelSheet that printing builds from multiLabelJobOf is then rescaled onto that rectangle,
 * and a MultiLabelPlacer places each listed row in order. Each placed box is outlined, numbered
 * from 1 where the number fits, and given corner marks when cut lines or cut points are on; the
 * outlines are solid with a border and dotted without one.
 */
#include "setup/multi_label_wizard_preview.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "print/sheet_layout.h"
#include "setup/multi_label_print.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

float mm(const std::string& text) { return static_cast<float>(textToNumber(text)); }

// How far outside the board a clamped box edge may lie, in board units.
constexpr int kMargin = 1000;

// Rounds to four decimals, so a scale of 0.333333 becomes 0.3333.
double round4(double v) { return std::round(v * 10000.0) / 10000.0; }

// The paper's size on the board: at full size where it fits, else shrunk in
// the direction it overflows (with its proportions where it overflows both).
struct FittedPaper {
    float across = 0, down = 0;  // board units
};
// A side at least as long as the board is cut to the board, then further to what the other board
// side allows at the paper's ratio. For example, 300 by 100 mm on a 20000 by 20000 board gives
// 20000 across, while down stays 10000 because 10000 fits.
FittedPaper fitPaper(float acrossMm, float downMm, double boardWidth, double boardHeight) {
    const float ratio = downMm / acrossMm;
    FittedPaper p{acrossMm * 100, downMm * 100};
    if (p.across - boardWidth >= -1e-7) {
        p.across = static_cast<float>(boardWidth);
        if (p.across >= static_cast<float>(boardHeight / ratio))
            p.across = static_cast<float>(boardHeight / ratio);
    }
    if (p.down - boardHeight >= -1e-7) {
        p.down = static_cast<float>(boardHeight);
        if (p.down >= static_cast<float>(boardWidth * ratio)) p.down = static_cast<float>(boardWidth * ratio);
    }
    return p;
}

// The ratio is computed before the checks but counts only once every check holds, so fitPaper
// never divides by zero or works with an infinite ratio.
bool usableSize(float acrossMm, float downMm) {
    const float ratio = downMm / acrossMm;
    return acrossMm > 0 && downMm > 0 && std::isfinite(acrossMm * 100) && std::isfinite(downMm * 100) &&
           ratio > 0 && std::isfinite(ratio);
}

}  // namespace

void drawMultiLabelPreview(DrawingSurface& board, const MultiLabelWizardForm& form) {
    board.clear();
    board.setUnit(SurfaceUnit::DrawingUnit);
    // The board's full pixel size in drawing units; a and b bound everything drawn below.
    const double a = board.fromPixelsX(board.pixelWidth());
    const double b = board.fromPixelsY(board.pixelHeight());
    // Landscape swaps the typed width and height, so across is always the board's horizontal.
    const float across = mm(form.portrait ? form.paperWidth : form.paperHeight);
    const float down = mm(form.portrait ? form.paperHeight : form.paperWidth);
    // An unusable size leaves the board cleared.
    if (!usableSize(across, down)) return;
    const FittedPaper paper = fitPaper(across, down, a, b);

    const int lineStyle = form.border ? kPenSolid : kPenDot;
    board.setPenColour(0x800000);
    board.setPenStyle(lineStyle);
    board.setBrushKind(kBrushSolid);
    board.setBrushColour(0xFFFFFF);
    board.setFontSize(11);
    const int x0 = truncToInt32((a - paper.across) * 0.5), y0 = truncToInt32((b - paper.down) * 0.5);
    board.drawRectangle(x0, y0, truncToInt32(x0 + static_cast<double>(paper.across)),
                        truncToInt32(y0 + static_cast<double>(paper.down)));

    // Board units per paper unit along each side: 1 at full size, below 1 where fitPaper shrank
    // that side.
    const float sx = static_cast<float>(round4(paper.across / (across * 100.0)));
    const float sy = static_cast<float>(round4(paper.down / (down * 100.0)));
    board.setBrushKind(kBrushNone);
    // The same lengths as the printed sheet, scaled to the board.
    MultiLabelSheet sheet = multiLabelSheetOf(multiLabelJobOf(form, {}, {}), paper.across);
    // The scale and origin are replaced after the sheet is built, so the placer's mm come out as
    // board coordinates inside the drawn paper.
    sheet.scaleX = sx * 100.0;
    sheet.scaleY = sy * 100.0;
    sheet.originX = x0;
    sheet.originY = y0;
    MultiLabelPlacer placer(sheet);
    int number = 0;
    for (const LabelSizeEntry& entry : form.sheetLabelSizes) {
        // Boxes come back in list order, so number matches the row's position counting from 1.
        const MultiLabelBox box = placer.place(entry.width, entry.height);
        ++number;
        // Coordinates stay near the board so that huge labels draw what shows.
        const auto onBoardX = [a](int v) { return std::clamp(v, -kMargin, truncToInt32(a) + kMargin); };
        const auto onBoardY = [b](int v) { return std::clamp(v, -kMargin, truncToInt32(b) + kMargin); };
        const int left = onBoardX(std::min(box.x, box.right)), right = onBoardX(std::max(box.x, box.right));
        const int top = onBoardY(std::min(box.y, box.bottom)), bottom = onBoardY(std::max(box.y, box.bottom));
        // A box clamped to zero width or height that lies off the board is skipped.
        if (left == right && (left < 0 || left > a)) continue;
        if (top == bottom && (top < 0 || top > b)) continue;
        board.drawRectangle(left, top, right, bottom);
        // The centre is taken from the unclamped box.
        const double textX = box.x + (static_cast<double>(box.right) - box.x) * 0.5;
        const double textY = box.y + (static_cast<double>(box.bottom) - box.y) * 0.5;
        // The number centred in its box, drawn only where it stays inside it.
        const std::string text = std::to_string(number);
        const int w = board.textWidth(text), h = board.textHeight(text);
        // The number needs at least one unit of room on each side, hence w + 2 and h + 2.
        if (textX >= 0 && textX <= a && textY >= 0 && textY <= b && w + 2 <= right - left &&
            h + 2 <= bottom - top)
            board.drawText(truncToInt32(textX) - w / 2, truncToInt32(textY) - h / 2, text);
        // The marks use a solid pen, and then the outline style is restored for the next box.
        if (form.cutLines || form.cutPoints) {
            board.setPenStyle(kPenSolid);
            if (form.cutLines)
                drawCornerMarks(board, left, top, right, bottom);
            else
                drawSmallCornerMarks(board, left, top, right, bottom);
            board.setPenStyle(lineStyle);
        }
    }
}

}  // namespace pelvanto
