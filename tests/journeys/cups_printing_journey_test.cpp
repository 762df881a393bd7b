// Printing to real CUPS queues (the private cupsd of scripts/test-services:
// a cups-pdf queue, an IPP Everywhere PDF printer with custom sizes, a
// 203-dpi raster label printer with fixed sizes, and queues of the test's
// own on a socket it listens on: CUPS's sample ZPL driver and a raw queue):
// what each printer received is decoded and its page size checked; a queue
// that rejects jobs, one deleted during the run, a server killed during the
// run or down at the start (whatever the form it is chosen in), a size the
// printer does not offer or a fraction past its range, a job CUPS cancels
// and one it stops (a failing filter, a device that cannot be opened) each
// fail the run with CUPS's reason and exit status 1; a disabled queue keeps
// the job and the run says why; a server restarted while the run follows
// the job is reached again, and one that stays away leaves the outcome
// unknown (exit status 4), as does one stopped while the job is handed over
// (it prints the job once it goes on); a server that accepts and never
// answers, or one stopped (SIGSTOP) while the run draws or follows, is given
// up on with "timed out"; the designer tells each outcome in its language; the printer
// dialog keeps the label's page and the copies chosen there. Skipped without
// the test CUPS server.
#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <thread>

#include "files/label_file_writer.h"
#include "journey_fixture.h"
#include "print/print_run.h"
#include "print/qt/cups_queue.h"
#include "print/qt/qt_label_printer.h"
#include "samples/sample_labels.h"
#include "support/pdf_barcodes.h"
#include "support/pwg_raster.h"
#include "support/silent_listener.h"
#include "support/split_answer_proxy.h"
#include "support/zpl_graphic.h"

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

// How long a test waits for a state of the server or a printer (a job
// listed, a file complete): long enough for a machine under load.
constexpr auto kStateWait = std::chrono::seconds(120);

