#include "print/print_run.h"

#include <chrono>
#include <cmath>
#include <type_traits>

#include "core/origin_move.h"
#include "core/program.h"
#include "core/records.h"
#include "core/translation.h"
#include "data/record_values.h"
#include "data/source_connection.h"
#include "platform/numbers.h"
#include "platform/process_info.h"
#include "platform/prompts.h"
#include "platform/shown_text.h"
#include "print/label_printer.h"
#include "print/page_range.h"
#include "print/print_sheet.h"
#include "print/sheet_layout.h"
#include "print/source_check.h"

namespace pelvanto {

namespace {

PrintWindowRoutine& windowRoutine() {
    static PrintWindowRoutine r;
    return r;
}

PrintSettingsRoutine& settingsRoutine() {
    static PrintSettingsRoutine r;
    return r;
}

// Paper and label sizes, margins, gaps and offsets within what a sheet can
// be laid out with; larger values come from a damaged file or settings.
bool sheetLengthsInRange(const LabelDocument& doc, const PrintRunSettings& s) {
    auto sane = [](double mm) { return std::isfinite(mm) && std::fabs(mm) <= kLargestSheetLengthMm; };
    for (const std::string* t : {&doc.printLayout.paperWidth, &doc.printLayout.paperHeight,
                                 &doc.page.labelWidth, &doc.page.labelHeight})
        if (!sane(textToNumber(*t))) return false;
    for (const float v :
         {s.horizontalGap, s.verticalGap, s.topMargin, s.leftMargin, s.horizontalOffset, s.verticalOffset})
        if (!sane(v)) return false;
    return true;
}

// Whether the document draws anything on a label: a coloured or shaded
// page with its background switched on (switched off, the page prints
// white whatever colour it keeps), or an object shown and marked for output
// (data sources are never drawn).
bool hasPrintingObject(const LabelDocument& doc) {
    if (doc.page.showBackground && (doc.page.fillPattern != FillPattern::None ||
                                    (doc.page.labelColour != kWhite && doc.page.labelColour != kNoColour)))
        return true;
    bool found = false;
    forEachObjectList(doc, [&](const auto& list) {
        using Obj = typename std::decay_t<decltype(list)>::value_type;
        if constexpr (!std::is_same_v<Obj, DataSourceObject>)
            for (const auto& o : list) found = found || (o.outputFlag && !o.hidden);
    });
    return found;
}

// Why the check stopped the run in the interface language: the user's
// message; in English the check's own reason, which standard error has
// always given.
std::string checkReasonShown(const SourceCheckFailure& failure) {
    return interfaceLanguage() == 2 ? failure.reason : failure.message;
}

// Ends the run before it begins with `result`, the reason for the caller and
// the message the user is shown (empty: none).
PrintOutcome& stopBeforeRun(PrintOutcome::Result result, const std::string& reason,
                            const std::string& message, bool showNow, const std::string& reasonShown = {}) {
    PrintOutcome& outcome = printRun().lastOutcome;
    outcome.result = result;
    outcome.message = reason;
    outcome.messageShown = reasonShown;
    outcome.userMessage = message;
    if (showNow && !message.empty()) {
        prompts().messageBox(message, MsgStyle::Ok | MsgStyle::IconError);
        outcome.shown = true;
    }
    return outcome;
}

// The event passes of a run: the first at once (a window's first events,
// such as a driver clicking its abort button, run before the first sheet),
// then at most one every kEventPassIntervalMs of wall time, so a run of many
// small sheets spends its time printing, not repainting its window.
class EventPasses {
  public:
    explicit EventPasses(PrintStatusView* view) : view_(view) {}

    void pass() {
        const Clock::time_point now = Clock::now();
        if (passed_ && now - last_ < std::chrono::milliseconds(kEventPassIntervalMs)) return;
        if (view_)
            view_->letEventsRun();
        else
            letPendingEventsRun();
        last_ = now;
        passed_ = true;
    }

