/*
 * A frameless modal print preview window. The constructor builds the controls from
 * printPreviewWindowDefinition, connects the buttons, the zoom list, the scroll bars and a
 * right-click filter on the board, and then loadPrintPreview fills load_ and the status bar.
 * showPreviewPage is the one drawing path: it clamps the page, updates the title and page buttons,
 * renders through renderPreviewSheet on a sheet board the size of the board control, then sets the
 * scroll ranges and lays the controls out again. page_, zoomPct_, load_ and geometry_ are the
 * state shared by the commands, and shown_ is the picture on screen and the one the save commands
 * write.
 */
#include "setup/print_preview_window.h"

#include <QBuffer>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include "core/program.h"
#include "core/translation.h"
#include "data/source_connection.h"
#include "datawindows/window_help.h"
#include "imaging/bmp_codec.h"
#include "imaging/metafile_writer.h"
#include "imaging/picture_files.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/shown_text.h"
#include "platform/whole_file.h"
#include "print/print_run.h"
#include "setup/print_preview_window_values.h"
#include "setup/print_range_window.h"
#include "surface/painter_surface.h"
#include "windows/combo_box.h"

namespace pelvanto {

namespace {

constexpr int32_t kModule = 7;
constexpr int32_t kWindow = 74;
// Indices are used directly: 2 and 3 are the previous and next page buttons, which showPreviewPage
// enables and disables.
const char* const kButtons[] = {"打印预览按钮1", "打印预览按钮2", "打印预览按钮3",
                                "打印预览按钮4", "打印预览按钮5", "打印预览按钮6"};
// Indexed by the zoom list entry. Entry 0 is never read from this table; onPreviewZoomChanged
// computes it instead.
constexpr double kZoomNumbers[] = {50, 100, 150, 200, 250, 300};

// Translations for this window use the module and window numbers above.
std::string tr7(const char* key, const char* text) { return translateText(kModule, kWindow, key, text); }

}  // namespace

const WindowDefinition& printPreviewWindowDefinition() {
    // Built once on the first call; every window shares the same definition.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "PrintPreviewWindow";
        w.captionKey = "LabTriPriVieWinTitle1";
        w.caption = "打印预览";
        w.module = kModule;
        w.window = kWindow;
        w.width = 800;
        w.height = 600;
        w.frameless = true;
        // The "drag" property on the title strip moves the frameless window. The zoom list starts
        // on entry 1. The controls are found by these names later, so renaming one here silently
        // unwires it.
        w.controls = {
            {ControlKind::Label,
             "标签",
             "",
             4,
             4,
             766,
             20,
             "LabTriPriVieWinTitle1",
             "打印预览",
             0,
             0,
             true,
             {{"drag", "1"}}},
            {ControlKind::PictureButton, "关闭", "", 776, 4, 20, 20, "", "×"},
            {ControlKind::PictureButton, "打印预览按钮1", "", 8, 30, 96, 26, "LabTriPriVieWinButTitle1",
             "打印设置(U)"},
            {ControlKind::PictureButton, "打印预览按钮2", "", 108, 30, 80, 26, "LabTriPriVieWinButTitle2",
             "打印(P)"},
            {ControlKind::PictureButton, "打印预览按钮3", "", 192, 30, 80, 26, "LabTriPriVieWinButTitle3",
             "上一页(V)"},
            {ControlKind::PictureButton, "打印预览按钮4", "", 276, 30, 80, 26, "LabTriPriVieWinButTitle4",
             "下一页(N)"},
            {ControlKind::PictureButton, "打印预览按钮5", "", 360, 30, 96, 26, "LabTriPriVieWinButTitle5",
             "到指定页(V)"},
            {ControlKind::ComboBox,
             "打印预览组合框1",
             "",
             462,
             32,
             110,
             22,
             "",
             "",
             0,
             0,
             true,
             {{"item", "合适大小"},
              {"item", "实际大小"},
              {"item", "150%"},
              {"item", "200%"},
              {"item", "250%"},
              {"item", "300%"},
              {"index", "1"}}},
            {ControlKind::PictureButton, "打印预览按钮6", "", 580, 30, 80, 26, "LabTriPriVieWinButTitle6",
             "关闭(C)"},
            {ControlKind::Shape, "打印预览外形框1", "", 4, 62, 792, 506, "", ""},
            {ControlKind::Board, "打印预览标签1", "打印预览外形框1", 1, 1, 790, 528, "", ""},
            {ControlKind::Label, "打印预览标签2", "打印预览外形框1", 20, 20, 300, 20, "", ""},
            {ControlKind::Board, "打印预览画板", "打印预览外形框1", 4, 4, 760, 500, "", ""},
            {ControlKind::HScrollBar, "横向滚动条1", "打印预览外形框1", 4, 504, 760, 17, "", ""},
            {ControlKind::VScrollBar, "纵向滚动条1", "打印预览外形框1", 764, 4, 17, 500, "", ""},
            {ControlKind::StatusBar,
             "打印预览状态条1",
             "",
             0,
             576,
             800,
             24,
             "",
             "",
             0,
             0,
             true,
             {{"part", "200"}, {"part", "200"}, {"part", "200"}, {"part", "200"}}},
        };
        return w;
    }();
    return definition;
}