// Waits until `reached` answers true or kStateWait has passed.
bool waitFor(const std::function<bool()>& reached) {
    const auto until = std::chrono::steady_clock::now() + kStateWait;
    while (!reached()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// A printer's socket of the test's own (a socket:// device): what each
// connection sent, in a file of its own ("1.out", "2.out", ...) that appears
// whole once the connection has closed. Bound at once, so the port is kept;
// it refuses connections, as a printer that is off does, until listen().
class SocketSink {
  public:
    explicit SocketSink(std::string folder) : folder_(std::move(folder)) {
        QDir().mkpath(QString::fromStdString(folder_));
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~SocketSink() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    std::string uri() const { return "socket://127.0.0.1:" + std::to_string(port_); }
    void listen() {
        if (thread_.joinable() || ::listen(fd_, 4) != 0) return;
        thread_ = std::thread([this] { serve(); });
    }
    // The file of the n-th connection, once whole; nullopt after kStateWait.
    std::optional<std::string> received(int n) const {
        const std::string file = folder_ + "/" + std::to_string(n) + ".out";
        if (!waitFor([&] { return QFileInfo::exists(QString::fromStdString(file)); })) return std::nullopt;
        return file;
    }

  private:
    void serve() {
        int count = 0;
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const int connection = ::accept(fd_, nullptr, nullptr);
            if (connection < 0) continue;
            const std::string file = folder_ + "/" + std::to_string(++count) + ".out";
            std::FILE* out = std::fopen((file + ".part").c_str(), "wb");
            char buffer[65536];
            ssize_t n;
            while ((n = ::read(connection, buffer, sizeof buffer)) > 0)
                if (out) std::fwrite(buffer, 1, static_cast<size_t>(n), out);
            ::close(connection);
            if (out) std::fclose(out);
            std::rename((file + ".part").c_str(), file.c_str());
        }
    }

    std::string folder_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

constexpr const char* kZplDriver = "-m drv:///sample.drv/zebra.ppd";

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
        // The shared server is started again in place if it ends (test-services
        // watches it): a test waits until it answers.
        if (!waitFor(
                [] { return shell("lpstat -r").value_or("").find("is running") != std::string::npos; })) {
            const char* log = env("PELVANTO_TEST_CUPS_LOG");
            FAIL() << "the test CUPS server " << server_ << " does not answer; its log ends:\n"
                   << (log ? shell(std::string("tail -n 40 ") + log + " || true").value_or("") : "");
        }
        // Labels one to a roll page, at the page's corner.
        for (const char* key : {"TopSpac", "LeftSpac", "PitchLevel", "VerticSpac"})
            writeSetting("PrintSetting", key, "0");
    }
    void TearDown() override {
        if (!server_) return;
        // A run the shared server failed: what the server said of it.
        if (HasFailure() && ownServer_ <= 0)
            if (const char* log = env("PELVANTO_TEST_CUPS_LOG"))
                std::cerr << "the test CUPS server's log ends:\n"
                          << shell(std::string("tail -n 40 ") + log + " || true").value_or("") << "\n";
        for (const std::string& queue : queuesMade_) shell("lpadmin -x " + queue);
        sink_.reset();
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
        if (model.find("everywhere") != std::string::npos) {
            EXPECT_TRUE(waitFor([&] {
                return shell("lpoptions -p " + name + " -l | grep -q PageSize").has_value();
            })) << "the driver of "
                << name << " was not made within " << kStateWait.count() << " s";
        }
        return name;
    }
    // A queue that fails every job: the sample ZPL driver whose last
    // filter exits 1 at once.
    std::string makeFailingFilterQueue() {
        const std::string zpl = *queueNamed("zpl");
        const std::string driver = path("zpl-driver.ppd");
        const int fd = ::open(driver.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const http_status_t got = cupsGetFd(CUPS_HTTP_DEFAULT, ("/printers/" + zpl + ".ppd").c_str(), fd);
        ::close(fd);
        EXPECT_EQ(got, HTTP_STATUS_OK)
            << "the driver of " << zpl << " cannot be read: " << cupsLastErrorString();
        QFile in(QString::fromStdString(driver));
        in.open(QIODevice::ReadOnly);
        QByteArray text = in.readAll();
        in.close();
        EXPECT_TRUE(text.contains("50 rastertolabel\""))
            << "the driver of " << zpl << " has no raster filter";
        text.replace("50 rastertolabel\"", "50 /bin/false\"");
        const std::string failing = path("failing-filter.ppd");
        QFile out(QString::fromStdString(failing));
        out.open(QIODevice::WriteOnly);
        out.write(text);
        out.close();
        return makeQueue("filter", sink().uri(), "-P " + failing);
    }
    SocketSink& sink() {
        if (!sink_) {
            sink_ = std::make_unique<SocketSink>(path("socket-printer"));
            sink_->listen();
        }
        return *sink_;
    }

    // A CUPS server of this test's own (to kill), with one label-printer queue as its default.
    std::optional<std::string> startOwnServer() {
        const char* script = env("PELVANTO_TEST_CUPSD");
        const char* printer = env("PELVANTO_TEST_CUPS_LABEL_URI");
        if (!script || !printer) return std::nullopt;
        // Its filters run as another user: the way to its folder is open.
        ::chmod(folder().c_str(), 0755);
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
    // Ends the server of the test's own (SIGTERM: cleanly, its jobs kept).
    void killOwnServer(int signal = SIGKILL) {
        if (ownServer_ <= 0) return;
        ::kill(ownServer_, signal);
        EXPECT_TRUE(waitFor([&] { return ::kill(ownServer_, 0) != 0; }))
            << "the CUPS server " << ownServer_ << " did not end within " << kStateWait.count() << " s";
        ownServer_ = 0;
        queuesMade_.clear();
    }
    // Starts it again in its folder: the same port, queues and jobs.
    bool restartOwnServer() {
        const auto started = shell("cd " + folder() + " && " + env("PELVANTO_TEST_CUPSD") + " " +
                                   path("cupsd") + " </dev/null");
        int port = 0;
        return started && std::sscanf(started->c_str(), "%d %d", &port, &ownServer_) == 2;
    }
    // Whether CUPS lists a job of `queue` that is not done.
    // A job of `queue` handed over whole and being printed: listed alone is
    // too early on a busy machine, as the document may still be on its way.
    static bool jobPrinting(const std::string& queue) {
        const auto printer = shell("lpstat -p " + queue);
        return printer && printer->find("now printing " + queue + "-") != std::string::npos;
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

    // The command-line print of `file` (as `pelvanto pp/ FILE`) in the
    // interface language `language` (English unless said): exit status and
    // what it wrote on standard error.
    struct Run {
        int status = -1;
        std::string errors;
    };
    Run printFile(const std::string& file, const char* language = "2") {
        writeSetting("Otherset", "language", language);
        ::testing::internal::CaptureStderr();
        ProgramStart started = startProgram({"pp/", file});
        Run run;
        run.errors = ::testing::internal::GetCapturedStderr();
        run.status = started.status.value_or(-1);
        writeSetting("Otherset", "language", "0");
        return run;
    }

    // The file a printer received whose name holds `name`, once complete
    // (written once the job is done: its size stays); nullopt after
    // kStateWait, with what was waited for in waitedFor_.
    std::optional<std::string> receivedFile(const std::string& folder, const std::string& name,
                                            const std::string& suffix) {
        std::optional<std::string> found;
        waitFor([&] {
            for (const QString& f : QDir(QString::fromStdString(folder)).entryList(QDir::Files)) {
                if (!f.contains(QString::fromStdString(name)) || !f.endsWith(QString::fromStdString(suffix)))
                    continue;
                const std::string whole = folder + "/" + f.toStdString();
                const qint64 before = QFileInfo(QString::fromStdString(whole)).size();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                if (before > 0 && before == QFileInfo(QString::fromStdString(whole)).size()) found = whole;
            }
            return found.has_value();
        });
        if (!found)
            waitedFor_ = "no complete file holding \"" + name + "\" and ending in " + suffix + " in " +
                         folder + " after " + std::to_string(kStateWait.count()) + " s";
        return found;
    }
    std::optional<std::string> sinkFile(const SocketSink& from, int n) {
        const std::optional<std::string> file = from.received(n);
        if (!file)
            waitedFor_ = "connection " + std::to_string(n) + " to " + from.uri() + " did not end within " +
                         std::to_string(kStateWait.count()) + " s";
        return file;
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
    static Received readZpl(const std::string& file) {
        constexpr double kDriverDpi = 203;  // the sample ZPL driver's default
        Received r;
        for (const QImage& page : test::zplPages(file)) {
            const auto texts = test::barcodeTexts(page, ZXing::BarcodeFormat::Code128);
            r.pageSerials.emplace_back(texts.begin(), texts.end());
            r.pageSizes.push_back({page.width() * 25.4 / kDriverDpi, page.height() * 25.4 / kDriverDpi});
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
        // The queues on the test's own socket: one connection a job.
        if (queue == "zpl" || queue == "raw") {
            const auto f = sinkFile(sink(), ++sinkJobs_);
            if (!f) return std::nullopt;
            return queue == "zpl" ? readZpl(*f) : readPdf(*f);
        }
        const auto f = receivedFile(env("PELVANTO_TEST_CUPS_LABEL_SPOOL"), name, ".pwg");
        return f ? std::optional<Received>(readRaster(*f)) : std::nullopt;
    }
    std::optional<std::string> queueNamed(const std::string& queue) {
        // The queues on the test's own socket, made at their first use.
        if (queue == "zpl" || queue == "raw") {
            std::string& made = queue == "zpl" ? zplQueue_ : rawQueue_;
            if (made.empty()) made = makeQueue(queue, sink().uri(), queue == "zpl" ? kZplDriver : "");
            return made;
        }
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
        EXPECT_NE(run.errors.find("No printer is set up: the labels were written to " + pdf),
                  std::string::npos)
            << run.errors;
    }

    const char* server_ = nullptr;
    std::vector<std::pair<std::string, std::string>> saved_;
    std::vector<std::string> queuesMade_;
    int ownServer_ = 0;
    int made_ = 0;
    std::unique_ptr<SocketSink> sink_;
    int sinkJobs_ = 0;
    std::string zplQueue_, rawQueue_;
    std::string waitedFor_;  // what the last wait for a printer's file was for
};

struct QueueCase {
    const char* queue;           // pdf (cups-pdf), custom (IPP PDF), label (IPP raster, fixed sizes),
                                 // zpl (the sample ZPL driver, custom sizes), raw (no driver, no sizes)
    bool sheet;                  // an A4 sheet of ten, else a 90 x 55 mm roll label
    bool landscape;              // a 55 x 90 mm roll label printed across
    const char* note = nullptr;  // what the run says on standard error after QUEUE
};

TEST_F(CupsJourney, EachQueueReceivesTheLabelsOnTheLabelsPage) {
    const QueueCase cases[] = {
        {"pdf", true, false},
        {"pdf", false, false},
        {"custom", true, false},
        {"custom", false, false},
        {"label", false, false},
        {"label", false, true},
        {"zpl", false, false},
        {"zpl", false, true},
        {"raw", false, false, "\" reports no sizes: the labels go out on the label's page of 90 x 55 mm"},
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
        if (c.note)
            EXPECT_NE(run.errors.find("pelvanto: The printer \"" + *queue + c.note), std::string::npos)
                << run.errors;
        else
            EXPECT_EQ(run.errors.find("pelvanto: "), std::string::npos) << run.errors;
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path(name + ".pdf"))))
            << "a PDF beside the label";
        const std::optional<Received> got = received(c.queue, name);
        ASSERT_TRUE(got.has_value()) << "the printer received nothing: " << waitedFor_;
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
    // Jobs CUPS stops: a filter that fails, a device that cannot be opened.
    const std::string failingFilter = makeFailingFilterQueue();
    const std::string unopenable =
        makeQueue("unopenable", "file:///nonexistent-folder/labels.prn", kZplDriver);
    const std::string zpl = *queueNamed("zpl");
    struct Case {
        std::string queue;
        SampleSheet sheet;
        std::function<void()> duringRun;  // when the run's status window shows
        std::string says;
        std::string andSays = {};  // further on in the message
    };
    const std::string fixed = *queueNamed("label");
    SampleSheet notOffered = rollSheet();
    notOffered.paperWidth = "100.00";
    notOffered.paperHeight = "50.00";
    notOffered.labelWidth = "100.00";
    notOffered.labelHeight = "50.00";
    const std::string offered = "; it takes 50 x 30 mm, 90 x 55 mm, 101.6 x 152.4 mm";
    // A third of a millimetre past the driver's widest label, both ways round.
    SampleSheet pastRange = rollSheet();
    pastRange.paperWidth = pastRange.paperHeight = "203.50";
    pastRange.labelWidth = pastRange.labelHeight = "203.50";
    const std::vector<Case> cases = {
        {rejecting, rollSheet(), {}, "The printer \"" + rejecting + "\" is not accepting jobs"},
        {fixed,
         SampleSheet{},
         {},
         "The printer \"" + fixed + "\" does not take the label's page of 210 x 297 mm" + offered},
        {fixed,
         notOffered,
         {},
         "The printer \"" + fixed + "\" does not take the label's page of 100 x 50 mm" + offered},
        {"pv-nosuch", rollSheet(), {}, "The printer \"pv-nosuch\" (named by PRINTER) does not exist"},
        {mismatched, notOffered, {}, "CUPS cancelled the job " + mismatched + "-"},
        {deleted, rollSheet(), [&] { shell("lpadmin -x " + deleted); },
         "The printer \"" + deleted + "\" does not exist"},
        {failingFilter, rollSheet(), {}, "CUPS stopped the job " + failingFilter + "-", ": Filter failed"},
        {unopenable, rollSheet(), {}, "CUPS stopped the job " + unopenable + "-"},
        {zpl,
         pastRange,
         {},
         "The printer \"" + zpl + "\" does not take the label's page of 203.5 x 203.5 mm",
         ", custom sizes from 12.7 x 12.7 mm to 203.2 x 1270 mm"},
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
        const size_t said = run.errors.find("pelvanto: printing failed: " + c.says);
        EXPECT_NE(said, std::string::npos) << run.errors;
        if (said != std::string::npos && !c.andSays.empty()) {
            EXPECT_NE(run.errors.find(c.andSays, said), std::string::npos) << run.errors;
        }
        EXPECT_EQ(printRun().lastOutcome.result, PrintOutcome::Result::Failed);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("failing.pdf")))) << "a PDF instead";
        EXPECT_EQ(windowsNotOpened(), 0u);
    }
    // In Chinese the whole line is Chinese: the frame and the printer's reason.
    useQueue(rejecting);
    const Run run = printFile(writeSerialLabel("failing", "1", rollSheet()), "0");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("pelvanto: 打印失败：打印机“" + rejecting + "”不接受作业"), std::string::npos)
        << run.errors;
    EXPECT_EQ(run.errors.find("printing failed"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("is not accepting"), std::string::npos) << run.errors;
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
    // Down at the start, with the server chosen in any form: said, with the
    // real reason, and no PDF instead.
    const std::string stoppedSocket = path("cupsd") + "/cups.sock";
    const std::string neverSocket = path("no-cupsd.sock");
    const std::pair<std::string, std::string> chosen[] = {
        {*server, "connection refused"},
        {stoppedSocket, "connection refused"},  // its socket left behind
        {neverSocket, "no such socket"},
    };
    for (const auto& [at, why] : chosen) {
        SCOPED_TRACE(at);
        useServer(at);
        run = printFile(file);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find("pelvanto: printing failed: A printer is set up, but the CUPS server " +
                                  at + " does not answer (" + why + ")"),
                  std::string::npos)
            << run.errors;
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("unanswered.pdf"))));
    }
}

