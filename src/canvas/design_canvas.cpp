/*
 * Bridges the toolkit and the canvas controller. It owns the drawing boards, the controller and
 * the paragraph editor, converts pixels to canvas units at a fixed 96 dpi and forwards pointer,
 * wheel, key and drop events. It registers its boards as the program's design view, and document
 * changes mark them stale. A stale board is redrawn only when a paint or a read of the canvas
 * board or back buffer comes, and paints are deferred while held.
 */
#include "canvas/design_canvas.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "canvas/paragraph_editor.h"
#include "canvas/tool_cursors.h"
#include "core/program.h"
#include "render/label_view.h"
#include "surface/painter_surface.h"

namespace pelvanto {

namespace {

// The boards draw at the program's fixed screen resolution, so canvas units
// and pixels convert the same way on every machine.
constexpr double kBoardDpi = 96.0;
// 2540 canvas units to the inch, so one pixel is about 26.46 units and 96 pixels make 2540.
constexpr double kUnitsPerPixel = 2540.0 / kBoardDpi;
constexpr int kRulerThickness = 18;

std::unique_ptr<PainterSurface> makeBoard(int width, int height) {
    auto board = std::make_unique<PainterSurface>(width, height, kBoardDpi, kBoardDpi);
    board->setBackgroundColour(program().systemSettings.pagecolor);
    return board;
}

// The rulers' look as their window definition gives it.
std::unique_ptr<PainterSurface> makeRulerBoard(int width, int height) {
    // The board is cleared at once, so a new ruler board holds its grey background before anything
    // is drawn on it.
    auto board = std::make_unique<PainterSurface>(width, height, kBoardDpi, kBoardDpi);
    board->setBackgroundColour(0x808080);
    board->setPenColour(0);
    board->setTextColour(0);
    board->setTextBackground(kNoColour);
    board->clear();
    return board;
}

// Any shape not listed, Arrow included, gives the toolkit's arrow; setCursor resolves ToolPicture
// before it gets here.
Qt::CursorShape shapeOf(CanvasCursor cursor) {
    switch (cursor) {
        case CanvasCursor::Move:
            return Qt::SizeAllCursor;
        case CanvasCursor::SizeDiagonalFall:
            return Qt::SizeFDiagCursor;
        case CanvasCursor::SizeDiagonalRise:
            return Qt::SizeBDiagCursor;
        case CanvasCursor::SizeVertical:
            return Qt::SizeVerCursor;
        case CanvasCursor::SizeHorizontal:
            return Qt::SizeHorCursor;
        case CanvasCursor::Busy:
            return Qt::WaitCursor;
        case CanvasCursor::Cross:
        case CanvasCursor::ToolPicture:
            return Qt::CrossCursor;
        case CanvasCursor::Arrow:
            break;
    }
    return Qt::ArrowCursor;
}

// Plus and Equal both count as Plus. Any other key is Other, and a key the controller declines
// goes on to the base handler.
CanvasKey canvasKeyOf(int key) {
    switch (key) {
        case Qt::Key_Left:
            return CanvasKey::Left;
        case Qt::Key_Right:
            return CanvasKey::Right;
        case Qt::Key_Up:
            return CanvasKey::Up;
        case Qt::Key_Down:
            return CanvasKey::Down;
        case Qt::Key_Delete:
            return CanvasKey::Delete;
        case Qt::Key_Escape:
            return CanvasKey::Escape;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return CanvasKey::Plus;
        default:
            return CanvasKey::Other;
    }
}

}  // namespace

// Each modifier adds its own flag; keyPressEvent alone adds the keypad flag.
int canvasKeys(Qt::KeyboardModifiers modifiers) {
    int keys = 0;
    if (modifiers & Qt::ControlModifier) keys += kKeyCtrl;
    if (modifiers & Qt::ShiftModifier) keys += kKeyShift;
    if (modifiers & Qt::AltModifier) keys += kKeyAlt;
    return keys;
}

// The boards start at one pixel and get their real size from resizeEvent and resizeRulers.
// controller_ is declared after every board, so the boards already exist when the controller is
// built with this view.
DesignCanvas::DesignCanvas(QWidget* parent)
    : QWidget(parent),
      canvas_(makeBoard(1, 1)),
      backBuffer_(makeBoard(1, 1)),
      transfer_(makeBoard(1, 1)),
      scratch_(makeBoard(1, 1)),
      horizontalRuler_(makeRulerBoard(1, kRulerThickness)),
      verticalRuler_(makeRulerBoard(kRulerThickness, 1)),
      rulerScratch_(makeBoard(1, 1)),
      controller_(std::make_unique<CanvasController>(*this)) {
    setObjectName(QStringLiteral("标签设计画板"));
    setMouseTracking(true);  // point entry and the hover search follow the pointer between clicks
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The editor is parented to the canvas, so the toolkit deletes it with the widget.
    editor_ = new ParagraphEditor(this);
    editor_->textEdited = [this] { controller_->paragraphTextEdited(); };
    registerDesignView();
}

// The design view is reset only if it still names this canvas's board, so a canvas registered
// later keeps its registration.
DesignCanvas::~DesignCanvas() {
    DesignView& view = designView();
    if (view.canvas == canvas_.get()) {
        view = DesignView{};
        program().hooks.focusDesignCanvas = {};
    }
}

void DesignCanvas::registerDesignView() {
    DesignView& view = designView();
    view.canvas = canvas_.get();
    view.backBuffer = backBuffer_.get();
    view.scrollX = [this] { return scrollX(); };
    view.scrollY = [this] { return scrollY(); };
    view.zoom = [this] { return controller_->zoomFactor(); };
    // A repaint asked for anywhere in the program reaches the screen.
    // The selection set again (a press, undo, redo, the position bar) is
    // shown at once: a selected guide line's mark is not part of the repaint.
    changes_ = ChangeSubscription([this](const DocumentChange& change) {
        // A change that names objects marks only those stale, and one without them marks the whole
        // canvas; update() only schedules the paint.
        if (change.touches(Changed::Drawing)) {
            if (change.objects)
                markDesignCanvasStale(*change.objects);
            else
                markDesignCanvasStale();
            update();
        }
        if (change.touches(Changed::Selection)) controller_->showSelectedGuideLine();
    });
    program().hooks.focusDesignCanvas = [this] {
        if (isEnabled()) setFocus(Qt::OtherFocusReason);
    };
}

// Rounded to the nearest unit: 1 pixel gives lround(26.458) = 26 units.
int32_t DesignCanvas::pixelsToUnitsX(int pixels) {
    return static_cast<int32_t>(std::lround(pixels * kUnitsPerPixel));
}
int32_t DesignCanvas::pixelsToUnitsY(int pixels) { return pixelsToUnitsX(pixels); }
// Fewer than half a pixel's units vanish: 13 units give lround(0.49) = 0 pixels.
int DesignCanvas::unitsToPixelsX(int32_t units) {
    return static_cast<int>(std::lround(units / kUnitsPerPixel));
}
int DesignCanvas::unitsToPixelsY(int32_t units) { return unitsToPixelsX(units); }

// A repaint asked for and not yet made is made before the boards are read or
// drawn on, so they always hold the label as it now is.
void DesignCanvas::bringBoardsUpToDate() {
    // Only the registered view's stale board is redrawn, and the guide line mark is drawn again
    // after it.
    if (designView().canvas != canvas_.get() || !designView().stale) return;
    redrawStaleDesignCanvas();
    controller_->showSelectedGuideLine();
}

DrawingSurface& DesignCanvas::canvasBoard() {
    bringBoardsUpToDate();
    return *canvas_;
}
DrawingSurface& DesignCanvas::backBuffer() {
    bringBoardsUpToDate();
    return *backBuffer_;
}
// These boards are returned as they stand, with no pending repaint made first.
DrawingSurface& DesignCanvas::transferBoard() { return *transfer_; }
DrawingSurface& DesignCanvas::scratchBoard() { return *scratch_; }
DrawingSurface& DesignCanvas::horizontalRuler() { return *horizontalRuler_; }
DrawingSurface& DesignCanvas::verticalRuler() { return *verticalRuler_; }
DrawingSurface& DesignCanvas::rulerScratchBoard() { return *rulerScratch_; }
// A picture's key changes whenever a painter starts on it (it is detached)
// and whenever it is made anew; image() ends the painter the ruler had.
int64_t DesignCanvas::rulerPixelsToken(bool horizontal) {
    return (horizontal ? horizontalRulerImage() : verticalRulerImage()).cacheKey();
}
const QImage& DesignCanvas::horizontalRulerImage() { return horizontalRuler_->image(); }
const QImage& DesignCanvas::verticalRulerImage() { return verticalRuler_->image(); }

void DesignCanvas::resizeRulers(int horizontalWidth, int verticalHeight) {
    horizontalRuler_->resize(std::max(horizontalWidth, 1), kRulerThickness);
    verticalRuler_->resize(kRulerThickness, std::max(verticalHeight, 1));
}

// When the hook is set it is the only source; the own copy serves a canvas with no scroll bars
// around it.
int32_t DesignCanvas::scrollX() const { return readScrollX ? readScrollX() : ownScrollX_; }
int32_t DesignCanvas::scrollY() const { return readScrollY ? readScrollY() : ownScrollY_; }

// The own copies are kept even while the hook is set, although reads then go to the hook.
void DesignCanvas::setScroll(int32_t x, int32_t y) {
    ownScrollX_ = x;
    ownScrollY_ = y;
    if (writeScroll) writeScroll(x, y);
}

int32_t DesignCanvas::scrollMaximumX() const {
    return readScrollMaximumX ? readScrollMaximumX() : ownScrollMaximumX_;
}
int32_t DesignCanvas::scrollMaximumY() const {
    return readScrollMaximumY ? readScrollMaximumY() : ownScrollMaximumY_;
}

void DesignCanvas::setScrollMaximum(int32_t x, int32_t y) {
    ownScrollMaximumX_ = x;
    ownScrollMaximumY_ = y;
    if (writeScrollMaximum) writeScrollMaximum(x, y);
}

// 800 pixels give 21167 units.
int32_t DesignCanvas::widthUnits() const { return pixelsToUnitsX(width()); }
int32_t DesignCanvas::heightUnits() const { return pixelsToUnitsY(height()); }

void DesignCanvas::setCursor(CanvasCursor cursor) {
    if (cursor == CanvasCursor::ToolPicture) {
        QWidget::setCursor(toolCursor(program().currentTool));
    } else {
        QWidget::setCursor(shapeOf(cursor));
    }
}

void DesignCanvas::showCanvas() { update(); }

void DesignCanvas::showRulers() {
    if (rulersChanged) rulersChanged();
}

ParagraphEditorView& DesignCanvas::paragraphEditor() { return *editor_; }

// User input is excluded, so no click or key reaches the controller while it waits.
void DesignCanvas::letPendingEventsRun() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

const QImage& DesignCanvas::canvasImage() {
    bringBoardsUpToDate();
    return canvas_->image();
}

void DesignCanvas::holdPaints() { ++holds_; }

void DesignCanvas::releasePaints() {
    // Holds nest. A release with no hold is ignored, and only the release that brings holds_ to 0
    // goes on: with two holds, the first release leaves 1 and returns.
    if (holds_ == 0 || --holds_ > 0) return;
    const bool stale = designView().canvas == canvas_.get() && designView().stale;
    // A new paint is asked for if the board is still stale or if a held paint showed it stale.
    if (stale || paintedStale_) update();
    paintedStale_ = false;
}

void DesignCanvas::paintEvent(QPaintEvent* event) {
    // Only the part the toolkit asks for: the board is kept whole between
    // paints.
    if (holds_ == 0)
        bringBoardsUpToDate();
    else if (designView().canvas == canvas_.get() && designView().stale)
        paintedStale_ = true;
    // While paints are held the board is shown as it stands, even if stale.
    QPainter painter(this);
    const QRect part = event->rect();
    painter.drawImage(part, canvas_->image(), part);
}

void DesignCanvas::resizeEvent(QResizeEvent*) {
    // The whole label is redrawn at the next paint or board read.
    canvas_->resize(width(), height());
    markDesignCanvasStale();
}

CanvasPointer DesignCanvas::pointerOf(const QPointF& position, Qt::KeyboardModifiers modifiers) const {
    // Positions are rounded to whole pixels first, so units come in steps of about 26.
    const QPoint pixel = position.toPoint();
    return {pixelsToUnitsX(pixel.x()), pixelsToUnitsY(pixel.y()), canvasKeys(modifiers)};
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    const CanvasPointer at = pointerOf(event->position(), event->modifiers());
    if (event->button() == Qt::LeftButton) controller_->press(at);
    if (event->button() == Qt::RightButton) controller_->rightPress(at);
}

// A drag that leaves the widget keeps its events through the implicit grab,
// so the release always reaches the controller.
void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    controller_->move(pointerOf(event->position(), event->modifiers()));
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
    const CanvasPointer at = pointerOf(event->position(), event->modifiers());
    if (event->button() == Qt::LeftButton) controller_->release(at);
    if (event->button() == Qt::RightButton) controller_->rightRelease(at);
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        controller_->doubleClick(pointerOf(event->position(), event->modifiers()));
}

void DesignCanvas::wheelEvent(QWheelEvent* event) {
    // The vertical delta is used when it is nonzero, and the horizontal one otherwise; the event
    // is accepted so that no parent scrolls as well.
    const int amount = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    controller_->wheel(amount, canvasKeys(event->modifiers()));
    event->accept();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    int keys = canvasKeys(event->modifiers());
    if (event->modifiers() & Qt::KeypadModifier) keys |= kKeyKeypad;
    if (!controller_->key(canvasKeyOf(event->key()), keys)) QWidget::keyPressEvent(event);
}

void DesignCanvas::leaveEvent(QEvent*) { controller_->leave(); }

void DesignCanvas::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void DesignCanvas::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    // Non-local URLs are skipped, so the controller may get an empty list together with the drop
    // position.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    }
    controller_->dropFiles(paths, pointerOf(event->position(), event->modifiers()));
    event->acceptProposedAction();
}

}  // namespace pelvanto
