// PDF output of real print runs: the new PDF takes the target's place only
// when the run ends well; a link at the target is replaced, never written
// through; a failed or empty run leaves an old PDF as it was and no new file
// beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/program.h"
#include "print/label_printer.h"
#include "print/pdf_output_file.h"
#include "print/print_run.h"
#include "print_test_support.h"
#include "samples/sample_labels.h"
#include "support/killed_writer.h"

namespace pelvanto {
namespace {

namespace fs = std::filesystem;
using test::PrintFixture;
using test::ShippedPacks;

std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The PDF printer, failing the run at the given sheet as a full disk or a
// lost printer would.
class FailingAtSheet final : public LabelPrinter {
  public:
    explicit FailingAtSheet(int failAt) : inner_(makePdfLabelPrinter()), failAt_(failAt) {}
    bool startJob(const PrintJobRequest& r) override { return inner_->startJob(r); }
    int copies() const override { return inner_->copies(); }
    DrawingSurface* beginSheet() override { return ++sheet_ == failAt_ ? nullptr : inner_->beginSheet(); }
    bool newPage() override { return inner_->newPage(); }
    bool nextCopy() override { return inner_->nextCopy(); }
    bool endJob(bool complete) override { return inner_->endJob(complete); }
    bool wasCancelled() const override { return false; }
    int sheetsDrawn() const override { return inner_->sheetsDrawn(); }
    std::string errorText() const override { return "the printer stopped"; }
    std::string outputName() const override { return inner_->outputName(); }

  private:
    std::unique_ptr<LabelPrinter> inner_;
    int failAt_;
    int sheet_ = 0;
};

class PdfOutput : public ::testing::Test {
  protected:
    PrintFixture f;
    fs::path folder{f.folder()};
    fs::path target = folder / "run.pdf";
    LabelPrinterFactory previous;

    void SetUp() override {
        setenv("PELVANTO_PRINT_TO", target.c_str(), 1);
        previous = setLabelPrinterFactory({});
        f.set("PrinVolu", "12");  // two sheets
        program().currentDocument = serialBarcodeLabel("1");
    }
    void TearDown() override {
        setLabelPrinterFactory(previous);
        unsetenv("PELVANTO_PRINT_TO");
    }
    // Files in the folder other than the settings file and the ones named.
    std::vector<std::string> strayFiles(std::initializer_list<std::string> known) {
        std::vector<std::string> stray;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (name == "Pvsystem.ini" || std::find(known.begin(), known.end(), name) != known.end())
                continue;
            stray.push_back(name);
        }
        return stray;
    }
};

TEST_F(PdfOutput, ReplacesAnOldPdfOnlyWhenTheRunEndsWell) {
    std::ofstream(target) << "old pdf";
    fs::permissions(target, fs::perms(0640));
    const PrintOutcome outcome = startPrintRun();
    ASSERT_EQ(outcome.result, PrintOutcome::Result::Printed) << outcome.message;
    EXPECT_EQ(outcome.sheetsPrinted, 2);
    EXPECT_EQ(outcome.output, target.string());
    EXPECT_EQ(contentOf(target).substr(0, 5), "%PDF-");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640));  // kept
    EXPECT_TRUE(strayFiles({"run.pdf"}).empty());
}

TEST_F(PdfOutput, ALinkAtTheTargetIsReplacedNotWrittenThrough) {
    const fs::path elsewhere = folder / "precious.txt";
    std::ofstream(elsewhere) << "not a pdf";
    fs::create_symlink(elsewhere, target);
    ASSERT_EQ(startPrintRun().result, PrintOutcome::Result::Printed);
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(contentOf(target).substr(0, 5), "%PDF-");
    EXPECT_EQ(contentOf(elsewhere), "not a pdf");
    EXPECT_TRUE(strayFiles({"run.pdf", "precious.txt"}).empty());
}

TEST_F(PdfOutput, AFailedOrEmptyRunLeavesTheOldPdf) {
    std::ofstream(target) << "old pdf";
    // The run fails at its second sheet, after the first was drawn.
    setLabelPrinterFactory([] { return std::make_unique<FailingAtSheet>(2); });
    PrintOutcome outcome = startPrintRun();
    EXPECT_EQ(outcome.result, PrintOutcome::Result::Failed);
    EXPECT_EQ(contentOf(target), "old pdf");
    EXPECT_TRUE(strayFiles({"run.pdf"}).empty());

    // Nothing to print: no sheet, the old file stays.
    setLabelPrinterFactory({});
    f.set("PrinVolu", "0");
    outcome = startPrintRun();
    EXPECT_EQ(outcome.result, PrintOutcome::Result::NothingToPrint);
    EXPECT_EQ(contentOf(target), "old pdf");
    EXPECT_TRUE(strayFiles({"run.pdf"}).empty());

    // A folder in the target's place, or no folder for it: refused, nothing left.
    f.set("PrinVolu", "1");
    fs::remove(target);
    fs::create_directory(target);
    outcome = startPrintRun();
    EXPECT_EQ(outcome.result, PrintOutcome::Result::Failed);
    EXPECT_NE(outcome.message.find("folder"), std::string::npos);
    setenv("PELVANTO_PRINT_TO", (folder / "no" / "such.pdf").c_str(), 1);
    EXPECT_EQ(startPrintRun().result, PrintOutcome::Result::Failed);
    EXPECT_TRUE(strayFiles({"run.pdf"}).empty());
}

