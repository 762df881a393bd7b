/*
 * Gives Qt-device printers their shared job cycle: a subclass's startJob installs a device with
 * setDevice, beginSheet opens a PainterSurface on it lazily and begins pending pages, and endJob
 * finishes the surface, asks deviceFailed, then commits or discards the PDF work file. newPage and
 * nextCopy only set pagePending_, so a page is begun only when another sheet is drawn. Each
 * failure keeps an English reason with its translated text, paired through shownFor_.
 */
#include "print/paged_label_printer.h"

#include <QPageSize>
#include <QPagedPaintDevice>

#include "core/translation.h"
#include "surface/painter_surface.h"

namespace pelvanto {

std::optional<QPageLayout> labelPageLayout(const PrintJobRequest& request) {
    // A zero or negative side means the label sets no size; jobPageLayout then uses portrait A4.
    if (request.paperWidthTenths <= 0 || request.paperHeightTenths <= 0) return std::nullopt;
    // Tenths become millimetres: 1000 by 600 tenths is a 100 by 60 mm page; ExactMatch keeps Qt
    // from snapping it to a nearby standard size.
    const QPageSize size(QSizeF(request.paperWidthTenths / 10.0, request.paperHeightTenths / 10.0),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, request.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QPageLayout jobPageLayout(const PrintJobRequest& request) {
    const std::optional<QPageLayout> layout = labelPageLayout(request);
    return layout ? *layout
                  : QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                QPageLayout::Millimeter);
}

namespace {

std::unique_ptr<PdfDevice> setUpJobPdf(std::unique_ptr<PdfDevice> pdf, const PrintJobRequest& request) {
    pdf->setResolution(kPdfResolution);
    pdf->setTitle(QString::fromStdString(request.documentName));
    pdf->setPageLayout(jobPageLayout(request));
    return pdf;
}

}  // namespace

std::unique_ptr<PdfDevice> jobPdf(const QString& fileName, const PrintJobRequest& request) {
    return setUpJobPdf(std::make_unique<PdfDevice>(fileName), request);
}

std::unique_ptr<PdfDevice> jobPdf(QIODevice* device, const PrintJobRequest& request) {
    return setUpJobPdf(std::make_unique<PdfDevice>(device), request);
}

PagedLabelPrinter::PagedLabelPrinter() = default;
PagedLabelPrinter::~PagedLabelPrinter() = default;

void PagedLabelPrinter::failWith(std::string reason, std::string shown) {
    error_ = std::move(reason);
    errorShown_ = std::move(shown);
    // shownFor_ records which reason errorShown_ translates; if a subclass later writes error_
    // directly, errorShown falls back to the English text.
    shownFor_ = error_;
}

void PagedLabelPrinter::setDevice(std::unique_ptr<QPagedPaintDevice> device) {
    // The surface is dropped before the device it paints on is replaced.
    surface_.reset();
    device_ = std::move(device);
}

void PagedLabelPrinter::closeDevice() {
    surface_.reset();
    device_.reset();
}

bool PagedLabelPrinter::openPdfTarget(const std::string& target) {
    outputName_ = target;
    // toPdf_ records whether this job writes a PDF work file at all; endJob touches the file only
    // then.
    toPdf_ = pdf_.create(target);
    if (!toPdf_) failWith(pdf_.errorText(), pdf_.errorShown());
    return toPdf_;
}

DrawingSurface* PagedLabelPrinter::beginSheet() {
    if (!device_) return nullptr;
    if (!surface_) {
        surface_ = std::make_unique<PainterSurface>(device_.get());
        // An inactive painter means the device could not be opened; the message names the output
        // when one is known.
        if (!surface_->isActive()) {
            if (outputName_.empty())
                failWith("the printer cannot be opened",
                         translateText(7, 70, "LabTriPubTriOutput4", "无法打开打印机"));
            else
                failWith(
                    "cannot write to " + outputName_,
                    fillTextMarks(translateText(7, 70, "LabTriPubTriOutput5", "无法写入 %1"), {outputName_}));
            // With the device gone, later beginSheet and nextCopy calls give nullptr or false.
            closeDevice();
            return nullptr;
        }
    } else if (pagePending_) {
        if (!surface_->newPage()) {
            failWith("the printer refused a new page",
                     translateText(7, 70, "LabTriPubTriOutput6", "打印机拒绝了新的一页"));
            return nullptr;
        }
    }
    pagePending_ = false;
    // sheets_ counts every sheet drawn, copies included; endJob commits a PDF only when it is
    // above zero.
    ++sheets_;
    return surface_.get();
}

bool PagedLabelPrinter::newPage() {
    if (!surface_) return false;
    pagePending_ = true;
    return true;
}

bool PagedLabelPrinter::nextCopy() {
    if (!device_) return false;
    // Before any sheet is drawn a new copy needs no page: the first sheet goes on the page the
    // painter opens.
    if (surface_) pagePending_ = true;
    return true;
}

bool PagedLabelPrinter::endJob(bool complete) {
    // A cancelled job counts as ended well even when a reason was recorded.
    bool ok = error_.empty() || cancelled_;
    if (surface_) {
        surface_->finish();
        surface_.reset();
    }
    // deviceFailed is asked only after finish, once the last page has ended.
    if (device_ && deviceFailed()) {
        failWith("the printer reported an error",
                 translateText(7, 70, "LabTriPubTriOutput7", "打印机报告了错误"));
        ok = false;
    }
    closeDevice();
    // A job with no PDF target ends here with nothing to commit.
    if (!toPdf_) return ok;
    // A PDF takes the target's place only when it holds a whole run.
    if (ok && complete && sheets_ > 0) {
        if (!pdf_.commit()) {
            failWith(pdf_.errorText(), pdf_.errorShown());
            ok = false;
        }
    } else {
        // Reached on any failure, on endJob(false), or when no sheet was drawn; the work file is
        // discarded and the target keeps what it held.
        pdf_.discard();
    }
    return ok;
}

}  // namespace pelvanto
