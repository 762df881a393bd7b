/*
 * Renders picture objects onto a surface and supplies the pixel steps they use. renderPictureBoard
 * loads the record's picture onto a white scratch board, from embedded bytes or a file, or nothing
 * for a bound field. If the record has a '/'-separated transform history, it replays that history
 * on a second board through the mirror and quarter-turn routines. rotatePicture and rotatedPicture
 * return the result as BMP bytes or as a picture number. drawPictureObject places the box through
 * ViewPlacement and draws either a crossed placeholder with the field caption or the rendered
 * picture, opaque or with one colour left out.
 */
#include "render/picture_objects.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/data_binding.h"
#include "platform/numbers.h"
#include "render/render_rules.h"
#include "surface/bmp_image.h"

namespace pelvanto {

namespace {

// Runs `step` with the board in pixels and copy mode, and puts its state back.
template <class F>
void inPixels(DrawingSurface& board, F&& step) {
    // The whole state is restored after step, so a caller working in another unit or draw mode
    // keeps its settings.
    const SurfaceState saved = board.state();
    board.setUnit(SurfaceUnit::Pixels);
    board.setDrawMode(kDrawModeCopy);
    step();
    board.setState(saved);
}

void setBoardPicture(DrawingSurface& board, const std::vector<uint8_t>& bytes) {
    // The number is only needed while setPicture takes it, so this helper holds no number past its
    // return.
    const int number = board.loadPicture(bytes);
    board.setPicture(number);
    board.releasePicture(number);
}

// Rounds to the nearest multiple of 4, with a remainder of 2 going down: 101 and 102 become 100,
// 103 becomes 104, and 100 stays.
int multipleOfFour(int v) {
    const int r = v % 4;
    if (r == 1 || r == 2) return v - r;
    if (r == 3) return v + 1;
    return v;
}

void quarterTurn(DrawingSurface& board, bool clockwise) {
    const int W0 = board.pixelWidth();
    const int H0 = board.pixelHeight();
    // With width and height multiples of 4, each 24-bit row is exactly 3 x width bytes, so the
    // copy below can index pixels as row x width + column.
    const int W = multipleOfFour(W0);
    const int H = multipleOfFour(H0);
    if (W != W0 || H != H0) board.resize(W, H);
    const std::vector<uint8_t> src = board.snapshot();
    // Swapping the size and snapshotting again yields a BMP header for the turned dimensions.
    board.resize(H, W);
    const std::vector<uint8_t> header = board.snapshot();
    // If either snapshot is shorter than a header, nothing is written back and the board keeps its
    // swapped H x W size.
    if (src.size() < kBmpHeaderSize || header.size() < kBmpHeaderSize) return;
    const std::size_t pixelBytes = src.size() - kBmpHeaderSize;
    std::vector<uint8_t> dst(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(kBmpHeaderSize));
    // The pixel area matches the source's because W x H = H x W; it starts zeroed and stays zeroed
    // if the size check fails.
    dst.resize(kBmpHeaderSize + pixelBytes, 0);
    // Rows carry no padding now: W and H are multiples of 4.
    if (pixelBytes >= static_cast<std::size_t>(W) * static_cast<std::size_t>(H) * 3) {
        // Output row i-1 has width H. Clockwise, pixel (i, j) takes source row j-1, column W-i;
        // counter-clockwise it takes row H-j, column i-1. With W=4 and H=8 clockwise, i=1 and j=1
        // give from = 0 x 4 + 3 = 3.
        for (int i = 1; i <= W; ++i) {
            for (int j = 1; j <= H; ++j) {
                const std::size_t to = static_cast<std::size_t>(i - 1) * H + static_cast<std::size_t>(j - 1);
                const std::size_t row =
                    clockwise ? static_cast<std::size_t>(j - 1) : static_cast<std::size_t>(H - j);
                const std::size_t column =
                    clockwise ? static_cast<std::size_t>(W - i) : static_cast<std::size_t>(i - 1);
                const std::size_t from = row * static_cast<std::size_t>(W) + column;
                for (int b = 0; b < 3; ++b)
                    dst[kBmpHeaderSize + 3 * to + b] = src[kBmpHeaderSize + 3 * from + b];
            }
        }
    }
    setBoardPicture(board, dst);
}

// Bound records get a placeholder instead of pixels.
bool hasBoundField(const PictureObject& p) { return isBoundToDataSource(p) && p.dataField >= 0; }

}  // namespace

void mirrorPictureHorizontally(DrawingSurface& board) {
    inPixels(board, [&] {
        const int picture = board.snapshotPicture();
        const int w = board.pictureWidth(picture);
        // Drawing the snapshot from x = w with width -w paints it right to left, mirroring the
        // board in place; the vertical mirror starts at y = h with height -h.
        board.drawPicture(picture, w, 0, -w);
        board.releasePicture(picture);
    });
}

void mirrorPictureVertically(DrawingSurface& board) {
    inPixels(board, [&] {
        const int picture = board.snapshotPicture();
        const int h = board.pictureHeight(picture);
        board.drawPicture(picture, 0, h, board.pictureWidth(picture), -h);
        board.releasePicture(picture);
    });
}

void rotatePictureQuarterTurn(DrawingSurface& board) { quarterTurn(board, true); }
void rotatePictureQuarterTurnBack(DrawingSurface& board) { quarterTurn(board, false); }

namespace {

// The rendered, edited picture left on a scratch board.
std::unique_ptr<DrawingSurface> renderPictureBoard(DrawingSurface& surface, const PictureObject& record,
                                                   int width, int height) {
    // The boards start white, so transparent parts of a picture come out as
    // paper rather than as whatever background the model board shows (the
    // design area's colour on the canvas, white on the printer page).
    std::unique_ptr<DrawingSurface> a = surface.createScratchBoard();
    a->setBackgroundColour(kWhite);
    a->resize(surface.toPixelsX(width), surface.toPixelsY(height));

    int source = 0;
    // Embedded records load their stored bytes, unbound ones their file or picture 0 for an empty
    // path, and bound ones draw picture 0.
    if (record.pictureDataType == PictureDataType::Embedded) {
        source = surface.loadPicture(record.pictureData.bytes());
    } else if (!hasBoundField(record)) {
        source = record.pictureFile.empty() ? 0 : surface.loadPicture(record.pictureFile);
    }
    a->drawPicture(source, 0, 0, width, height, 1);
    surface.releasePicture(source);
    // With no history the first board is the result; otherwise its snapshot seeds a second board
    // on which the steps run.
    if (record.transformHistory.empty()) return a;

    std::unique_ptr<DrawingSurface> b = surface.createScratchBoard();
    b->setBackgroundColour(kWhite);
    b->resize(surface.toPixelsX(width), surface.toPixelsY(height));
    const int rendered = a->snapshotPicture();
    b->setPicture(rendered);
    b->releasePicture(rendered);
    // Steps are split at '/', and unknown or empty tokens are skipped. For "3/1" the steps run 3
    // then 1, then start becomes 4, past the size of 3, and the loop ends.
    std::string::size_type start = 0;
    const std::string& history = record.transformHistory;
    while (start <= history.size()) {
        auto slash = history.find('/', start);
        if (slash == std::string::npos) slash = history.size();
        const std::string step = history.substr(start, slash - start);
        if (step == "1") {
            mirrorPictureHorizontally(*b);
        } else if (step == "2") {
            mirrorPictureVertically(*b);
        } else if (step == "3") {
            rotatePictureQuarterTurn(*b);
        } else if (step == "4") {
            rotatePictureQuarterTurnBack(*b);
        }
        start = slash + 1;
    }
    return b;
}

}  // namespace

std::vector<uint8_t> rotatePicture(DrawingSurface& surface, const PictureObject& record, int width,
                                   int height) {
    // The board is a temporary, so only the snapshot bytes outlive the call.
    return renderPictureBoard(surface, record, width, height)->snapshot();
}

int rotatedPicture(DrawingSurface& surface, const PictureObject& record, int width, int height) {
    return renderPictureBoard(surface, record, width, height)->snapshotPicture();
}

std::vector<uint8_t> replacePureBlackPixels(DrawingSurface& surface, int picture) {
    std::unique_ptr<DrawingSurface> board = surface.createScratchBoard();
    board->setUnit(SurfaceUnit::Pixels);
    board->setDrawMode(kDrawModeCopy);
    board->setBackgroundColour(0);
    board->resize(board->pictureWidth(picture), board->pictureHeight(picture));
    board->drawPicture(picture, 0, 0);
    std::vector<uint8_t> bytes = board->snapshot();
    const auto size = bmpSize(bytes);
    // Unreadable snapshots, or ones with zero or negative width or height, are returned untouched.
    if (!size || size->first <= 0 || size->second <= 0) return bytes;
    const std::size_t stride = bmpRowStride(size->first);
    for (int row = 0; row < size->second; ++row) {
        const std::size_t base = kBmpHeaderSize + stride * static_cast<std::size_t>(row);
        // A row that would run past the buffer ends the scan.
        if (base + stride > bytes.size()) break;
        for (int x = 0; x < size->first; ++x) {
            uint8_t* px = &bytes[base + 3 * static_cast<std::size_t>(x)];
            if (px[0] == 0 && px[1] == 0 && px[2] == 0) px[0] = px[1] = px[2] = 1;
        }
    }
    return bytes;
}

void drawPictureObject(DrawingSurface& surface, const PictureObject& picture, int32_t scrollX,
                       int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    const ViewPlacement v{scrollX, scrollY, zoom, rulerOriginX, rulerOriginY};
    const int x1 = v.x(picture.x1);
    const int y1 = v.y(picture.y1);
    const int x2 = v.x(picture.x2);
    const int y2 = v.y(picture.y2);
    // Absolute sizes let a box stored with x2 < x1 or y2 < y1 render at a positive size.
    const int w = std::abs(x2 - x1);
    const int h = std::abs(y2 - y1);

    surface.setPenStyle(kPenSolid);
    surface.setDrawMode(kDrawModeCopy);
    surface.setPenWidth(1);
    surface.setPenColour(0);
    surface.setBrushKind(kBrushNone);
    surface.setTextColour(255);
    surface.setTextBackground(kNoColour);
    // At zoom 1.5 the font size is trunc(13.5) = 13.
    surface.setFontSize(truncToInt32(static_cast<double>(zoom) * 9.0));

    if (hasBoundField(picture)) {
        surface.drawRectangle(x1, y1, x2, y2);
        surface.drawLine(x1, y1, x2, y2);
        surface.drawLine(x1, y2, x2, y1);
        const int textW = surface.textWidth(picture.fieldCaption);
        // Centres the caption: with x1 = 100, x2 = 300 and a text width of 80, tx = 100 + 60 =
        // 160. The caption sits a quarter of the height below the top.
        const int tx = truncToInt32(std::min(x1, x2) + std::abs(static_cast<double>(x2 - x1) - textW) / 2.0);
        const int ty = truncToInt32(std::min(y1, y2) + h / 4.0);
        surface.drawText(tx, ty, picture.fieldCaption);
    } else {
        const int p = rotatedPicture(surface, picture, w, h);
        // When black is the left-out colour, pure black first becomes kNearBlack, and that colour
        // is passed negated to drawPicture.
        if (picture.transparent && picture.transparentColour == 0) {
            const int q = surface.loadPicture(replacePureBlackPixels(surface, p));
            surface.drawPicture(q, x1, y1, w, h, -static_cast<int>(kNearBlack));
            surface.releasePicture(q);
        } else if (picture.transparent) {
            surface.drawPictureTransparent(p, x1, y1, w, h, picture.transparentColour);
        } else {
            surface.drawPicture(p, x1, y1, w, h, 1);
        }
        surface.releasePicture(p);
    }
    // Only text colour and pen width are set back; the other settings made above stay on the
    // surface.
    surface.setTextColour(0);
    surface.setPenWidth(1);
}

}  // namespace pelvanto
