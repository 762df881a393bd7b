/*
 * Describes, builds and runs the modal barcode data input aid. inputAidDefinition lays out a
 * frameless window with its own title bar and close button over a board holding the symbology
 * list, the data box, a read-only check code box, the self-check box and a hint. InputAidWindow
 * builds it, looks the named controls up once, wires handlers and fills from the program's
 * exchange variables. Changing the symbology clears the data and reapplies barcodeInputRules;
 * editing the data or clicking the check box recomputes the shown check character through
 * inputAidCheckCode. Only OK writes the symbology and data back, and runBarcodeInputAid wraps that
 * exchange for callers.
 */
#include "properties/windows/input_aid_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "barcode/catalogue.h"
#include "barcode/check_service.h"
#include "barcode/input_rules.h"
#include "core/program.h"
#include "core/translation.h"
#include "platform/process_info.h"
#include "properties/windows/property_window.h"
#include "windows/combo_box.h"
#include "windows/control_rows.h"
#include "windows/edit_box.h"

namespace pelvanto {

namespace {

// Caption lookups use module 7; the window's own strings sit under window 79 and the shared OK and
// Cancel captions under window 70.
constexpr int kModule = 7;
constexpr int kWindow = 79;
constexpr int kButtonWindow = 70;
constexpr int kWidth = 346, kHeight = 196;

// Returns a copy of the definition with its caption key, lookup module and window, and fallback
// caption filled in.
ControlDefinition captioned(ControlDefinition c, std::string key, int window, std::string caption) {
    c.captionKey = std::move(key);
    c.captionModule = kModule;
    c.captionWindow = window;
    c.caption = std::move(caption);
    return c;
}

WindowDefinition inputAidDefinition() {
    WindowDefinition d;
    d.name = "BarcodeInputHelperWindow";
    d.captionKey = "LabTriBarFuzyWinTitle1";
    d.caption = "条码数据辅助输入";
    d.module = kModule;
    d.window = kWindow;
    d.width = kWidth;
    d.height = kHeight;
    // Frameless, so the title label and close button inside the outer shape take the place of a
    // title bar.
    d.frameless = true;
    const std::string page = "父画板";
    // With kWidth 346 the title starts at x 1 and is 325 wide, ending where the 15-wide close
    // button starts at x 326.
    ControlDefinition title =
        captioned(controlRow(ControlKind::Label, "标签", "外形框1", 1, 1, kWidth - 21, 15),
                  "LabTriBarFuzyWinTitle1", kWindow, "条码数据辅助输入");
    title.properties = {{"drag", "1"}};
    ControlDefinition close =
        controlRow(ControlKind::PictureButton, "关闭", "外形框1", kWidth - 20, 1, 15, 15);
    close.caption = "×";
    ControlDefinition checkCode = controlRow(ControlKind::Edit, "编辑框2", page, 92, 72, 120, 20);
    checkCode.properties = {{"enabled", "0"}};
    ControlDefinition hint = controlRow(ControlKind::Label, "标签4", page, 14, 100, 312, 25);
    d.controls = {
        controlRow(ControlKind::Shape, "外形框1", {}, 2, 2, kWidth - 4, kHeight - 4),
        title,
        close,
        controlRow(ControlKind::Board, page, "外形框1", 1, 16, kWidth - 6, kHeight - 20),
        controlRow(ControlKind::Board, "按钮绘制画板", page, 0, 0, 1, 1),
        windowLabel("标签1", page, 14, 14, 74, "LabTriBarFuzyWinLabeTitle1", kWindow, "条码类型:", false),
        controlRow(ControlKind::ComboBox, "组合框1", page, 92, 14, 234, 20),
        windowLabel("标签2", page, 14, 43, 74, "LabTriBarFuzyWinLabeTitle2", kWindow, "条码数据:", false),
        controlRow(ControlKind::Edit, "编辑框1", page, 92, 43, 234, 20),
        windowLabel("标签3", page, 14, 72, 74, "LabTriBarFuzyWinLabeTitle3", kWindow, "校验码:", false),
        checkCode,
        captioned(controlRow(ControlKind::CheckBox, "选择框1", page, 224, 72, 102, 20),
                  "LabTriBarFuzyWinSellTitle1", kWindow, "启用自校验"),
        hint,
        captioned(controlRow(ControlKind::PictureButton, "按钮1", page, 150, kHeight - 56, 80, 24),
                  "LabTriPubTriInfo72", kButtonWindow, "确定(O)"),
        captioned(controlRow(ControlKind::PictureButton, "按钮2", page, 246, kHeight - 56, 80, 24),
                  "LabTriPubTriInfo73", kButtonWindow, "取消(C)"),
    };
    return d;
}

class InputAidWindow : public QDialog {
  public:
    // Order matters: build, append a colon to labels whose colon property is "1", look the
    // controls up, connect handlers, and fill last so the textChanged fired by filling already
    // finds filling_ handled.
    InputAidWindow() {
        const WindowDefinition d = inputAidDefinition();
        buildWindow(d, *this);
        for (const ControlDefinition& c : d.controls)
            if (c.kind == ControlKind::Label && controlProperty(c, "colon") == "1")
                if (auto* label = findControl<QLabel>(*this, c.name)) label->setText(label->text() + ":");
        if (auto* hint = findControl<QLabel>(*this, "标签4")) hint->setWordWrap(true);
        setFixedSize(kWidth, kHeight);
        // Any lookup may yield null; every later use of these pointers checks them first.
        list_ = findControl<ComboBox>(*this, "组合框1");
        data_ = findControl<EditBox>(*this, "编辑框1");
        check_ = findControl<QCheckBox>(*this, "选择框1");
        if (auto* code = findControl<QWidget>(*this, "编辑框2")) code->setEnabled(false);
        connectHandlers();
        letPendingEventsRun();
        fill();
    }