// The server restarted while the run follows the job: reached again, the
// job followed by its id to its end. One that stays away: the job is CUPS's,
// its outcome unknown.
TEST_F(CupsJourney, AServerGoneWhileTheRunFollowsTheJobIsAskedAgain) {
    writeSetting("PrintSetting", "PrinVolu", "2");
    if (!startOwnServer()) GTEST_SKIP() << "no CUPS server of the test's own could be started";
    const std::string server = env("CUPS_SERVER");
    struct Case {
        bool restarted;
        int status;
    };
    for (const Case& c : {Case{true, 0}, Case{false, 4}}) {
        SCOPED_TRACE(c.restarted ? "restarted" : "stopped");
        // A printer that is off until the server is back: the job waits for it.
        SocketSink printer(path(c.restarted ? "printer-restarted" : "printer-stopped"));
        const std::string queue = makeQueue("later", printer.uri(), kZplDriver);
        useQueue(queue);
        std::atomic<bool> listed{false};
        std::thread follower([&] {
            listed = waitFor([&] { return jobPrinting(queue); });
            killOwnServer(SIGTERM);
            if (!c.restarted) return;
            restartOwnServer();
            printer.listen();
        });
        const Run run = printFile(writeSerialLabel("followed", "31", rollSheet()));
        follower.join();
        ASSERT_TRUE(listed) << "CUPS did not start printing a job of " << queue << " within "
                            << kStateWait.count() << " s";
        EXPECT_EQ(run.status, c.status) << run.errors;
        if (c.restarted) {
            EXPECT_EQ(run.errors.find("pelvanto: "), std::string::npos) << run.errors;
            EXPECT_EQ(printRun().lastOutcome.result, PrintOutcome::Result::Printed);
            const std::optional<std::string> got = sinkFile(printer, 1);
            ASSERT_TRUE(got.has_value()) << "the printer received nothing: " << waitedFor_;
            const Received labels = readZpl(*got);
            Labels all;
            for (const auto& page : labels.pageSerials) all.insert(page.begin(), page.end());
            EXPECT_EQ(all, serials(31, 2));
        } else {
            const size_t said =
                run.errors.find("pelvanto: outcome unknown: CUPS holds the job " + queue + "-");
            EXPECT_NE(said, std::string::npos) << run.errors;
            EXPECT_NE(run.errors.find(" and its outcome is unknown: the CUPS server " + server +
                                          " does not answer (connection refused) after " +
                                          std::to_string(kCupsReconnectSeconds) + " s",
                                      said),
                      std::string::npos)
                << run.errors;
            EXPECT_EQ(printRun().lastOutcome.result, PrintOutcome::Result::Unknown);
        }
    }
}