PrintPreviewWindow::PrintPreviewWindow(QWidget* parent)
    : QDialog(parent), database_(std::make_unique<SourceConnection>()) {
    // The controls must exist before any findControl call below.
    buildWindow(printPreviewWindowDefinition(), *this);
    setModal(true);
    // Each connection is guarded, so a control that is not found just leaves its command
    // unconnected.
    auto button = [&](int i) { return findControl<QPushButton>(*this, kButtons[i]); };
    if (auto* b = button(0))
        connect(b, &QPushButton::clicked, this, &PrintPreviewWindow::cmdPreviewPrintSettings);
    if (auto* b = button(1)) connect(b, &QPushButton::clicked, this, &PrintPreviewWindow::cmdPreviewPrint);
    // The argument is a change relative to page_: -1, +1, or 0 to redraw the same page.
    if (auto* b = button(2)) connect(b, &QPushButton::clicked, this, [this] { showPreviewPage(-1); });
    if (auto* b = button(3)) connect(b, &QPushButton::clicked, this, [this] { showPreviewPage(1); });
    if (auto* b = button(4)) connect(b, &QPushButton::clicked, this, &PrintPreviewWindow::cmdPreviewGoToPage);
    // The close button accepts the dialog, while the × button rejects it.
    if (auto* b = button(5)) connect(b, &QPushButton::clicked, this, &QDialog::accept);
    if (auto* close = findControl<QPushButton>(*this, "关闭"))
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
    if (auto* zoom = findControl<ComboBox>(*this, "打印预览组合框1")) {
        // Only the two named entries are translated; the percent entries stay as they are.
        zoom->setItemText(0, QString::fromStdString(tr7("LabTriPriVieWinZhkTitle1", "合适大小")));
        zoom->setItemText(1, QString::fromStdString(tr7("LabTriPriVieWinZhkTitle2", "实际大小")));
        connect(zoom, &ComboBox::chosen, this, &PrintPreviewWindow::onPreviewZoomChanged);
    }
    for (const char* name : {"横向滚动条1", "纵向滚动条1"})
        if (auto* bar = findControl<QScrollBar>(*this, name))
            connect(bar, &QScrollBar::valueChanged, this, [this] { showPreviewPage(0); });
    if (auto* board = findControl<QLabel>(*this, "打印预览画板")) board->installEventFilter(this);
    takeHelpFile(*this, 36);
    // The first drawing waits for showEvent; this only loads the data and sets the status texts.
    loadPrintPreview();
    layoutControls();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

void PrintPreviewWindow::loadPrintPreview() {
    // Page 0 lets the first showPreviewPage(0) land on page 1 through changePreviewPage's clamp,
    // or stay on 0 when there are no pages.
    page_ = 0;
    load_ = loadPreview(*database_);
    // The message is built once for each load and is shown after a drawing by tellLeftOutObject.
    leftOutMessage_ =
        leftOutObjectsMessage(leaveOutObjectsWithoutValues(program().previewDocument, *database_));
    // The four status parts are labels named ...part1 to ...part4.
    if (auto* bar = findControl<QStatusBar>(*this, "打印预览状态条1"))
        for (int i = 0; i < 4; ++i)
            if (auto* part = bar->findChild<QLabel*>(QStringLiteral("打印预览状态条1.part%1").arg(i + 1)))
                part->setText(QString::fromStdString(load_.statusTexts[static_cast<size_t>(i)]));
    fitStatusBarParts();
}

void PrintPreviewWindow::fitStatusBarParts() {
    auto* bar = findControl<QStatusBar>(*this, "打印预览状态条1");
    if (!bar) return;
    std::vector<QLabel*> parts;
    int64_t total = 0;
    std::vector<int64_t> lengths;
    // Widths are shared in proportion to each text's GBK byte length: lengths 10, 20, 30 and 40 on
    // an 800-pixel bar give 80, 160, 240 and 320 pixels. A total of 0 leaves the widths as they
    // are.
    for (int i = 0; i < 4; ++i)
        if (auto* part = bar->findChild<QLabel*>(QStringLiteral("打印预览状态条1.part%1").arg(i + 1))) {
            parts.push_back(part);
            lengths.push_back(static_cast<int64_t>(gbkByteLength(part->text().toStdString())));
            total += lengths.back();
        }
    if (total <= 0) return;
    for (size_t i = 0; i < parts.size(); ++i)
        parts[i]->setFixedWidth(static_cast<int>(lengths[i] * bar->width() / total));
}

void PrintPreviewWindow::layoutControls() {
    auto* bar = findControl<QStatusBar>(*this, "打印预览状态条1");
    auto* frame = findControl<QWidget>(*this, "打印预览外形框1");
    auto* label = findControl<QWidget>(*this, "打印预览标签1");
    auto* hbar = findControl<QScrollBar>(*this, "横向滚动条1");
    auto* vbar = findControl<QScrollBar>(*this, "纵向滚动条1");
    auto* board = findControl<QLabel>(*this, "打印预览画板");
    // Without all six controls, nothing is laid out.
    if (!bar || !frame || !label || !hbar || !vbar || !board) return;
    bar->setGeometry(0, height() - bar->height(), width(), bar->height());
    // The frame keeps its own left offset as a margin on both sides and ends at the status bar.
    frame->resize(std::max(1, width() - 2 * frame->x()), std::max(1, height() - frame->y() - bar->height()));
    label->resize(std::max(1, frame->width() - 2), std::max(1, frame->height() - 2));
    // A hidden scroll bar leaves its room to the board.
    const int below = hbar->isHidden() ? 0 : hbar->height();
    const int beside = vbar->isHidden() ? 0 : vbar->width();
    // The bars and the board stay 9 pixels inside the frame and leave room for each other.
    hbar->setGeometry(hbar->x(), frame->height() - hbar->height() - 9,
                      std::max(1, frame->width() - hbar->x() - beside - 9), hbar->height());
    vbar->setGeometry(frame->width() - vbar->width() - 9, vbar->y(), vbar->width(),
                      std::max(1, frame->height() - vbar->y() - below - 9));
    board->resize(std::max(1, frame->width() - board->x() - beside - 9),
                  std::max(1, frame->height() - board->y() - below - 9));
    fitStatusBarParts();
}

void PrintPreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutControls();
    // Every resize redraws once the window is up; the first sheet is drawn
    // when the window is shown.
    if (shownOnce_) showPreviewPage(0);
}

void PrintPreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs only the first time, because showPreviewPage later lays out and redraws by itself.
    if (!shownOnce_) {
        shownOnce_ = true;
        layoutControls();
        showPreviewPage(0);
    }
}

void PrintPreviewWindow::showPreviewPage(int64_t change) {
    auto* board = findControl<QLabel>(*this, "打印预览画板");
    if (!board) return;
    // The new page is clamped to the range 1 to pages.
    const PreviewPageState state = changePreviewPage(page_, change, load_.pages);
    page_ = state.page;
    if (auto* b = findControl<QPushButton>(*this, kButtons[2])) b->setEnabled(state.previousEnabled);
    if (auto* b = findControl<QPushButton>(*this, kButtons[3])) b->setEnabled(state.nextEnabled);
    setWindowTitle(QString::fromStdString(tr7("LabTriPriVieWinPubInfo6", "打印预览 - 共 ") +
                                          std::to_string(load_.pages) +
                                          tr7("LabTriPriVieWinPubInfo7", " 页/第 ") + std::to_string(page_) +
                                          tr7("LabTriPriVieWinPubInfo8", " 页")));
    // The window is frameless, so the title is also shown in the top strip.
    if (auto* strip = findControl<QLabel>(*this, "标签")) strip->setText(windowTitle());
    // A new sheet board is made only when the board control's size changed. The label board is
    // made once at 1 × 1, because composeLabel resizes it for each label.
    if (!sheetBoard_ || sheetBoard_->pixelWidth() != board->width() ||
        sheetBoard_->pixelHeight() != board->height())
        sheetBoard_ = std::make_unique<PainterSurface>(board->width(), board->height());
    if (!labelBoard_) labelBoard_ = std::make_unique<PainterSurface>(1, 1);
    auto* hbar = findControl<QScrollBar>(*this, "横向滚动条1");
    auto* vbar = findControl<QScrollBar>(*this, "纵向滚动条1");
    PreviewView view;
    view.zoomPct = zoomPct_;
    view.page = page_;
    view.hPos = hbar ? hbar->value() : 0;
    view.vPos = vbar ? vbar->value() : 0;
    geometry_ = renderPreviewSheet(*sheetBoard_, *labelBoard_, *database_, load_, view);
    // The ranges are set after the drawing so that changing them does not
    // draw again from the scroll bars' handlers.
    for (auto [bar, max] : {std::pair{hbar, geometry_.hScrollMax}, std::pair{vbar, geometry_.vScrollMax}}) {
        if (!bar) continue;
        const QSignalBlocker block(bar);
        // The range never goes below 0. A maximum below 1 disables and hides the bar.
        bar->setRange(0, std::max(0, max));
        bar->setEnabled(max >= 1);
        // No scroll bar where the sheet fits the board that way.
        bar->setVisible(max >= 1);
    }
    // A deep copy, so shown_ and the saved picture do not change when the sheet board is drawn
    // again.
    shown_ = sheetBoard_->image().copy();
    board->setPixmap(QPixmap::fromImage(shown_));
    // A scroll bar shown or hidden changes the board's room: drawn once
    // more at its new size.
    const QSize drawn = board->size();
    layoutControls();
    // redrawingForBars_ allows only one nested redraw, even if the bars change the board's size
    // again.
    if (board->size() != drawn && !redrawingForBars_) {
        redrawingForBars_ = true;
        showPreviewPage(0);
        redrawingForBars_ = false;
    }
    tellLeftOutObject();
}

