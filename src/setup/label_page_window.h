#pragma once
// LabelPageWindow ("标签页面"): the size, shape, corner size and background
// of the current label, with a preview of its shape; it shows the label's
// name, description and place on the canvas. Every change goes into the
// document's label page at once; the property-window dispatcher brings the
// main window up to date and records one undo step after it has closed.
#include <QImage>
#include <memory>

#include "properties/windows/property_window.h"

namespace pelvanto {

class PainterSurface;

class LabelPageWindow : public PropertyWindow {
  public:
    LabelPageWindow();
    ~LabelPageWindow() override;

    void drawShapePreview();
    QImage previewPicture() const;

  private:
    void bindControls();
    void loadLabelPageWindow();
    void showShape(int shape);
    void updateBackgroundControls();

    std::unique_ptr<PainterSurface> preview_;
};

// Opens the window modally on the current document.
void showLabelPageWindow();

}  // namespace pelvanto
