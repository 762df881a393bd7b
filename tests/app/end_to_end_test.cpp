// The built program prints label files that the tests write: "pp/" and the
// "zd/" forms to PDF, the PDF checked for its pages and their size, every
// page rendered by pdftoppm and every label's barcode decoded by zxing-cpp.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "core/object_list.h"
#include "core/program.h"
#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "samples/sample_labels.h"
#include "support/barcode_reading.h"

namespace pelvanto {
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string standardError;
};

class EndToEnd : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    std::string path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
    std::string pdf() const { return path("out.pdf"); }

    void SetUp() override { resetProgram(); }

    void settings(const std::string& text) {
        std::ofstream(path("Pvsystem.ini")) << "[PrintSetting]\n" << text;
    }

    ProgramRun run(const QStringList& args, const QString& dialogAnswer = {}, const QString& printTo = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("PELVANTO_SPLASH_MS", "0");
        env.insert("PELVANTO_PRINT_TO", printTo.isEmpty() ? QString::fromStdString(pdf()) : printTo);
        env.insert("PELVANTO_HOME", dir.path());  // its own settings file
        if (!dialogAnswer.isEmpty()) env.insert("PELVANTO_PRINT_DIALOG", dialogAnswer);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(PELVANTO_PROGRAM_DIR "/pelvanto", args);
        EXPECT_TRUE(p.waitForFinished(-1));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                p.readAllStandardError().toStdString()};
    }

    std::string tool(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(-1);
        return p.readAllStandardOutput().toStdString();
    }

    int pageCount() {
        const QString info = QString::fromStdString(tool("pdfinfo", {QString::fromStdString(pdf())}));
        const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    std::string pageSize() {
        const QString info = QString::fromStdString(tool("pdfinfo", {QString::fromStdString(pdf())}));
        const auto m = QRegularExpression("Page size:\\s+([0-9.]+ x [0-9.]+)").match(info);
        return m.hasMatch() ? m.captured(1).toStdString() : "";
    }

    static constexpr int kDpi = 200;

    // The pages rendered in grey.
    std::vector<QImage> pages() {
        tool("pdftoppm", {"-r", QString::number(kDpi), "-gray", QString::fromStdString(pdf()),
                          QString::fromStdString(path("page"))});
        std::vector<QImage> images;
        QDir folder(dir.path());
        for (const QString& name : folder.entryList({"page*.pgm"}, QDir::Files, QDir::Name))
            images.push_back(QImage(folder.filePath(name)).convertToFormat(QImage::Format_Grayscale8));
        return images;
    }

    // The barcode of the label cell (row, column) of the default A4 sheet of
    // 90 × 55 mm labels: margins 5 and 4 mm, gaps 2 mm.
    static std::string decodeCell(const QImage& page, int row, int column) {
        auto px = [](double mm) { return static_cast<int>(mm / 25.4 * kDpi); };
        const QImage cell = page.copy(px(5 + column * 92), px(4 + row * 57), px(90), px(55));
        return test::barcodeText(cell, ZXing::BarcodeFormat::Code128);
    }
};

TEST_F(EndToEnd, SerialBarcodesSheetsTimesCopies) {
    settings("PrinVolu=12\n");
    SampleSheet sheet;
    sheet.showPrinterDialog = true;  // the dialog (answered without a screen) chooses 2 copies
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("5001", sheet), path("serial.kvx")));
    const ProgramRun r = run({"pp/", QString::fromStdString(path("serial.kvx"))}, "2");
    ASSERT_EQ(r.exitCode, 0) << r.standardError;
    EXPECT_EQ(pageCount(), 4);           // 2 sheets × 2 copies, no blank page after the last
    EXPECT_EQ(pageSize(), "595 x 842");  // A4 in points
    const auto images = pages();
    ASSERT_EQ(images.size(), 4u);
    for (int copy = 0; copy < 2; ++copy) {
        for (int label = 1; label <= 12; ++label) {
            const int sheet = (label - 1) / 10, cell = (label - 1) % 10;
            EXPECT_EQ(decodeCell(images[copy * 2 + sheet], cell / 2, cell % 2), std::to_string(5000 + label))
                << "copy " << copy + 1 << " label " << label;
        }
        EXPECT_EQ(decodeCell(images[copy * 2 + 1], 1, 0), "");  // sheet 2 holds labels 11 and 12 only
    }
}

