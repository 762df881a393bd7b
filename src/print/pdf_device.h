#pragma once
// The PDF a print run draws on: what QPdfWriter is for the run (resolution,
// page layout, title, pages, a file or a device to write to), on Qt's PDF
// engine with the rectangles of a draw call written to the page in one piece
// (pdf_page_engine.h). The file holds the bytes QPdfWriter would write.
#include <QPagedPaintDevice>
#include <QString>

class QIODevice;

namespace pelvanto {

class PdfPageEngine;

class PdfDevice final : public QPagedPaintDevice {
  public:
    // Writes the PDF to the file at `fileName`, or to `device` (opened as
    // QPdfWriter opens it: not owned).
    explicit PdfDevice(const QString& fileName);
    explicit PdfDevice(QIODevice* device);
    PdfDevice(const PdfDevice&) = delete;
    PdfDevice& operator=(const PdfDevice&) = delete;
    ~PdfDevice() override;

    void setResolution(int resolution);
    int resolution() const;
    void setTitle(const QString& title);
    void setCreator(const QString& creator);
    bool newPage() override;

    // Whether the engine writes rectangles and glyphs in one piece: with the
    // Qt it was built against.
    static bool writesAtOnce();

  protected:
    QPaintEngine* paintEngine() const override;
    int metric(PaintDeviceMetric metric) const override;

  private:
    class Private;
    explicit PdfDevice(Private* d);
    Private* d_;  // owned by QPagedPaintDevice
};

}  // namespace pelvanto
