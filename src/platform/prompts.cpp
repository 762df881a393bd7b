/*
 * Holds the message-box rules every Prompts shares, the filter-text parser, the process-wide
 * choice of which Prompts answers, and ScriptedPrompts. A style number splits into a button set in
 * its low four bits and a default button in bits 8 to 11; messageBoxButtons feeds both the default
 * answer and the closed-box answer. prompts() hands out the installed object, or a static headless
 * one while the installed pointer is null. ScriptedPrompts records each request in shown_, then
 * takes the next answer from that kind's queue.
 */
#include "platform/prompts.h"

#include <cstdio>

#include "platform/numbers.h"
#include "platform/shown_text.h"

namespace pelvanto {

// The virtual inputBox asks, so an override's Cancel (nullopt) passes straight through; any text
// typed is read by textToInt.
std::optional<int32_t> Prompts::inputInteger(std::string_view title, std::string_view prompt) {
    const std::optional<std::string> text = inputBox(title, prompt, {}, false);
    if (!text) return std::nullopt;
    return textToInt(*text);
}

std::vector<int> messageBoxButtons(int style) {
    using namespace MsgAnswer;
    // Icon and default-button bits are masked off: 35 & 0x0F = 3 gives Yes, No, Cancel. Values 6
    // to 15 get a lone OK.
    switch (style & 0x0F) {
        case MsgStyle::OkCancel:
            return {Ok, Cancel};
        case MsgStyle::AbortRetryIgnore:
            return {Abort, Retry, Ignore};
        case MsgStyle::YesNoCancel:
            return {Yes, No, Cancel};
        case MsgStyle::YesNo:
            return {Yes, No};
        case MsgStyle::RetryCancel:
            return {Retry, Cancel};
        default:
            return {Ok};
    }
}

int defaultMessageBoxAnswer(int style) {
    const std::vector<int> buttons = messageBoxButtons(style);
    std::size_t index = 0;
    // An index past the set falls back to the first button: style 4 + 512 (Yes/No, third default)
    // has two buttons, so it answers Yes. With 256 and 512 both set, 0x300 matches neither and the
    // first button is used.
    if ((style & 0xF00) == MsgStyle::DefaultButton2) index = 1;
    if ((style & 0xF00) == MsgStyle::DefaultButton3) index = 2;
    return buttons[index < buttons.size() ? index : 0];
}

// Style 4 (Yes/No) has no Cancel and two buttons, so closing answers the default: Yes, or No with
// DefaultButton2.
int closedMessageBoxAnswer(int style) {
    const std::vector<int> buttons = messageBoxButtons(style);
    for (int b : buttons)
        if (b == MsgAnswer::Cancel) return b;
    if (buttons.size() == 1) return buttons.front();
    return defaultMessageBoxAnswer(style);
}

// Parts pair up as description and patterns, so a trailing odd part is dropped, and an empty
// filter gives no filters. Patterns are trimmed and empties skipped: "*.bmp; *.jpg;" gives "*.bmp"
// and "*.jpg". A pair with an empty pattern part still gives a filter, with no patterns.
std::vector<FileFilter> parseFileFilter(std::string_view filter) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto bar = filter.find('|');
        parts.push_back(filter.substr(0, bar));
        if (bar == std::string_view::npos) break;
        filter.remove_prefix(bar + 1);
    }
    std::vector<FileFilter> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter f;
        f.description = std::string(parts[i]);
        std::string_view patterns = parts[i + 1];
        while (!patterns.empty()) {
            const auto semi = patterns.find(';');
            std::string_view p = patterns.substr(0, semi);
            while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
            while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
            if (!p.empty()) f.patterns.emplace_back(p);
            if (semi == std::string_view::npos) break;
            patterns.remove_prefix(semi + 1);
        }
        filters.push_back(std::move(f));
    }
    return filters;
}

