// A label whose EAN-13 was resized on the canvas prints to PDF, and the
// printed symbol still decodes.

#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>

#include "barcode/dispatch.h"
#include "canvas_test_support.h"
#include "print/print_run.h"
#include "support/barcode_reading.h"

namespace pelvanto {
namespace {

class CanvasPrint : public test::CanvasFixture {};

std::string decodeEan13(const QImage& page) { return test::barcodeText(page, ZXing::BarcodeFormat::EAN13); }

TEST_F(CanvasPrint, ResizedEan13PrintsAndDecodes) {
    installBarcodeHooks();
    controller().selectTool(1);
    click(at(10, 10));
    ASSERT_EQ(doc().barcodes.size(), 1u);
    // Drag the bottom-right handle about 8 mm right: the symbol snaps to a
    // magnification step.
    const BarcodeObject& b = doc().barcodes[0];
    const QPoint grab = at(b.x2 + 2, b.y2 + 2);
    hover(grab);
    ASSERT_EQ(state().hoverHandle, 4);
    drag(grab, at(b.x2 + 10, b.y2 + 5));
    EXPECT_EQ(doc().barcodes[0].magnification, "1.40");
    EXPECT_NEAR(doc().barcodes[0].x2 - doc().barcodes[0].x1, 1.4 * 37.29, 1e-3);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("label.pdf");
    setenv("PELVANTO_PRINT_TO", pdf.toLocal8Bit().constData(), 1);
    const PrintOutcome outcome = startPrintRun();
    unsetenv("PELVANTO_PRINT_TO");
    ASSERT_EQ(outcome.result, PrintOutcome::Result::Printed) << outcome.message;
    ASSERT_EQ(QProcess::execute("pdftoppm",
                                {"-r", "200", "-gray", "-f", "1", "-l", "1", pdf, dir.filePath("page")}),
              0);
    QDir folder(dir.path());
    const QStringList pages = folder.entryList({"page*.pgm"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(pages.isEmpty());
    const QImage page = QImage(folder.filePath(pages.front())).convertToFormat(QImage::Format_Grayscale8);
    EXPECT_EQ(decodeEan13(page).substr(0, 12), doc().barcodes[0].barcodeData);
}

}  // namespace
}  // namespace pelvanto