  private:
    using Clock = std::chrono::steady_clock;
    PrintStatusView* view_;
    Clock::time_point last_;
    bool passed_ = false;
};

int64_t product(int64_t a, int64_t b) {
    const double p = static_cast<double>(a) * static_cast<double>(b);
    return static_cast<int64_t>(std::trunc(p));
}

}  // namespace

void PrintStatusView::letEventsRun() { letPendingEventsRun(); }

PrintRunState& printRun() {
    static PrintRunState state;
    return state;
}

namespace {
[[maybe_unused]] const bool kRunResets = (addProgramResetHook([] { printRun() = PrintRunState{}; }), true);
}  // namespace

PrintWindowRoutine setPrintWindowRoutine(PrintWindowRoutine routine) {
    PrintWindowRoutine old = std::move(windowRoutine());
    windowRoutine() = std::move(routine);
    return old;
}

PrintSettingsRoutine setPrintSettingsRoutine(PrintSettingsRoutine routine) {
    PrintSettingsRoutine old = std::move(settingsRoutine());
    settingsRoutine() = std::move(routine);
    return old;
}

bool openPrintSettings() {
    if (!settingsRoutine()) return false;
    settingsRoutine()();
    return true;
}

bool hasPrintSettingsWindow() { return static_cast<bool>(settingsRoutine()); }

void onPrintAbortClicked() { printRun().printAborted = 1; }

void preparePrintRun() {
    Program& p = program();
    printRun().printAborted = 0;
    p.printDocument = p.currentDocument;
    LabelDocument& doc = p.printDocument;
    moveObjectsToOrigin(doc, 0, 0, 0, 0);
    compactLayerNumbers(doc);
    const int recordCount =
        countRecordsToPrint(doc.barcodes, doc.paragraphs, doc.texts, doc.pictures, doc.dataSources);
    PrintRunSettings s = readPrintRunSettings();
    fitRunToSheet(doc, s, recordCount);
    printRun().settings = s;
}

void printPages(LabelPrinter& printer, SourceConnection& database, PrintStatusView* view) {
    Program& p = program();
    PrintRunState& run = printRun();
    PrintOutcome outcome;
    const LabelDocument& doc = p.printDocument;
    const int64_t rows = doc.printLayout.rows;
    const int64_t perRow = run.settings.labelsPerRow;
    const int64_t perSheet = rows > 0 && perRow > 0 ? product(rows, perRow) : 0;
    const int sheets = sheetCountFor(run.settings.labelCount, static_cast<double>(perSheet));

    std::vector<int32_t> pages;
    letPendingEventsRun();
    const bool allSheets = p.printRangeText.empty() || p.printRangeText == "0";
    if (!allSheets) parsePageRange(p.printRangeText, pages, sheets);
    letPendingEventsRun();

    PrintJobRequest request;
    request.documentName = doc.info.workName;
    request.labelFilePath = doc.info.filePath;
    request.showPrinterDialog = doc.printLayout.showPrinterDialog;
    request.orientation = run.settings.paperDirection;
    request.paperWidthTenths = truncToInt32(textToNumber(doc.printLayout.paperWidth) * 10.0);
    request.paperHeightTenths = truncToInt32(textToNumber(doc.printLayout.paperHeight) * 10.0);

    if (!sheetLengthsInRange(doc, run.settings)) {
        outcome.result = PrintOutcome::Result::Failed;
        outcome.message = "the paper or label size, a margin, gap or offset is out of range";
        outcome.messageShown =
            translateText(7, 70, "LabTriPubTriCmd15", "纸张或标签的尺寸、边距、间距或偏移超出范围");
    } else if (!printer.startJob(request)) {
        // A cancelled printer dialog ends the run: nothing is printed.
        outcome.result =
            printer.wasCancelled() ? PrintOutcome::Result::Cancelled : PrintOutcome::Result::Failed;
        outcome.message = printer.errorText();
        outcome.messageShown = printer.errorShown();
        outcome.output = printer.outputName();
    } else {
        const int copies = printer.copies();
        if (view) view->showWindow();
        bool failed = false;
        EventPasses events(view);
        database.startRun();
        for (int copy = 1; copy <= copies && !failed; ++copy) {
            if (view) view->showCopy(copy);
            for (int sheet = 1; sheet <= sheets; ++sheet) {
                if (view) view->showSheet(sheet);
                events.pass();
                const int64_t before = product(sheet - 1, perSheet);
                const int64_t last = product(sheet, perSheet);
                if (!allSheets && !isPageSelected(pages, sheet)) continue;
                DrawingSurface* surface = printer.beginSheet();
                if (!surface) {
                    failed = true;
                    break;
                }
                printSheet(*surface, database, sheet, before, last);
                // A value that cannot be printed ends the run: no sheet goes out with it missing.
                if (!database.refusedValue().empty()) {
                    failed = true;
                    break;
                }
                if (!printer.newPage() || run.printAborted == 1) break;
            }
            if (failed) break;
            if (!printer.nextCopy() || run.printAborted == 1) break;
        }
        const bool ended = printer.endJob(!failed);
        outcome.sheetsPrinted = printer.sheetsDrawn();
        outcome.output = printer.outputName();
        if (failed || !ended) {
            outcome.result = !failed && printer.outcomeUnknown() ? PrintOutcome::Result::Unknown
                                                                 : PrintOutcome::Result::Failed;
            outcome.message = database.refusedValue().empty() ? printer.errorText() : database.refusedValue();
            if (database.refusedValue().empty()) outcome.messageShown = printer.errorShown();
        } else if (run.printAborted == 1) {
            outcome.result = PrintOutcome::Result::Cancelled;
            outcome.message = "the print run was aborted";
            outcome.messageShown = translateText(7, 70, "LabTriPubTriCmd16", "打印已中止");
        } else if (outcome.sheetsPrinted == 0) {
            outcome.result = PrintOutcome::Result::NothingToPrint;
            outcome.message = "no sheet to print";
            outcome.messageShown = translateText(7, 70, "LabTriPubTriCmd17", "没有要打印的页");
        } else {
            outcome.result = PrintOutcome::Result::Printed;
            outcome.note = printer.noteText();
            outcome.noteShown = printer.noteShown();
        }
    }
    p.printRangeText.clear();
    run.lastOutcome = outcome;
    if (view) view->closeWindow();
}

void showPrintOutcome(const PrintOutcome& outcome) {
    if (outcome.shown) return;
    // The reasons carry names, paths and what drivers and CUPS say: shown
    // with their unshowable characters escaped.
    if (!outcome.userMessage.empty())
        prompts().messageBox(shownLines(outcome.userMessage), MsgStyle::Ok | MsgStyle::IconInformation);
    else if (outcome.result == PrintOutcome::Result::Failed)
        prompts().messageBox(translateText(7, 70, "LabTriPubTriInfo71", "标签打印失败！") + "\n" +
                                 shownLines(outcome.reasonShown()),
                             MsgStyle::Ok | MsgStyle::IconError);
    else if (outcome.result == PrintOutcome::Result::Unknown)
        prompts().messageBox(
            translateText(7, 70, "LabTriPubTriPrinter5", "标签已交给打印机，但无法得知是否已打印。") + "\n" +
                shownLines(outcome.reasonShown()),
            MsgStyle::Ok | MsgStyle::IconWarning);
    else if (outcome.result == PrintOutcome::Result::Printed && !outcome.noteShown.empty())
        prompts().messageBox(shownLines(outcome.noteShown), MsgStyle::Ok | MsgStyle::IconInformation);
}

void runPrintJob(LabelPrinter& printer, SourceConnection& database, PrintStatusView* view) {
    letPendingEventsRun();
    preparePrintRun();
    letPendingEventsRun();
    printPages(printer, database, view);
}

PrintOutcome startPrintRun() {
    printRun().lastOutcome = PrintOutcome{};
    const LabelDocument& document = program().currentDocument;
    // A label without anything to draw would print blank sheets.
    if (!hasPrintingObject(document)) {
        const std::string shown = translateText(7, 70, "LabTriPubTriInfo97", "标签中没有要打印的对象。");
        return stopBeforeRun(PrintOutcome::Result::NothingToPrint, "nothing to print", shown, false, shown);
    }
    // A quantity past the most labels a run counts would be cut to that count
    // and print for days: it is refused (a data-bound label counts its records).
    if (textToNumber(runQuantityText()) > 2147483647.0 &&
        countRecordsToPrint(document.barcodes, document.paragraphs, document.texts, document.pictures,
                            document.dataSources) == 0) {
        const std::string shown = fillTextMarks(
            translateText(7, 70, "LabTriPubTriRefuse17",
                          "数量 %1 超过一次打印能打印的标签数（最多 %2 张），没有打印任何标签。"),
            {runQuantityText(), "2147483647"});
        return stopBeforeRun(PrintOutcome::Result::Failed,
                             "the quantity " + runQuantityText() + " is more than a run prints", shown, true,
                             shown);
    }
    // A start position past the last label of the run leaves every cell of
    // every sheet empty: blank paper would go out as a good run. Labels
    // below the start position are never printed, so nothing would print.
    const int records = countRecordsToPrint(document.barcodes, document.paragraphs, document.texts,
                                            document.pictures, document.dataSources);
    const int64_t labels = records > 0 ? records : textToInt(runQuantityText());
    const int32_t start = readPrintRunSettings().startPosition;
    if (labels > 0 && start > labels) {
        const std::string shown =
            fillTextMarks(translateText(7, 70, "LabTriPubTriCmd21",
                                        "起始位置 %1 在本次打印的 %2 张标签之后，没有标签可打印。"),
                          {std::to_string(start), std::to_string(labels)});
        return stopBeforeRun(PrintOutcome::Result::NothingToPrint,
                             "the start position " + std::to_string(start) + " lies past the " +
                                 std::to_string(labels) + " labels of the run: it leaves no label to print",
                             shown, false, shown);
    }
    // A bound object whose field cannot be found, a source that cannot be
    // reached now, a query that fails or no longer gives a bound field, a
    // first record without one: the labels would print without their
    // values, so the run stops before it begins.
    // The run prints on the connection the check read on: each query runs once.
    auto database = std::make_shared<SourceConnection>();
    if (const std::optional<SourceCheckFailure> failure = checkLabelBindings(document, *database))
        return stopBeforeRun(PrintOutcome::Result::Failed, failure->reason, failure->message, true,
                             checkReasonShown(*failure));
    PrintJob job = [database](PrintStatusView* view) {
        std::unique_ptr<LabelPrinter> printer = makeLabelPrinter();
        runPrintJob(*printer, *database, view);
    };
    if (windowRoutine())
        windowRoutine()(job);
    else
        job(nullptr);
    return printRun().lastOutcome;
}

}  // namespace pelvanto
