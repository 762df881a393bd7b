/*
 * Builds the frameless picture editor dialog from a table of controls. It connects the buttons and
 * a popup command menu to editor_, and redraws the board and the readout after each change. Mouse
 * events on the front board drive cropping, and a right click on the picture, its box or the
 * preview opens the menu. runImageEditorWindow shows the dialog modally and returns the
 * hand-over's result. The open helpers copy a path and picture into a hand-over and the picture
 * back out, and openPictureEditor stores an accepted picture in a picture object.
 */
#include "imaging/image_editor_window.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "core/object_records.h"
#include "core/program.h"
#include "core/translation.h"
#include "imaging/editor_prompts.h"
#include "imaging/picture_files.h"
#include "platform/library_loader.h"
#include "platform/prompts.h"
#include "windows/control_colours.h"
#include "windows/control_rows.h"
#include "windows/scrolling_body.h"

namespace pelvanto {

namespace {

// Open reads GIF too; Save offers only the types it writes.
constexpr const char* kFilter =
    "所有图片文件(*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif|BMP位图(*.bmp)|*.bmp|JPG图片(*.jpg)|*.jpg|GIF图片(*."
    "gif)|*.gif";
constexpr const char* kSaveFilter =
    "所有图片文件(*.bmp;*.jpg;*.png)|*.bmp;*.jpg;*.png|BMP位图(*.bmp)|*.bmp|JPG图片(*.jpg)|*.jpg|PNG图片(*."
    "png)|*.png";

// The ending a name typed without one takes from the save list's line: the
// first two lines BMP, then JPG and PNG (see pathOfChosenPictureType).
int savedTypeOfLine(int line) {
    // With kSaveFilter the lines are 1 all pictures, 2 BMP, 3 JPG and 4 PNG. Choosing the PNG line
    // therefore gives 3, and any unknown line falls back to 1.
    switch (line) {
        case 3:
            return 2;
        case 4:
            return 3;
        default:
            return 1;
    }
}

std::string editorText(const std::string& key, const std::string& fallback) {
    return translateText(3, 36, key, fallback);
}

// Menu captions are keyed by number, so n = 5 looks up OthInfoLabOthImgEdWiMenuTitle5 with the
// given caption as fallback.
std::string menuText(int n, const char* fallback) {
    return editorText("OthInfoLabOthImgEdWiMenuTitle" + std::to_string(n), fallback);
}

// The help file named by the outside help library, and the window's topic.
void setHelp(QWidget& window, int topic) {
    using HelpFileName = const char*();
    // When the library or routine cannot be resolved, no help file is set, but the topic below
    // still is. A null name is stored as an empty string.
    if (auto* helpName = resolveProgramRoutineAs<HelpFileName>("pvhelp", "实时帮助文件名")) {
        const char* name = helpName();
        window.setProperty("helpFile", QString::fromUtf8(name ? name : ""));
    }
    window.setProperty("helpTopic", topic);
}

}  // namespace

const WindowDefinition& imageEditorWindowDefinition() {
    // Built once on the first call and returned by reference to every later caller.
    static const WindowDefinition definition = [] {
        using K = ControlKind;
        WindowDefinition w;
        w.name = "ImageEditorWindow";
        w.captionKey = "OthInfoLabOthImgEdWinTitle1";
        w.caption = "编辑图片";
        w.module = 3;
        w.window = 36;
        w.width = 756;
        w.height = 511;
        w.frameless = true;
        w.controls = {
            controlRow(K::Shape, "外形框3", "", 2, 2, 752, 507),
            controlRow(K::Label, "标签", "外形框3", 1, 1, 735, 15, "OthInfoLabOthImgEdWinTitle1", "编辑图片",
                       0, 0, true, {{"drag", "1"}}),
            controlRow(K::PictureButton, "关闭", "外形框3", 736, 1, 15, 15, "", "×"),
            controlRow(K::Board, "父画板", "外形框3", 1, 16, 750, 490),
            controlRow(K::PictureBox, "图片框1", "父画板", 0, 6, 509, 479),
            controlRow(K::Board, "前台画板", "图片框1", 0, 0, 509, 479),
            controlRow(K::GroupBox, "分组框1", "父画板", 514, 0, 232, 485),
            controlRow(K::PictureButton, "图形按钮1", "分组框1", 9, 15, 90, 83,
                       "OthInfoLabOthImgEdWiMenuTitle1", "图像(&I)"),
            controlRow(K::PictureButton, "新建按钮", "分组框1", 107, 13, 116, 25, "OthInfoLabOthImgEdWiBto1",
                       "打开(&O)"),
            controlRow(K::PictureButton, "保存按钮", "分组框1", 107, 43, 116, 25, "OthInfoLabOthImgEdWiBto2",
                       "保存(&S)"),
            controlRow(K::PictureButton, "导入按钮", "分组框1", 107, 74, 116, 25, "OthInfoLabOthImgEdWiBto3",
                       "导入 ..."),
            controlRow(K::Shape, "外形框1", "分组框1", 6, 106, 220, 2),
            controlRow(K::GroupBox, "分组框2", "分组框1", 8, 113, 216, 88, "OthInfoLabOthImgEdWiFzkTitle1",
                       "属性参数"),
            controlRow(K::Edit, "编辑框1", "分组框2", 12, 15, 192, 18),
            controlRow(K::Label, "标签2", "分组框2", 8, 38, 75, 18, "OthInfoLabOthImgEdWiLabTitle2",
                       "宽度(像素):"),
            controlRow(K::Label, "标签3", "分组框2", 86, 38, 50, 18),
            controlRow(K::Label, "标签1", "分组框2", 8, 61, 75, 18, "OthInfoLabOthImgEdWiLabTitle1",
                       "高度(像素):"),
            controlRow(K::Label, "标签4", "分组框2", 86, 61, 50, 18),
            controlRow(K::PictureButton, "原图按钮", "分组框2", 143, 38, 64, 41, "OthInfoLabOthImgEdWiBto4",
                       "还原(&R)"),
            controlRow(K::Shape, "外形框2", "分组框1", 8, 211, 216, 265),
            controlRow(K::Board, "视图画板", "外形框2", 2, 2, 212, 261),
            controlRow(K::Board, "后台画板", "父画板", 0, 0, 0, 0, "", "", 0, 0, false),
            controlRow(K::Board, "临时画板", "父画板", 0, 0, 0, 0, "", "", 0, 0, false),
            controlRow(K::Board, "按钮绘制画板", "父画板", 0, 0, 8, 8, "", "", 0, 0, false),
        };
        return w;
    }();
    return definition;
}

ImageEditorWindow::ImageEditorWindow(EditorHandOver handOver, QWidget* parent)
    : QDialog(parent), editor_(handOver) {
    // The controls below are looked up by name, so they exist only after buildWindow. A lookup
    // that fails leaves that part unconnected instead of stopping construction.
    buildWindow(imageEditorWindowDefinition(), *this);
    if (QWidget* back = findControl(*this, "父画板"))
        setBackgroundColour(*back, 0xE2EDEF);  // RGB(239, 237, 226)
    board_ = findControl<QLabel>(*this, "前台画板");
    if (board_) {
        board_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Mouse tracking delivers moves with no button held; the event filter ignores those unless
        // a crop drag is under way.
        board_->setMouseTracking(true);
        board_->installEventFilter(this);
    }
    // These two get the filter only so that a right click on them opens the command menu.
    for (const char* name : {"图片框1", "视图画板"})
        if (QWidget* w = findControl(*this, name)) w->installEventFilter(this);
    if (auto* view = findControl<QLabel>(*this, "视图画板")) {
        setBackgroundColour(*view, 0x606060);
        view->setAlignment(Qt::AlignCenter);
    }
    buildMenu();

    const auto click = [this](const char* name, auto action) {
        if (auto* b = findControl<QPushButton>(*this, name)) connect(b, &QPushButton::clicked, this, action);
    };
    click("新建按钮", [this] { openFile(); });
    click("保存按钮", [this] { saveFile(); });
    // The editor imports, and then the dialog closes as accepted.
    click("导入按钮", [this] {
        editor_.import();
        accept();
    });
    // The readout changes only when the reload succeeds, but the board is redrawn either way.
    click("原图按钮", [this] {
        if (editor_.load()) showReadout();
        showBoard();
    });
    click("关闭", [this] { reject(); });
    // The menu opens at the mouse pointer, not below the button.
    click("图形按钮1", [this] { menu_->popup(QCursor::pos()); });

    setHelp(*this, 1);
    // On a screen too small for the window the picture and the column of
    // buttons beside it scroll.
    if (QWidget* back = findControl(*this, "父画板")) {
        std::vector<QWidget*> all;
        // Only the direct widget children of the back board scroll; other objects among its
        // children are skipped.
        for (QObject* child : back->children())
            if (auto* w = qobject_cast<QWidget*>(child)) all.push_back(w);
        installScrollingBody(*this, all);
    }
    // The first load's result is not checked; the readout and board show whatever state it leaves.
    editor_.load();
    showReadout();
    showBoard();
}

ImageEditorWindow::~ImageEditorWindow() = default;

void ImageEditorWindow::buildMenu() {
    menu_ = new QMenu(QString::fromStdString(menuText(1, "图像(&I)")), this);
    menu_->setObjectName("图像(&I)");
    // Each action gets an object name so commandAction can find it, and its caption is translated
    // by number.
    const auto item = [this](QMenu* in, int n, const char* caption, const char* name, auto handler) {
        QAction* a = in->addAction(QString::fromStdString(menuText(n, caption)));
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // command captures item by reference, which holds only while buildMenu runs. The handlers it
    // makes capture this and the command by value.
    const auto command = [this, &item](QMenu* in, int n, const char* caption, const char* name,
                                       EditorCommand c) {
        return item(in, n, caption, name, [this, c] { runCommand(c); });
    };
    // Crop only switches the editor to crop mode and shows the cross cursor. Unlike the commands,
    // it does not end crop mode first.
    item(menu_, 2, "裁切(&C)", "cmdImageCrop", [this] {
        editor_.startCrop();
        if (board_) board_->setCursor(Qt::CrossCursor);
    });
    // The scale command exists, but its item is kept out of the menu.
    command(menu_, 3, "缩放(&S)", "cmdImageScale", EditorCommand::Scale)->setVisible(false);
    QMenu* rotate = menu_->addMenu(QString::fromStdString(menuText(4, "旋转(&R)")));
    command(rotate, 5, "90度", "cmdImageRotate90", EditorCommand::Rotate90);
    command(rotate, 6, "180度", "cmdImageRotate180", EditorCommand::Rotate180);
    command(rotate, 7, "270度", "cmdImageRotate270", EditorCommand::Rotate270);
    rotate->addSeparator();
    command(rotate, 8, "自定义", "cmdImageRotateCustom", EditorCommand::RotateCustom);
    QMenu* mirror = menu_->addMenu(QString::fromStdString(menuText(9, "镜像(&I)")));
    command(mirror, 10, "水平(&H)", "cmdImageMirrorHorizontal", EditorCommand::MirrorHorizontal);
    command(mirror, 11, "垂直(&V)", "cmdImageMirrorVertical", EditorCommand::MirrorVertical);
    QMenu* skew = menu_->addMenu(QString::fromStdString(menuText(12, "扭曲(&U)")));
    command(skew, 13, "水平(&H)", "cmdImageSkewHorizontal", EditorCommand::SkewHorizontal);
    command(skew, 14, "垂直(&V)", "cmdImageSkewVertical", EditorCommand::SkewVertical);
    QMenu* colour = menu_->addMenu(QString::fromStdString(menuText(15, "颜色(&L)")));
    command(colour, 16, "灰度", "cmdImageGreyscale", EditorCommand::Greyscale);
    command(colour, 17, "翻转", "cmdImageInvert", EditorCommand::Invert);
    command(colour, 18, "单色红(&R)", "cmdImageRedOnly", EditorCommand::RedOnly);
    command(colour, 19, "单色蓝(&B)", "cmdImageBlueOnly", EditorCommand::BlueOnly);
    command(colour, 20, "单色绿(&G)", "cmdImageGreenOnly", EditorCommand::GreenOnly);
    command(menu_, 21, "柔化", "cmdImageSoften", EditorCommand::Soften);
    command(menu_, 22, "锐化", "cmdImageSharpen", EditorCommand::Sharpen);
    command(menu_, 23, "浮雕(&E)", "cmdImageEmboss", EditorCommand::Emboss);
    QMenu* brightness = menu_->addMenu(QString::fromStdString(menuText(24, "亮度")));
    command(brightness, 25, "增强", "cmdImageBrighten", EditorCommand::Brighten);
    command(brightness, 26, "降低", "cmdImageDarken", EditorCommand::Darken);
    command(menu_, 27, "马赛克(&O)", "cmdImageMosaic", EditorCommand::Mosaic);
    command(menu_, 28, "分辨率1/2", "cmdImageHalveResolution", EditorCommand::HalveResolution);
}

QAction* ImageEditorWindow::commandAction(const std::string& name) {
    // Searches the whole menu tree, submenus included, by object name. Gives nullptr when no
    // action has that name.
    return menu_->findChild<QAction*>(QString::fromStdString(name));
}

void ImageEditorWindow::runCommand(EditorCommand command) {
    // Every command but the crop ends the crop mode first, even when cancelled.
    editor_.escape();
    if (board_) board_->unsetCursor();
    // Values are asked for only after the crop has ended. A cancel leaves the picture unchanged,
    // but the board is still redrawn to drop any crop frame.
    const auto values = askCommandValues(command);
    if (values) editor_.run(command, *values);
    showBoard();
}

void ImageEditorWindow::openFile() {
    FileDialogRequest request;
    request.filter = editorText("OthInfoLabOthImgEdWinPubInfo1", kFilter);
    const auto chosen = prompts().openFileDialog(request);
    // An empty path counts as a cancel.
    if (!chosen || chosen->path.empty()) return;
    // The readout follows only a successful open; the board is redrawn regardless.
    if (editor_.open(chosen->path)) showReadout();
    showBoard();
}

void ImageEditorWindow::saveFile() {
    FileDialogRequest request;
    request.filter = editorText("OthInfoLabOthImgEdWinPubInfo2", kSaveFilter);
    const auto chosen = prompts().saveFileDialog(request);
    if (!chosen || chosen->path.empty()) return;
    // A name typed without an ending takes that of the type chosen.
    const std::string path = pathOfChosenPictureType(chosen->path, savedTypeOfLine(chosen->filterIndex));
    // Success is silent; only a failure reaches the message below.
    if (editor_.save(path)) return;
    // The picture stays as it is in the editor.
    std::string text =
        fillTextMarks(editorText("OthInfoLabOthImgEdWinOwnInfo1", "图片文件 %1 保存失败！"), {path});
    // The second sentence is added only when the path lacks a picture ending, as a hint about why
    // the save failed.
    if (!hasPictureExtension(path))
        text += "\n" + editorText("OthInfoLabOthImgEdWinOwnInfo2",
                                  "图片只能保存为 .bmp、.jpg、.png、.tif、.wmf 或 .emf 文件。");
    prompts().messageBox(text, MsgStyle::Ok | MsgStyle::IconError);
}

void ImageEditorWindow::showReadout() {
    if (auto* path = findControl<QLineEdit>(*this, "编辑框1"))
        path->setText(QString::fromStdString(editor_.shownPath()));
    // A null loaded picture blanks both size labels and leaves the preview as it is.
    const bool loaded = !editor_.loadedPicture().isNull();
    if (auto* w = findControl<QLabel>(*this, "标签3"))
        w->setText(loaded ? QString::number(editor_.loadedWidth()) : "");
    if (auto* h = findControl<QLabel>(*this, "标签4"))
        h->setText(loaded ? QString::number(editor_.loadedHeight()) : "");
    if (auto* view = findControl<QLabel>(*this, "视图画板"); view && loaded) {
        const QImage& picture = editor_.loadedPicture();
        const QSize room = view->size();
        // The preview is only ever scaled down. A 300 × 200 picture in a 212 × 261 view becomes
        // about 212 × 141 with its aspect kept, while a smaller picture is shown at its own size.
        const bool fits = picture.width() <= room.width() && picture.height() <= room.height();
        view->setPixmap(QPixmap::fromImage(
            fits ? picture : picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void ImageEditorWindow::showBoard() {
    if (!board_) return;
    // The frame is drawn on a copy, so the editor's own board never holds it; painting detaches
    // the shared QImage data.
    QImage shown = editor_.board();
    if (const auto frame = editor_.cropFrame()) {
        QPainter painter(&shown);
        // XOR with a mid grey keeps the dotted frame visible on light and dark pixels alike.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(*frame);
    }
    board_->setPixmap(QPixmap::fromImage(shown));
}

bool ImageEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A right press opens the menu on whichever watched widget received it, and the event is
    // consumed.
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
        menu_->popup(mouse->globalPosition().toPoint());
        return true;
    }
    // All other mouse events matter only on the front board.
    if (watched != board_) return QDialog::eventFilter(watched, event);
    const QPoint at = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        editor_.press(at.x(), at.y());
    } else if (type == QEvent::MouseMove) {
        // Moves without a crop drag are left unhandled and cause no redraw.
        if (!editor_.cropDragging()) return false;
        editor_.move(at.x(), at.y());
    } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        // This is read before release, since the release ends the drag. The cross cursor is
        // dropped only when a drag was actually finished.
        const bool cropping = editor_.cropDragging();
        editor_.release(at.x(), at.y());
        if (cropping) board_->unsetCursor();
    } else {
        // Presses and releases of other buttons on the board pass through unhandled.
        return false;
    }
    // Every handled event redraws the board so the crop frame follows the pointer.
    showBoard();
    return true;
}

void ImageEditorWindow::keyPressEvent(QKeyEvent* event) {
    // Escape while cropping only cancels the crop; otherwise QDialog's own handling closes the
    // dialog as rejected.
    if (event->key() == Qt::Key_Escape && (editor_.cropMode() || editor_.cropDragging())) {
        editor_.escape();
        if (board_) board_->unsetCursor();
        showBoard();
        return;
    }
    QDialog::keyPressEvent(event);
}

int runImageEditorWindow(EditorHandOver handOver, QWidget* parent) {
    ImageEditorWindow window(handOver, parent);
    // The driver is scheduled before exec, which blocks until the dialog closes.
    scheduleModalWindowDriver(window);
    window.exec();
    return handOver.result;
}

namespace {

int openWithHandOver(EditorHandOver handOver, const std::string& path, bool pathGiven, ByteBlock& picture,
                     bool pictureGiven) {
    if (pathGiven) handOver.path = path;
    if (pictureGiven) handOver.picture = picture;
    const int result = runImageEditorWindow(handOver);
    // The hand-over's picture is copied back into the caller's block whatever the result.
    picture = handOver.picture;
    return result;
}

}  // namespace

int openImageEditorFromPage(const std::string& path, bool pathGiven, ByteBlock& picture, bool pictureGiven) {
    return openWithHandOver(mainEditorHandOver(), path, pathGiven, picture, pictureGiven);
}

int openImageEditorFromWindow(const std::string& path, bool pathGiven, ByteBlock& picture,
                              bool pictureGiven) {
    return openWithHandOver(dialogEditorHandOver(), path, pathGiven, picture, pictureGiven);
}

bool openPictureEditor(PictureObject& object) {
    // The editor works on a copy, so the object keeps its picture unless the result is 1.
    ByteBlock bytes = object.pictureData;
    if (openImageEditorFromPage(object.pictureFile, true, bytes, true) != 1) return false;
    object.pictureDataType = 0;  // embedded picture data
    object.pictureData = bytes;
    return true;
}

}  // namespace pelvanto
