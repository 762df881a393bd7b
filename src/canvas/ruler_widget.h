// The two rulers beside the design canvas and their corner box. A ruler
// shows its board; a press on it starts a guide line, and while the button
// is held its moves and its release go to the canvas controller in canvas
// units, so the guide line follows the pointer onto the canvas.
#pragma once

#include <QWidget>

namespace pelvanto {

class DesignCanvas;

class RulerWidget final : public QWidget {
    Q_OBJECT
  public:
    RulerWidget(bool horizontal, DesignCanvas& canvas, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool horizontal_;
    DesignCanvas& canvas_;
};

class RulerCorner final : public QWidget {
    Q_OBJECT
  public:
    RulerCorner(DesignCanvas& canvas, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    DesignCanvas& canvas_;
};

}  // namespace pelvanto