// A target that cannot be written is told in the interface language; the
// outcome's reason stays English. The system's own words (strerror) stay as
// the system gives them.
TEST_F(PdfOutput, ATargetThatCannotBeWrittenIsToldInTheInterfaceLanguage) {
    fs::create_directory(target);
    const std::string path = target.string();
    const struct {
        const char* language;
        std::string shown;
    } cases[] = {
        {"0", "无法写入 " + path + "：它是一个文件夹"},
        {"1", "無法寫入 " + path + "：它是一個資料夾"},
        {"2", "cannot write to " + path + ": it is a folder"},
    };
    for (const auto& c : cases) {
        const ShippedPacks packs(c.language);
        const PrintOutcome outcome = startPrintRun();
        EXPECT_EQ(outcome.result, PrintOutcome::Result::Failed) << c.language;
        EXPECT_EQ(outcome.message, "cannot write to " + path + ": it is a folder");
        EXPECT_EQ(outcome.reasonShown(), c.shown);
    }
}

// A pipe in the target's place (a device such as /dev/full likewise) takes
// no PDF: the run fails saying so in the interface language, the pipe stays
// and no file stands in for it.
TEST_F(PdfOutput, ATargetThatIsNoFileIsRefusedAndLeftAsItWas) {
    ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    const std::string path = target.string();
    const struct {
        const char* language;
        std::string shown;
    } cases[] = {
        {"0", "无法写入 " + path + "：它不是普通文件"},
        {"1", "無法寫入 " + path + "：它不是一般檔案"},
        {"2", "cannot write to " + path + ": it is no regular file"},
    };
    for (const auto& c : cases) {
        const ShippedPacks packs(c.language);
        const PrintOutcome outcome = startPrintRun();
        EXPECT_EQ(outcome.result, PrintOutcome::Result::Failed) << c.language;
        EXPECT_EQ(outcome.message, "cannot write to " + path + ": it is no regular file");
        EXPECT_EQ(outcome.reasonShown(), c.shown);
        EXPECT_TRUE(fs::is_fifo(target));
        EXPECT_TRUE(strayFiles({"run.pdf"}).empty());
    }
}

TEST_F(PdfOutput, AKilledRunsFileGoesAtTheNextRunToTheTarget) {
    // Runs stopped while the printer writes: one killed, one still at work.
    auto startRun = [&] {
        auto* file = new PdfOutputFile;  // left open: the run is at work
        if (!file->create(target.string())) return false;
        std::ofstream(file->workPath()) << "%PDF-1.4 half";
        return true;
    };
    test::ChildWriter killed, alive;
    // (A run clears what killed ones left as it starts: the live one first.)
    ASSERT_TRUE(alive.start(startRun));
    ASSERT_TRUE(killed.start(startRun));
    killed.kill();
    ASSERT_EQ(strayFiles({}).size(), 2u);

    ASSERT_EQ(startPrintRun().result, PrintOutcome::Result::Printed);
    EXPECT_EQ(contentOf(target).substr(0, 5), "%PDF-");
    EXPECT_EQ(strayFiles({"run.pdf"}).size(), 1u);  // the live run's file
    alive.kill();
    ASSERT_EQ(startPrintRun().result, PrintOutcome::Result::Printed);
    EXPECT_TRUE(strayFiles({"run.pdf"}).empty());
}

TEST_F(PdfOutput, ATargetWhoseNameHas255BytesPrints) {
    const fs::path longest = folder / (std::string(251, 'n') + ".pdf");
    setenv("PELVANTO_PRINT_TO", longest.c_str(), 1);
    const PrintOutcome outcome = startPrintRun();
    ASSERT_EQ(outcome.result, PrintOutcome::Result::Printed) << outcome.message;
    EXPECT_EQ(contentOf(longest).substr(0, 5), "%PDF-");
    EXPECT_TRUE(strayFiles({longest.filename().string()}).empty());
}

TEST(PdfOutputFile, CommitNeedsAFinishedFile) {
    QTemporaryDir dir;
    const std::string target = dir.path().toStdString() + "/out.pdf";
    std::ofstream(target) << "old";
    PdfOutputFile file;
    ASSERT_TRUE(file.create(target));
    // The printer never wrote to it: an empty file does not replace the old one.
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace pelvanto
