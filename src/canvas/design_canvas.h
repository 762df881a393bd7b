// The design canvas widget 标签设计画板: it shows the canvas board that the
// label view repaint and the controller draw on, and hands its mouse, key,
// wheel and drop events to the controller in canvas units. It holds no
// behaviour of its own.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "canvas/canvas_controller.h"
#include "canvas/canvas_view.h"
#include "core/program.h"

namespace pelvanto {

class PainterSurface;
class ParagraphEditor;

class DesignCanvas final : public QWidget, public CanvasView {
    Q_OBJECT
  public:
    explicit DesignCanvas(QWidget* parent = nullptr);
    ~DesignCanvas() override;

    CanvasController& controller() { return *controller_; }

    // Where the scroll positions live (the area's scroll bars); unset, the
    // canvas keeps them itself.
    std::function<int32_t()> readScrollX;
    std::function<int32_t()> readScrollY;
    std::function<void(int32_t x, int32_t y)> writeScroll;
    std::function<int32_t()> readScrollMaximumX;
    std::function<int32_t()> readScrollMaximumY;
    std::function<void(int32_t x, int32_t y)> writeScrollMaximum;
    // The rulers' widgets repaint from the ruler boards.
    std::function<void()> rulersChanged;

    // Pixels of this widget to canvas units and back (the boards' 96 dpi).
    static int32_t pixelsToUnitsX(int pixels);
    static int32_t pixelsToUnitsY(int pixels);
    static int unitsToPixelsX(int32_t units);
    static int unitsToPixelsY(int32_t units);

    // CanvasView
    DrawingSurface& canvasBoard() override;
    DrawingSurface& backBuffer() override;
    DrawingSurface& transferBoard() override;
    DrawingSurface& scratchBoard() override;
    DrawingSurface& horizontalRuler() override;
    DrawingSurface& verticalRuler() override;
    DrawingSurface& rulerScratchBoard() override;
    int64_t rulerPixelsToken(bool horizontal) override;
    // The ruler boards as images, for the ruler widgets.
    const QImage& horizontalRulerImage();
    const QImage& verticalRulerImage();
    void resizeRulers(int horizontalWidth, int verticalHeight);
    int32_t scrollX() const override;
    int32_t scrollY() const override;
    void setScroll(int32_t x, int32_t y) override;
    int32_t scrollMaximumX() const override;
    int32_t scrollMaximumY() const override;
    void setScrollMaximum(int32_t x, int32_t y) override;
    int32_t widthUnits() const override;
    int32_t heightUnits() const override;
    void setCursor(CanvasCursor cursor) override;
    void showCanvas() override;
    void showRulers() override;
    ParagraphEditorView& paragraphEditor() override;
    ParagraphEditor* paragraphEditorWidget() { return editor_; }
    void letPendingEventsRun() override;

    // The canvas board as shown (for tests and screenshots).
    const QImage& canvasImage();

    // While held (nested holds count), a paint shows the board as it stands
    // and leaves a repaint asked for to the first paint after the last
    // hold ends: a window laying itself out in steps, letting events run
    // between them, draws the label once, at its final size. Reads of the
    // boards still bring them up to date.
    void holdPaints();
    void releasePaints();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    CanvasPointer pointerOf(const QPointF& position, Qt::KeyboardModifiers modifiers) const;
    void registerDesignView();
    void bringBoardsUpToDate();

    std::unique_ptr<PainterSurface> canvas_;
    std::unique_ptr<PainterSurface> backBuffer_;
    std::unique_ptr<PainterSurface> transfer_;
    std::unique_ptr<PainterSurface> scratch_;
    std::unique_ptr<PainterSurface> horizontalRuler_;
    std::unique_ptr<PainterSurface> verticalRuler_;
    std::unique_ptr<PainterSurface> rulerScratch_;
    std::unique_ptr<CanvasController> controller_;
    ParagraphEditor* editor_ = nullptr;
    int holds_ = 0;
    bool paintedStale_ = false;  // a held paint showed a board not up to date
    int32_t ownScrollX_ = 0;
    int32_t ownScrollY_ = 0;
    int32_t ownScrollMaximumX_ = 30000;
    int32_t ownScrollMaximumY_ = 30000;
    ChangeSubscription changes_;
};

// Holds a canvas's paints for its lifetime (see DesignCanvas::holdPaints).
class CanvasPaintHold {
  public:
    explicit CanvasPaintHold(DesignCanvas* canvas) : canvas_(canvas) {
        if (canvas_) canvas_->holdPaints();
    }
    ~CanvasPaintHold() {
        if (canvas_) canvas_->releasePaints();
    }
    CanvasPaintHold(const CanvasPaintHold&) = delete;
    CanvasPaintHold& operator=(const CanvasPaintHold&) = delete;

  private:
    QPointer<DesignCanvas> canvas_;
};

// The modifier keys of a toolkit event as the canvas counts them.
int canvasKeys(Qt::KeyboardModifiers modifiers);

}  // namespace pelvanto
