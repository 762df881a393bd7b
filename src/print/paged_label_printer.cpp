#include "print/paged_label_printer.h"

#include <QPageSize>
#include <QPagedPaintDevice>

#include "surface/painter_surface.h"

namespace pelvanto {

std::optional<QPageLayout> labelPageLayout(const PrintJobRequest& request) {
    if (request.paperWidthTenths <= 0 || request.paperHeightTenths <= 0) return std::nullopt;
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

void setUpJobPdfWriter(QPdfWriter& writer, const PrintJobRequest& request) {
    writer.setResolution(kPdfResolution);
    writer.setTitle(QString::fromStdString(request.documentName));
    writer.setPageLayout(jobPageLayout(request));
}

PagedLabelPrinter::PagedLabelPrinter() = default;
PagedLabelPrinter::~PagedLabelPrinter() = default;

void PagedLabelPrinter::setDevice(std::unique_ptr<QPagedPaintDevice> device) {
    surface_.reset();
    device_ = std::move(device);
}

void PagedLabelPrinter::closeDevice() {
    surface_.reset();
    device_.reset();
}

bool PagedLabelPrinter::openPdfTarget(const std::string& target) {
    outputName_ = target;
    toPdf_ = pdf_.create(target);
    if (!toPdf_) error_ = pdf_.errorText();
    return toPdf_;
}

DrawingSurface* PagedLabelPrinter::beginSheet() {
    if (!device_) return nullptr;
    if (!surface_) {
        surface_ = std::make_unique<PainterSurface>(device_.get());
        if (!surface_->isActive()) {
            error_ = outputName_.empty() ? std::string("the printer cannot be opened")
                                         : "cannot write to " + outputName_;
            closeDevice();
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

bool PagedLabelPrinter::newPage() {
    if (!surface_) return false;
    pagePending_ = true;
    return true;
}

bool PagedLabelPrinter::nextCopy() {
    if (!device_) return false;
    if (surface_) pagePending_ = true;
    return true;
}

bool PagedLabelPrinter::endJob(bool complete) {
    bool ok = error_.empty() || cancelled_;
    if (surface_) {
        surface_->finish();
        surface_.reset();
    }
    if (device_ && deviceFailed()) {
        error_ = "the printer reported an error";
        ok = false;
    }
    closeDevice();
    if (!toPdf_) return ok;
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

}  // namespace pelvanto
