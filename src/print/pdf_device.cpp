/*
 * PdfDevice is a paged paint device that does all its painting, metrics and page-layout keeping
 * through one PdfPageEngine held in its private part. The constructors hand a new Private to the
 * QPagedPaintDevice base, which owns it, and point the engine at a file name or a device. Each
 * layout setter passes its value to the engine and then reads the engine's layout back to report
 * whether it took.
 */
#include "print/pdf_device.h"

#include <QtGui/private/qpagedpaintdevice_p.h>

#include "print/pdf_page_engine.h"

namespace pelvanto {

// The page layout kept by the engine, as QPdfWriter keeps it.
class PdfDevice::Private final : public QPagedPaintDevicePrivate {
  public:
    bool setPageLayout(const QPageLayout& layout) override {
        engine.setPageLayout(layout);
        // True only when the layout read back from the engine is equivalent to the one asked for,
        // so an engine that adjusts or refuses the value makes this false.
        return pageLayout().isEquivalentTo(layout);
    }
    bool setPageSize(const QPageSize& size) override {
        engine.setPageSize(size);
        return pageLayout().pageSize().isEquivalentTo(size);
    }
    bool setPageOrientation(QPageLayout::Orientation orientation) override {
        engine.setPageOrientation(orientation);
        return pageLayout().orientation() == orientation;
    }
    bool setPageMargins(const QMarginsF& margins, QPageLayout::Unit units) override {
        engine.setPageMargins(margins, units);
        return pageLayout().margins() == margins && pageLayout().units() == units;
    }
    QPageLayout pageLayout() const override { return engine.pageLayout(); }

    PdfPageEngine engine;
};

// The base takes ownership of `d`; `d_` is the same object with its own type, kept so the engine
// can be reached.
PdfDevice::PdfDevice(Private* d) : QPagedPaintDevice(d), d_(d) {}

PdfDevice::PdfDevice(const QString& fileName) : PdfDevice(new Private) {
    d_->engine.setOutputFilename(fileName);
}

PdfDevice::PdfDevice(QIODevice* device) : PdfDevice(new Private) { d_->engine.setOutputDevice(device); }

PdfDevice::~PdfDevice() = default;

void PdfDevice::setResolution(int resolution) {
    // Zero or a negative resolution is ignored, and the engine keeps the one it had.
    if (resolution > 0) d_->engine.setResolution(resolution);
}

int PdfDevice::resolution() const { return d_->engine.resolution(); }

void PdfDevice::setTitle(const QString& title) { d_->engine.setTitle(title); }

void PdfDevice::setCreator(const QString& creator) { d_->engine.setCreator(creator); }

bool PdfDevice::newPage() { return d_->engine.newPage(); }

bool PdfDevice::writesAtOnce() { return PdfPageEngine::writesAtOnce(); }

// The engine inside Private, so painting, metrics and layout all share its state.
QPaintEngine* PdfDevice::paintEngine() const { return &d_->engine; }

int PdfDevice::metric(PaintDeviceMetric metric) const { return d_->engine.metric(metric); }

}  // namespace pelvanto
