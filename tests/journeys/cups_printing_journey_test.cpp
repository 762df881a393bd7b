// Printing to real CUPS queues (the private cupsd of scripts/test-services:
// a cups-pdf queue, an IPP Everywhere PDF printer with custom sizes and a
// 203-dpi raster label printer with fixed sizes): what each printer
// received is decoded and its page size checked; a queue that rejects jobs,
// one deleted during the run, a server killed during the run or down at the
// start, a size the printer does not offer, and a job CUPS cancels each
// fail the run with CUPS's reason and exit status 1; the printer dialog keeps the label's page
// and the copies chosen there. Skipped without the test CUPS server.
#include <cups/cups.h>

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "files/label_file_writer.h"
#include "journey_fixture.h"
#include "print/print_run.h"
#include "print/qt/qt_label_printer.h"
#include "samples/sample_labels.h"
#include "support/pdf_barcodes.h"
#include "support/pwg_raster.h"

namespace pelvanto {
namespace {

const char* env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// A shell command's output (stdout and stderr); nullopt when it failed.
std::optional<std::string> shell(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return std::nullopt;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    if (::pclose(pipe) != 0) return std::nullopt;
    return output;
}

// A page size in millimetres.
struct PageMm {
    double width = 0;
    double height = 0;
};

// What a printer received: the decoded serials of every page and each
// page's size.
struct Received {
    std::vector<std::set<std::string>> pageSerials;
    std::vector<PageMm> pageSizes;
};

using Labels = std::set<std::string>;

Labels serials(int first, int count) {
    Labels s;
    for (int i = 0; i < count; ++i) s.insert(std::to_string(first + i));
    return s;
}

class CupsJourney : public test::Journey {
  protected:
    void SetUp() override {
        server_ = env("PELVANTO_TEST_CUPS_SERVER");
        if (!server_) GTEST_SKIP() << "no test CUPS server (scripts/test-services)";
        test::Journey::SetUp();
        for (const char* name : {"CUPS_SERVER", "PRINTER", "LPDEST"})
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
        ::unsetenv("PELVANTO_PRINT_TO");
        ::unsetenv("LPDEST");
        ::unsetenv("PRINTER");
        useServer(server_);
        // Labels one to a roll page, at the page's corner.
        for (const char* key : {"TopSpac", "LeftSpac", "PitchLevel", "VerticSpac"})
            writeSetting("PrintSetting", key, "0");
    }
    void TearDown() override {
        if (!server_) return;
        for (const std::string& queue : queuesMade_) shell("lpadmin -x " + queue);
        if (ownServer_ > 0) ::kill(ownServer_, SIGKILL);
        for (const char* name : {"CUPS_SERVER", "PRINTER", "LPDEST"}) ::unsetenv(name);
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
        cupsSetServer(nullptr);
        test::Journey::TearDown();
    }

    // libcups reads CUPS_SERVER once: told again for each server.
    static void useServer(const std::string& server) {
        ::setenv("CUPS_SERVER", server.c_str(), 1);
        cupsSetServer(nullptr);
    }
    static void useQueue(const std::string& queue) { ::setenv("PRINTER", queue.c_str(), 1); }