  private:
    int symbology() const { return list_ ? list_->currentIndex() : 0; }
    std::string dataText() const { return data_ ? data_->text().toStdString() : std::string(); }
    void setCheckCode(const std::string& text) {
        if (auto* box = findControl<QLineEdit>(*this, "编辑框2")) box->setText(QString::fromStdString(text));
    }
    void setHint() {
        if (auto* hint = findControl<QLabel>(*this, "标签4"))
            hint->setText(QString::fromStdString(describeSymbologyCharset(symbology())));
    }
    // Sets the data box to digits only or any input, upper case and the length limit of the
    // current symbology, and ticks the self-check box exactly when rules.result is false;
    // setChecked does not emit clicked, so this does not recompute the check code.
    void applyRules() {
        const BarcodeInputRules rules = barcodeInputRules(symbology());
        if (data_) {
            data_->setInputMode(rules.digitsOnly ? EditBox::InputMode::Digits : EditBox::InputMode::Any);
            data_->setUpperCase(rules.upperCase);
            data_->setLengthLimit(rules.maxLength);
        }
        if (check_) {
            check_->setEnabled(!rules.checkBoxDisabled);
            check_->setChecked(!rules.result);
        }
    }

    void connectHandlers() {
        if (data_) {
            // The filter reads the symbology at each key, so it follows later list changes without
            // being reconnected.
            data_->keyFilter = [this](int code, int state) {
                return filterBarcodeKey(symbology(), code, state);
            };
            connect(data_, &QLineEdit::textChanged, this, [this] { updateCheckCode(); });
        }
        if (check_) connect(check_, &QCheckBox::clicked, this, [this] { updateCheckCode(); });
        if (list_) connect(list_, &ComboBox::chosen, this, [this] { applySymbology(); });
        if (auto* ok = findControl<QPushButton>(*this, "按钮1"))
            connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
        // Cancel and the title bar's close button both reject, leaving the exchange variables
        // untouched.
        for (const char* name : {"按钮2", "关闭"})
            if (auto* b = findControl<QPushButton>(*this, name))
                connect(b, &QPushButton::clicked, this, &QDialog::reject);
    }

    void fill() {
        // While filling_ is set, the textChanged fired by setText below keeps the shown check
        // code; the fresh one is set explicitly once the rules are applied.
        filling_ = true;
        const Program& p = program();
        if (data_) data_->setText(QString::fromStdString(p.pickerTextArg));
        if (list_) {
            list_->clear();
            for (const SymbologyListItem& item : symbologyListItems())
                list_->addItem(QString::fromStdString(item.text));
            // The stored symbology is used directly as the list index.
            list_->setCurrentIndex(p.helperSymbologyArg);
        }
        applyRules();
        setCheckCode(computeCheckCharacter(symbology(), dataText()));
        setHint();
        filling_ = false;
    }

    // The user's own pick starts the data afresh under the new rules.
    void applySymbology() {
        if (data_) data_->clear();
        setCheckCode({});
        applyRules();
        setHint();
    }

    void updateCheckCode() {
        auto* box = findControl<QLineEdit>(*this, "编辑框2");
        if (!box) return;
        CheckCodeInput in{filling_, check_ && check_->isChecked(), data_ ? data_->lengthLimit() : 0,
                          dataText(), box->text().toStdString()};
        setCheckCode(inputAidCheckCode(symbology(), in));
    }

    // The only path in the window that writes the symbology and data back to the program, and it
    // does so before accepting.
    void confirm() {
        Program& p = program();
        p.helperSymbologyArg = symbology();
        p.pickerTextArg = dataText();
        accept();
    }

    ComboBox* list_ = nullptr;
    EditBox* data_ = nullptr;
    QCheckBox* check_ = nullptr;
    bool filling_ = false;
};

}  // namespace

// Keeps the shown text while filling, with empty data, with the box unticked, and while a nonzero
// limit is not met exactly in bytes. With a limit of 12, eleven digits keep the old character and
// the twelfth computes a new one; deleting a digit again leaves that character in place.
std::string inputAidCheckCode(int symbology, const CheckCodeInput& in) {
    if (in.filling || in.data.empty() || !in.ticked) return in.shown;
    if (in.lengthLimit != 0 && static_cast<int>(in.data.size()) != in.lengthLimit) return in.shown;
    return computeCheckCharacter(symbology, in.data);
}

std::unique_ptr<QDialog> makeBarcodeInputAidWindow() { return std::make_unique<InputAidWindow>(); }

bool openBarcodeInputAidWindow() {
    std::unique_ptr<QDialog> w = makeBarcodeInputAidWindow();
    // exec blocks until the dialog is accepted or rejected.
    scheduleModalWindowDriver(*w);
    return w->exec() == QDialog::Accepted;
}

std::optional<std::string> runBarcodeInputAid(int32_t& symbology, const std::string& data) {
    Program& p = program();
    p.helperSymbologyArg = symbology;
    p.pickerTextArg = data;
    const bool confirmed = openBarcodeInputAidWindow();
    // Read back even after Cancel; it then still holds the value set above, so the caller's
    // symbology does not change.
    symbology = p.helperSymbologyArg;
    if (!confirmed) return std::nullopt;
    return p.pickerTextArg;
}

}  // namespace pelvanto
