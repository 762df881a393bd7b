// Exporting an object and a whole label to picture files: the board's size,
// one file per record of a data-bound label with each label's own barcode,
// the replace question, Cancel, failed files, and the design left unchanged.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>

#include "core/program.h"
#include "imaging/bmp_codec.h"
#include "imaging/picture_export.h"
#include "imaging/picture_files.h"
#include "platform/prompts.h"
#include "support/barcode_reading.h"

namespace pelvanto {
namespace {

std::optional<PictureBytes> readFile(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray data = f.readAll();
    return PictureBytes(data.begin(), data.end());
}

// The image is decoded as Code 39 only, so a barcode drawn in another symbology reads as no text.
std::string zxingReads(const QImage& image) { return test::barcodeText(image, ZXing::BarcodeFormat::Code39); }

// The template barcode is 80 × 25 mm at (5, 5) on a 90 × 40 mm label, with no background colour
// and no data field until a test binds one.
BarcodeObject code39() {
    BarcodeObject o;
    o.symbology = 3;
    o.showText = true;
    o.magnification = "1.00";
    o.wideNarrowRatio = "3.0";
    o.fontName = "Arial";
    o.fontSize = 9;
    o.textAlignment = 3;
    o.backgroundColour = kNoColour;
    o.x1 = 5;
    o.y1 = 5;
    o.x2 = 85;
    o.y2 = 30;
    o.width = 80;
    o.height = 25;
    o.dataField = -1;
    o.outputFlag = true;
    o.layer = 1;
    return o;
}

struct ExportFixture : ::testing::Test {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    PromptsGuard guard{prompts};
    std::vector<std::string> asked;
    ExportChoicesAsker previous;
    // This answer is returned for every question the export window would ask; reset to empty it
    // stands for Cancel, and the 300 values give the 11811 dots per metre checked below.
    std::optional<ExportChoices> answer = ExportChoices{false, 0, 300, 300};

    void SetUp() override {
        resetProgram();
        // Every asked path is recorded, so a test can count how often the export window came up.
        previous = setExportChoicesAsker([this](const std::string& path) {
            asked.push_back(path);
            return answer;
        });
    }
    void TearDown() override { setExportChoicesAsker(previous); }

    std::string file(const char* name) { return dir.filePath(name).toStdString(); }
    bool exists(const char* name) { return QFile::exists(dir.filePath(name)); }

