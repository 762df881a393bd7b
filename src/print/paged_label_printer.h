#pragma once
// What the printers on a Qt paged device (the PDF writer, the Qt printer)
// share: the sheet's surface on the device, pages begun only when the next
// sheet is drawn, and a PDF target that is written beside the target and put
// in its place only when the run ends well.
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <memory>
#include <optional>
#include <string>

#include "print/label_printer.h"
#include "print/pdf_device.h"
#include "print/pdf_output_file.h"

namespace pelvanto {

class PainterSurface;

// Resolution of a PDF page: fine enough for the narrowest bars, coarse
// enough that positions stay small integers.
constexpr int kPdfResolution = 600;

// The page of the job: the label's paper size and orientation without
// margins; none when the label sets no size.
std::optional<QPageLayout> labelPageLayout(const PrintJobRequest& request);
// The page a job's PDF is drawn on: the label's, else A4.
QPageLayout jobPageLayout(const PrintJobRequest& request);
// The PDF of the job, written to the file named or to the device, with its
// resolution, title and page.
std::unique_ptr<PdfDevice> jobPdf(const QString& fileName, const PrintJobRequest& request);
std::unique_ptr<PdfDevice> jobPdf(QIODevice* device, const PrintJobRequest& request);

class PagedLabelPrinter : public LabelPrinter {
  public:
    PagedLabelPrinter();
    ~PagedLabelPrinter() override;

    int copies() const override { return copies_; }
    DrawingSurface* beginSheet() override;
    bool newPage() override;
    bool nextCopy() override;
    bool endJob(bool complete = true) override;
    bool wasCancelled() const override { return cancelled_; }
    int sheetsDrawn() const override { return sheets_; }
    std::string errorText() const override { return error_; }
    // The reason in the interface language when the printer told it so.
    std::string errorShown() const override { return shownFor_ == error_ ? errorShown_ : error_; }
    std::string outputName() const override { return outputName_; }

  protected:
    // The device of the started job; nullptr before the start and after the end.
    void setDevice(std::unique_ptr<QPagedPaintDevice> device);
    QPagedPaintDevice* device() const { return device_.get(); }
    void closeDevice();
    // Whether the device failed the job; asked once the last page is ended.
    virtual bool deviceFailed() const { return false; }

    // Creates the PDF work file for target (the output name); false with the
    // reason in errorText.
    bool openPdfTarget(const std::string& target);
    const std::string& pdfWorkPath() const { return pdf_.workPath(); }

    // The job fails with `reason` (errorText), told as `shown` in the
    // interface language (errorShown).
    void failWith(std::string reason, std::string shown);

    bool cancelled_ = false;
    int copies_ = 1;
    std::string error_;
    std::string outputName_;

  private:
    // Declared first: the surface's painter ends before its device goes.
    std::unique_ptr<QPagedPaintDevice> device_;
    std::unique_ptr<PainterSurface> surface_;
    PdfOutputFile pdf_;
    std::string errorShown_;  // the reason of the failure in the interface language
    std::string shownFor_;    // the reason (error_) errorShown_ tells
    bool toPdf_ = false;
    bool pagePending_ = false;
    int sheets_ = 0;
};

}  // namespace pelvanto