void PrintPreviewWindow::tellLeftOutObject() {
    // The objects without values were left off before the drawing: all of
    // them are named, once, after the drawing is shown.
    if (!leftOutMessage_.empty() && leftOutMessage_ != toldLeftOut_) {
        toldLeftOut_ = leftOutMessage_;
        QTimer::singleShot(0, this, [this, told = leftOutMessage_] {
            prompts().messageBox(told, MsgStyle::Ok | MsgStyle::IconWarning);
        });
    }
    // An object whose value cannot be printed is left off the sheet: say
    // which and why, once for each reason, after the drawing is shown.
    const std::string& refused = database_->refusedValue();
    // A refusal shows again only when it differs from the last one told.
    if (refused.empty() || refused == toldRefusal_) return;
    toldRefusal_ = refused;
    QTimer::singleShot(0, this, [this, refused] {
        prompts().messageBox(
            tr7("LabTriPriVieWinOwnInfo2", "预览中有对象没有画出：") + "\r\n" + shownLines(refused),
            MsgStyle::Ok | MsgStyle::IconWarning);
    });
}

QImage PrintPreviewWindow::boardPicture() const { return shown_; }

void PrintPreviewWindow::onPreviewZoomChanged(int index) {
    // Entries 1 to 5 come from the table and entry 0 fits the paper to the board. Any other index,
    // such as -1, leaves the zoom as it was.
    if (index > 0 && index < 6) zoomPct_ = kZoomNumbers[index];
    if (index == 0) {
        auto* board = findControl<QLabel>(*this, "打印预览画板");
        int32_t paperW = 0, paperH = 0;
        previewPaperSize(load_, paperW, paperH);
        // A 1 × 1 probe is enough to convert the board's pixels into drawing units. A missing
        // board gives sizes of 0, and fitZoomFactor then stops at its step guard.
        PainterSurface probe(1, 1);
        probe.setUnit(SurfaceUnit::DrawingUnit);
        const float boardW = board ? static_cast<float>(probe.fromPixelsX(board->width())) : 0.0f;
        const float boardH = board ? static_cast<float>(probe.fromPixelsY(board->height())) : 0.0f;
        // A factor of about 0.698 gives a zoom of about 69.8 %.
        zoomPct_ =
            100.0 * fitZoomFactor(boardW, boardH, static_cast<float>(paperW), static_cast<float>(paperH));
    }
    // The scroll positions go back to 0 with their signals blocked, so the zoom change draws only
    // once.
    for (const char* name : {"横向滚动条1", "纵向滚动条1"})
        if (auto* bar = findControl<QScrollBar>(*this, name)) {
            const QSignalBlocker block(bar);
            bar->setValue(0);
        }
    showPreviewPage(0);
}

void PrintPreviewWindow::cmdPreviewGoToPage() {
    const auto typed = prompts().inputInteger(tr7("LabTriPriVieWinPubInfo9", "请输入欲跳转的页号:"), "");
    if (!typed) return;
    // The change is the typed page minus page_: on page 3, typing 7 gives +4. The result is then
    // clamped to the range 1 to pages.
    showPreviewPage(static_cast<int64_t>(*typed) - page_);
}

