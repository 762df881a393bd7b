#pragma once
// PageNumberWindow ("页码设置"): where the page number stands on a sheet,
// its style, first number, texts around it, font, the pages that show it
// and the data mark. It edits program().pageNumberSettingsCopy only: OK
// writes every control into it, Cancel and the close button leave it.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "platform/prompts.h"
#include "windows/window_definition.h"

namespace pelvanto {

class PainterSurface;

const WindowDefinition& pageNumberWindowDefinition();

class PageNumberWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PageNumberWindow(QWidget* parent = nullptr);
    ~PageNumberWindow() override;

    void storePageNumberSettings();
    QImage previewPicture() const;

  private:
    void loadPageNumberWindow();
    void drawPreview();
    void showRange();
    void showDataMark(bool checked);
    void chooseFont();

    std::unique_ptr<PainterSurface> preview_;
    FontChoice font_;  // what the font dialog shows and OK stores
};

// Opens the window modally on program().pageNumberSettingsCopy.
void showPageNumberWindow(QWidget* parent = nullptr);

}  // namespace pelvanto