// A disabled queue keeps the job: the run says so and why, and succeeds;
// the labels print once the queue is enabled.
TEST_F(CupsJourney, ADisabledQueueKeepsTheJobAndTheRunSaysWhy) {
    writeSetting("PrintSetting", "PrinVolu", "2");
    const std::string queue = *queueNamed("zpl");
    ASSERT_TRUE(shell("cupsdisable -r 'label stock jammed' " + queue).has_value());
    useQueue(queue);
    const Run run = printFile(writeSerialLabel("waiting", "41", rollSheet()));
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(printRun().lastOutcome.result, PrintOutcome::Result::Printed);
    EXPECT_NE(run.errors.find("pelvanto: The labels wait in the printer's queue and print later: the job " +
                              queue + "-"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(
        run.errors.find(" waits in the queue \"" + queue + "\": the printer is stopped: label stock jammed"),
        std::string::npos)
        << run.errors;
    ASSERT_TRUE(shell("cupsenable " + queue).has_value());
    const std::optional<Received> got = received("zpl", "waiting");
    ASSERT_TRUE(got.has_value()) << "the printer received nothing: " << waitedFor_;
    Labels all;
    for (const auto& page : got->pageSerials) all.insert(page.begin(), page.end());
    EXPECT_EQ(all, serials(41, 2));
}

// A machine with the CUPS library but no server ever set up: libcups
// falls back to "localhost", which is no printer. The designer tells where
// the PDF went in the interface language.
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
    // The designer says it in its own language.
    start({path("noserver.kvx")});
    trigger("标签(&F)/打印");
    EXPECT_EQ(printRun().lastOutcome.result, PrintOutcome::Result::Printed);
    const std::vector<std::string> shown = prompts.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "没有设置打印机：标签已写入 " + path("noserver.pdf"));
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
    ASSERT_TRUE(got.has_value()) << "the printer received nothing: " << waitedFor_;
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
    EXPECT_EQ(shown[0],
              "标签打印失败！\n打印机“" + *queueNamed("label") +
                  "”不接受标签的页面 210 x 297 mm；它接受 50 x 30 mm、90 x 55 mm、101.6 x 152.4 mm");
}

