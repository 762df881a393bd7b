// The picture editor's logic, apart from its window: the hand-over with the
// caller, loading and restoring the picture, the working picture
// (`editorBitmap`), the foreground board as displayed (the picture centred
// on dark grey), every menu command and the crop with the mouse. The window
// (image_editor_window.h) only feeds events in and shows the board.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>
#include <string>

#include "core/byte_block.h"
#include "imaging/editor_picture.h"

namespace pelvanto {

// The commands of the menu "图像(&I)" (the crop aside).
enum class EditorCommand {
    Scale,
    Rotate90,
    Rotate180,
    Rotate270,
    RotateCustom,
    MirrorHorizontal,  // "镜像" > "水平": top and bottom swap
    MirrorVertical,    // "镜像" > "垂直": left and right swap
    SkewHorizontal,
    SkewVertical,
    Greyscale,
    Invert,
    RedOnly,
    BlueOnly,
    GreenOnly,
    Soften,
    Sharpen,
    Emboss,
    Brighten,
    Darken,
    Mosaic,
    HalveResolution,
};

// The values a command asks for (angle, or the two percentages).
struct CommandValues {
    float angle = 0;
    std::int32_t xPercent = 100;
    std::int32_t yPercent = 100;
};

// Runs one command's operation; std::nullopt when it gives no picture.
std::optional<PictureBytes> runEditorCommand(EditorCommand command, const PictureBytes& picture,
                                             const CommandValues& values = {});

// The hand-over variables of one editor window (A or B).
struct EditorHandOver {
    std::string& path;
    ByteBlock& picture;
    std::int32_t& result;
};
EditorHandOver mainEditorHandOver();    // window A: mainDialogTextArg, mainOriginalPicture, mainDialogResult
EditorHandOver dialogEditorHandOver();  // window B: dialogTextArg2, originalPicture, dialogResult

class PictureEditor {
  public:
    static constexpr int kBoardWidth = 509;
    static constexpr int kBoardHeight = 479;
    static constexpr QRgb kBoardColour = 0xff606060;

    explicit PictureEditor(EditorHandOver handOver);

    // Loads from the hand-over path when it names an existing file, else
    // from the hand-over bytes; false (and nothing changed) when neither
    // gives a picture. Also Restore.
    bool load();
    // Open: the chosen file becomes the hand-over path, then load.
    bool open(const std::string& path);
    // Save: the working picture in the type its name's ending says (the six
    // of savePictureByExtension: ".bmp" is its bytes as they are); false when
    // the ending is none of them or the file could not be written.
    bool save(const std::string& path) const;
    // Import: the hand-over picture := the working picture, result 1.
    void import();

    // A menu command; false when it changed nothing. Ends the crop mode first.
    bool run(EditorCommand command, const CommandValues& values = {});
    // Makes `picture` the working picture and draws it centred on the board.
    void refresh(const PictureBytes& picture);

    const PictureBytes& editorBitmap() const { return bitmap_; }
    const QImage& board() const { return board_; }           // the foreground board as displayed
    const QImage& loadedPicture() const { return loaded_; }  // the view board's picture
    int loadedWidth() const { return loaded_.width(); }
    int loadedHeight() const { return loaded_.height(); }
    const std::string& shownPath() const { return shownPath_; }

    // The crop. Positions are board pixels.
    void startCrop();
    void press(int x, int y);
    void move(int x, int y);
    void release(int x, int y);
    void escape();
    bool cropMode() const { return cropMode_; }
    bool cropDragging() const { return cropDragging_; }
    // The frame to show over the board while dragging (empty otherwise).
    std::optional<QRect> cropFrame() const;

  private:
    void endCrop();

    EditorHandOver handOver_;
    PictureBytes bitmap_;
    QImage board_;
    QImage loaded_;
    std::string shownPath_;
    bool cropMode_ = false;
    bool cropDragging_ = false;
    int startX_ = -10, startY_ = -10, endX_ = -10, endY_ = -10;
};

}  // namespace pelvanto
