// A page header that is a label file the run cannot read: the run stops with
// the header label named and why, rather than print its sheets without it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/program.h"
#include "data/source_connection.h"
#include "files/label_file_writer.h"
#include "print/print_run.h"
#include "print_test_support.h"
#include "samples/sample_labels.h"

namespace pelvanto {
namespace {

using test::PrintFixture;
using test::RecordedJob;
using test::RecordingPrinter;
using Result = PrintOutcome::Result;

// Turns on the page header on a one-label serial barcode document and points it at the path;
// contentKind 2 is the kind these tests pair with labelFile.
LabelDocument withHeaderLabel(const std::string& path) {
    LabelDocument doc = serialBarcodeLabel("1");
    doc.printLayout.printHeader = true;
    doc.printLayout.header.contentKind = 2;
    doc.printLayout.header.labelFile = path;
    return doc;
}

TEST(HeaderLabelFile, OneThatCannotBeReadStopsTheRunNamed) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* reason;  // after "cannot be read: "
        const char* said;    // in the user's message, after the header label's line
    };
    // Each case leaves the path in one state: "missing" creates nothing, the FIFO and the folder
    // both count as not a regular file, and a file of plain text is refused for what it holds.
    const Case cases[] = {
        {"missing", [](const std::string&) {}, "it does not exist", "该标签文件不存在或无法打开。"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "it is not a regular file", "不是普通文件。"},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         "it is not a regular file", "不是普通文件。"},
        {"not a label file", [](const std::string& p) { std::ofstream(p) << "not a label"; },
         "it is not a label file", "该文件不是标签文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case, so no recorded job or file from an earlier case carries over.
        PrintFixture f;
        const std::string path = f.folder() + "header.kvx";
        c.make(path);
        program().currentDocument = withHeaderLabel(path);
        const PrintOutcome outcome = startPrintRun();
        EXPECT_EQ(outcome.result, Result::Failed);
        // No job at all was started: the header label is refused before anything goes to the
        // printer.
        EXPECT_TRUE(f.jobs.empty());
        EXPECT_NE(outcome.message.find("the page header label \"" + path + "\" cannot be read: " + c.reason),
                  std::string::npos)
            << outcome.message;
        // The user's message puts the header label's line first, ending in "\r\n", with the reason
        // on a later line.
        EXPECT_NE(outcome.userMessage.find("页眉标签: " + path + "\r\n"), std::string::npos)
            << outcome.userMessage;
        EXPECT_NE(outcome.userMessage.find(c.said), std::string::npos) << outcome.userMessage;
    }
}

// Twenty labels fill two sheets. The header label prints serial 9000, and no serial from 1 to 20
// contains "90", so finding "90" on a sheet shows the header was drawn on it.
TEST(HeaderLabelFile, OneReadPrintsOnEverySheet) {
    PrintFixture f;
    f.set("PrinVolu", "20");
    const std::string path = f.folder() + "header.kvx";
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("9000"), path));
    program().currentDocument = withHeaderLabel(path);
    const PrintOutcome outcome = startPrintRun();
    ASSERT_EQ(outcome.result, Result::Printed) << outcome.message;
    ASSERT_EQ(f.job().sheets.size(), 2u);
    for (size_t sheet = 0; sheet < 2; ++sheet)
        EXPECT_NE(f.job().textOf(sheet).find("90"), std::string::npos) << sheet;  // the labels are 1 to 20
}

// Gone after the check, before its sheet: that sheet is not sent without it.
TEST(HeaderLabelFile, OneGoneWhileTheRunPrintsEndsItAsFailed) {
    PrintFixture f;
    program().currentDocument = withHeaderLabel(f.folder() + "gone.kvx");
    RecordedJob job;
    RecordingPrinter printer(job, 1, false);
    SourceConnection database;
    // Calling runPrintJob directly skips startPrintRun, so the missing file is only met at the
    // sheet; the result is read from the run's lastOutcome.
    runPrintJob(printer, database, nullptr);
    const PrintOutcome& outcome = printRun().lastOutcome;
    EXPECT_EQ(outcome.result, Result::Failed);
    // The recorded job was never ended as complete, so nothing was handed over as a finished job.
    EXPECT_FALSE(job.complete);
    EXPECT_NE(outcome.message.find("页眉标签: " + f.folder() + "gone.kvx"), std::string::npos)
        << outcome.message;
}

}  // namespace
}  // namespace pelvanto
