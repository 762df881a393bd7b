#pragma once
// The binding layer between the controls of the property pages and the
// records: one commit protocol for edit boxes, lists, colour pickers and
// check boxes, shared by the panel and the property windows.
//
// A BindingContext decides the gate flag and what follows a stored change
// (the panel redraws and pushes one undo step; a property window does
// nothing until it closes). Each field decides its parse and clamp
// (FieldRule) and where its value goes (the store routine, which writes the
// kind's defaults record and the current object: see record_access.h).
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

#include "properties/field_rules.h"

class QCheckBox;
class QWidget;

namespace pelvanto {

class EditBox;
class ComboBox;

struct BindingContext {
    // True while the page or window fills its controls: edit-box commits
    // then ignore their events (lists and pickers raise none from code).
    std::function<bool()> filling;
    // Runs after every stored change; `redraw` is false for fields that do
    // not change the drawing or when the record is hidden.
    std::function<void(bool redraw)> afterStore;
    // Gives the input focus to the design canvas (clamps, left and top).
    std::function<void()> focusCanvas;
    PixelConverter* pixels = nullptr;  // none: panelPixelConverter()
    // An edit-box commit that redraws the label view ends with the focus on
    // the design canvas (the panel); otherwise the box keeps the focus and
    // starts a new visit, so each Enter commits what the box shows.
    bool canvasAfterRedraw = false;
};

// The panel's context: gate `panelUpdating`, redraw unless hidden, then
// pushUndoSnapshot; a redrawing edit commit hands the focus to the canvas.
BindingContext panelBindingContext();
// A property window's context: its own filling flag, nothing after a store.
BindingContext windowBindingContext(std::function<bool()> filling);

// The lock and visibility of the kind's defaults record.
struct RecordState {
    std::function<bool()> locked;
    std::function<bool()> hidden;
};

struct EditField {
    FieldRule rule;
    RecordState state;
    std::function<void(const ParsedField&)> store;
    // When set and false for a value, the box shows its old text again and
    // nothing is stored.
    std::function<bool(const ParsedField&)> accept = {};
};

struct ListField {
    RecordState state;
    // Runs on every choice before the lock test (enables a companion).
    std::function<void(int index)> companion;
    std::function<void(int index)> store;  // empty: only the companion runs
    bool redraws = true;
    // Runs after a stored choice has been redrawn and recorded.
    std::function<void(int index)> afterRecorded = {};
};

struct ColourField {
    RecordState state;
    std::function<void(uint32_t colour)> store;
    bool redraws = true;
};

struct CheckField {
    RecordState state;
    std::function<void(bool checked)> store;
    bool redraws = true;
};

// Connects the box: got focus marks it, Enter and focus loss commit, spin
// arrows step by the rule's bounds and commit. A commit acts once per
// visit; entering and leaving without a change stores nothing.
void bindEditField(EditBox& box, const BindingContext& context, EditField field);
// Runs the commit of a bound box now (as Enter would).
void commitEditField(EditBox& box);

void bindListField(ComboBox& list, const BindingContext& context, ListField field);
void bindColourField(QWidget& picker, const BindingContext& context, ColourField field);
void bindCheckField(QCheckBox& box, const BindingContext& context, CheckField field);

// Writes a value into a bound box as the page's value routine does; the
// text becomes the box's "unchanged" text.
void showFieldText(EditBox& box, const std::string& text);

}  // namespace pelvanto
