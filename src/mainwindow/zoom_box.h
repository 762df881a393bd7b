#pragma once
// Zoom out and actual size are the canvas's (they reach the box through its
// zoom hooks).
//
// The zoom box of the zoom strip: the edit box 缩放编辑框 (its tag holds the
// zoom percentage, its text the zoom and "%"), the preset list
// 缩放系数列表组合框 under it and the arrow button 缩放按钮.
#include <QObject>
#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QValidator;
class QWidget;

namespace pelvanto {

class ZoomBox : public QObject {
    Q_OBJECT
  public:
    // Builds the three controls into the zoom strip's frame 缩放外形框.
    explicit ZoomBox(QWidget& frame);

    // The zoom value: the tag text, and as a factor (percent / 100).
    std::string tag() const;
    float factor() const;
    QLineEdit& edit() { return *edit_; }
    QComboBox& presets() { return *presets_; }

    // Sets the zoom to n and refreshes the view (centre, rulers, canvas).
    void setZoom(int n);
    void zoomInStep();
    // Fit a label (mm) into a canvas of this many hundredths of a millimetre.
    void zoomToFit(double canvasWidth, double canvasHeight, double labelWidth, double labelHeight);
    void presetChosen(int index);
    // Enter in the box: a typed zoom, or the message that refuses it.
    void acceptTypedZoom();

    // What a zoom change refreshes; set by the main window.
    std::function<void()> refreshView;
    std::function<void()> clearRulerMarkers;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show(int n);
    QLineEdit* edit_ = nullptr;
    QComboBox* presets_ = nullptr;
    QValidator* digits_ = nullptr;
};

inline constexpr const char* kInvalidZoomMessage = "无效显示比例，请重新输入！";

}  // namespace pelvanto
