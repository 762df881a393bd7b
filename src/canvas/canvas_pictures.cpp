// Picture objects from files: the picture tool's file dialog. A file that holds no readable picture makes no
// object; the user is told why.
#include <QFile>
#include <QFileInfo>

#include "canvas/canvas_controller.h"
#include "core/object_factory.h"
#include "core/translation.h"
#include "platform/prompts.h"
#include "surface/picture_store.h"

namespace pelvanto {

namespace {

// Description and pattern fields alternate, separated by vertical bars; translateText may replace
// the whole filter.
constexpr const char* kPictureFilter =
    "所有图片文件(*.bmp;*.jpg;*.gif;*.png)|*.bmp;*.jpg;*.gif;*.png|BMP位图(*.bmp)|*.bmp|JPG图片(*.jpg)|*.jpg|"
    "GIF图片(*.gif)|*.gif|PNG图片(*.png)|*.png";
constexpr int kMessageExclamation = 48;

// Returns nullopt only when the file cannot be opened; an empty file gives an empty vector, which
// decodePicture then judges.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The picture file path and its bytes into the default record and picture n.
void loadPictureIntoObject(const std::string& fileName, const std::vector<uint8_t>& bytes, int32_t n) {
    Program& p = program();
    std::vector<PictureObject>& pictures = p.currentDocument.pictures;
    // n is one-based; a value out of range leaves everything unchanged.
    if (n < 1 || n > static_cast<int32_t>(pictures.size())) return;
    p.pictureDefaults.pictureFile = pictures[n - 1].pictureFile = fileName;
    p.pictureDefaults.pictureData = pictures[n - 1].pictureData = ByteBlock(bytes);
}

}  // namespace

// Returns an empty string when the dialog yields no file.
std::string CanvasController::choosePictureFile() {
    FileDialogRequest request;
    request.filter = translateText(7, 722, "LabTriImageTrWinPigDigGnq1", kPictureFilter);
    const std::optional<FileDialogResult> chosen = prompts().openFileDialog(request);
    return chosen ? chosen->path : std::string();
}

bool CanvasController::createPictureObject(const std::string& path) {
    const std::optional<std::vector<uint8_t>> bytes = readWholeFile(path);
    // The message names the file by its name only, without the directory, and no object is
    // created.
    if (!bytes || !decodePicture(*bytes)) {
        const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        prompts().messageBox(
            translateText(8, 82, "MaConMoManConWinOwnInfo2", "图片文件无法读取,没有创建图片对象:") + name,
            kMessageExclamation);
        return false;
    }
    // The picture fills the rectangle of the last drag. createNewObject sets currentObjectIndex,
    // which the load below relies on.
    createNewObject(ObjectType::Picture, state_.dragStartX, state_.dragStartY, state_.dragCurrentX,
                    state_.dragCurrentY, view_.scrollX(), view_.scrollY(), zoomFactor());
    loadPictureIntoObject(path, *bytes, program().currentObjectIndex);
    return true;
}

}  // namespace pelvanto