// The designer in each of its languages tells a queue that does not take
// the label's page, one that is not accepting jobs and a job that waits in
// a stopped queue in the pack's words; only names, sizes and the reasons
// CUPS was given stay as they are.
TEST_F(CupsJourney, TheDesignerTellsEachOutcomeInItsLanguage) {
    const char* label = env("PELVANTO_TEST_CUPS_LABEL_URI");
    ASSERT_NE(label, nullptr);
    writeSetting("PrintSetting", "PrinVolu", "1");
    const std::string fixed = *queueNamed("label");
    const std::string rejecting = makeQueue("rejecting", label, "-m everywhere");
    ASSERT_TRUE(shell("cupsreject -r '卷纸用完' " + rejecting).has_value());
    const std::string stopped = makeQueue("stopped", sink().uri(), kZplDriver);
    ASSERT_TRUE(shell("cupsdisable -r '标签纸卡住' " + stopped).has_value());
    const std::string sheet = writeSerialLabel("sheet", "1", SampleSheet{});
    const std::string roll = writeSerialLabel("roll", "1", rollSheet());
    const std::string sizes = "50 x 30 mm、90 x 55 mm、101.6 x 152.4 mm";
    struct Case {
        const char* language;  // [Otherset] language
        std::string queue;
        std::string file;
        std::string shown;          // the message, or its start when `endsWith` is given
        std::string endsWith = {};  // after the job's number
    };
    const Case cases[] = {
        {"0", fixed, sheet,
         "标签打印失败！\n打印机“" + fixed + "”不接受标签的页面 210 x 297 mm；它接受 " + sizes},
        {"1", fixed, sheet,
         "標籤列印失敗！\n印表機「" + fixed + "」不接受標籤的頁面 210 x 297 mm；它接受 " + sizes},
        {"2", fixed, sheet,
         "Label printing failed!\nThe printer \"" + fixed +
             "\" does not take the label's page of 210 x 297 mm; it "
             "takes 50 x 30 mm, 90 x 55 mm, 101.6 x 152.4 mm"},
        {"0", rejecting, roll, "标签打印失败！\n打印机“" + rejecting + "”不接受作业：卷纸用完"},
        {"1", rejecting, roll, "標籤列印失敗！\n印表機「" + rejecting + "」不接受工作：卷纸用完"},
        {"2", rejecting, roll,
         "Label printing failed!\nThe printer \"" + rejecting + "\" is not accepting jobs: 卷纸用完"},
        {"0", stopped, roll, "标签在打印机的队列中等待，稍后打印：作业 " + stopped + "-",
         " 在队列“" + stopped + "”中等待：打印机已停止：标签纸卡住"},
        {"1", stopped, roll, "標籤在印表機的佇列中等待，稍後列印：工作 " + stopped + "-",
         " 在佇列「" + stopped + "」中等待：印表機已停止：标签纸卡住"},
        {"2", stopped, roll,
         "The labels wait in the printer's queue and print later: the job " + stopped + "-",
         " waits in the queue \"" + stopped + "\": the printer is stopped: 标签纸卡住"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue + " in language " + c.language);
        writeSetting("Otherset", "language", c.language);
        useQueue(c.queue);
        prompts.clear();
        restart({c.file});
        trigger("标签(&F)/打印");
        const std::vector<std::string> shown = prompts.messages();
        ASSERT_EQ(shown.size(), 1u);
        if (c.endsWith.empty()) {
            EXPECT_EQ(shown[0], c.shown);
            continue;
        }
        EXPECT_EQ(shown[0].rfind(c.shown, 0), 0u) << shown[0];
        ASSERT_GE(shown[0].size(), c.endsWith.size());
        EXPECT_EQ(shown[0].substr(shown[0].size() - c.endsWith.size()), c.endsWith) << shown[0];
    }
    writeSetting("Otherset", "language", "0");
}

