// The whole-label picture export from the real main window's menu: the type
// chosen in the save dialog is the type written, the export window asks
// once however many labels are written, and its Cancel writes nothing.
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "core/program.h"
#include "main_window_fixture.h"
#include "samples/sample_labels.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// The file's type as its first bytes say, as `identify` would name it.
std::string pictureTypeOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char b[4] = {};
    in.read(b, sizeof b);
    const auto at = [&](int i) { return static_cast<unsigned char>(b[i]); };
    if (in.gcount() < 4) return "none";
    if (b[0] == 'B' && b[1] == 'M') return "BMP";
    if (at(0) == 0xFF && at(1) == 0xD8 && at(2) == 0xFF) return "JPEG";
    if (at(0) == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return "PNG";
    if ((b[0] == 'I' && b[1] == 'I' && at(2) == 42) || (b[0] == 'M' && b[1] == 'M' && at(3) == 42))
        return "TIFF";
    if (at(0) == 0xD7 && at(1) == 0xCD && at(2) == 0xC6 && at(3) == 0x9A) return "WMF";
    if (at(0) == 1 && at(1) == 0 && at(2) == 0 && at(3) == 0) return "EMF";
    return "unknown";
}

class PictureExport : public test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        previous_ = setModalWindowDriver([this](QWidget& w) {
            if (w.objectName() != "ObjectImageExportWindow") return;
            ++windows;
            QTest::mouseClick(findControl<QPushButton>(w, cancel ? "按钮2" : "按钮1"), Qt::LeftButton);
        });
    }
    void TearDown() override {
        setModalWindowDriver(previous_);
        MainWindowTest::TearDown();
    }
    // The menu command with nothing selected, to `name` of filter `type`.
    void exportAs(const std::string& name, int type) {
        prompts_.answerFile(FileDialogResult{folder() + "/" + name, type});
        trigger("对象(&O)/导出选中对象图片");
    }
    int windows = 0;
    bool cancel = false;

  private:
    ModalWindowDriver previous_;
};

TEST_F(PictureExport, TheTypeChosenInTheDialogIsTheTypeWritten) {
    start();
    program().currentDocument = serialBarcodeLabel("4711");
    const char* types[] = {"BMP", "JPEG", "PNG", "TIFF", "WMF", "EMF"};
    const char* endings[] = {".bmp", ".jpg", ".png", ".tif", ".wmf", ".emf"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(types[i]);
        prompts_.clear();
        exportAs("label" + std::to_string(i), i + 1);
        const std::string written = folder() + "/label" + std::to_string(i) + endings[i];
        EXPECT_EQ(pictureTypeOf(written), types[i]);
        EXPECT_EQ(prompts_.messages(), (std::vector<std::string>{"成功导出标签对象图片！"}));
    }
    EXPECT_EQ(windows, 6);
    // A typed ending is kept: the name's own type, whatever the filter.
    exportAs("typed.png", 1);
    EXPECT_EQ(pictureTypeOf(folder() + "/typed.png"), "PNG");
    EXPECT_FALSE(std::filesystem::exists(folder() + "/typed.png.bmp"));
}

TEST_F(PictureExport, ALabelOfSeveralRecordsAsksOnceAndCancelWritesNothing) {
    start();
    std::ofstream(folder() + "/parts.txt") << "A1\nA2\nA3\n";
    program().currentDocument = textSourceLabel(folder() + "/parts.txt", 1, 3);
    cancel = true;
    exportAs("tag", 3);
    EXPECT_EQ(windows, 1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(std::filesystem::exists(folder() + "/" + std::to_string(i) + " - tag.png"));
    EXPECT_TRUE(prompts_.messages().empty());

    cancel = false;
    windows = 0;
    exportAs("tag", 3);
    EXPECT_EQ(windows, 1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(pictureTypeOf(folder() + "/" + std::to_string(i) + " - tag.png"), "PNG") << i;
    EXPECT_FALSE(std::filesystem::exists(folder() + "/tag.png"));
    EXPECT_EQ(prompts_.messages(), (std::vector<std::string>{"成功导出标签对象图片！"}));
}

}  // namespace
}  // namespace pelvanto
