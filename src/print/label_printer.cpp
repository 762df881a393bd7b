/*
 * Holds the process-wide printer factory and the PDF printer used when none is installed.
 * makeLabelPrinter calls the installed factory when it is non-empty, else builds a
 * PdfLabelPrinter, which opens a PDF work file for pdfOutputPath and draws on a PDF device over
 * that work file.
 */
#include "print/label_printer.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

#include "print/paged_label_printer.h"

namespace pelvanto {

namespace {

// Function-local static, created on first use, so its construction does not depend on static
// initialisation order between files.
LabelPrinterFactory& factory() {
    static LabelPrinterFactory f;
    return f;
}

class PdfLabelPrinter final : public PagedLabelPrinter {
  public:
    bool startJob(const PrintJobRequest& request) override {
        if (!openPdfTarget(pdfOutputPath(request))) return false;
        // A request for zero or negative copies still prints one.
        copies_ = std::max(1, request.copies);
        // The device writes the work file, not the target; PagedLabelPrinter::endJob decides
        // whether it replaces the target.
        setDevice(jobPdf(QString::fromStdString(pdfWorkPath()), request));
        return true;
    }
};

}  // namespace

LabelPrinterFactory setLabelPrinterFactory(LabelPrinterFactory f) {
    // The previous factory is handed back so the caller can restore it.
    LabelPrinterFactory old = std::move(factory());
    factory() = std::move(f);
    return old;
}

std::unique_ptr<LabelPrinter> makeLabelPrinter() {
    if (factory()) return factory()();
    return makePdfLabelPrinter();
}

std::unique_ptr<LabelPrinter> makePdfLabelPrinter() { return std::make_unique<PdfLabelPrinter>(); }

std::string pdfOutputPath(const PrintJobRequest& request) {
    const char* target = std::getenv("PELVANTO_PRINT_TO");
    if (target && *target) return QFileInfo(QString::fromUtf8(target)).absoluteFilePath().toStdString();
    const QFileInfo label(QString::fromStdString(request.labelFilePath));
    QString name = QString::fromStdString(request.documentName).trimmed();
    // The work name becomes a file name: no folder separators in it.
    name.replace('/', '_').replace('\\', '_');
    // A blank name, "." or ".." falls back to the label file's base name: "/x/shelf.lab" with no
    // work name gives "/x/shelf.pdf"; with no label path either, it is "label.pdf" in the current
    // folder.
    if (name.isEmpty() || name == "." || name == "..") name = label.completeBaseName();
    if (name.isEmpty()) name = "label";
    const QDir folder = request.labelFilePath.empty() ? QDir::current() : label.absoluteDir();
    return folder.absoluteFilePath(name + ".pdf").toStdString();
}

}  // namespace pelvanto
