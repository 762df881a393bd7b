#pragma once
// PrintPreviewWindow ("打印预览"): the sheets of a print run, one at a time,
// drawn through the print run's own sheet walk onto boards; page buttons,
// zoom, scrolling, go to page, print a range, reload after the print
// settings, and saving the sheet on show as a picture.
#include <QDialog>
#include <memory>
#include <string>

#include "setup/preview_sheet.h"
#include "windows/window_definition.h"

class QScrollBar;

namespace pelvanto {

class PainterSurface;
class SourceConnection;

const WindowDefinition& printPreviewWindowDefinition();

class PrintPreviewWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PrintPreviewWindow(QWidget* parent = nullptr);
    ~PrintPreviewWindow() override;

    void loadPrintPreview();
    void showPreviewPage(int64_t change);

    void cmdPreviewPrintSettings();
    void cmdPreviewPrint();
    void cmdPreviewGoToPage();
    void onPreviewZoomChanged(int index);
    // Saves the board on show; false when cancelled or the write failed.
    bool cmdSavePreviewImage();

    int64_t currentPage() const { return page_; }
    int64_t pageCount() const { return load_.pages; }
    double zoomPercent() const { return zoomPct_; }
    const PreviewGeometry& geometry() const { return geometry_; }
    const PreviewLoad& previewLoad() const { return load_; }
    // What the visible board shows.
    QImage boardPicture() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layoutControls();
    void tellLeftOutObject();
    void fitStatusBarParts();
    bool saveAsMetafile(const std::string& path, bool windowsMetafile) const;

    std::unique_ptr<SourceConnection> database_;
    std::unique_ptr<PainterSurface> sheetBoard_;
    std::unique_ptr<PainterSurface> labelBoard_;
    PreviewLoad load_;
    PreviewGeometry geometry_;
    int64_t page_ = 0;  // 0: none shown yet
    double zoomPct_ = 100;
    bool shownOnce_ = false;
    std::string toldRefusal_;     // the left-out object the user was last told of
    std::string leftOutMessage_;  // the objects left out for want of values, for the user
    std::string toldLeftOut_;     // what the user was last told of them
    // The board is being drawn again at the size a shown or hidden scroll
    // bar left it.
    bool redrawingForBars_ = false;
    QImage shown_;
};

// Opens the preview modally over `parent`.
void showPrintPreviewWindow(QWidget* parent = nullptr);

}  // namespace pelvanto
