#include "print/qt/qt_label_printer.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cstdlib>

#include "print/paged_label_printer.h"

namespace pelvanto {

namespace {

PrinterDialogRoutine& dialogRoutine() {
    static PrinterDialogRoutine r;
    return r;
}

class QtLabelPrinter final : public PagedLabelPrinter {
  public:
    bool startJob(const PrintJobRequest& request) override {
        const char* target = std::getenv("PELVANTO_PRINT_TO");
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        const bool toPdf = (target && *target) || info.isNull();
        auto printer = toPdf ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                             : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        std::string output;
        if (toPdf) {
            output = pdfOutputPath(request);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString::fromStdString(output));
            printer->setResolution(kPdfResolution);
        } else {
            output = info.printerName().toStdString();
        }
        printer->setDocName(QString::fromStdString(request.documentName));
        printer->setFullPage(true);
        printer->setCopyCount(std::max(1, request.copies));
        if (const std::optional<QPageLayout> layout = labelPageLayout(request))
            printer->setPageLayout(*layout);
        if (request.showPrinterDialog && dialogRoutine()) {
            if (!dialogRoutine()(*printer)) {
                cancelled_ = true;
                error_ = "the printer dialog was cancelled";
                return false;
            }
            output = printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName().toStdString()
                                                                    : printer->printerName().toStdString();
        }
        outputName_ = output;
        if (printer->outputFormat() == QPrinter::PdfFormat) {
            if (!openPdfTarget(output)) return false;
            printer->setOutputFileName(QString::fromStdString(pdfWorkPath()));
        }
        copies_ = printer->copyCount();
        // The run prints every copy itself.
        printer->setCopyCount(1);
        printer_ = printer.get();
        setDevice(std::move(printer));
        return true;
    }

  protected:
    bool deviceFailed() const override { return printer_->printerState() == QPrinter::Error; }

  private:
    QPrinter* printer_ = nullptr;  // the device, while there is one
};

}  // namespace

PrinterDialogRoutine setPrinterDialogRoutine(PrinterDialogRoutine routine) {
    PrinterDialogRoutine old = std::move(dialogRoutine());
    dialogRoutine() = std::move(routine);
    return old;
}

std::unique_ptr<LabelPrinter> makeQtLabelPrinter() { return std::make_unique<QtLabelPrinter>(); }

void installQtLabelPrinter() { setLabelPrinterFactory(makeQtLabelPrinter); }

}  // namespace pelvanto
