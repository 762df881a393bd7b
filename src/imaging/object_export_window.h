// ObjectImageExportWindow ("对象导出"): for one picture about to be written by
// the picture export, whether it also goes to the clipboard, its colour depth
// and the resolution its file states. The file always goes where the save
// dialog said; the window only shows the path.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "imaging/picture_export.h"
#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& objectExportWindowDefinition();

class ObjectExportWindow : public QDialog {
  public:
    explicit ObjectExportWindow(QWidget* parent = nullptr);
    // The choices of the controls as OK reads them.
    ExportChoices choices();

  private:
    void confirm();
    // The two dpi boxes say what will be written: the typed values, open to
    // typing, with "自定义:"; with "默认" and "屏幕分辨率" the resolution those
    // write, the display's (exported pictures are drawn at it).
    void showResolutionBoxes();

    QString typedX_, typedY_;
};

// Shows the window modally for `path` (kept in dialogTextArg2); the choices
// after OK, std::nullopt after Cancel or the close button. dialogResult is 1
// after OK, else 0.
std::optional<ExportChoices> showObjectExportWindow(const std::string& path);

// The choices as the window's option buttons give them: depth by option
// index 0 … 5, resolution by option 0 (default), 1 (the screen's), 2 (typed).
ExportChoices exportChoicesOf(bool clipboard, int depthOption, int resolutionOption,
                              const std::string& typedX, const std::string& typedY, int screenDpiX,
                              int screenDpiY);

}  // namespace pelvanto
