#include "print/command_line_print.h"

#include <cmath>
#include <iostream>
#include <type_traits>

#include "core/new_document.h"
#include "core/program.h"
#include "core/records.h"
#include "core/translation.h"
#include "files/label_file_reader.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/process_info.h"
#include "platform/prompts.h"
#include "platform/shown_text.h"
#include "print/print_run.h"
#include "print/print_settings.h"
#include "surface/picture_store.h"

namespace pelvanto {

namespace {

std::vector<std::string> splitAll(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// Calls f(list) for the lists that command-line values visit: every object
// list but the data sources.
template <class F>
void forEachVisitedList(LabelDocument& d, F&& f) {
    forEachObjectList(d, [&](auto& list) {
        using Obj = typename std::decay_t<decltype(list)>::value_type;
        if constexpr (!std::is_same_v<Obj, DataSourceObject>) f(list);
    });
}

template <class Obj>
void putValue(Obj& o, const std::string& value) {
    if constexpr (std::is_same_v<Obj, BarcodeObject>) {
        o.barcodeData = value;
    } else if constexpr (std::is_same_v<Obj, ParagraphObject> || std::is_same_v<Obj, TextObject>) {
        o.content = value;
    } else if constexpr (std::is_same_v<Obj, PictureObject>) {
        o.pictureFile = value;
        // Only a regular picture file within the picture limit is read.
        std::optional<std::vector<uint8_t>> bytes = readPictureFileBytes(value);
        o.pictureData = bytes ? ByteBlock(std::move(*bytes)) : ByteBlock();
    } else {
        (void)o;
        (void)value;
    }
}

constexpr const char* kSection = "PrintSetting";

bool isCode(double value, double code) { return std::fabs(value - code) <= 1e-7; }

std::string tr(const char* key, const char* text) { return translateText(7, 70, key, text); }

// The lines of a text, each without its line break ("\r\n" or "\n").
std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Without windows, the message boxes of a command-line form wait for the
// form's next line of its own: what that line says again (a refused run's
// reason, the failure it heads) is said once, by that line; the rest goes to
// standard error first, a line each beginning with "pelvanto: ".
class ConsoleBoxes : public Prompts {
  public:
    ConsoleBoxes() : headless_(prompts()) {
        if (!promptsHeadless()) return;
        setPrompts(this);
        active() = this;
    }
    ~ConsoleBoxes() override {
        if (active() != this) return;
        sayBefore({});
        active() = nullptr;
        setPrompts(nullptr);
    }
    ConsoleBoxes(const ConsoleBoxes&) = delete;
    ConsoleBoxes& operator=(const ConsoleBoxes&) = delete;

    static ConsoleBoxes*& active() {
        static ConsoleBoxes* boxes = nullptr;
        return boxes;
    }

    // The box of a refused run whose reason the form's next line gives in
    // its own words (in English the check's reason, not the box's lines):
    // said by that line alone.
    void toldByNextLine(const std::string& text) { toldByLine_ = text; }

    // Says the boxes kept, but for the lines that `line` says again.
    void sayBefore(const std::string& line) {
        const std::string failed = tr("LabTriPubTriInfo71", "标签打印失败！");
        for (const std::string& text : kept_) {
            if (!line.empty() && !toldByLine_.empty() && text == toldByLine_) continue;
            std::string rest;
            for (const std::string& part : textLines(text)) {
                const bool saidAgain =
                    !line.empty() && (part == failed || line.find(shownText(part)) != std::string::npos);
                if (!part.empty() && !saidAgain) rest += part + "\n";
            }
            if (!rest.empty()) writeMessageWithoutWindow(rest);
        }
        kept_.clear();
        toldByLine_.clear();
    }

    int messageBox(std::string_view text, int style, std::string_view) override {
        kept_.emplace_back(text);
        return closedMessageBoxAnswer(style);
    }
    std::optional<std::string> inputBox(std::string_view title, std::string_view prompt,
                                        std::string_view initial, bool hidden) override {
        return headless_.inputBox(title, prompt, initial, hidden);
    }
    std::optional<FileDialogResult> openFileDialog(const FileDialogRequest& r) override {
        return headless_.openFileDialog(r);
    }
    std::optional<FileDialogResult> saveFileDialog(const FileDialogRequest& r) override {
        return headless_.saveFileDialog(r);
    }
    std::optional<uint32_t> chooseColour(uint32_t initial) override {
        return headless_.chooseColour(initial);
    }
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override {
        return headless_.chooseFont(initial);
    }

  private:
    Prompts& headless_;
    std::vector<std::string> kept_;
    std::string toldByLine_;
};

// One line of standard error, in the interface language, the program's name
// first; after the message boxes it does not say again.
void say(const std::string& line) {
    if (ConsoleBoxes* boxes = ConsoleBoxes::active()) boxes->sayBefore(line);
    std::cerr << "pelvanto: " << line << std::endl;
}

// A frame text of the packs with the values put in, each made fit to show.
void sayFramed(const char* key, const char* text, const std::vector<std::string>& values) {
    std::vector<std::string> shown;
    for (const std::string& v : values) shown.push_back(shownText(v));
    say(fillTextMarks(tr(key, text), shown));
}

// A reason of several lines (a message of the designer: the run's failure,
// the object, the data source, why) on the one line of standard error: its
// lines after the run's failure, which the frame says already, joined.
std::string oneLine(const std::string& reason) {
    const std::string failed = tr("LabTriPubTriInfo71", "标签打印失败！");
    const std::string separator = tr("LabTriPubTriCmd18", "；");
    std::string line;
    for (std::string part : textLines(reason)) {
        while (!part.empty() && part.back() == ' ') part.pop_back();
        if (!part.empty() && part != failed) line += (line.empty() ? "" : separator) + part;
    }
    return line;
}

// Each line of a text the run gives in the interface language, on a line of
// its own.
void sayLines(const std::string& text) {
    for (const std::string& line : textLines(text))
        if (!line.empty()) say(shownText(line));
}

int exitStatusOf(const PrintOutcome& outcome) {
    // A run refused before it began showed its reason in a box: the frame
    // below says it, once, whatever words each uses.
    if (ConsoleBoxes* boxes = ConsoleBoxes::active(); boxes && outcome.shown)
        boxes->toldByNextLine(outcome.userMessage);
    switch (outcome.result) {
        case PrintOutcome::Result::Printed:
            sayLines(outcome.noteShown.empty() ? outcome.note : outcome.noteShown);
            return 0;
        case PrintOutcome::Result::Cancelled:
            // An abort from the status window ends a run that has printed
            // what it had done: say so, and where it went.
            if (outcome.sheetsPrinted == 1)
                sayFramed("LabTriPubTriCmd5", "打印已停止：%1，此前已打印 1 张，已输出到 %2",
                          {oneLine(outcome.reasonShown()), outcome.output});
            else if (outcome.sheetsPrinted > 1)
                sayFramed(
                    "LabTriPubTriCmd4", "打印已停止：%1，此前已打印 %2 张，已输出到 %3",
                    {oneLine(outcome.reasonShown()), std::to_string(outcome.sheetsPrinted), outcome.output});
            else
                sayFramed("LabTriPubTriCmd2", "没有打印：%1", {oneLine(outcome.reasonShown())});
            return 2;
        case PrintOutcome::Result::NothingToPrint:
            sayFramed("LabTriPubTriCmd2", "没有打印：%1", {oneLine(outcome.reasonShown())});
            return 3;
        case PrintOutcome::Result::Unknown:
            sayFramed("LabTriPubTriCmd3", "结果不明：%1", {oneLine(outcome.reasonShown())});
            return 4;
        case PrintOutcome::Result::Failed:
        default:
            sayFramed("LabTriPubTriCmd1", "打印失败：%1", {oneLine(outcome.reasonShown())});
            return 1;
    }
}

// The frame of every form: clear the document, read the label; false (with
// the message shown) when it cannot be read.
bool loadLabel(const std::vector<std::string>& args) {
    letPendingEventsRun();
    LabelDocument& doc = program().currentDocument;
    clearLabelDocument(doc);
    initNewLabelDocument(doc);
    const std::string path = args.size() > 1 ? args[1] : std::string();
    if (!readLabelFile(path, doc)) {
        const std::string why = typedFileRefusal(path);
        prompts().messageBox(
            translateText(7, 70, "LabTriPubTriInfo71", "标签打印失败！") + (why.empty() ? "" : "\r\n" + why),
            MsgStyle::Ok | MsgStyle::IconError);
        // Framed as every failed run is.
        const std::string reason =
            why.empty() ? fillTextMarks(tr("LabTriPubTriCmd6", "无法读取标签文件“%1”"), {shownText(path)})
                        : fillTextMarks(tr("LabTriPubTriCmd7", "无法读取标签文件“%1”：%2"),
                                        {shownText(path), shownText(why)});
        say(fillTextMarks(tr("LabTriPubTriCmd1", "打印失败：%1"), {reason}));
        return false;
    }
    letPendingEventsRun();
    return true;
}

// Whether an object of the label is marked for command-line input: zd/
// prints those alone, so without one it has nothing to print.
bool hasInputObject(LabelDocument& doc) {
    bool found = false;
    forEachVisitedList(doc, [&](auto& list) {
        for (const auto& o : list) found = found || o.inputFlag;
    });
    if (!found)
        sayFramed("LabTriPubTriCmd2", "没有打印：%1",
                  {tr("LabTriPubTriCmd8", "标签中没有标记为命令行输入的对象")});
    return found;
}

// A run with the quantity held in memory for it alone. The run itself checks
// the label's data sources as they are now before it begins.
int printWithQuantity(const std::optional<std::string>& quantity) {
    const std::optional<std::string> previous = runQuantityOverride();
    if (quantity) setRunQuantityOverride(quantity);
    const PrintOutcome outcome = startPrintRun();
    setRunQuantityOverride(previous);
    return exitStatusOf(outcome);
}

}  // namespace

std::vector<std::string> splitCommandLineList(const std::string& text) {
    if (text.empty()) return {};
    return splitAll(text, "|");
}

void markInputObjects(LabelDocument& document) {
    forEachVisitedList(document, [](auto& list) {
        for (auto& o : list) o.outputFlag = o.inputFlag;
    });
}

void applyCommandLineValues(const std::vector<std::string>& items, LabelDocument& document) {
    forEachVisitedList(document, [&](auto& list) {
        for (auto& o : list) {
            const std::string key = objectKey(o);
            for (const std::string& item : items) {
                std::string itemKey, value;
                if (!item.empty()) {
                    const auto pieces = splitAll(item, "//");
                    itemKey = pieces[0];
                    if (pieces.size() >= 2) value = pieces[1];
                }
                if (o.inputFlag && itemKey == key) {
                    o.outputFlag = true;
                    if (!value.empty()) putValue(o, value);
                    break;
                }
                o.outputFlag = false;
            }
        }
    });
}

CommandLineCounts decideCommandLineCounts(const std::vector<std::string>& options) {
    CommandLineCounts c;
    if (options.empty()) return c;
    const std::string& x = options[0];
    const double v = textToNumber(x);
    const bool zero = x == " " || v == 0.0;
    const bool positive = v > 1e-7;
    if (options.size() == 1) {
        if (zero) {
            c = {CommandLineCounts::Action::Print, false, "1", false};
        } else if (isCode(v, -1)) {
            c = {CommandLineCounts::Action::Print, true, "1", false};
        } else if (isCode(v, -2)) {
            c = {CommandLineCounts::Action::Print, false, std::nullopt, false};
        } else if (isCode(v, -3)) {
            c = {CommandLineCounts::Action::Print, true, std::nullopt, false};
        } else if (isCode(v, -4)) {
            c = {CommandLineCounts::Action::OpenPrintSettings, true, std::nullopt, false};
        } else if (positive) {
            c = {CommandLineCounts::Action::Print, true, x, false};
        }
        return c;
    }
    const std::string& y = options[1];
    if (zero) {
        c = {CommandLineCounts::Action::Print, false, y, false};
    } else if (isCode(v, -1)) {
        c = {CommandLineCounts::Action::Print, true, y, false};
    } else if (isCode(v, -2)) {
        c = {CommandLineCounts::Action::Print, false, y, false};
    } else if (isCode(v, -3)) {
        c = {CommandLineCounts::Action::Print, true, y, false};
    } else if (isCode(v, -4)) {
        c = {CommandLineCounts::Action::OpenPrintSettings, true, y, true};
    } else if (positive) {
        c = {CommandLineCounts::Action::Print, true, x, false};
    }
    return c;
}

int printLabelFileAsStored(const std::vector<std::string>& args) {
    if (!loadLabel(args)) return 1;
    const int status = printWithQuantity(std::nullopt);
    letPendingEventsRun();
    return status;
}

int commandLinePrintFile(const std::vector<std::string>& args) {
    if (!loadLabel(args)) return 1;
    LabelDocument& doc = program().currentDocument;
    if (!hasInputObject(doc)) return 3;
    doc.printLayout.showPrinterDialog = false;
    markInputObjects(doc);
    const int status = printWithQuantity(std::nullopt);
    letPendingEventsRun();
    return status;
}

int commandLinePrintWithValues(const std::vector<std::string>& args) {
    if (!loadLabel(args)) return 1;
    LabelDocument& doc = program().currentDocument;
    if (!hasInputObject(doc)) return 3;
    doc.printLayout.showPrinterDialog = false;
    applyCommandLineValues(splitCommandLineList(args.size() > 2 ? args[2] : std::string()), doc);
    const int status = printWithQuantity(std::string("1"));
    letPendingEventsRun();
    return status;
}

int commandLinePrintWithCounts(const std::vector<std::string>& args) {
    if (!loadLabel(args)) return 1;
    LabelDocument& doc = program().currentDocument;
    if (!hasInputObject(doc)) return 3;
    applyCommandLineValues(splitCommandLineList(args.size() > 2 ? args[2] : std::string()), doc);
    const CommandLineCounts c =
        decideCommandLineCounts(splitCommandLineList(args.size() > 3 ? args[3] : std::string()));
    if (c.showPrinterDialog) doc.printLayout.showPrinterDialog = *c.showPrinterDialog;
    int status = 0;
    switch (c.action) {
        case CommandLineCounts::Action::Print:
            status = printWithQuantity(c.quantity);
            break;
        case CommandLineCounts::Action::OpenPrintSettings:
            if (!hasPrintSettingsWindow()) {
                say(tr("LabTriPubTriCmd9", "打印设置窗口不可用"));
                status = 1;
                break;
            }
            // The settings window shows (and may keep) the quantity asked for.
            if (c.quantity && c.quantityStays) writeSetting(kSection, "PrinVolu", *c.quantity);
            openPrintSettings();
            if (printRun().lastOutcome.result == PrintOutcome::Result::Failed)
                status = exitStatusOf(printRun().lastOutcome);
            else
                status = printRun().lastOutcome.result == PrintOutcome::Result::Printed ? 0 : 3;
            break;
        case CommandLineCounts::Action::Nothing:
            sayFramed("LabTriPubTriCmd2", "没有打印：%1",
                      {tr("LabTriPubTriCmd10", "打印选项不对应任何方式")});
            status = 3;
            break;
    }
    letPendingEventsRun();
    return status;
}

std::string commandLineUsage() {
    return tr("LabTriPubTriCmd11",
              "用法：pelvanto [标签文件.kvx]\n"
              "      pelvanto bd/ 批量数据文件\n"
              "      pelvanto pp/ 标签文件.kvx\n"
              "      pelvanto zd/ 标签文件.kvx [\"对象名//值|...\" [\"方式|数量\"]]\n");
}

bool isWrongCommandLine(const std::vector<std::string>& args) {
    const size_t n = args.size();
    if (n == 5 || n == 6) return true;
    if (n == 0) return false;
    // The switches with a missing or an extra argument: taken as a label
    // path they would start the designer unseen, for ever, in a script.
    if (args[0] == "pp/" || args[0] == "bd/") return n != 2;
    if (args[0] == "zd/") return n < 2 || n > 4;
    return false;
}

int reportWrongCommandLine(const std::vector<std::string>& args) {
    const size_t n = args.size();
    if (n == 5 || n == 6)
        sayFramed("LabTriPubTriCmd12", "参数太多（%1 个）", {std::to_string(n)});
    else if (n < 2)
        sayFramed("LabTriPubTriCmd13", "%1 后面缺少文件", {args[0]});
    else
        sayFramed("LabTriPubTriCmd14", "%1 的参数太多（%2 个）", {args[0], std::to_string(n)});
    // Every line of standard error begins with the program's name, the usage's too.
    for (const std::string& line : textLines(commandLineUsage()))
        if (!line.empty()) std::cerr << "pelvanto: " << line << "\n";
    std::cerr.flush();
    return kWrongCallStatus;
}

std::optional<int> dispatchCommandLinePrint(const std::vector<std::string>& args) {
    const size_t n = args.size();
    const ConsoleBoxes boxes;
    if (isWrongCommandLine(args)) return reportWrongCommandLine(args);
    // A print form's run takes and frees the PDF writer's buffers page by
    // page: its heap grows in small pages from here, so its memory stays
    // that of a sheet however many labels it prints.
    if (n >= 2 && (args[0] == "pp/" || args[0] == "zd/")) stopHugePagesForNewHeap();
    if (n == 2 && args[0] == "pp/") return printLabelFileAsStored(args);
    if (n == 2 && args[0] == "zd/") return commandLinePrintFile(args);
    if (n == 3 && args[0] == "zd/") return commandLinePrintWithValues(args);
    if (n == 4 && args[0] == "zd/") return commandLinePrintWithCounts(args);
    return std::nullopt;
}

}  // namespace pelvanto
