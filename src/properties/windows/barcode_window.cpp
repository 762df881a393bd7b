/*
 * Builds the barcode property window from the shared layout and control list, then wires its
 * controls to the barcode records. The constructor binds the general fields and flag boxes first,
 * then binds BarcodeFields with a context whose canvas focus is cleared, connects the buttons and
 * fills every control once. BarcodeFields runs the barcode-specific sequences and calls back
 * through the hooks built here. Each hook that redisplays controls does so inside fillWith.
 */
#include "properties/windows/barcode_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>

#include "barcode/input_rules.h"
#include "datawindows/formula_window.h"
#include "properties/barcode_fields.h"
#include "properties/font_commands.h"
#include "properties/windows/barcode_window_controls.h"
#include "properties/windows/window_fields.h"

namespace pelvanto {

namespace {

using B = BarcodeObject;

std::string edit(int n) { return BarcodeFields::edit(n); }

const std::string kHideBox = "条码属性选择框6";
const std::string kLockBox = "条码属性选择框7";
const std::string kHint = BarcodeFields::label(22);
const std::string kDataTabs = "条码属性选择夹2";

// Width and height are bound with the barcode fields (they recompute the
// module width); the general group binds the rest.
GeneralNames generalNames(bool withSize) {
    // Binding passes empty names for width and height, which BarcodeFields binds. Showing passes
    // them, so all six general values are displayed.
    return {edit(4), edit(11), edit(12), edit(13), withSize ? edit(1) : "", withSize ? edit(2) : ""};
}

class BarcodeWindow : public PropertyWindow {
  public:
    BarcodeWindow()
        : PropertyWindow(barcodeWindowLayout(), barcodeWindowControls()),
          fields_([this](const std::string& name) { return control(name); },
                  {edit(17), edit(18), edit(19), edit(20)}, hooks()) {
        if (auto* hint = control<QLabel>(kHint)) hint->setWordWrap(true);
        bindGeneralFields<B>(*this, generalNames(false));
        bindFlagBoxes<B>(*this, kHideBox, kLockBox);
        // The window's number boxes keep the focus when a value is put back
        // on a bound.
        BindingContext context = bindingContext();
        // Clearing focusCanvas keeps focus in the window's number boxes when a value is clamped
        // back to a bound.
        context.focusCanvas = {};
        fields_.bind(context);
        bindButtons();
        fill();
    }

  private:
    BarcodeFieldHooks hooks() {
        BarcodeFieldHooks h;
        // Runs the check inside fillWith and hands back the check's own answer.
        h.gated = [this](const std::function<bool()>& check) {
            bool answer = false;
            fillWith([&] { answer = check(); });
            return answer;
        };
        h.afterSymbology = [this] { showHint(); };
        // The data-type index is used directly as the tab index, so the tab pages must stay in
        // data-type order.
        h.afterDataType = [this](int type) {
            if (auto* tabs = control<QTabWidget>(kDataTabs)) tabs->setCurrentIndex(type);
        };
        // After a turn, the general fields are shown again including width and height.
        h.afterTurn = [this] { fillWith([&] { showGeneralFields<B>(*this, generalNames(true)); }); };
        return h;
    }

    void bindButtons() {
        // The data format example follows the data box, whoever writes it.
        if (auto* data = control<EditBox>(edit(3)))
            QObject::connect(data, &QLineEdit::textChanged, this, [this](const QString& text) {
                showWindowText(*this, edit(15), text.toStdString());
            });
        connectButton("条码属性按钮2", [this] {
            if (const std::optional<std::string> text = takeBarcodeFont())
                showWindowText(*this, edit(14), *text);
        });
        connectButton("条码属性图形按钮3", [this] {
            // Both formula buttons do nothing while the barcode defaults are locked.
            if (kindDefaults<B>().locked) return;
            openFormulaWindow(B::kTypeCode);
            // After the formula window call, edit 16 shows the formula stored in the defaults.
            showWindowText(*this, edit(16), kindDefaults<B>().formula);
        });
        connectButton("条码属性图形按钮4", [this] {
            if (kindDefaults<B>().locked) return;
            showWindowText(*this, edit(16), {});
            // Empties the box and the stored formula together.
            writeKind<B>([](B& r) { r.formula.clear(); });
        });
    }

    template <class F>
    void connectButton(const std::string& name, F&& clicked) {
        if (auto* b = control<QAbstractButton>(name))
            QObject::connect(b, &QAbstractButton::clicked, this, std::forward<F>(clicked));
    }

    void showHint() {
        if (auto* hint = control<QLabel>(kHint))
            hint->setText(QString::fromStdString(describeSymbologyCharset(fields_.symbologyIndex())));
    }

    void fill() {
        fillWith([&] {
            showGeneralFields<B>(*this, generalNames(true));
            showFlagBoxes<B>(*this, kHideBox, kLockBox);
            fields_.show();
            showWindowText(*this, edit(16), kindDefaults<B>().formula);
            showHint();
        });
    }

  public:
    const BarcodeFieldHooks& fieldHooks() const { return fields_.hooks(); }

  private:
    BarcodeFields fields_;
};

}  // namespace

// Any other window type fails the dynamic_cast and yields null.
const BarcodeFieldHooks* barcodeFieldHooksOf(const PropertyWindow& window) {
    const auto* barcode = dynamic_cast<const BarcodeWindow*>(&window);
    return barcode ? &barcode->fieldHooks() : nullptr;
}

std::unique_ptr<PropertyWindow> makeBarcodePropertiesWindow() { return std::make_unique<BarcodeWindow>(); }

// Each opening builds a fresh window, so its controls start from the records' current values.
void openBarcodePropertiesWindow() { runPropertyWindow(*makeBarcodePropertiesWindow()); }

}  // namespace pelvanto