    // A queue of this test's own on the current server, removed at the end.
    std::string makeQueue(const std::string& kind, const std::string& device, const std::string& model) {
        const std::string name =
            "pv-" + kind + "-" + std::to_string(::getpid()) + "-" + std::to_string(++made_);
        const std::string command = "lpadmin -p " + name + " -E -v '" + device + "' " + model;
        // A busy server may miss the printer's answer: tried again.
        std::optional<std::string> made;
        for (int attempt = 0; attempt < 3 && !made; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::seconds(1));
            made = shell(command);
        }
        EXPECT_TRUE(made.has_value())
            << "lpadmin could not make " << name << ": " << shell(command + " || true").value_or("");
        queuesMade_.push_back(name);
        // cupsd makes an IPP Everywhere queue's driver after lpadmin
        // returns, and sets the queue up again when it has.
        for (int i = 0; i < 100 && !shell("lpoptions -p " + name + " -l | grep -q PageSize"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return name;
    }

    // A CUPS server of this test's own (to kill), with one label-printer queue as its default.
    std::optional<std::string> startOwnServer() {
        const char* script = env("PELVANTO_TEST_CUPSD");
        const char* printer = env("PELVANTO_TEST_CUPS_LABEL_URI");
        if (!script || !printer) return std::nullopt;
        // From the test's folder: the process may stand in a removed one.
        const auto started = shell("cd " + folder() + " && " + script + " " + path("cupsd") + " </dev/null");
        if (!started) return std::nullopt;
        int port = 0;
        if (std::sscanf(started->c_str(), "%d %d", &port, &ownServer_) != 2) return std::nullopt;
        const std::string server = "127.0.0.1:" + std::to_string(port);
        useServer(server);
        const std::string queue = makeQueue("own", printer, "-m everywhere");
        shell("lpadmin -d " + queue);
        return server;
    }
    void killOwnServer() {
        if (ownServer_ <= 0) return;
        ::kill(ownServer_, SIGKILL);
        for (int i = 0; i < 100 && ::kill(ownServer_, 0) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ownServer_ = 0;
        queuesMade_.clear();
    }

    // A label of serial barcodes from `first`, under a work name of its own.
    std::string writeSerialLabel(const std::string& name, const std::string& first,
                                 const SampleSheet& sheet) {
        LabelDocument label = serialBarcodeLabel(first, sheet);
        label.info.workName = name;
        const std::string file = path(name + ".kvx");
        EXPECT_TRUE(writeLabelFile(label, file));
        return file;
    }

    // The command-line print of `file` (as `pelvanto pp/ FILE`): exit
    // status and what it wrote on standard error.
    struct Run {
        int status = -1;
        std::string errors;
    };
    Run printFile(const std::string& file) {
        ::testing::internal::CaptureStderr();
        ProgramStart started = startProgram({"pp/", file});
        Run run;
        run.errors = ::testing::internal::GetCapturedStderr();
        run.status = started.status.value_or(-1);
        return run;
    }

    // The file a printer received whose name holds `name`, once complete.
    static std::optional<std::string> receivedFile(const std::string& folder, const std::string& name,
                                                   const std::string& suffix) {
        for (int i = 0; i < 300; ++i) {
            for (const QString& f : QDir(QString::fromStdString(folder)).entryList(QDir::Files)) {
                if (!f.contains(QString::fromStdString(name)) || !f.endsWith(QString::fromStdString(suffix)))
                    continue;
                const std::string whole = folder + "/" + f.toStdString();
                // Written once the job is done: its size stays.
                const qint64 before = QFileInfo(QString::fromStdString(whole)).size();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                if (before > 0 && before == QFileInfo(QString::fromStdString(whole)).size()) return whole;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }

    Received readPdf(const std::string& pdf) {
        Received r;
        const QString pictures = QString::fromStdString(path("pages-" + std::to_string(++made_)));
        QDir().mkpath(pictures);
        for (const QImage& page : test::pdfPages(pdf, pictures)) {
            const auto texts = test::barcodeTexts(page, ZXing::BarcodeFormat::Code128);
            r.pageSerials.emplace_back(texts.begin(), texts.end());
            r.pageSizes.push_back(
                {page.width() * 25.4 / test::kPdfPictureDpi, page.height() * 25.4 / test::kPdfPictureDpi});
        }
        return r;
    }
    static Received readRaster(const std::string& file) {
        Received r;
        for (const test::PwgPage& page : test::pwgPages(file)) {
            const auto texts = test::barcodeTexts(page.picture, ZXing::BarcodeFormat::Code128);
            r.pageSerials.emplace_back(texts.begin(), texts.end());
            r.pageSizes.push_back({page.widthPoints * 25.4 / 72, page.heightPoints * 25.4 / 72});
        }
        return r;
    }

    // What the printer behind `queue` received for the label `name`.
    std::optional<Received> received(const std::string& queue, const std::string& name) {
        if (queue == "pdf") {
            const auto f = receivedFile(env("PELVANTO_TEST_CUPS_PDF_OUT"), name, ".pdf");
            return f ? std::optional<Received>(readPdf(*f)) : std::nullopt;
        }
        if (queue == "custom") {
            const auto f = receivedFile(env("PELVANTO_TEST_CUPS_CUSTOM_SPOOL"), name, ".pdf");
            return f ? std::optional<Received>(readPdf(*f)) : std::nullopt;
        }
        const auto f = receivedFile(env("PELVANTO_TEST_CUPS_LABEL_SPOOL"), name, ".pwg");
        return f ? std::optional<Received>(readRaster(*f)) : std::nullopt;
    }
    static std::optional<std::string> queueNamed(const std::string& queue) {
        const char* name = env(queue == "pdf"      ? "PELVANTO_TEST_CUPS_PDF_QUEUE"
                               : queue == "custom" ? "PELVANTO_TEST_CUPS_CUSTOM_QUEUE"
                                                   : "PELVANTO_TEST_CUPS_LABEL_QUEUE");
        return name ? std::optional<std::string>(name) : std::nullopt;
    }

    static SampleSheet rollSheet(bool landscape = false) {
        SampleSheet roll;
        roll.paperWidth = landscape ? "55.00" : "90.00";
        roll.paperHeight = landscape ? "90.00" : "55.00";
        return roll;
    }

    // A run with no printer set up: the labels go to a PDF beside the label,
    // and the run says where.
    void expectPrintedToPdfBesideTheLabel(const std::string& name) {
        writeSetting("PrintSetting", "PrinVolu", "1");
        const Run run = printFile(writeSerialLabel(name, "1", rollSheet()));
        EXPECT_EQ(run.status, 0) << run.errors;
        const std::string pdf = path(name + ".pdf");
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(pdf)));
        EXPECT_NE(run.errors.find("no printer is set up: the labels were written to " + pdf),
                  std::string::npos)
            << run.errors;
    }

    const char* server_ = nullptr;
    std::vector<std::pair<std::string, std::string>> saved_;
    std::vector<std::string> queuesMade_;
    int ownServer_ = 0;
    int made_ = 0;
};

struct QueueCase {
    const char* queue;  // pdf (cups-pdf), custom (IPP PDF), label (IPP raster, fixed sizes)
    bool sheet;         // an A4 sheet of ten, else a 90 x 55 mm roll label
    bool landscape;     // a 55 x 90 mm roll label printed across
};

TEST_F(CupsJourney, EachQueueReceivesTheLabelsOnTheLabelsPage) {
    const QueueCase cases[] = {
        {"pdf", true, false},     {"pdf", false, false},   {"custom", true, false},
        {"custom", false, false}, {"label", false, false}, {"label", false, true},
    };
    for (const QueueCase& c : cases) {
        const std::optional<std::string> queue = queueNamed(c.queue);
        if (!queue) continue;  // cups-pdf runs as root only
        SCOPED_TRACE(std::string(c.queue) + (c.sheet ? " sheet" : c.landscape ? " landscape roll" : " roll"));
        const int count = c.sheet ? 12 : 3;
        writeSetting("PrintSetting", "PrinVolu", std::to_string(count));
        writeSetting("PrintSetting", "PaperDirec", c.landscape ? "1" : "0");
        const std::string name = std::string("cups") + c.queue + (c.sheet ? "sheet" : "roll") +
                                 (c.landscape ? "across" : "") + std::to_string(::getpid());
        const std::string file =
            writeSerialLabel(name, "7001", c.sheet ? SampleSheet{} : rollSheet(c.landscape));
        useQueue(*queue);
        const Run run = printFile(file);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(printRun().lastOutcome.result, PrintOutcome::Result::Printed);
        EXPECT_EQ(printRun().lastOutcome.output, *queue);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path(name + ".pdf"))))
            << "a PDF beside the label";
        const std::optional<Received> got = received(c.queue, name);
        ASSERT_TRUE(got.has_value()) << "the printer received nothing";
        const PageMm expected = c.sheet ? PageMm{210, 297} : PageMm{90, 55};
        ASSERT_EQ(got->pageSizes.size(), c.sheet ? 2u : 3u);
        Labels all;
        for (size_t p = 0; p < got->pageSizes.size(); ++p) {
            EXPECT_NEAR(got->pageSizes[p].width, expected.width, 1.0) << "page " << p + 1;
            EXPECT_NEAR(got->pageSizes[p].height, expected.height, 1.0) << "page " << p + 1;
            all.insert(got->pageSerials[p].begin(), got->pageSerials[p].end());
        }
        EXPECT_EQ(all, serials(7001, count));
    }
}

TEST_F(CupsJourney, AFailingQueueFailsTheRunWithItsReason) {
    const char* label = env("PELVANTO_TEST_CUPS_LABEL_URI");
    ASSERT_NE(label, nullptr);
    writeSetting("PrintSetting", "PrinVolu", "2");
    const std::string rejecting = makeQueue("rejecting", label, "-m everywhere");
    ASSERT_TRUE(shell("cupsreject " + rejecting).has_value());
    const std::string deleted = makeQueue("deleted", label, "-m everywhere");
    // The custom-size printer's driver on the fixed-size printer: the queue
    // takes the page, the printer refuses the job and CUPS cancels it.
    const char* custom = env("PELVANTO_TEST_CUPS_CUSTOM_URI");
    ASSERT_NE(custom, nullptr);
    const std::string mismatched = makeQueue("mismatched", custom, "-m everywhere");
    ASSERT_TRUE(shell("lpadmin -p " + mismatched + " -v " + label).has_value());
    struct Case {
        std::string queue;
        SampleSheet sheet;
        std::function<void()> duringRun;  // when the run's status window shows
        std::string says;
    };
    const std::string fixed = *queueNamed("label");
    SampleSheet notOffered = rollSheet();
    notOffered.paperWidth = "100.00";
    notOffered.paperHeight = "50.00";
    notOffered.labelWidth = "100.00";
    notOffered.labelHeight = "50.00";
    const std::string offered = "; it takes 50 x 30 mm, 90 x 55 mm, 101.6 x 152.4 mm";
    const std::vector<Case> cases = {
        {rejecting, rollSheet(), {}, "the printer \"" + rejecting + "\" is not accepting jobs"},
        {fixed,
         SampleSheet{},
         {},
         "the printer \"" + fixed + "\" does not take the label's page of 210 x 297 mm" + offered},
        {fixed,
         notOffered,
         {},
         "the printer \"" + fixed + "\" does not take the label's page of 100 x 50 mm" + offered},
        {"pv-nosuch", rollSheet(), {}, "the printer \"pv-nosuch\" (named by PRINTER) does not exist"},
        {mismatched, notOffered, {}, "CUPS cancelled the job " + mismatched + "-"},
        {deleted, rollSheet(), [&] { shell("lpadmin -x " + deleted); },
         "the printer \"" + deleted + "\" does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        useQueue(c.queue);
        if (c.duringRun)
            whenWindowOpens([&](QWidget&) {
                keepWindowOpen();
                c.duringRun();
            });
        const Run run = printFile(writeSerialLabel("failing", "1", c.sheet));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find("pelvanto: printing failed: " + c.says), std::string::npos) << run.errors;
        EXPECT_EQ(printRun().lastOutcome.result, PrintOutcome::Result::Failed);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("failing.pdf")))) << "a PDF instead";
        EXPECT_EQ(windowsNotOpened(), 0u);
    }
}

