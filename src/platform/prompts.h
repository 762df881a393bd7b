#pragma once
// The prompts service: every message box, input box and common dialog the
// system shows goes through one Prompts object. The program installs the Qt
// implementation (platform/qt/prompts_qt.h, library pv_qt_prompts); tests
// install ScriptedPrompts, which records what was shown and answers from
// queues. Layers below the windows never use Qt Widgets except through this
// service.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

inline constexpr std::string_view kProductTitle = "Pelvanto";

// Message-box styles as the system numbers them: a button set plus an icon
// plus a default button, added together (35 = Yes/No/Cancel with the question
// icon, 16 = error icon with OK, 52 = Yes/No with the exclamation icon).
namespace MsgStyle {
inline constexpr int Ok = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int IconError = 16;
inline constexpr int IconQuestion = 32;
inline constexpr int IconWarning = 48;
inline constexpr int IconInformation = 64;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
}  // namespace MsgStyle

// Answers of a message box.
namespace MsgAnswer {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace MsgAnswer

// The buttons of a style, in the order they are shown, as answer codes.
std::vector<int> messageBoxButtons(int style);
// The answer of the default button of a style.
int defaultMessageBoxAnswer(int style);
// The answer when the box is closed without a button (Escape, the close box):
// Cancel where the set has it, OK for a lone OK, else the default button.
int closedMessageBoxAnswer(int style);

// One "description|pattern" pair of a filter text such as
// "标签文件(*.kvx)|*.kvx|所有图片文件(*.bmp;*.jpg)|*.bmp;*.jpg".
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;  // "*.kvx", "*.bmp", ...
};
std::vector<FileFilter> parseFileFilter(std::string_view filter);

struct FileDialogRequest {
    std::string title;    // empty: the dialog's own title
    std::string filter;   // "desc|pattern|desc|pattern"
    int filterIndex = 1;  // 1-based filter shown first
    std::string initialFolder;
    std::string fileName;          // preset name (may be a full path)
    std::string defaultExtension;  // "kvx": added to a typed name without one (save)
};

struct FileDialogResult {
    std::string path;
    int filterIndex = 1;  // 1-based filter chosen
};

// A font as the font chooser sets it.
struct FontChoice {
    std::string name = "宋体";
    float size = 9.0f;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    uint32_t colour = 0;  // 0x00BBGGRR
};

class Prompts {
  public:
    virtual ~Prompts() = default;

    // Shows `text` with the buttons and icon of `style`; the answer code.
    virtual int messageBox(std::string_view text, int style, std::string_view title = kProductTitle) = 0;

    // The typed text, or std::nullopt on Cancel. `hidden` shows a mark for
    // every typed character (password entry).
    virtual std::optional<std::string> inputBox(std::string_view title, std::string_view prompt,
                                                std::string_view initial = {}, bool hidden = false) = 0;

    // An input box that reads a whole number (the typed text read as a number,
    // truncated toward zero), or std::nullopt on Cancel.
    virtual std::optional<int32_t> inputInteger(std::string_view title, std::string_view prompt);

    virtual std::optional<FileDialogResult> openFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<FileDialogResult> saveFileDialog(const FileDialogRequest& request) = 0;

    // 0x00BBGGRR colours.
    virtual std::optional<uint32_t> chooseColour(uint32_t initial) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;
};

// The installed service. Before anything is installed (and after
// setPrompts(nullptr)) a headless one answers: it writes messages to stderr,
// answers message boxes as if closed, and cancels every dialog.
Prompts& prompts();
// Installs `p` (not owned; nullptr restores the headless one); returns the
// previous one.
Prompts* setPrompts(Prompts* p);
// Whether the headless one answers (nothing is installed).
bool promptsHeadless();
// A message nobody can see in a window, on standard error: each of its lines
// beginning with "pelvanto: ", its values escaped.
void writeMessageWithoutWindow(std::string_view text);

// Installs a Prompts for the lifetime of the guard.
class PromptsGuard {
  public:
    explicit PromptsGuard(Prompts& p) : previous_(setPrompts(&p)) {}
    ~PromptsGuard() { setPrompts(previous_); }
    PromptsGuard(const PromptsGuard&) = delete;
    PromptsGuard& operator=(const PromptsGuard&) = delete;

  private:
    Prompts* previous_;
};

// For tests: records every prompt and answers from queues; an empty queue
// answers as a closed box or a cancelled dialog.
class ScriptedPrompts : public Prompts {
  public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Colour, Font };

    struct Shown {
        Kind kind;
        std::string title;
        std::string text;     // message text, input prompt
        int style = 0;        // message style
        std::string initial;  // input box preset
        bool hidden = false;  // input box password mode
        FileDialogRequest file;
        uint32_t colour = 0;
        FontChoice font;
        int answer = 0;  // message answer given
    };

    ScriptedPrompts& answerMessage(int answer);
    ScriptedPrompts& answerInput(std::optional<std::string> text);
    ScriptedPrompts& answerFile(std::optional<FileDialogResult> result);
    ScriptedPrompts& answerFile(std::string path);
    ScriptedPrompts& answerColour(std::optional<uint32_t> colour);
    ScriptedPrompts& answerFont(std::optional<FontChoice> font);

    const std::vector<Shown>& shown() const { return shown_; }
    // Texts of the message boxes shown, in order.
    std::vector<std::string> messages() const;
    void clear();

    int messageBox(std::string_view text, int style, std::string_view title) override;
    std::optional<std::string> inputBox(std::string_view title, std::string_view prompt,
                                        std::string_view initial, bool hidden) override;
    std::optional<FileDialogResult> openFileDialog(const FileDialogRequest& request) override;
    std::optional<FileDialogResult> saveFileDialog(const FileDialogRequest& request) override;
    std::optional<uint32_t> chooseColour(uint32_t initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;

  private:
    std::vector<Shown> shown_;
    std::deque<int> messageAnswers_;
    std::deque<std::optional<std::string>> inputAnswers_;
    std::deque<std::optional<FileDialogResult>> fileAnswers_;
    std::deque<std::optional<uint32_t>> colourAnswers_;
    std::deque<std::optional<FontChoice>> fontAnswers_;
};

}  // namespace pelvanto
