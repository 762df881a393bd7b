#include "properties/field_binding.h"

#include <QCheckBox>
#include <QObject>

#include "core/program.h"
#include "core/undo_history.h"
#include "properties/colour_picker_access.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

constexpr const char* kShownTextProperty = "pelvantoShownText";

bool isTrue(const std::function<bool()>& f) { return f && f(); }

void afterStore(const BindingContext& context, const RecordState& state, bool redraws) {
    if (context.afterStore) context.afterStore(redraws && !isTrue(state.hidden));
}

// The binding of one box, kept as a child of the box so it lives as long.
class EditBinding : public QObject {
  public:
    EditBinding(EditBox& box, BindingContext context, EditField field)
        : QObject(&box), box_(&box), context_(std::move(context)), field_(std::move(field)) {}

    void commit() {
        EditBox& box = *box_;
        const bool marked = box.takeMark();
        if (isTrue(context_.filling) || !marked) {
            finish();
            return;
        }
        const std::string typed = box.text().toStdString();
        const PixelConverter& pixels = context_.pixels ? *context_.pixels : panelPixelConverter();
        const ParsedField parsed = parseField(typed, field_.rule, pixels);
        if (parsed.clamped) {
            box.setText(QString::fromStdString(parsed.boxText));
            focusCanvas();
        }
        // A visit without a change stores nothing: the shown text would not
        // survive a round trip through pixels or two decimals unchanged.
        if (typed == shownText() && !parsed.clamped) {
            finish();
            return;
        }
        if (isTrue(field_.state.locked)) {
            finish();
            return;
        }
        if (parsed.refused || (field_.accept && !field_.accept(parsed))) {
            box.setText(QString::fromStdString(shownText()));
            finish();
            return;
        }
        box.setText(QString::fromStdString(parsed.boxText));
        setShownText(parsed.boxText);
        if (field_.store) field_.store(parsed);
        if (field_.rule.recorded) {
            afterStore(context_, field_.state, field_.rule.redraws);
            // The label view was drawn afresh: Enter leaves the box for the
            // design canvas.
            if (context_.canvasAfterRedraw && field_.rule.redraws && !isTrue(field_.state.hidden) && box_ &&
                box_->hasFocus())
                focusCanvas();
        }
        finish();
    }

  private:
    std::string shownText() const { return box_->property(kShownTextProperty).toString().toStdString(); }
    void setShownText(const std::string& text) {
        box_->setProperty(kShownTextProperty, QString::fromStdString(text));
    }
    void focusCanvas() {
        if (context_.focusCanvas) context_.focusCanvas();
    }
    void finish() {
        if (!box_) return;
        box_->setTag({});
        // Only a commit that leaves the focus in the box (Enter) sends it on to
        // the canvas: one made as the focus left (Tab, a click on another
        // control) leaves it where it went.
        if (field_.rule.focusCanvasAfter && box_->hasFocus()) focusCanvas();
        // A box that keeps the focus after its commit starts a new visit, so
        // that the next Enter commits what it shows then.
        if (box_->hasFocus() && !isTrue(context_.filling)) box_->setTag(kInputMark);
    }

    QPointer<EditBox> box_;
    BindingContext context_;
    EditField field_;
};

}  // namespace

BindingContext panelBindingContext() {
    BindingContext c;
    c.filling = [] { return program().panelUpdating; };
    c.afterStore = [](bool redraw) {
        if (redraw) notifyRedraw();
        pushUndoSnapshot();
    };
    c.focusCanvas = [] {
        if (program().hooks.focusDesignCanvas) program().hooks.focusDesignCanvas();
    };
    c.canvasAfterRedraw = true;
    return c;
}

BindingContext windowBindingContext(std::function<bool()> filling) {
    BindingContext c;
    c.filling = std::move(filling);
    return c;
}

void bindEditField(EditBox& box, const BindingContext& context, EditField field) {
    if (field.rule.spins && field.rule.bounds)
        box.setSpinRange(field.rule.bounds->first, field.rule.bounds->second);
    auto* binding = new EditBinding(box, context, std::move(field));
    binding->setObjectName("binding");
    // Focus marks the box (the box does it itself) and fixes the text that
    // counts as unchanged for this visit.
    QObject::connect(&box, &EditBox::focusGained, binding,
                     [&box] { box.setProperty(kShownTextProperty, box.text()); });
    QObject::connect(&box, &EditBox::commitRequested, binding, [binding] { binding->commit(); });
}

void commitEditField(EditBox& box) {
    if (auto* binding = box.findChild<QObject*>("binding", Qt::FindDirectChildrenOnly))
        static_cast<EditBinding*>(binding)->commit();
}

void showFieldText(EditBox& box, const std::string& text) {
    const QString t = QString::fromStdString(text);
    box.setText(t);
    // A long value shows its start, as it reads.
    box.setCursorPosition(0);
    box.setProperty(kShownTextProperty, t);
}

void bindListField(ComboBox& list, const BindingContext& context, ListField field) {
    QObject::connect(&list, &ComboBox::chosen, &list, [context, field](int index) {
        if (field.companion) field.companion(index);
        if (!field.store || isTrue(field.state.locked)) return;
        field.store(index);
        afterStore(context, field.state, field.redraws);
        if (field.afterRecorded) field.afterRecorded(index);
    });
}

void bindColourField(QWidget& picker, const BindingContext& context, ColourField field) {
    onPickerColourChosen(&picker, [context, field](uint32_t colour) {
        if (isTrue(field.state.locked) || !field.store) return;
        field.store(colour);
        afterStore(context, field.state, field.redraws);
    });
}

void bindCheckField(QCheckBox& box, const BindingContext& context, CheckField field) {
    QObject::connect(&box, &QCheckBox::clicked, &box, [context, field](bool checked) {
        if (isTrue(field.state.locked) || !field.store) return;
        field.store(checked);
        afterStore(context, field.state, field.redraws);
    });
}

}  // namespace pelvanto
