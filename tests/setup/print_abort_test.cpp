// A command-line run stopped with the abort button of its status window:
// the sheets done are in the PDF, and the run says so, and that it stopped.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "files/label_file_writer.h"
#include "print/command_line_print.h"
#include "print/print_test_support.h"
#include "samples/sample_labels.h"
#include "support/pdf_barcodes.h"
#include "windows/print_status_window.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

TEST(PrintAbort, AnAbortedRunNamesTheSheetsItPrinted) {
    test::PrintFixture f;
    setLabelPrinterFactory({});  // the PDF printer
    installPrintStatusWindow();
    QTemporaryDir dir;
    const std::string label = dir.filePath("serial.kvx").toStdString();
    const std::string pdf = dir.filePath("serial.pdf").toStdString();
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("1"), label));
    f.set("PrinVolu", "30");  // three sheets of ten
    qputenv("PELVANTO_PRINT_TO", QByteArray::fromStdString(pdf));
    // The user presses the abort button as soon as the window shows.
    const auto previous = setModalWindowDriver([](QWidget& w) {
        if (w.objectName() == "PrintStatusWindow")
            QTest::mouseClick(findControl<QPushButton>(w, "打印状态按钮1"), Qt::LeftButton);
    });
    testing::internal::CaptureStderr();
    const std::optional<int> status = dispatchCommandLinePrint({"pp/", label});
    const std::string said = testing::internal::GetCapturedStderr();
    setModalWindowDriver(previous);
    qunsetenv("PELVANTO_PRINT_TO");

    EXPECT_EQ(status, 2);
    EXPECT_EQ(said, "pelvanto: 打印已停止：打印已中止，此前已打印 1 张，已输出到 " + pdf + "\n");
    const std::vector<QImage> pages = test::pdfPages(pdf, dir.path());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(test::code128Of(pages[0]).empty());
}

}  // namespace
}  // namespace pelvanto
