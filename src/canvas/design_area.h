// The design area the main window embeds: the design canvas framed by its
// two rulers and their corner box, with the two scroll bars. The zoom box
// stays the main window's: it fills the zoom hooks and calls the zoom
// commands of the controller.
#pragma once

#include <QWidget>

#include "canvas/canvas_controller.h"

class QScrollBar;

namespace pelvanto {

class DesignCanvas;
class RulerWidget;
class RulerCorner;

class DesignArea final : public QWidget {
    Q_OBJECT
  public:
    explicit DesignArea(QWidget* parent = nullptr);

    DesignCanvas* canvas() { return canvas_; }
    CanvasController& controller();
    CanvasHooks& hooks() { return controller().hooks(); }

    QScrollBar* horizontalScrollBar() { return horizontalBar_; }  // 横向滚动条1
    QScrollBar* verticalScrollBar() { return verticalBar_; }      // 纵向滚动条1
    QWidget* horizontalRuler();                                   // 标签设计横尺
    QWidget* verticalRuler();                                     // 标签设计纵尺

    // Fills the square between the two scroll bars, where neither reaches.
    void fillScrollCorner();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layOut();

    DesignCanvas* canvas_ = nullptr;
    RulerWidget* horizontalRuler_ = nullptr;
    RulerWidget* verticalRuler_ = nullptr;
    RulerCorner* corner_ = nullptr;
    QScrollBar* horizontalBar_ = nullptr;
    QScrollBar* verticalBar_ = nullptr;
    QWidget* scrollCorner_ = nullptr;
};

}  // namespace pelvanto
