// A label named on the command line opens in the designer and is drawn on
// the design canvas: its barcode decodes from a grab of the canvas.

#include <QComboBox>
#include <QImage>

#include "canvas/design_canvas.h"
#include "files/label_file_writer.h"
#include "main_window_fixture.h"
#include "mainwindow/zoom_box.h"
#include "samples/sample_labels.h"
#include "support/barcode_reading.h"

namespace pelvanto {
namespace {

std::string decode(const QImage& picture) {
    return test::barcodeText(picture, ZXing::BarcodeFormat::Code128);
}

using CommandLineLabel = test::MainWindowTest;

TEST_F(CommandLineLabel, IsDrawnOnTheCanvas) {
    const std::string path = folder() + "/serial.kvx";
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("20240001"), path));
    MainWindow& window = start({path});
    EXPECT_EQ(program().currentDocument.info.filePath, path);
    EXPECT_EQ(program().documentModified, 0);
    // The object list shows the label's objects with the page entry current.
    auto* list = window.control<QComboBox>("对象组件组合框");
    EXPECT_EQ(list->count(), program().currentDocument.page.layerCount + 1);
    EXPECT_EQ(list->currentIndex(), list->count() - 1);

    window.zoomBox().setZoom(200);
    settle();
    auto* canvas = qobject_cast<DesignCanvas*>(window.canvas());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(decode(canvas->grab().toImage()), "20240001");
}

TEST_F(CommandLineLabel, AMissingFileStartsANewLabel) {
    start({folder() + "/none.kvx"});
    EXPECT_TRUE(program().currentDocument.info.filePath.empty());
    EXPECT_EQ(program().currentDocument.page.layerCount, 0);
    EXPECT_EQ(program().objectList.count(), 1);
}

}  // namespace
}  // namespace pelvanto