// A server that accepts the connection and never answers (a hung cupsd, a
// printer's raw port named as the server) fails the run once it has let
// the time to answer pass, and says it timed out: on standard error, and in
// the designer in its language.
TEST_F(CupsJourney, AServerThatNeverAnswersFailsTheRunSayingItTimedOut) {
    test::SilentListener silent;
    ASSERT_TRUE(silent.listening());
    useServer(silent.server());
    writeSetting("PrintSetting", "PrinVolu", "1");
    const std::string file = writeSerialLabel("silent", "1", rollSheet());
    const Run run = printFile(file);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("pelvanto: printing failed: A printer is set up, but the CUPS server " +
                              silent.server() + " does not answer (timed out)"),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("silent.pdf"))));
    prompts.clear();
    restart({file});
    trigger("标签(&F)/打印");
    EXPECT_EQ(printRun().lastOutcome.result, PrintOutcome::Result::Failed);
    const std::vector<std::string> shown = prompts.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "标签打印失败！\n已设置打印机，但 CUPS 服务器 " + silent.server() + " 没有应答（超时）");
}

// A server stopped (SIGSTOP) while the run draws cannot take the job: the run
// fails, as it timed out. Stopped while the run follows the job: CUPS holds
// the job, its outcome is unknown once the server has said nothing for the
// time it is given.
TEST_F(CupsJourney, AServerStoppedDuringTheRunIsGivenUpOn) {
    writeSetting("PrintSetting", "PrinVolu", "2");
    const std::optional<std::string> server = startOwnServer();
    if (!server) GTEST_SKIP() << "no CUPS server of the test's own could be started";
    struct Case {
        bool whileFollowing;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {false, 1, "pelvanto: printing failed: the CUPS server " + *server + " does not answer (timed out)"},
        {true, 4,
         " and its outcome is unknown: the CUPS server " + *server + " does not answer (timed out) after " +
             std::to_string(kCupsReconnectSeconds) + " s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whileFollowing ? "while following" : "while drawing");
        // A printer that is off: the job stays with CUPS.
        SocketSink printer(path(c.whileFollowing ? "printer-following" : "printer-drawing"));
        const std::string queue = makeQueue("hung", printer.uri(), kZplDriver);
        useQueue(queue);
        std::atomic<bool> reached{false};
        std::thread stopper;
        if (c.whileFollowing)
            stopper = std::thread([&] {
                reached = waitFor([&] { return jobPrinting(queue); });
                ::kill(ownServer_, SIGSTOP);
            });
        else
            whenWindowOpens([&](QWidget&) {
                keepWindowOpen();
                reached = ::kill(ownServer_, SIGSTOP) == 0;
            });
        const Run run = printFile(writeSerialLabel("stopped", "51", rollSheet()));
        if (stopper.joinable()) stopper.join();
        ::kill(ownServer_, SIGCONT);
        ASSERT_TRUE(reached) << "the server was not stopped during the run";
        EXPECT_EQ(run.status, c.status) << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        if (c.whileFollowing) {
            EXPECT_NE(run.errors.find("pelvanto: outcome unknown: CUPS holds the job " + queue + "-"),
                      std::string::npos)
                << run.errors;
        }
    }
}

// A server killed while the job is handed over (before the document goes,
// or once it has gone and before CUPS's answer) fails the run with the true
// cause, and the job CUPS made for it is cancelled once the server answers
// again. One stopped (SIGSTOP) lets the time to answer pass with the job in
// its hands: the outcome is unknown (exit status 4, and the designer's box
// says so), naming the job and the queue to look at, and once the server
// goes on CUPS prints the whole job, so the labels were not to be printed again.
TEST_F(CupsJourney, AServerGoneWhileTheJobIsHandedOverIsToldTruly) {
    // A document of several parts: the parts after the first meet the closed connection.
    writeSetting("PrintSetting", "PrinVolu", "40");
    const std::optional<std::string> server = startOwnServer();
    if (!server) GTEST_SKIP() << "no CUPS server of the test's own could be started";
    const std::string queue = queuesMade_.back();
    const std::string file = writeSerialLabel("handed", "71", rollSheet());
    // What CUPS made of the job once it has done with it; nullopt when it
    // does not list the job, or has not done with it after kStateWait.
    const auto jobEnd = [&](const std::string& job) {
        std::optional<ipp_jstate_t> state;
        waitFor([&] {
            cups_job_t* jobs = nullptr;
            const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
            for (int i = 0; i < count; ++i)
                if (queue + "-" + std::to_string(jobs[i].id) == job) state = jobs[i].state;
            cupsFreeJobs(count, jobs);
            return state && *state >= IPP_JSTATE_CANCELED;
        });
        return state;
    };
    struct Case {
        int signal;
        CupsHandOver when;
        bool designer = false;  // printed from the designer, not pp/
    };
    for (const Case& c : {Case{SIGSTOP, CupsHandOver::Starting}, Case{SIGSTOP, CupsHandOver::Starting, true},
                          Case{SIGKILL, CupsHandOver::Starting}, Case{SIGKILL, CupsHandOver::Sent}}) {
        SCOPED_TRACE(std::string(c.signal == SIGSTOP ? "stopped" : "killed") +
                     (c.when == CupsHandOver::Sent ? " once the document went" : " before the document") +
                     (c.designer ? " in the designer" : ""));
        std::string job;
        std::thread restarter;
        const CupsHandOverWatch previous =
            setCupsHandOverWatch([&](CupsHandOver step, const std::string& made) {
                if (step != c.when) return;
                job = made;
                if (c.signal == SIGSTOP) {
                    ::kill(ownServer_, SIGSTOP);
                    return;
                }
                killOwnServer(SIGKILL);
                restarter = std::thread([&] { restartOwnServer(); });
            });
        Run run;
        if (c.designer) {
            prompts.clear();
            restart({file});
            trigger("标签(&F)/打印");
        } else {
            run = printFile(file);
        }
        setCupsHandOverWatch(previous);
        if (restarter.joinable()) restarter.join();
        if (c.signal == SIGSTOP) ::kill(ownServer_, SIGCONT);
        ASSERT_FALSE(job.empty()) << "the run handed no job over: " << run.errors;
        if (c.signal == SIGSTOP) {
            const std::string held =
                "CUPS holds the job " + job + " and its outcome is unknown: the CUPS server " + *server +
                " does not answer (timed out); look at the queue \"" + queue + "\" before printing again";
            const std::string heldShown = "CUPS 保留着作业 " + job + "，其结果未知：CUPS 服务器 " + *server +
                                          " 没有应答（超时）；再次打印前请先查看队列“" + queue + "”";
            EXPECT_EQ(printRun().lastOutcome.result, PrintOutcome::Result::Unknown);
            if (c.designer) {
                const std::vector<std::string> shown = prompts.messages();
                ASSERT_EQ(shown.size(), 1u);
                EXPECT_EQ(shown[0], "标签已交给打印机，但无法得知是否已打印。\n" + heldShown);
            } else {
                EXPECT_EQ(run.status, 4) << run.errors;
                EXPECT_NE(run.errors.find("pelvanto: outcome unknown: " + held), std::string::npos)
                    << run.errors;
                EXPECT_EQ(run.errors.find("printing failed"), std::string::npos) << run.errors;
            }
            // The server goes on: the job it held is printed, every label of it.
            const std::optional<ipp_jstate_t> end = jobEnd(job);
            ASSERT_TRUE(end.has_value())
                << "CUPS did not end the job " << job << " within " << kStateWait.count() << " s";
            EXPECT_EQ(*end, IPP_JSTATE_COMPLETED);
            continue;
        }
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_EQ(run.errors.find("successful-ok"), std::string::npos) << run.errors;
        const std::string failed = "pelvanto: printing failed: CUPS did not take the job for \"" + queue +
                                   "\": the CUPS server " + *server + " does not answer (";
        EXPECT_NE(run.errors.find(failed + "it closed the connection); the job " + job + " was cancelled"),
                  std::string::npos)
            << run.errors;
        const std::optional<ipp_jstate_t> end = jobEnd(job);
        ASSERT_TRUE(end.has_value()) << "CUPS does not list the job " << job;
        EXPECT_EQ(*end, IPP_JSTATE_CANCELED);
    }
}

// A busy server sends an answer's header and its body apart: the run waits
// for the body as long as for any answer, and the labels print.
TEST_F(CupsJourney, AServerThatSendsItsAnswersInPartsStillPrints) {
    const std::optional<std::string> queue = queueNamed("custom");
    ASSERT_TRUE(queue.has_value());
    test::SplitAnswerProxy proxy(server_, std::chrono::milliseconds(600));
    ASSERT_TRUE(proxy.listening());
    useServer(proxy.server());
    useQueue(*queue);
    writeSetting("PrintSetting", "PrinVolu", "2");
    const std::string name = "parts" + std::to_string(::getpid());
    const Run run = printFile(writeSerialLabel(name, "81", rollSheet()));
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_GT(proxy.pauses(), 0);
    const std::optional<Received> got = received("custom", name);
    ASSERT_TRUE(got.has_value()) << "the printer received nothing: " << waitedFor_;
    Labels all;
    for (const auto& page : got->pageSerials) all.insert(page.begin(), page.end());
    EXPECT_EQ(all, serials(81, 2));
}

}  // namespace
}  // namespace pelvanto
