#include "print/qt/qt_label_printer.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdlib>

#include "core/translation.h"
#include "print/paged_label_printer.h"
#include "print/qt/cups_queue.h"

namespace pelvanto {

namespace {

PrinterDialogRoutine& dialogRoutine() {
    static PrinterDialogRoutine r;
    return r;
}

// The page as drawn, in hundredths of a millimetre.
CupsPageSize drawnPageSize(const QPageLayout& layout) {
    const QRectF page = layout.fullRect(QPageLayout::Millimeter);
    return {static_cast<int>(page.width() * 100 + 0.5), static_cast<int>(page.height() * 100 + 0.5)};
}

// Prints to a CUPS queue, or to a PDF file when PELVANTO_PRINT_TO is set, no
// printer is set up, or the printer dialog chose a file. A CUPS job is drawn
// into a PDF of the label's page and handed to the queue when the run ends,
// after the queue was checked to take that page; the job counts as printed
// once CUPS has printed it, keeps it waiting in the queue (said in a note)
// or still prints it when the follow ends (said too). A job whose server
// could not be asked again ends the run with its outcome unknown.
class QtLabelPrinter final : public PagedLabelPrinter {
  public:
    bool startJob(const PrintJobRequest& request) override {
        std::string queue;
        std::string pdfPath;
        bool noPrinter = false;
        const char* target = std::getenv("PELVANTO_PRINT_TO");
        if (target && *target) {
            pdfPath = pdfOutputPath(request);
        } else {
            const DefaultCupsQueue found = findDefaultCupsQueue();
            const bool dialog = request.showPrinterDialog && dialogRoutine();
            switch (found.kind) {
                case DefaultCupsQueue::Kind::Queue:
                    queue = found.name;
                    break;
                case DefaultCupsQueue::Kind::NoPrinter:
                    pdfPath = pdfOutputPath(request);
                    noPrinter = true;
                    break;
                case DefaultCupsQueue::Kind::NoDefault:
                    // The printer dialog can still choose one.
                    if (dialog) break;
                    [[fallthrough]];
                case DefaultCupsQueue::Kind::Unreachable:
                    fail(found.reason);
                    return false;
            }
        }
        copies_ = std::max(1, request.copies);
        if (request.showPrinterDialog && dialogRoutine() && !askPrinterDialog(request, queue, pdfPath))
            return false;
        const QPageLayout layout = jobPageLayout(request);
        if (pdfPath.empty()) {
            // The queue's page is the label's, whatever the dialog showed.
            const CupsQueueCheck check = checkCupsQueue(queue, drawnPageSize(layout));
            outputName_ = queue;
            if (!check.media) {
                fail(check.reason);
                return false;
            }
            media_ = *check.media;
            queue_ = queue;
            if (media_.unlisted) {
                const std::string page = describePageSize(media_.width, media_.length);
                addNote("the printer \"" + queue +
                            "\" reports no sizes: the labels go out on the label's page of " + page,
                        fillTextMarks(translateText(7, 70, "LabTriPubTriPrinter2",
                                                    "打印机“%1”没有报告纸张尺寸：标签按标签的页面 %2 送出。"),
                                      {queue, page}));
            }
            title_ = request.documentName.empty() ? std::string("label") : request.documentName;
            spool_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/pelvanto-print-XXXXXX.pdf");
            if (!spool_->open()) {
                fail(packText("LabTriPubTriCups35", "cannot write the print file in %1",
                              "无法在 %1 中写入打印文件", {verbatim(QDir::tempPath().toStdString())}));
                spool_.reset();
                return false;
            }
            setDevice(jobPdf(spool_.get(), request));
            return true;
        }
        if (!openPdfTarget(pdfPath)) return false;
        if (noPrinter)
            addNote(
                "no printer is set up: the labels were written to " + pdfPath,
                fillTextMarks(translateText(7, 70, "LabTriPubTriPrinter1", "没有设置打印机：标签已写入 %1"),
                              {pdfPath}));
        setDevice(jobPdf(QString::fromStdString(pdfWorkPath()), request));
        return true;
    }