void PrintPreviewWindow::cmdPreviewPrint() {
    // The range window opens with the current page; when it is cancelled, the range text is
    // cleared.
    program().printRangeText = std::to_string(page_);
    if (showPrintRangeWindow(this))
        showPrintOutcome(startPrintRun());
    else
        program().printRangeText.clear();
}

void PrintPreviewWindow::cmdPreviewPrintSettings() {
    // The flag is set before the settings open. Afterwards the preview is loaded again, since the
    // settings may have changed, and redrawn.
    program().settingsFromPreview = 1;
    openPrintSettings();
    loadPrintPreview();
    showPreviewPage(0);
}

bool PrintPreviewWindow::saveAsMetafile(const std::string& path, bool windowsMetafile) const {
    // The picture export's own metafile writer: the sheet as a bitmap at the
    // screen's 96 dpi inside the metafile.
    const std::int32_t ppm = dotsPerInchToPixelsPerMetre(96);
    // The picture is written as a 24-bit BMP, which is then wrapped as a WMF or EMF.
    const std::optional<PictureBytes> bmp = encodeBmp(shown_, 24, ppm, ppm);
    if (!bmp) return false;
    const std::optional<PictureBytes> file =
        windowsMetafile ? windowsMetafileOf(*bmp) : enhancedMetafileOf(*bmp);
    return file && writeWholeFile(path, *file);
}

bool PrintPreviewWindow::cmdSavePreviewImage() {
    FileDialogRequest request;
    request.filter =
        tr7("LabTriPriVieWinImOuOtle1",
            "BMP位图(*.bmp)|*.bmp|JPG图片(*.jpg)|*.jpg|PNG图片(*.png)|*.png|TIF图片(*.tif)|*.tif|"
            "WMF图片(*.wmf)|*.wmf|EMF增强图元文件(*.emf)|*.emf");
    // A name typed without an ending takes that of the file type chosen.
    const auto chosen = prompts().saveFileDialog(request);
    if (!chosen || chosen->path.empty()) return false;
    // The path may have the ending of the chosen file type added.
    const std::string chosenPath = pathOfChosenPictureType(chosen->path, chosen->filterIndex);
    const QString path = QString::fromStdString(chosenPath);
    const QString ext = QFileInfo(path).suffix().toLower();
    bool written = false;
    if (ext == "bmp" || ext == "jpg" || ext == "png" || ext == "tif") {
        // The format name is taken from the file's ending; other endings write nothing and report
        // failure.
        const char* format = ext == "jpg" ? "JPG" : ext == "tif" ? "TIFF" : ext == "png" ? "PNG" : "BMP";
        // Encoded in memory and written whole: a file that cannot take it
        // (a full disk, /dev/full) is no saved picture.
        QBuffer encoded;
        encoded.open(QIODevice::WriteOnly);
        written =
            shown_.save(&encoded, format) &&
            writeWholeFile(chosenPath, std::string_view(encoded.data().constData(),
                                                        static_cast<std::size_t>(encoded.data().size())));
    } else if (ext == "wmf" || ext == "emf") {
        written = saveAsMetafile(chosenPath, ext == "wmf");
    }
    if (!written) {
        prompts().messageBox(tr7("LabTriPriVieWinOwnInfo1", "标签图片保存失败！"),
                             MsgStyle::Ok | MsgStyle::IconError);
        return false;
    }
    prompts().messageBox(tr7("LabTriPriVieWinPubInfo10", "标签图片保存成功！"),
                         MsgStyle::Ok | MsgStyle::IconInformation);
    return true;
}

bool PrintPreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only a right click on a preview whose document has at least one layer opens the menu. Any
    // other event goes to QDialog.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && program().previewDocument.page.layerCount > 0) {
            QMenu menu(this);
            QAction* save =
                menu.addAction(QString::fromStdString(tr7("LabTriPriVieWinSaVeImTit1", "保存预览图片")));
            connect(save, &QAction::triggered, this, [this] { cmdSavePreviewImage(); });
            menu.exec(mouse->globalPosition().toPoint());
            // Returning true consumes the click, so the board does not also get it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void showPrintPreviewWindow(QWidget* parent) {
    // The window lives on the stack; exec blocks until it closes, maximised.
    PrintPreviewWindow window(parent);
    scheduleModalWindowDriver(window);
    window.showMaximized();
    window.exec();
}

}  // namespace pelvanto
