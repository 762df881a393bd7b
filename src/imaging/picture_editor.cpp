/*
 * Holds three things: the working picture as 24-bit BMP bytes in bitmap_, the picture as loaded in
 * loaded_, and board_, the image of the foreground board. load decodes the hand-over's file or
 * bytes, normalises them and draws them. run passes bitmap_ through runEditorCommand and redraws
 * through refresh. import writes bitmap_ back into the hand-over with result 1. The crop runs
 * startCrop, then press, move and release; escape or any command ends it. release cuts the region
 * from board_ as displayed and makes it the working picture.
 */
#include "imaging/picture_editor.h"

#include <QFileInfo>
#include <QPainter>
#include <cstdlib>
#include <utility>

#include "core/program.h"
#include "imaging/picture_blocks.h"
#include "imaging/picture_colours.h"
#include "imaging/picture_files.h"
#include "imaging/picture_filters.h"
#include "imaging/picture_stretch.h"
#include "imaging/picture_turns.h"
#include "surface/bmp_image.h"
#include "surface/picture_store.h"

namespace pelvanto {

std::optional<PictureBytes> runEditorCommand(EditorCommand command, const PictureBytes& p,
                                             const CommandValues& v) {
    // Each command maps to one operation with fixed arguments; scaling, custom rotation and skews
    // take theirs from values. A value outside the enumeration falls through to the nullopt below.
    switch (command) {
        case EditorCommand::Scale:
            return scalePicture(p, v.xPercent, v.yPercent);
        case EditorCommand::Rotate90:
            return rotatePicture90(p);
        case EditorCommand::Rotate180:
            return rotatePicture180(p);
        case EditorCommand::Rotate270:
            return rotatePicture270(p);
        case EditorCommand::RotateCustom:
            return rotatePictureByAngle(p, v.angle);
        case EditorCommand::MirrorHorizontal:
            // MirrorHorizontal flips top to bottom; MirrorVertical flips left to right.
            return mirrorPictureTopBottom(p);
        case EditorCommand::MirrorVertical:
            return mirrorPictureLeftRight(p);
        case EditorCommand::SkewHorizontal:
            return skewPictureHorizontal(p, v.angle);
        case EditorCommand::SkewVertical:
            return skewPictureVertical(p, v.angle);
        case EditorCommand::Greyscale:
            return greyscalePicture(p);
        case EditorCommand::Invert:
            return invertPicture(p);
        case EditorCommand::RedOnly:
            return singleColourPicture(p, 3);
        case EditorCommand::BlueOnly:
            return singleColourPicture(p, 1);
        case EditorCommand::GreenOnly:
            return singleColourPicture(p, 2);
        case EditorCommand::Soften:
            return softenPicture(p);
        case EditorCommand::Sharpen:
            return sharpenPicture(p);
        case EditorCommand::Emboss:
            return embossPicture(p);
        case EditorCommand::Brighten:
            return adjustPictureBrightness(p, 1);
        case EditorCommand::Darken:
            return adjustPictureBrightness(p, 2);
        case EditorCommand::Mosaic:
            return mosaicPicture(p);
        case EditorCommand::HalveResolution:
            return halvePictureResolution(p);
    }
    return std::nullopt;
}

// The two hand-overs differ only in which of the program's fields they draw on: the main ones or
// the dialog ones.
EditorHandOver mainEditorHandOver() {
    Program& p = program();
    return {p.mainDialogTextArg, p.mainOriginalPicture, p.mainDialogResult};
}

EditorHandOver dialogEditorHandOver() {
    Program& p = program();
    return {p.dialogTextArg2, p.originalPicture, p.dialogResult};
}

namespace {

QImage emptyBoard() {
    QImage board(PictureEditor::kBoardWidth, PictureEditor::kBoardHeight, QImage::Format_RGB32);
    board.fill(PictureEditor::kBoardColour);
    return board;
}

// The picture at its natural size, centred (negative offsets clip it).
void drawCentred(QImage& board, const QImage& picture) {
    // Clears the board first, so a smaller picture leaves no earlier content around it and a null
    // picture leaves the board plain.
    board.fill(PictureEditor::kBoardColour);
    if (picture.isNull()) return;
    QPainter painter(&board);
    // The offset is (board − picture) / 2. A picture larger than the board gets a negative offset,
    // and the painter clips it.
    painter.drawImage((board.width() - picture.width()) / 2, (board.height() - picture.height()) / 2,
                      picture);
}

}  // namespace

PictureEditor::PictureEditor(EditorHandOver handOver) : handOver_(handOver), board_(emptyBoard()) {
    // The result stays 0 unless import runs.
    handOver_.result = 0;
}

bool PictureEditor::load() {
    std::optional<QImage> picture;
    // An existing file at the hand-over path wins over the hand-over bytes, and only in that case
    // is shownPath_ set.
    const bool fromFile =
        !handOver_.path.empty() && QFileInfo::exists(QString::fromStdString(handOver_.path));
    if (fromFile) {
        shownPath_ = handOver_.path;
        picture = decodePictureFile(handOver_.path);
    } else if (!handOver_.picture.empty()) {
        picture = decodePicture(handOver_.picture.bytes());
    }
    // A failed decode never reaches the working picture.
    if (!picture || picture->isNull() || picture->width() <= 0 || picture->height() <= 0) return false;
    // Whatever the source format, the working picture becomes a 24-bit BMP. If editorLayout
    // rejects it, load fails and the previous pictures and board stay.
    PictureBytes normalised = encodeBmp24(*picture);
    if (!editorLayout(normalised)) return false;
    // The loaded picture is kept as RGB32 beside the working bytes.
    loaded_ = picture->convertToFormat(QImage::Format_RGB32);
    bitmap_ = std::move(normalised);
    drawCentred(board_, loaded_);
    return true;
}

bool PictureEditor::open(const std::string& path) {
    // The hand-over path changes even when the load then fails.
    handOver_.path = path;
    return load();
}

bool PictureEditor::save(const std::string& path) const {
    // Encoded as the name's ending says, as the picture export writes, whole
    // or not at all.
    return !bitmap_.empty() && savePictureByExtension(path, bitmap_);
}

void PictureEditor::import() {
    // Result 1 tells the caller to take the hand-over picture.
    handOver_.result = 1;
    handOver_.picture = ByteBlock(bitmap_);
}

bool PictureEditor::run(EditorCommand command, const CommandValues& values) {
    // Any command ends crop mode first.
    endCrop();
    // With nothing loaded there is nothing to run.
    if (bitmap_.empty()) return false;
    auto result = runEditorCommand(command, bitmap_, values);
    // A failed operation leaves bitmap_ and the board unchanged.
    if (!result) return false;
    // The replaced picture's storage takes the next command's result.
    keepForReuse(std::exchange(bitmap_, std::move(*result)));
    refresh(bitmap_);
    return true;
}

void PictureEditor::refresh(const PictureBytes& picture) {
    bitmap_ = picture;
    // The picture centred on the board: only the part the board shows is read.
    board_.fill(kBoardColour);
    // bmpSize gives the width and a signed height; the absolute height is the drawn size.
    const auto size = bmpSize(bitmap_);
    if (!size) return;
    const QSize picturesSize(size->first, std::abs(size->second));
    const QPoint at((board_.width() - picturesSize.width()) / 2,
                    (board_.height() - picturesSize.height()) / 2);
    // Example: for a picture 200 pixels wider than the board, at.x is −100. seen then starts at
    // picture x 100 and spans the board's width, and it is drawn at board x 0.
    const QRect seen = board_.rect().translated(-at).intersected(QRect(QPoint(0, 0), picturesSize));
    // Only the part of the picture the board shows is decoded.
    const auto shown = decodeBmp24(bitmap_, seen);
    // An undecodable picture leaves the board plain grey.
    if (!shown || shown->isNull()) return;
    QPainter painter(&board_);
    painter.drawImage(at + seen.topLeft(), *shown);
}

void PictureEditor::endCrop() { cropMode_ = false; }

void PictureEditor::startCrop() { cropMode_ = true; }

void PictureEditor::press(int x, int y) {
    if (!cropMode_) return;
    // A drag starts only in crop mode, with its start and end both at the press point.
    cropDragging_ = true;
    startX_ = endX_ = x;
    startY_ = endY_ = y;
}

void PictureEditor::move(int x, int y) {
    if (!cropMode_ || !cropDragging_) return;
    endX_ = x;
    endY_ = y;
}

void PictureEditor::release(int x, int y) {
    if (!cropMode_ || !cropDragging_) return;
    cropMode_ = cropDragging_ = false;
    // The region uses the release point, not the last move, and is normalised for any drag
    // direction. A drag from (50, 40) back to (20, 10) gives (20, 10) sized 30 × 30; a click
    // without a drag gives size 0.
    const QRect region(std::min(startX_, x), std::min(startY_, y), std::abs(x - startX_),
                       std::abs(y - startY_));
    // −10 marks that no drag is under way.
    startX_ = startY_ = endX_ = endY_ = -10;
    // An empty rectangle crops nothing; the crop mode ends all the same.
    if (region.width() <= 0 || region.height() <= 0) return;
    // The board as displayed, grey background included; outside the board
    // the region is grey as well.
    QImage cropped(region.size(), QImage::Format_RGB32);
    cropped.fill(kBoardColour);
    // Only the part of the region on the board is copied; the rest keeps the grey fill.
    const QRect inside = region.intersected(board_.rect());
    if (!inside.isEmpty()) {
        QPainter painter(&cropped);
        painter.drawImage(inside.topLeft() - region.topLeft(), board_, inside);
    }
    const PictureBytes picture = encodeBmp24(cropped);
    // The crop becomes the working picture only if it forms a well-formed editor picture.
    if (editorLayout(picture)) refresh(picture);
}

void PictureEditor::escape() {
    // Outside crop mode and a drag, nothing changes.
    if (!cropMode_ && !cropDragging_) return;
    cropMode_ = cropDragging_ = false;
    startX_ = startY_ = endX_ = endY_ = -10;
}

std::optional<QRect> PictureEditor::cropFrame() const {
    if (!cropMode_ || !cropDragging_) return std::nullopt;
    // The corners are inclusive, so the frame is one pixel wider and taller than the region
    // release crops.
    return QRect(QPoint(std::min(startX_, endX_), std::min(startY_, endY_)),
                 QPoint(std::max(startX_, endX_), std::max(startY_, endY_)));
}

}  // namespace pelvanto