    bool endJob(bool complete) override {
        bool ok = PagedLabelPrinter::endJob(complete);
        if (!spool_) return ok;
        if (ok && complete && sheetsDrawn() > 0) {
            if (!spool_->flush() || spool_->error() != QFileDevice::NoError) {
                fail(packText("LabTriPubTriCups36", "cannot write the print file %1", "无法写入打印文件 %1",
                              {verbatim(spool_->fileName().toStdString())}));
                ok = false;
            } else {
                ok = tellJobOutcome(submitCupsJob(queue_, media_, spool_->fileName().toStdString(), title_));
            }
        }
        spool_.reset();
        return ok;
    }

    std::string noteText() const override { return note_; }
    std::string noteShown() const override { return noteShown_; }
    bool outcomeUnknown() const override { return unknown_; }

  private:
    // The run fails with `reason`, told in each language.
    void fail(const CupsText& reason) { failWith(reason.text, reason.shown); }

    // A note for standard error, and the same in the interface language.
    void addNote(const std::string& text, const std::string& shown) {
        note_ += (note_.empty() ? "" : "; ") + text;
        noteShown_ += (noteShown_.empty() ? "" : "\n") + shown;
    }

    // What CUPS did with the job: true when it printed it or keeps it to print.
    bool tellJobOutcome(const CupsJobOutcome& outcome) {
        switch (outcome.kind) {
            case CupsJobOutcome::Kind::Printed:
                return true;
            case CupsJobOutcome::Kind::Waiting:
                addNote(outcome.reason.text,
                        fillTextMarks(translateText(7, 70, "LabTriPubTriPrinter3",
                                                    "标签在打印机的队列中等待，稍后打印：%1"),
                                      {outcome.reason.shown}));
                return true;
            case CupsJobOutcome::Kind::Printing:
                addNote(outcome.reason.text,
                        fillTextMarks(translateText(7, 70, "LabTriPubTriPrinter4",
                                                    "打印机仍在打印这些标签，之后的结果不再跟踪：%1"),
                                      {outcome.reason.shown}));
                return true;
            case CupsJobOutcome::Kind::Unknown:
                unknown_ = true;
                [[fallthrough]];
            case CupsJobOutcome::Kind::Failed:
            default:
                fail(outcome.reason);
                return false;
        }
    }

    // The printer dialog on a printer set up as the job is: it may choose
    // another queue, a file and the number of copies; false when cancelled.
    bool askPrinterDialog(const PrintJobRequest& request, std::string& queue, std::string& pdfPath) {
        QPrinter printer(QPrinter::HighResolution);
        if (!queue.empty()) {
            const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(queue));
            if (!info.isNull()) printer.setPrinterName(info.printerName());
        }
        if (!pdfPath.empty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdfPath));
        }
        printer.setDocName(QString::fromStdString(request.documentName));
        printer.setFullPage(true);
        printer.setCopyCount(copies_);
        printer.setPageLayout(jobPageLayout(request));
        if (!dialogRoutine()(printer)) {
            cancelled_ = true;
            failWith("the printer dialog was cancelled",
                     translateText(7, 70, "LabTriPubTriOutput8", "打印对话框已取消"));
            return false;
        }
        copies_ = std::max(1, printer.copyCount());
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            const std::string chosen = printer.outputFileName().toStdString();
            pdfPath = chosen.empty() ? pdfOutputPath(request) : chosen;
            queue.clear();
        } else {
            queue = printer.printerName().toStdString();
            pdfPath.clear();
            note_.clear();
            noteShown_.clear();
        }
        if (queue.empty() && pdfPath.empty()) pdfPath = pdfOutputPath(request);
        return true;
    }

    std::unique_ptr<QTemporaryFile> spool_;  // the CUPS job's PDF while the run draws
    std::string queue_;
    std::string title_;
    CupsMedia media_;
    std::string note_;
    std::string noteShown_;
    bool unknown_ = false;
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
