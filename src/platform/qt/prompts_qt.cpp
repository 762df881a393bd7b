#include "platform/qt/prompts_qt.h"

#include <QApplication>
#include <QBoxLayout>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <limits>

namespace pelvanto {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

bool haveGui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// The modal window the user works in, known at once, else the active
// window (which follows the window manager's activation, late under load):
// a box opens over its owner.
QWidget* dialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// The width a window needs for the window manager to show its title whole:
// the title's text and the frame's buttons beside it.
constexpr int kTitleBarButtons = 140;
int titleWidth(const QWidget& window) {
    return window.fontMetrics().horizontalAdvance(window.windowTitle()) + kTitleBarButtons;
}

// A box sizes itself to its texts; a short text under a longer title widens
// it so the title is not cut (a spacer: the boxes' layouts set their size).
void keepTitleWhole(QDialog& box) {
    (void)box.sizeHint();  // an input dialog makes its layout on the first ask
    auto* spacer = new QSpacerItem(titleWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
    else if (box.layout())
        box.layout()->addItem(spacer);
    else
        delete spacer;
}

QMessageBox::StandardButton qtButton(int answer) {
    switch (answer) {
        case MsgAnswer::Ok:
            return QMessageBox::Ok;
        case MsgAnswer::Cancel:
            return QMessageBox::Cancel;
        case MsgAnswer::Abort:
            return QMessageBox::Abort;
        case MsgAnswer::Retry:
            return QMessageBox::Retry;
        case MsgAnswer::Ignore:
            return QMessageBox::Ignore;
        case MsgAnswer::Yes:
            return QMessageBox::Yes;
        case MsgAnswer::No:
            return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(int style) {
    switch (style & 0xF0) {
        case MsgStyle::IconError:
            return QMessageBox::Critical;
        case MsgStyle::IconQuestion:
            return QMessageBox::Question;
        case MsgStyle::IconWarning:
            return QMessageBox::Warning;
        case MsgStyle::IconInformation:
            return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QStringList nameFilters(std::string_view filter) {
    if (parseFileFilter(filter).empty()) return {};
    return qs(qtFilterList(filter)).split(QStringLiteral(";;"));
}

std::optional<FileDialogResult> runFileDialog(const FileDialogRequest& request, bool save) {
    if (!haveGui()) return std::nullopt;
    QFileDialog dialog(dialogParent(), qs(request.title), qs(request.initialFolder));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index =
            request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(qs(request.defaultExtension));
    if (!request.fileName.empty()) dialog.selectFile(qs(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    FileDialogResult result;
    result.path = dialog.selectedFiles().front().toStdString();
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    result.filterIndex = chosen >= 0 ? static_cast<int>(chosen) + 1 : 1;
    return result;
}

QColor qtColour(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

uint32_t bgrColour(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

}  // namespace

std::string qtFilterList(std::string_view filter) {
    std::string out;
    for (const FileFilter& f : parseFileFilter(filter)) {
        // The description often names its patterns already ("标签文件(*.kvx)");
        // Qt reads the patterns from the last parentheses, so they are given
        // there once, from the pattern part.
        std::string description = f.description;
        if (!description.empty() && description.back() == ')') {
            const auto open = description.rfind('(');
            if (open != std::string::npos) description.erase(open);
        }
        while (!description.empty() && description.back() == ' ') description.pop_back();
        std::string patterns;
        for (const std::string& p : f.patterns) patterns += (patterns.empty() ? "" : " ") + p;
        if (!out.empty()) out += ";;";
        out += description + " (" + (patterns.empty() ? std::string("*") : patterns) + ")";
    }
    return out;
}

int QtPrompts::messageBox(std::string_view text, int style, std::string_view title) {
    if (!haveGui()) {
        writeMessageWithoutWindow(text);
        return closedMessageBoxAnswer(style);
    }
    QMessageBox box(qtIcon(style), qs(title), qs(text), QMessageBox::NoButton, dialogParent());
    for (int answer : messageBoxButtons(style)) box.addButton(qtButton(answer));
    keepTitleWhole(box);
    box.setDefaultButton(qtButton(defaultMessageBoxAnswer(style)));
    box.setEscapeButton(qtButton(closedMessageBoxAnswer(style)));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) return closedMessageBoxAnswer(style);
    const QMessageBox::StandardButton button = box.standardButton(clicked);
    for (int answer : messageBoxButtons(style))
        if (qtButton(answer) == button) return answer;
    return closedMessageBoxAnswer(style);
}

std::optional<std::string> QtPrompts::inputBox(std::string_view title, std::string_view prompt,
                                               std::string_view initial, bool hidden) {
    if (!haveGui()) return std::nullopt;
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(qs(title));
    dialog.setLabelText(qs(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(qs(initial));
    keepTitleWhole(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

std::optional<int32_t> QtPrompts::inputInteger(std::string_view title, std::string_view prompt) {
    if (!haveGui()) return std::nullopt;
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(qs(title));
    dialog.setLabelText(qs(prompt));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    keepTitleWhole(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return static_cast<int32_t>(dialog.intValue());
}

std::optional<FileDialogResult> QtPrompts::openFileDialog(const FileDialogRequest& request) {
    return runFileDialog(request, false);
}

std::optional<FileDialogResult> QtPrompts::saveFileDialog(const FileDialogRequest& request) {
    return runFileDialog(request, true);
}

std::optional<uint32_t> QtPrompts::chooseColour(uint32_t initial) {
    if (!haveGui()) return std::nullopt;
    const QColor chosen = QColorDialog::getColor(qtColour(initial), dialogParent());
    if (!chosen.isValid()) return std::nullopt;
    return bgrColour(chosen);
}

namespace {

// Qt's font dialog has no colour, the common font dialog of the designer's
// users does: the font dialog runs embedded, with a colour button under it.
class FontColourDialog : public QDialog {
  public:
    FontColourDialog(const QFont& font, uint32_t colour, QWidget* parent) : QDialog(parent), colour_(colour) {
        setWindowTitle(QFontDialog::tr("Select Font"));
        fonts_ = new QFontDialog(font, this);
        fonts_->setWindowFlags(Qt::Widget);
        fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        startFamily_ = fonts_->currentFont().family();
        auto* colourButton = new QPushButton(QColorDialog::tr("Select Color") + QStringLiteral("..."), this);
        colourButton->setObjectName(QStringLiteral("fontColour"));
        showColour(*colourButton);
        connect(colourButton, &QPushButton::clicked, this, [this, colourButton] {
            const QColor chosen = QColorDialog::getColor(qtColour(colour_), this);
            if (!chosen.isValid()) return;
            colour_ = bgrColour(chosen);
            showColour(*colourButton);
        });
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // Escape or Enter reach the embedded font dialog first: it answers
        // for the whole window instead of hiding itself in it.
        connect(fonts_, &QDialog::rejected, this, &QDialog::reject);
        connect(fonts_, &QDialog::accepted, this, &QDialog::accept);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(fonts_);
        auto* row = new QHBoxLayout;
        row->addWidget(colourButton);
        row->addStretch();
        row->addWidget(buttons);
        layout->addLayout(row);
    }

    QFont chosenFont() const { return fonts_->currentFont(); }
    // The family the dialog showed first: the stored face itself, or the
    // installed face it found for a stored face that is not installed.
    const QString& startFamily() const { return startFamily_; }
    uint32_t chosenColour() const { return colour_; }

  private:
    void showColour(QPushButton& button) const {
        QPixmap swatch(16, 16);
        swatch.fill(qtColour(colour_));
        button.setIcon(QIcon(swatch));
    }

    QFontDialog* fonts_ = nullptr;
    QString startFamily_;
    uint32_t colour_ = 0;
};

}  // namespace

std::optional<FontChoice> QtPrompts::chooseFont(const FontChoice& initial) {
    if (!haveGui()) return std::nullopt;
    QFont font(qs(initial.name));
    if (initial.size > 0) font.setPointSizeF(initial.size);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikeout);
    FontColourDialog dialog(font, initial.colour, dialogParent());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QFont chosen = dialog.chosenFont();
    FontChoice result = initial;
    // A face left as it was keeps its stored name ("Arial" stays "Arial",
    // not the installed face the dialog showed for it).
    if (initial.name.empty() || chosen.family() != dialog.startFamily())
        result.name = chosen.family().toStdString();
    result.size = static_cast<float>(chosen.pointSizeF());
    result.bold = chosen.bold();
    result.italic = chosen.italic();
    result.underline = chosen.underline();
    result.strikeout = chosen.strikeOut();
    result.colour = dialog.chosenColour();
    return result;
}

}  // namespace pelvanto
