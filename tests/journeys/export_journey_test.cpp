// The label exported as a picture in every type the save dialog offers: the
// file written is of the type chosen, the export window opens once, and a
// cancel writes nothing and reports no success.
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <cmath>

#include "journey_fixture.h"

namespace pelvanto {
namespace {

std::string firstBytes(const std::string& file, int count) {
    QFile f(QString::fromStdString(file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(count).toStdString();
}

class ExportJourney : public test::Journey {
  protected:
    void exportLabel(const std::string& file, int filterIndex) {
        prompts.answerFile(FileDialogResult{file, filterIndex}).answerMessage(MsgAnswer::Ok);
        trigger("对象(&O)/导出选中对象图片");
    }
};

TEST_F(ExportJourney, TheFileIsOfTheTypeChosen) {
    start();
    drawWithTool(1, at(5, 5), at(40, 20));
    drawWithTool(5, at(50, 30), at(80, 45));
    clickAt(at(85, 52));  // the page: the whole label is exported
    ASSERT_EQ(program().objectSelected, 0);

    // The type as Pillow reads it from the file itself.
    const auto typeRead = [](const std::string& file) {
        QProcess p;
        p.start("/usr/bin/python3",
                {"-c", "import sys\nfrom PIL import Image\nprint(Image.open(sys.argv[1]).format, end='')",
                 QString::fromStdString(file)});
        p.waitForFinished(30000);
        return p.readAllStandardOutput().toStdString();
    };
    const struct {
        const char* extension;
        int filter;
        std::string magic;
        const char* readAs;  // Pillow's name of the type
    } types[] = {
        {"bmp", 1, "BM", "BMP"},      {"jpg", 2, "\xFF\xD8\xFF", "JPEG"},
        {"png", 3, "\x89PNG", "PNG"}, {"tif", 4, "", "TIFF"},
        {"wmf", 5, "", "WMF"},        {"emf", 6, std::string("\x01\x00\x00\x00", 4), "WMF"},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.extension);
        const std::string file = path(std::string("label.") + t.extension);
        const size_t opened = windowsOpened.size();
        prompts.clear();
        whenWindowOpens([](QWidget& window) { click(window, "按钮1"); });  // OK
        exportLabel(file, t.filter);
        EXPECT_EQ(windowsOpened.size(), opened + 1) << "the export window opens once";
        ASSERT_TRUE(std::filesystem::exists(file));
        const std::string head = firstBytes(file, 64);
        if (!t.magic.empty()) {
            EXPECT_EQ(head.substr(0, t.magic.size()), t.magic);
        }
        const std::string four = head.substr(0, 4);
        if (std::string(t.extension) == "tif") {
            EXPECT_TRUE(four == std::string("II*\0", 4) || four == std::string("MM\0*", 4));
        }
        if (std::string(t.extension) == "wmf") {  // placeable, or a plain memory or disk metafile
            EXPECT_TRUE(four == "\xD7\xCD\xC6\x9A" || four == std::string("\x01\x00\x09\x00", 4) ||
                        four == std::string("\x02\x00\x09\x00", 4));
        }
        if (std::string(t.extension) == "emf") {
            EXPECT_EQ(head.substr(40, 4), " EMF");
        }
        EXPECT_EQ(typeRead(file), t.readAs);
        EXPECT_FALSE(prompts.messages().empty()) << "no word of the export";
    }

    // A name typed without its extension takes the type of the filter chosen.
    prompts.clear();
    whenWindowOpens([](QWidget& window) { click(window, "按钮1"); });
    exportLabel(path("typed"), 3);
    EXPECT_EQ(firstBytes(path("typed.png"), 4), "\x89PNG") << "no PNG written for the PNG filter";
    EXPECT_FALSE(std::filesystem::exists(path("typed.bmp")));

    // The selected barcode alone: the save dialog opens once, the type is kept.
    clickAt(at(20, 12));
    ASSERT_EQ(program().currentObjectType, ObjectType::Barcode);
    prompts.clear();
    whenWindowOpens([](QWidget& window) { click(window, "按钮1"); });
    exportLabel(path("barcode.png"), 3);
    int dialogs = 0;
    for (const auto& shown : prompts.shown()) dialogs += shown.kind == ScriptedPrompts::Kind::SaveFile;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(typeRead(path("barcode.png")), "PNG");
    clickAt(at(85, 52));

    // Cancel in the export window: nothing written, no success message.
    const std::string cancelled = path("cancelled.png");
    prompts.clear();
    whenWindowOpens([](QWidget& window) { click(window, "按钮2"); });
    exportLabel(cancelled, 3);
    EXPECT_FALSE(std::filesystem::exists(cancelled));
    EXPECT_TRUE(prompts.messages().empty());
    // Cancel in the save dialog: no export window at all.
    const size_t opened = windowsOpened.size();
    prompts.clear();
    prompts.answerFile(std::optional<FileDialogResult>{});
    trigger("对象(&O)/导出选中对象图片");
    EXPECT_EQ(windowsOpened.size(), opened);
    EXPECT_TRUE(prompts.messages().empty());
}

// The resolution the export window shows is the resolution written: the
// display's with "默认", the typed one with "自定义:".
TEST_F(ExportJourney, TheResolutionWrittenIsTheOneTheWindowShows) {
    start();
    drawWithTool(5, at(10, 10), at(60, 40));
    clickAt(at(85, 52));
    const auto dpiWritten = [](const std::string& file) {
        const std::string head = firstBytes(file, 46);
        if (head.size() < 46) return std::pair{-1, -1};
        const auto at = [&](size_t i) {
            return static_cast<int32_t>(
                static_cast<uint8_t>(head[i]) | static_cast<uint8_t>(head[i + 1]) << 8 |
                static_cast<uint8_t>(head[i + 2]) << 16 | static_cast<uint8_t>(head[i + 3]) << 24);
        };
        return std::pair{static_cast<int>(std::lround(at(38) * 0.0254)),
                         static_cast<int>(std::lround(at(42) * 0.0254))};
    };
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "自定义" : "默认");
        std::pair<int, int> shown{0, 0};
        bool boxesOpen = !typed;
        whenWindowOpens([&](QWidget& window) {
            if (typed) {
                in<QRadioButton>(window, "单选框11")->click();
                in<QLineEdit>(window, "编辑框2")->setText("300");
                in<QLineEdit>(window, "编辑框3")->setText("150");
            }
            shown = {in<QLineEdit>(window, "编辑框2")->text().toInt(),
                     in<QLineEdit>(window, "编辑框3")->text().toInt()};
            boxesOpen = in<QLineEdit>(window, "编辑框2")->isEnabled();
            click(window, "按钮1");  // OK
        });
        const std::string file = path(typed ? "typed.bmp" : "default.bmp");
        exportLabel(file, 1);
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(boxesOpen, typed) << "the dpi boxes are for typing only with 自定义";
        EXPECT_EQ(dpiWritten(file), shown);
    }
}

}  // namespace
}  // namespace pelvanto