TEST_F(EndToEnd, TextSourceBesideTheLabel) {
    std::ofstream(path("parts.txt")) << "PART-A1\nPART-B2\nPART-C3\n";
    ASSERT_TRUE(writeLabelFile(textSourceLabel("parts.txt", 1, 3), path("parts.kvx")));
    settings("PrinVolu=40\n");  // the three records count, not the quantity
    const ProgramRun r = run({"pp/", QString::fromStdString(path("parts.kvx"))});
    ASSERT_EQ(r.exitCode, 0) << r.standardError;
    ASSERT_EQ(pageCount(), 1);
    const auto images = pages();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(decodeCell(images[0], 0, 0), "PART-A1");
    EXPECT_EQ(decodeCell(images[0], 0, 1), "PART-B2");
    EXPECT_EQ(decodeCell(images[0], 1, 0), "PART-C3");
}

// A barcode turned about its centre hangs 6 mm below its label, as the
// panel leaves it: the printed sheet cuts it at the label's edge, and the
// gap and the label below stay white.
TEST_F(EndToEnd, ALabelsDrawingStaysOnItsLabel) {
    settings("PrinVolu=2\n");  // the first row of the sheet only
    LabelDocument label = serialBarcodeLabel("100001");
    BarcodeObject& b = label.barcodes[0];
    b.rotation = 90;
    b.x1 = 30, b.x2 = 60, b.y1 = 31, b.y2 = 61;
    b.width = 30, b.height = 30;
    label.texts.clear();
    label.page.layerCount = 1;
    ASSERT_TRUE(writeLabelFile(label, path("turned.kvx")));
    const ProgramRun r = run({"pp/", QString::fromStdString(path("turned.kvx"))});
    ASSERT_EQ(r.exitCode, 0) << r.standardError;
    const auto images = pages();
    ASSERT_EQ(images.size(), 1u);
    const QImage& page = images[0];
    auto px = [](double mm) { return static_cast<int>(mm / 25.4 * kDpi); };
    // Dark pixels in the band from `top` to `bottom` mm under the barcode.
    auto dark = [&](double top, double bottom) {
        int n = 0;
        for (int y = px(top); y < px(bottom); ++y)
            for (int x = px(5 + 30); x < px(5 + 60); ++x) n += qGray(page.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(dark(4 + 50, 4 + 54.5), 0) << "the barcode up to the label's bottom edge";
    EXPECT_EQ(dark(4 + 55.3, 4 + 57 + 6), 0) << "the gap and the label below";
}

// The shipped sample files as they stand in the tree and as the generator
// makes them now: every object lies on the label.
TEST_F(EndToEnd, TheSamplesKeepEveryObjectOnTheLabel) {
    const auto expectOnTheLabel = [](const LabelDocument& d, const std::string& what) {
        const double w = std::stod(d.page.labelWidth), h = std::stod(d.page.labelHeight);
        int objects = 0;
        forEachObjectList(d, [&](const auto& list) {
            for (const auto& o : list) {
                if constexpr (requires { o.x1; }) {
                    ++objects;
                    EXPECT_GE(std::min(o.x1, o.x2), 0) << what << " " << o.name;
                    EXPECT_GE(std::min(o.y1, o.y2), 0) << what << " " << o.name;
                    EXPECT_LE(std::max(o.x1, o.x2), w) << what << " " << o.name;
                    EXPECT_LE(std::max(o.y1, o.y2), h) << what << " " << o.name;
                }
            }
        });
        EXPECT_GE(objects, 2) << what;
    };
    expectOnTheLabel(serialBarcodeLabel("1"), "serial barcodes");
    expectOnTheLabel(textSourceLabel("parts.txt", 1, 12), "text source");
    expectOnTheLabel(commandLineValuesLabel(), "command-line values");
    for (const char* file : {"serial-barcodes.kvx", "text-source.kvx", "command-line-values.kvx"}) {
        LabelDocument shipped;
        ASSERT_TRUE(readLabelFile(std::string(PELVANTO_SOURCE_DIR "/samples/") + file, shipped)) << file;
        expectOnTheLabel(shipped, file);
    }
}

TEST_F(EndToEnd, CommandLineValuesAndCounts) {
    settings("PrinVolu=30\n");
    ASSERT_TRUE(writeLabelFile(commandLineValuesLabel(), path("values.kvx")));
    const QString label = QString::fromStdString(path("values.kvx"));
    ProgramRun r = run({"zd/", label, "条形码1//HELLO42|文本1//9.99"});
    ASSERT_EQ(r.exitCode, 0) << r.standardError;
    ASSERT_EQ(pageCount(), 1);
    auto images = pages();
    EXPECT_EQ(decodeCell(images[0], 0, 0), "HELLO42");
    EXPECT_EQ(decodeCell(images[0], 0, 1), "");  // one label only
    QFile::remove(QString::fromStdString(pdf()));
    for (const QString& name : QDir(dir.path()).entryList({"page*.pgm"})) QDir(dir.path()).remove(name);

    r = run({"zd/", label, "条形码1//XY-7", "|13"});
    ASSERT_EQ(r.exitCode, 0) << r.standardError;
    EXPECT_EQ(pageCount(), 2);
    images = pages();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(decodeCell(images[1], 1, 0), "XY-7");  // label 13
    // The run's quantities were kept in memory: the settings file is as written.
    std::ifstream in(path("Pvsystem.ini"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[PrintSetting]\nPrinVolu=30\n");

    // "zd/" without values prints only the objects marked for command-line input.
    r = run({"zd/", label});
    ASSERT_EQ(r.exitCode, 0) << r.standardError;
    EXPECT_EQ(pageCount(), 3);
}

TEST_F(EndToEnd, TypedInputWithoutAScreenDoesNotWait) {
    settings("PrinVolu=2\n");
    LabelDocument doc = serialBarcodeLabel("77");
    doc.texts[0].contentType = TextContentType::TypedInput;
    ASSERT_TRUE(writeLabelFile(doc, path("typed.kvx")));
    const ProgramRun r = run({"pp/", QString::fromStdString(path("typed.kvx"))});
    ASSERT_EQ(r.exitCode, 0) << r.standardError;
    EXPECT_EQ(decodeCell(pages().at(0), 0, 1), "78");
}

// A settings file far past the settings bound (sparse) is said once and left
// as it is: the run prints on the default settings.
TEST_F(EndToEnd, AHugeSettingsFileIsSaidAndLeftAlone) {
    const std::string ini = path("Pvsystem.ini");
    std::ofstream(ini) << "[PrintSetting]\nPrinVolu=3\n";
    std::filesystem::resize_file(ini, std::uintmax_t{4} << 30);
    const auto modified = std::filesystem::last_write_time(ini);
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("1", SampleSheet{}), path("serial.kvx")));
    const ProgramRun r = run({"pp/", QString::fromStdString(path("serial.kvx"))});
    ASSERT_EQ(r.exitCode, 0) << r.standardError;
    EXPECT_NE(r.standardError.find(ini + " 大于 1 MB"), std::string::npos) << r.standardError;
    EXPECT_EQ(pageCount(), 1);
    EXPECT_EQ(std::filesystem::file_size(ini), std::uintmax_t{4} << 30);
    EXPECT_EQ(std::filesystem::last_write_time(ini), modified);
}

TEST_F(EndToEnd, FailuresExitNonZeroWithAMessage) {
    ProgramRun r = run({"pp/", QString::fromStdString(path("missing.kvx"))});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.standardError.find("pelvanto: 打印失败：无法读取标签文件“" + path("missing.kvx") + "”"),
              std::string::npos)
        << r.standardError;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf())));

    SampleSheet sheet;
    sheet.showPrinterDialog = true;
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("1", sheet), path("serial.kvx")));
    r = run({"pp/", QString::fromStdString(path("serial.kvx"))}, "cancel");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.standardError.find("打印对话框已取消"), std::string::npos) << r.standardError;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf())));

    // An output that cannot be written is a failure, not a success.
    sheet.showPrinterDialog = false;
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("1", sheet), path("serial.kvx")));
    r = run({"pp/", QString::fromStdString(path("serial.kvx"))}, {}, dir.path() + "/no/such/folder/out.pdf");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.standardError.find("无法写入"), std::string::npos) << r.standardError;

    r = run({"a", "b", "c", "d", "e"});
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_NE(r.standardError.find("pelvanto pp/ "), std::string::npos) << r.standardError;
}

}  // namespace
}  // namespace pelvanto
