// ImageEditorWindow ("编辑图片"): the modal picture editor of a picture
// object. It shows the working picture centred on the foreground board, the
// picture as loaded on the view board with its size, and offers the menu
// "图像(&I)" (on its picture button and on a right click over the boards),
// the crop with the mouse, Open, Save, Import and Restore. The logic is
// PictureEditor's (picture_editor.h).
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "core/byte_block.h"
#include "imaging/picture_editor.h"
#include "windows/window_definition.h"

class QLabel;
class QMenu;

namespace pelvanto {

struct PictureObject;

const WindowDefinition& imageEditorWindowDefinition();

class ImageEditorWindow : public QDialog {
  public:
    explicit ImageEditorWindow(EditorHandOver handOver, QWidget* parent = nullptr);
    ~ImageEditorWindow() override;

    PictureEditor& editor() { return editor_; }
    QMenu& pictureMenu() { return *menu_; }
    // The menu action of a command ("cmdImageRotate90", …) or nullptr.
    QAction* commandAction(const std::string& name);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildMenu();
    void runCommand(EditorCommand command);
    void openFile();
    void saveFile();
    void showReadout();
    void showBoard();

    PictureEditor editor_;
    QMenu* menu_ = nullptr;
    QLabel* board_ = nullptr;
};

// Opens the editor modally on a set of hand-over variables; its result
// (1 after Import, else 0).
int runImageEditorWindow(EditorHandOver handOver, QWidget* parent = nullptr);

// The opening routines of the picture property page (window A) and of the
// picture property window (window B): the given path and bytes go into the
// hand-over, the editor opens, and the caller's bytes are replaced by the
// hand-over picture afterwards. The path is never copied back.
int openImageEditorFromPage(const std::string& path, bool pathGiven, ByteBlock& picture, bool pictureGiven);
int openImageEditorFromWindow(const std::string& path, bool pathGiven, ByteBlock& picture, bool pictureGiven);

// Edits a picture object's picture in window A; after Import the edited
// picture becomes the object's embedded picture data (its transform history
// stays). True when the object changed.
bool openPictureEditor(PictureObject& picture);

}  // namespace pelvanto