    // A label of three records whose barcode takes the first field.
    LabelDocument boundLabel() {
        // Three records, one per line, so a bound export is expected to write three files.
        std::ofstream(file("items.txt")) << "P-001,A\nP-002,B\nP-003,C\n";
        LabelDocument doc;
        // The label file has to exist, and items.txt sits in the same temporary folder.
        std::ofstream(file("label.kvx")) << "";
        doc.info.filePath = file("label.kvx");
        doc.page.labelWidth = "90";
        doc.page.labelHeight = "40";
        doc.page.layerCount = 1;
        DataSourceObject s;
        s.kind = 1;
        s.connected = true;
        s.server = "items.txt";
        s.delimiterOption = 3;
        s.delimiterText = ",";
        s.firstRecord = 1;
        s.lastRecord = 3;
        doc.dataSources.push_back(s);
        BarcodeObject b = code39();
        // dataType 2 with source 1 and field 0 binds the barcode to the first column; tests set
        // dataType 0 with barcodeData to unbind it.
        b.dataType = 2;
        b.dataSourceNumber = 1;
        b.dataField = 0;
        b.reservedText = "字段1";
        doc.barcodes.push_back(b);
        return doc;
    }
};

TEST_F(ExportFixture, BoundLabelWritesOneFilePerRecord) {
    const LabelDocument doc = boundLabel();
    ASSERT_TRUE(exportLabelPicture(doc, file("tag.bmp")));
    // The export window is asked once for the whole run, not once per record.
    EXPECT_EQ(asked.size(), 1u);  // one answer of the export window for every label
    // A bound label never writes the chosen name itself; each record gets "<n> - tag.bmp".
    EXPECT_FALSE(exists("tag.bmp"));
    const char* expected[] = {"P-001", "P-002", "P-003"};
    for (int i = 1; i <= 3; ++i) {
        const std::string name = std::to_string(i) + " - tag.bmp";
        QImage image(dir.filePath(QString::fromStdString(name)));
        ASSERT_FALSE(image.isNull()) << name;
        // 91 × 41 mm at the display's 96 dpi; the file states 300 dpi.
        EXPECT_EQ(image.size(), QSize(344, 155));
        // The board is the label plus 1 mm each way: 91 mm × 96 / 25.4 = 343.9 → 344 and 41 mm →
        // 155. 300 dpi / 0.0254 m = 11811 dots per metre.
        EXPECT_EQ(image.dotsPerMeterX(), 11811);
        EXPECT_EQ(zxingReads(image), expected[i - 1]) << name;
    }
    EXPECT_EQ(prompts.messages(), std::vector<std::string>{"成功导出标签对象图片！"});
    // Rebuilding the label and comparing shows the export changed nothing in the design.
    EXPECT_EQ(doc, boundLabel());
}

TEST_F(ExportFixture, ExistingFilesAreReplacedOnlyAfterOneQuestion) {
    const LabelDocument doc = boundLabel();
    std::ofstream(file("2 - tag.bmp")) << "old";
    prompts.answerMessage(MsgAnswer::No);
    // Answering No to the replace question ends the export before the export window is asked, and
    // the old three-byte file stays.
    EXPECT_FALSE(exportLabelPicture(doc, file("tag.bmp")));
    EXPECT_FALSE(exists("1 - tag.bmp"));
    EXPECT_EQ(QFile(dir.filePath("2 - tag.bmp")).size(), 3);
    EXPECT_TRUE(asked.empty());

    prompts.clear();
    prompts.answerMessage(MsgAnswer::Yes);
    EXPECT_TRUE(exportLabelPicture(doc, file("tag.bmp")));
    // A single question covers the existing file before anything is written, and the result
    // message follows it.
    ASSERT_EQ(prompts.shown().size(), 2u);  // the question, then the result
    EXPECT_NE(prompts.shown()[0].text.find("2 - tag.bmp"), std::string::npos);
    EXPECT_GT(QFile(dir.filePath("2 - tag.bmp")).size(), 1000);
}

TEST_F(ExportFixture, CancelWritesNothing) {
    answer.reset();
    EXPECT_FALSE(exportLabelPicture(boundLabel(), file("tag.bmp")));
    EXPECT_EQ(QDir(dir.path()).entryList({"*.bmp"}).size(), 0);
    EXPECT_TRUE(prompts.messages().empty());

    LabelDocument plain = boundLabel();
    plain.barcodes[0].dataType = 0;
    plain.barcodes[0].barcodeData = "FIXED";
    EXPECT_FALSE(exportLabelPicture(plain, file("plain.bmp")));
    EXPECT_FALSE(exists("plain.bmp"));
}

TEST_F(ExportFixture, UnboundLabelAndRefusedNames) {
    LabelDocument doc = boundLabel();
    doc.barcodes[0].dataType = 0;
    doc.barcodes[0].barcodeData = "FIXED";
    doc.page.labelWidth = "90.50";
    ASSERT_TRUE(exportLabelPicture(doc, file("plain.png")));
    QImage image(dir.filePath("plain.png"));
    // A label width of 90.50 gives 91.5 mm × 96 / 25.4 = 345.8 → 346 pixels.
    EXPECT_EQ(image.width(), 346);  // 91.5 mm
    EXPECT_EQ(zxingReads(image), "FIXED");

    prompts.clear();
    // An upper-case ending and an ending that is not a picture type are each refused, with one
    // message per attempt.
    EXPECT_FALSE(exportLabelPicture(doc, file("plain.BMP")));
    EXPECT_FALSE(exportLabelPicture(boundLabel(), file("tag.gif")));
    EXPECT_EQ(prompts.messages(),
              (std::vector<std::string>{"不能导出标签对象图片！", "不能导出标签对象图片！"}));
}

TEST_F(ExportFixture, FailedFilesAreEachReported) {
    const LabelDocument doc = boundLabel();
    // A folder under that name makes only the second file fail; the first and third are still
    // written.
    QDir(dir.path()).mkdir("2 - tag.bmp");  // a folder in the way of the second file
    prompts.answerMessage(MsgAnswer::Yes);
    EXPECT_FALSE(exportLabelPicture(doc, file("tag.bmp")));
    EXPECT_TRUE(exists("1 - tag.bmp"));
    EXPECT_TRUE(exists("3 - tag.bmp"));
    const std::string last = prompts.shown().back().text;
    // The final message begins with the failure text and names only the file that failed.
    EXPECT_EQ(last.rfind("不能导出标签对象图片！", 0), 0u);
    EXPECT_NE(last.find("2 - tag.bmp"), std::string::npos);
    EXPECT_EQ(last.find("1 - tag.bmp"), std::string::npos);
}

// A record whose value cannot fit the label (eight megabytes, the longest
// line a field takes, for the Code 39 barcode) ends the export there, with
// the reason; no picture stands for it.
TEST_F(ExportFixture, AValueThatCannotFitStopsTheExportWithTheReason) {
    LabelDocument doc = boundLabel();
    doc.barcodes[0].name = "条码1";
    // 8 << 20 is 8388608; with the 2 bytes of ",B" the second line is exactly that long before its
    // newline.
    std::ofstream(file("items.txt")) << "P-001,A\n" << std::string((8 << 20) - 2, 'X') << ",B\nP-003,C\n";
    EXPECT_FALSE(exportLabelPicture(doc, file("tag.bmp")));
    EXPECT_TRUE(exists("1 - tag.bmp"));
    EXPECT_FALSE(exists("2 - tag.bmp"));
    EXPECT_FALSE(exists("3 - tag.bmp"));
    const std::string last = prompts.shown().back().text;
    EXPECT_EQ(last.rfind("不能导出标签对象图片！", 0), 0u);
    // The message names the barcode by its name and the record number where the export stopped.
    EXPECT_NE(last.find("“条码1”在第 2 条记录"), std::string::npos) << last;
}

// A target that cannot take a picture file (a pipe, a socket; /dev/full
// is one too) is refused and left as it was: the picture is never renamed
// over it and said to be exported.
TEST_F(ExportFixture, ATargetThatIsNoFileIsRefusedAndLeftAsItWas) {
    LabelDocument doc = boundLabel();
    doc.barcodes[0].dataType = 0;
    doc.barcodes[0].barcodeData = "FIXED";
    const std::string pipe = file("pipe.bmp");
    // A FIFO and a bound Unix socket stand at picture paths, neither of them a regular file.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string socketPath = file("socket.png");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    for (const std::string& target : {pipe, socketPath}) {
        SCOPED_TRACE(target);
        struct stat before {};
        ASSERT_EQ(::lstat(target.c_str(), &before), 0);
        prompts.clear();
        EXPECT_FALSE(exportLabelPicture(doc, target));
        EXPECT_EQ(prompts.messages(), std::vector<std::string>{"不能导出标签对象图片！"});
        struct stat after {};
        ASSERT_EQ(::lstat(target.c_str(), &after), 0);
        // Type and inode must match what lstat saw before, so the export neither replaced the
        // target nor renamed anything over it.
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "replaced by a file";
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
    ::close(listener);
}

TEST_F(ExportFixture, ClipboardGetsThePictureAsDrawn) {
    LabelDocument doc = boundLabel();
    doc.barcodes[0].dataType = 0;
    doc.barcodes[0].barcodeData = "CLIP";
    QGuiApplication::clipboard()->clear();
    // With this answer the clipboard must hold the 344 × 155 picture and the file must state a bit
    // count of 4.
    answer = ExportChoices{true, 4, -1, -1};
    ASSERT_TRUE(exportLabelPicture(doc, file("clip.bmp")));
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(344, 155));
    EXPECT_EQ(zxingReads(copied), "CLIP");
    EXPECT_EQ(readUint16(*readFile(file("clip.bmp")), PictureField::BitCount), 4);
}

TEST_F(ExportFixture, ObjectBoardIsOneMillimetreLarger) {
    Program& p = program();
    p.currentDocument.page.layerCount = 1;
    p.barcodeDefaults = code39();
    p.barcodeDefaults.barcodeData = "OBJ1";
    // Quarter and half millimetres show the board size rounding: 41.5 mm → 156.85 → 157 and 21.25
    // mm → 80.3 → 80.
    p.barcodeDefaults.x1 = 12.75f;
    p.barcodeDefaults.y1 = 5.5f;
    p.barcodeDefaults.x2 = 12.75f + 40.5f;
    p.barcodeDefaults.y2 = 5.5f + 20.25f;
    p.barcodeDefaults.width = 40.5f;
    p.barcodeDefaults.height = 20.25f;
    p.barcodeDefaults.name = "barcode1";
    p.barcodeDefaults.selected = false;
    // Only a selected object is drawn; an unselected one gives no picture.
    EXPECT_FALSE(drawObjectPicture(ObjectType::Barcode));  // not selected: nothing

    p.barcodeDefaults.selected = true;
    const auto board = drawObjectPicture(ObjectType::Barcode);
    ASSERT_TRUE(board);
    EXPECT_EQ(readInt32(*board, PictureField::Width), 157);  // 41.5 mm at 96 dpi
    EXPECT_EQ(readInt32(*board, PictureField::Height), 80);  // 21.25 mm
    // The label page type yields no object board.
    EXPECT_FALSE(drawObjectPicture(ObjectType::LabelPage));

    // The command: the save dialog proposes the object's name.
    p.objectSelected = 1;
    p.currentObjectType = ObjectType::Barcode;
    prompts.answerFile(file("obj.bmp"));
    // The command reads objectSelected and currentObjectType, proposes the object's name, writes
    // the chosen file and reports success.
    cmdExportObjectImage();
    EXPECT_EQ(prompts.shown()[0].file.fileName, "barcode1");
    EXPECT_EQ(zxingReads(QImage(dir.filePath("obj.bmp"))), "OBJ1");
    EXPECT_EQ(prompts.messages(), std::vector<std::string>{"成功导出标签对象图片！"});

    // With no object selected the label's work name is proposed; cancelled: nothing.
    prompts.clear();
    p.objectSelected = 0;
    p.currentDocument.info.workName = "work";
    // No file answer is scripted, so the dialog is cancelled, and the single entry in shown()
    // proves nothing followed it.
    cmdExportObjectImage();
    EXPECT_EQ(prompts.shown()[0].file.fileName, "work");
    EXPECT_EQ(prompts.shown().size(), 1u);
}

TEST(PictureExportNames, ANameWithoutEndingTakesTheChosenType) {
    const struct {
        const char* chosen;
        int filter;
        const char* written;
    } cases[] = {
        {"/t/label", 3, "/t/label.png"},     {"/t/label", 6, "/t/label.emf"},
        {"/t.d/label", 2, "/t.d/label.jpg"}, {"/t/label", 9, "/t/label.bmp"},
        {"/t/label.png", 1, "/t/label.png"}, {"/t/label.BMP", 3, "/t/label.BMP"},
        {"/t/label.gif", 1, "/t/label.gif"}, {"", 3, ""},
    };
    // A name without an ending gets the ending of the chosen filter line (3 png, 6 emf, 2 jpg, 9
    // bmp); an existing ending is kept whatever the filter, a dot in a folder name does not count
    // as one, and an empty name stays empty.
    for (const auto& c : cases) EXPECT_EQ(pathOfChosenPictureType(c.chosen, c.filter), c.written) << c.chosen;
}

}  // namespace
}  // namespace pelvanto