namespace {

// Answers when no window system is there to ask: messages go to stderr so they
// are not lost, questions are answered as if the box were closed, and every
// dialog is cancelled.
class HeadlessPrompts : public Prompts {
  public:
    int messageBox(std::string_view text, int style, std::string_view) override {
        writeMessageWithoutWindow(text);
        return closedMessageBoxAnswer(style);
    }
    std::optional<std::string> inputBox(std::string_view, std::string_view, std::string_view, bool) override {
        return std::nullopt;
    }
    std::optional<FileDialogResult> openFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<FileDialogResult> saveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<uint32_t> chooseColour(uint32_t) override { return std::nullopt; }
    std::optional<FontChoice> chooseFont(const FontChoice&) override { return std::nullopt; }
};

// Made on first use and kept for the life of the program, so prompts() always has an object to
// return.
HeadlessPrompts& headlessPrompts() {
    static HeadlessPrompts headless;
    return headless;
}

// A reference to the pointer lets setPrompts assign through it; null means the headless one
// answers.
Prompts*& installedPrompts() {
    static Prompts* installed = nullptr;
    return installed;
}

// An empty queue gives `fallback` and is left unchanged; otherwise the oldest answer is moved out.
template <class T>
T takeFront(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

}  // namespace

Prompts& prompts() {
    Prompts* p = installedPrompts();
    return p ? *p : headlessPrompts();
}

// The previous pointer is returned so PromptsGuard can put it back; nested guards restore in
// reverse order.
Prompts* setPrompts(Prompts* p) {
    Prompts* previous = installedPrompts();
    installedPrompts() = p;
    return previous;
}

bool promptsHeadless() { return installedPrompts() == nullptr; }

void writeMessageWithoutWindow(std::string_view text) {
    // The text may carry names and reasons from files and drivers.
    const std::string shown = shownLines(text);
    size_t start = 0;
    while (start < shown.size()) {
        // The text is cut at each '\n'; one trailing '\r' per line is dropped and empty lines are
        // skipped, so "a\r\n\nb" prints "pelvanto: a" and "pelvanto: b".
        size_t end = shown.find('\n', start);
        if (end == std::string::npos) end = shown.size();
        std::string_view line(shown.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The line is a view into `shown` without a terminator, hence the explicit length in %.*s.
        if (!line.empty())
            std::fprintf(stderr, "pelvanto: %.*s\n", static_cast<int>(line.size()), line.data());
        start = end + 1;
    }
}

ScriptedPrompts& ScriptedPrompts::answerMessage(int answer) {
    messageAnswers_.push_back(answer);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerInput(std::optional<std::string> text) {
    inputAnswers_.push_back(std::move(text));
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerFile(std::optional<FileDialogResult> result) {
    fileAnswers_.push_back(std::move(result));
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerFile(std::string path) {
    // A bare path answers with the first filter chosen.
    return answerFile(FileDialogResult{std::move(path), 1});
}

ScriptedPrompts& ScriptedPrompts::answerColour(std::optional<uint32_t> colour) {
    colourAnswers_.push_back(colour);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerFont(std::optional<FontChoice> font) {
    fontAnswers_.push_back(std::move(font));
    return *this;
}

std::vector<std::string> ScriptedPrompts::messages() const {
    std::vector<std::string> texts;
    for (const Shown& s : shown_)
        if (s.kind == Kind::Message) texts.push_back(s.text);
    return texts;
}

// Answers queued but never used are dropped too, so the next test starts with closed-box and
// cancel answers.
void ScriptedPrompts::clear() {
    shown_.clear();
    messageAnswers_.clear();
    inputAnswers_.clear();
    fileAnswers_.clear();
    colourAnswers_.clear();
    fontAnswers_.clear();
}

int ScriptedPrompts::messageBox(std::string_view text, int style, std::string_view title) {
    Shown s;
    s.kind = Kind::Message;
    s.title = std::string(title);
    s.text = std::string(text);
    s.style = style;
    // The answer given is stored in the record, so a test can check what a box returned even when
    // its queue was empty.
    s.answer = takeFront(messageAnswers_, closedMessageBoxAnswer(style));
    shown_.push_back(s);
    return s.answer;
}

std::optional<std::string> ScriptedPrompts::inputBox(std::string_view title, std::string_view prompt,
                                                     std::string_view initial, bool hidden) {
    Shown s;
    s.kind = Kind::Input;
    s.title = std::string(title);
    s.text = std::string(prompt);
    s.initial = std::string(initial);
    s.hidden = hidden;
    // The prompt is recorded whether or not an answer is queued.
    shown_.push_back(s);
    return takeFront(inputAnswers_, std::optional<std::string>());
}

std::optional<FileDialogResult> ScriptedPrompts::openFileDialog(const FileDialogRequest& request) {
    Shown s;
    s.kind = Kind::OpenFile;
    s.title = request.title;
    s.file = request;
    shown_.push_back(s);
    // Open and save dialogs share fileAnswers_, so answers go in the order dialogs of either kind
    // appear.
    return takeFront(fileAnswers_, std::optional<FileDialogResult>());
}

std::optional<FileDialogResult> ScriptedPrompts::saveFileDialog(const FileDialogRequest& request) {
    Shown s;
    s.kind = Kind::SaveFile;
    s.title = request.title;
    s.file = request;
    shown_.push_back(s);
    return takeFront(fileAnswers_, std::optional<FileDialogResult>());
}

std::optional<uint32_t> ScriptedPrompts::chooseColour(uint32_t initial) {
    Shown s;
    s.kind = Kind::Colour;
    s.colour = initial;
    shown_.push_back(s);
    return takeFront(colourAnswers_, std::optional<uint32_t>());
}

std::optional<FontChoice> ScriptedPrompts::chooseFont(const FontChoice& initial) {
    Shown s;
    s.kind = Kind::Font;
    s.font = initial;
    shown_.push_back(s);
    return takeFront(fontAnswers_, std::optional<FontChoice>());
}

}  // namespace pelvanto
