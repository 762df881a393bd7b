// The printers on a Qt paged device: the PDF printer's page is the label's
// paper, and a printer that writes no PDF file (a CUPS printer) ends its job
// as done.
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>

#include "print/paged_label_printer.h"
#include "surface/drawing_surface.h"

namespace pelvanto {
namespace {

std::string pdfPageSize(const QString& path) {
    QProcess p;
    p.start("pdfinfo", {path});
    p.waitForFinished(-1);
    const auto m = QRegularExpression("Page size:\\s+([0-9.]+ x [0-9.]+)").match(p.readAllStandardOutput());
    return m.hasMatch() ? m.captured(1).toStdString() : "";
}

bool printOneSheet(LabelPrinter& printer, const PrintJobRequest& request) {
    if (!printer.startJob(request)) return false;
    DrawingSurface* sheet = printer.beginSheet();
    if (!sheet) return false;
    sheet->fillRectangle(100, 100, 2000, 1000);
    return printer.endJob(true);
}

TEST(PdfLabelPrinter, ThePageIsTheLabelsPaper) {
    struct Case {
        int widthTenths, heightTenths, orientation;
        std::string pageSize;  // whole points, as the PDF holds them
    };
    const Case cases[] = {
        {1000, 500, 0, "283 x 142"},
        {1000, 500, 1, "142 x 283"},
        {500, 1000, 1, "283 x 142"},
        {0, 0, 0, "595 x 842"},  // no size: A4
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    setenv("PELVANTO_PRINT_TO", pdf.toLocal8Bit().constData(), 1);
    for (const Case& c : cases) {
        PrintJobRequest request;
        request.documentName = "page";
        request.paperWidthTenths = c.widthTenths;
        request.paperHeightTenths = c.heightTenths;
        request.orientation = c.orientation;
        const auto printer = makePdfLabelPrinter();
        ASSERT_TRUE(printOneSheet(*printer, request)) << printer->errorText();
        EXPECT_EQ(printer->outputName(), pdf.toStdString());
        EXPECT_EQ(printer->copies(), 1);
        EXPECT_EQ(pdfPageSize(pdf), c.pageSize)
            << c.widthTenths << "x" << c.heightTenths << " " << c.orientation;
    }
    unsetenv("PELVANTO_PRINT_TO");
}

// A printer device that is not a PDF target, as a CUPS printer is.
class DevicePrinter final : public PagedLabelPrinter {
  public:
    explicit DevicePrinter(const QString& spool) : spool_(spool) {}
    bool startJob(const PrintJobRequest&) override {
        outputName_ = "Office_Printer";
        setDevice(std::make_unique<QPdfWriter>(spool_));
        return true;
    }

  private:
    QString spool_;
};

TEST(PagedLabelPrinter, APrinterWithoutAPdfTargetEndsItsJobAsDone) {
    QTemporaryDir dir;
    DevicePrinter printer(dir.filePath("spool"));
    EXPECT_TRUE(printOneSheet(printer, PrintJobRequest{}));
    EXPECT_EQ(printer.sheetsDrawn(), 1);
    EXPECT_EQ(printer.errorText(), "");
}

}  // namespace
}  // namespace pelvanto