TEST_F(CupsJourney, AServerThatStopsAnsweringFailsTheRun) {
    writeSetting("PrintSetting", "PrinVolu", "2");
    const std::string file = writeSerialLabel("unanswered", "1", rollSheet());
    // Killed while the run draws: the job cannot be handed over.
    const std::optional<std::string> server = startOwnServer();
    if (!server) GTEST_SKIP() << "no CUPS server of the test's own could be started";
    whenWindowOpens([&](QWidget&) {
        keepWindowOpen();
        killOwnServer();
    });
    Run run = printFile(file);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("the CUPS server " + *server + " does not answer"), std::string::npos)
        << run.errors;
    EXPECT_EQ(printRun().lastOutcome.result, PrintOutcome::Result::Failed);
    // Down at the start, with the server set up: said, and no PDF instead.
    run = printFile(file);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("a printer is set up, but the CUPS server " + *server + " does not answer"),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("unanswered.pdf"))));
}

TEST_F(CupsJourney, WithoutAnyPrinterTheRunWritesAPdfAndSaysWhere) {
    if (QFileInfo::exists("/etc/cups/printers.conf")) GTEST_SKIP() << "this machine has printers set up";
    // The local server's socket, where no server ever ran.
    useServer(path("no-cupsd.sock"));
    expectPrintedToPdfBesideTheLabel("noprinter");
}

