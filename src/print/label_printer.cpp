#include "print/label_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdlib>

#include "print/pdf_output_file.h"
#include "surface/painter_surface.h"

namespace pelvanto {

namespace {

PrinterDialogRoutine& dialogRoutine() {
    static PrinterDialogRoutine r;
    return r;
}

LabelPrinterFactory& factory() {
    static LabelPrinterFactory f;
    return f;
}

// Resolution of the PDF page: fine enough for the narrowest bars, coarse
// enough that positions stay small integers.
constexpr int kPdfResolution = 600;

class QtLabelPrinter final : public LabelPrinter {
  public:
    bool startJob(const PrintJobRequest& request) override {
        const char* target = std::getenv("PELVANTO_PRINT_TO");
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        const bool toPdf = (target && *target) || info.isNull();
        printer_ = toPdf ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                         : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (toPdf) {
            outputName_ = pdfOutputPath(request);
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setOutputFileName(QString::fromStdString(outputName_));
            printer_->setResolution(kPdfResolution);
        } else {
            outputName_ = info.printerName().toStdString();
        }
        printer_->setDocName(QString::fromStdString(request.documentName));
        printer_->setFullPage(true);
        if (request.paperWidthTenths > 0 && request.paperHeightTenths > 0) {
            const QPageSize size(QSizeF(request.paperWidthTenths / 10.0, request.paperHeightTenths / 10.0),
                                 QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
            printer_->setPageLayout(
                QPageLayout(size, request.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                            QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        }
        if (request.showPrinterDialog && dialogRoutine()) {
            if (!dialogRoutine()(*printer_)) {
                cancelled_ = true;
                error_ = "the printer dialog was cancelled";
                printer_.reset();
                return false;
            }
            if (printer_->outputFormat() == QPrinter::PdfFormat)
                outputName_ = printer_->outputFileName().toStdString();
            else
                outputName_ = printer_->printerName().toStdString();
        }
        if (printer_->outputFormat() == QPrinter::PdfFormat) {
            if (!pdf_.create(outputName_)) {
                error_ = pdf_.errorText();
                printer_.reset();
                return false;
            }
            printer_->setOutputFileName(QString::fromStdString(pdf_.workPath()));
        }
        copies_ = printer_->copyCount();
        // The run prints every copy itself.
        printer_->setCopyCount(1);
        return true;
    }

    int copies() const override { return copies_; }

    DrawingSurface* beginSheet() override {
        if (!printer_) return nullptr;
        if (!surface_) {
            surface_ = std::make_unique<PainterSurface>(static_cast<QPagedPaintDevice*>(printer_.get()));
            if (!surface_->isActive()) {
                error_ = outputName_.empty() ? std::string("the printer cannot be opened")
                                             : "cannot write to " + outputName_;
                surface_.reset();
                printer_.reset();
                return nullptr;
            }
        } else if (pagePending_) {
            if (!surface_->newPage()) {
                error_ = "the printer refused a new page";
                return nullptr;
            }
        }
        pagePending_ = false;
        ++sheets_;
        return surface_.get();
    }

    bool newPage() override {
        if (!surface_) return false;
        pagePending_ = true;
        return true;
    }

    bool nextCopy() override {
        if (!printer_) return false;
        if (surface_) pagePending_ = true;
        return true;
    }

    bool endJob(bool complete) override {
        bool ok = error_.empty() || cancelled_;
        if (surface_) {
            surface_->finish();
            surface_.reset();
        }
        if (printer_ && printer_->printerState() == QPrinter::Error) {
            error_ = "the printer reported an error";
            ok = false;
        }
        printer_.reset();
        // A PDF takes the target's place only when it holds a whole run.
        if (ok && complete && sheets_ > 0) {
            if (!pdf_.commit()) {
                error_ = pdf_.errorText();
                ok = false;
            }
        } else {
            pdf_.discard();
        }
        return ok;
    }

    bool wasCancelled() const override { return cancelled_; }
    int sheetsDrawn() const override { return sheets_; }
    std::string errorText() const override { return error_; }
    std::string outputName() const override { return outputName_; }

  private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PainterSurface> surface_;
    PdfOutputFile pdf_;
    bool pagePending_ = false;
    bool cancelled_ = false;
    int copies_ = 1;
    int sheets_ = 0;
    std::string error_;
    std::string outputName_;
};

}  // namespace

PrinterDialogRoutine setPrinterDialogRoutine(PrinterDialogRoutine routine) {
    PrinterDialogRoutine old = std::move(dialogRoutine());
    dialogRoutine() = std::move(routine);
    return old;
}

LabelPrinterFactory setLabelPrinterFactory(LabelPrinterFactory f) {
    LabelPrinterFactory old = std::move(factory());
    factory() = std::move(f);
    return old;
}

std::unique_ptr<LabelPrinter> makeLabelPrinter() {
    if (factory()) return factory()();
    return makeQtLabelPrinter();
}

std::unique_ptr<LabelPrinter> makeQtLabelPrinter() { return std::make_unique<QtLabelPrinter>(); }

std::string pdfOutputPath(const PrintJobRequest& request) {
    const char* target = std::getenv("PELVANTO_PRINT_TO");
    if (target && *target) return QFileInfo(QString::fromUtf8(target)).absoluteFilePath().toStdString();
    const QFileInfo label(QString::fromStdString(request.labelFilePath));
    QString name = QString::fromStdString(request.documentName).trimmed();
    // The work name becomes a file name: no folder separators in it.
    name.replace('/', '_').replace('\\', '_');
    if (name.isEmpty() || name == "." || name == "..") name = label.completeBaseName();
    if (name.isEmpty()) name = "label";
    const QDir folder = request.labelFilePath.empty() ? QDir::current() : label.absoluteDir();
    return folder.absoluteFilePath(name + ".pdf").toStdString();
}

}  // namespace pelvanto
