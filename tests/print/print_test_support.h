#pragma once
// A printer that records what every sheet drew, and a scratch program folder
// whose settings file the tests write.
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/ini_file.h"
#include "platform/program_home.h"
#include "print/label_printer.h"
#include "print/print_run.h"
#include "print/print_settings.h"
#include "surface/recording_surface.h"

namespace pelvanto::test {

struct RecordedJob {
    PrintJobRequest request;
    bool started = false;
    bool ended = false;
    bool complete = false;  // what the run said as it ended the job
    std::vector<std::unique_ptr<RecordingSurface>> sheets;
    int newPages = 0;
    int nextCopies = 0;

    // The texts written on sheet i (characters joined in call order).
    std::string textOf(size_t i) const {
        std::string s;
        for (const auto& c : sheets.at(i)->calls())
            if (c.op == "writeText" || c.op == "drawText") s += c.text;
        return s;
    }
};

class RecordingPrinter final : public LabelPrinter {
  public:
    RecordingPrinter(RecordedJob& job, int copies, bool cancel)
        : job_(job), copies_(copies), cancel_(cancel) {}
    bool startJob(const PrintJobRequest& request) override {
        job_.request = request;
        if (cancel_ && request.showPrinterDialog) return false;
        job_.started = true;
        return true;
    }
    int copies() const override { return copies_; }
    DrawingSurface* beginSheet() override {
        // A4 at 96 dpi, a printer page rather than a board.
        job_.sheets.push_back(std::make_unique<RecordingSurface>(794, 1123, 96.0, false));
        return job_.sheets.back().get();
    }
    bool newPage() override {
        ++job_.newPages;
        return true;
    }
    bool nextCopy() override {
        ++job_.nextCopies;
        return true;
    }
    bool endJob(bool complete) override {
        job_.ended = true;
        job_.complete = complete;
        return true;
    }
    bool wasCancelled() const override { return cancel_; }
    int sheetsDrawn() const override { return static_cast<int>(job_.sheets.size()); }
    std::string errorText() const override { return cancel_ ? "cancelled" : ""; }
    std::string outputName() const override { return "recording"; }

  private:
    RecordedJob& job_;
    int copies_;
    bool cancel_;
};

// A fresh program with its own program folder (settings file) and a recording
// printer; restores everything afterwards.
class PrintFixture {
  public:
    explicit PrintFixture(int copies = 1, bool cancelDialog = false) {
        const char* home = std::getenv("PELVANTO_HOME");
        if (home) oldHome_ = home;
        setenv("PELVANTO_HOME", dir_.path().toUtf8().constData(), 1);
        resetProgram();
        setRunQuantityOverride(std::nullopt);
        previousFactory_ = setLabelPrinterFactory([this, copies, cancelDialog] {
            jobs.push_back(std::make_unique<RecordedJob>());
            return std::make_unique<RecordingPrinter>(*jobs.back(), copies, cancelDialog);
        });
        previousWindow_ = setPrintWindowRoutine({});
    }
    ~PrintFixture() {
        setLabelPrinterFactory(previousFactory_);
        setPrintWindowRoutine(previousWindow_);
        setRunQuantityOverride(std::nullopt);
        if (oldHome_.empty())
            unsetenv("PELVANTO_HOME");
        else
            setenv("PELVANTO_HOME", oldHome_.c_str(), 1);
        resetProgram();
    }
    void set(const char* key, const std::string& value) { writeSetting("PrintSetting", key, value); }
    std::string folder() const { return dir_.path().toStdString() + "/"; }
    RecordedJob& job() { return *jobs.back(); }

    std::vector<std::unique_ptr<RecordedJob>> jobs;

  private:
    QTemporaryDir dir_;
    std::string oldHome_;
    LabelPrinterFactory previousFactory_;
    PrintWindowRoutine previousWindow_;
};

// The translation switch and the language packs the program ships (built
// into the program folder), speaking `language` ([Otherset] language: "0"
// Simplified, "1" Traditional, "2" English) while it lives. Made after the
// PrintFixture, whose settings file it writes.
class ShippedPacks {
  public:
    explicit ShippedPacks(const char* language) {
        setInstalledProgramFolder(PELVANTO_PROGRAM_DIR);
        writeSetting("Otherset", "language", language);
    }
    ~ShippedPacks() {
        writeSetting("Otherset", "language", "0");
        setInstalledProgramFolder({});
    }
    ShippedPacks(const ShippedPacks&) = delete;
    ShippedPacks& operator=(const ShippedPacks&) = delete;
};

}  // namespace pelvanto::test