// A machine with the CUPS library but no server ever set up: libcups
// falls back to "localhost", which is no printer.
TEST_F(CupsJourney, WithNoServerChosenTheRunWritesAPdfAndSaysWhere) {
    for (const char* socket : {"/run/cups/cups.sock", "/var/run/cups/cups.sock"})
        if (QFileInfo::exists(socket)) GTEST_SKIP() << "this machine runs a CUPS server";
    const std::string settings = path("no-cups-settings");
    std::filesystem::create_directories(settings);
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::setenv("HOME", settings.c_str(), 1);
    ::setenv("CUPS_SERVERROOT", settings.c_str(), 1);
    ::unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    expectPrintedToPdfBesideTheLabel("noserver");
    ::setenv("HOME", savedHome.c_str(), 1);
    ::unsetenv("CUPS_SERVERROOT");
}

TEST_F(CupsJourney, TheDesignersPrinterDialogKeepsTheLabelsPageAndItsCopies) {
    const std::optional<std::string> queue = queueNamed("custom");
    ASSERT_TRUE(queue.has_value());
    useQueue(*queue);
    writeSetting("PrintSetting", "PrinVolu", "2");
    SampleSheet roll = rollSheet();
    roll.showPrinterDialog = true;
    const std::string name = "dialog" + std::to_string(::getpid());
    const std::string file = writeSerialLabel(name, "501", roll);
    start({file});
    // Qt's own dialog, accepted with three copies: it sets the printer's
    // default page (A4) on the printer it was given.
    int shown = 0;
    const PrinterDialogRoutine previous = setPrinterDialogRoutine([&](QPrinter& printer) {
        ++shown;
        QPrintDialog dialog(&printer);
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (auto* copies = dialog.findChild<QSpinBox*>("copies")) copies->setValue(3);
            dialog.accept();
        });
        return dialog.exec() == QDialog::Accepted;
    });
    trigger("标签(&F)/打印");
    setPrinterDialogRoutine(previous);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(printRun().lastOutcome.result, PrintOutcome::Result::Printed) << printRun().lastOutcome.message;
    EXPECT_TRUE(prompts.messages().empty());
    const std::optional<Received> got = received("custom", name);
    ASSERT_TRUE(got.has_value()) << "the printer received nothing";
    ASSERT_EQ(got->pageSizes.size(), 6u) << "two labels, three copies";
    for (const PageMm& page : got->pageSizes) {
        EXPECT_NEAR(page.width, 90, 1.0);
        EXPECT_NEAR(page.height, 55, 1.0);
    }
}

TEST_F(CupsJourney, TheDesignerShowsWhyARunFailed) {
    useQueue(*queueNamed("label"));
    writeSetting("PrintSetting", "PrinVolu", "1");
    start({writeSerialLabel("designer", "1", SampleSheet{})});
    trigger("标签(&F)/打印");
    EXPECT_EQ(printRun().lastOutcome.result, PrintOutcome::Result::Failed);
    const std::vector<std::string> shown = prompts.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("does not take the label's page of 210 x 297 mm"), std::string::npos) << shown[0];
}

}  // namespace
}  // namespace pelvanto
