/*
 * Template helpers parameterised on a record kind T, shared by the property windows. Every bind
 * function looks controls up by name, skips any control that is missing, and connects a store
 * lambda that calls writeKind<T>. The matching show functions read kindDefaults<T>() and set the
 * same controls. Left and top edits become offsets, applied through offsetInWindow so that a
 * diamond's vertices follow its box. The width and line-style rules enable or disable the linked
 * controls both when the list changes and when it is filled.
 */
#pragma once
// The field groups of the property windows, bound for a record kind: the
// general page (name, description, left, top, width, height), the hide and
// lock check boxes, the line trio and the fill trio. Each store writes the
// kind's defaults record, then the current object; nothing is redrawn or
// recorded until the window closes.
#include <QCheckBox>
#include <QLabel>
#include <type_traits>

#include "platform/numbers.h"
#include "properties/colour_picker_access.h"
#include "properties/common_fields.h"
#include "properties/windows/property_window.h"
#include "properties/windows/window_rules.h"
#include "windows/combo_box.h"
#include "windows/control_colours.h"
#include "windows/edit_box.h"

namespace pelvanto {

// One control name per general box, given in the same order as the brace initialisers that build
// it.
struct GeneralNames {
    std::string name, description, left, top, width, height;
};

// Moves the box (and a point list with it) by dx, dy.
template <class T>
void offsetKind(T& r, float dx, float dy) {
    // The box edges move by the same amount, so width and height are unchanged.
    r.x1 += dx;
    r.x2 += dx;
    r.y1 += dy;
    r.y2 += dy;
    // The requires clause keeps this branch only for kinds that have a points member.
    if constexpr (requires { r.points; }) {
        // Points are read as x, y pairs and are moved only when the count is even and at least 2;
        // for example {1,2,3,4} moved by dx=1, dy=2 becomes {2,4,4,6}.
        if (r.points.size() >= 2 && r.points.size() % 2 == 0)
            for (size_t i = 0; i + 1 < r.points.size(); i += 2) {
                r.points[i] += dx;
                r.points[i + 1] += dy;
            }
    }
}

// A new width or height keeps the lower edge. A diamond's vertices stay
// where they are until its box is next moved.
template <class T>
void resizeInWindow(T& r, bool horizontal, float length) {
    resizeKind(r, horizontal, length);
}
// A non-template overload, so a DiamondObject picks it over the template through overload
// resolution.
inline void resizeInWindow(DiamondObject& r, bool horizontal, float length) {
    if (horizontal) {
        r.width = length;
        applyEdgeRule(r.x1, r.x2, length);
    } else {
        r.height = length;
        applyEdgeRule(r.y1, r.y2, length);
    }
}

// Moves the kind's records; a diamond's vertices are rebuilt from the
// defaults record's moved box, in both records alike.
template <class T>
void offsetInWindow(float dx, float dy) {
    writeKind<T>([&](T& r) { offsetKind(r, dx, dy); });
    if constexpr (std::is_same_v<T, DiamondObject>) {
        const DiamondObject& d = kindDefaults<DiamondObject>();
        // The vertices come from the defaults record's moved box and are written into both
        // records, so the current object gets the same vertices as the defaults.
        const PointList points = diamondVertices(d.x1, d.y1, d.x2, d.y2);
        writeKind<DiamondObject>([&](DiamondObject& r) { r.points = points; });
    }
}

// Does nothing when the window has no EditBox of that name.
inline void bindWindowEdit(PropertyWindow& w, const std::string& name, FieldRule rule, RecordState state,
                           std::function<void(const ParsedField&)> store) {
    if (auto* box = w.control<EditBox>(name))
        bindEditField(*box, w.bindingContext(), {rule, state, std::move(store)});
}

inline void showWindowText(PropertyWindow& w, const std::string& name, const std::string& text) {
    if (auto* box = w.control<EditBox>(name)) showFieldText(*box, text);
}

inline void setWindowEnabled(PropertyWindow& w, const std::string& name, bool enabled) {
    if (auto* c = w.control(name)) c->setEnabled(enabled);
}

template <class T>
void bindGeneralFields(PropertyWindow& w, const GeneralNames& n) {
    const RecordState state = kindState<T>();
    const FieldRule text = fieldRule(FieldParse::Text);
    const FieldRule mm = fieldRule(FieldParse::Millimetres);
    bindWindowEdit(w, n.name, text, state,
                   [](const ParsedField& f) { writeKind<T>([&](T& r) { r.name = f.text; }); });
    bindWindowEdit(w, n.description, text, state,
                   [](const ParsedField& f) { writeKind<T>([&](T& r) { r.description = f.text; }); });
    bindWindowEdit(w, n.left, mm, state, [](const ParsedField& f) {
        const T& d = kindDefaults<T>();
        // edgeOffset gets the new edge together with both x edges of the defaults record,
        // whichever of the two is smaller.
        const float dx = edgeOffset(static_cast<float>(f.number), d.x1, d.x2);
        offsetInWindow<T>(dx, 0);
    });
    bindWindowEdit(w, n.top, mm, state, [](const ParsedField& f) {
        const T& d = kindDefaults<T>();
        const float dy = edgeOffset(static_cast<float>(f.number), d.y1, d.y2);
        offsetInWindow<T>(0, dy);
    });
    bindWindowEdit(w, n.width, mm, state, [](const ParsedField& f) {
        // The width and height go straight to resizeInWindow, so a diamond takes its own overload.
        writeKind<T>([&](T& r) { resizeInWindow(r, true, static_cast<float>(f.number)); });
    });
    bindWindowEdit(w, n.height, mm, state, [](const ParsedField& f) {
        writeKind<T>([&](T& r) { resizeInWindow(r, false, static_cast<float>(f.number)); });
    });
}

template <class T>
void showGeneralFields(PropertyWindow& w, const GeneralNames& n) {
    const T& d = kindDefaults<T>();
    // Width and height appear with two decimals.
    showWindowText(w, n.width, formatFixed(d.width, 2));
    showWindowText(w, n.height, formatFixed(d.height, 2));
    showWindowText(w, n.name, d.name);
    showWindowText(w, n.description, d.description);
    // Left and top show the smaller edge, so x1=30 and x2=10 shows 10.00.
    showWindowText(w, n.left, formatFixed(d.x2 >= d.x1 ? d.x1 : d.x2, 2));
    showWindowText(w, n.top, formatFixed(d.y2 >= d.y1 ? d.y1 : d.y2, 2));
}

// The hide box honours the lock; the lock box always stores.
template <class T>
void bindFlagBoxes(PropertyWindow& w, const std::string& hide, const std::string& lock) {
    if (auto* box = w.control<QCheckBox>(hide))
        bindCheckField(*box, w.bindingContext(),
                       {kindState<T>(), [](bool on) { writeKind<T>([&](T& r) { r.hidden = on; }); }});
    // QCheckBox::clicked is emitted only for user clicks, not for setChecked, so showFlagBoxes
    // stores nothing.
    if (auto* box = w.control<QCheckBox>(lock))
        QObject::connect(box, &QCheckBox::clicked, box,
                         [](bool on) { writeKind<T>([&](T& r) { r.locked = on; }); });
}

template <class T>
void showFlagBoxes(PropertyWindow& w, const std::string& hide, const std::string& lock) {
    const T& d = kindDefaults<T>();
    // setChecked on the hide box does not emit clicked, so filling does not store either flag.
    if (auto* box = w.control<QCheckBox>(hide)) box->setChecked(d.hidden);
    if (auto* box = w.control<QCheckBox>(lock)) box->setChecked(d.locked);
}

// A pixel box with spin arrows and bounds (line width 1-10, corner size
// 1-350), stored in canvas units.
inline FieldRule pixelRule(double maximum) {
    return fieldRule(FieldParse::Pixels, std::pair{1.0, maximum}, true);
}

template <class T>
void bindWindowLineTrio(PropertyWindow& w, const LineTrioNames& n) {
    const RecordState state = kindState<T>();
    if (auto* list = w.control<ComboBox>(n.style)) {
        ListField f;
        f.state = state;
        // The width box is usable only for line style 0.
        f.companion = [&w, n](int index) { setWindowEnabled(w, n.width, index == 0); };
        f.store = [](int index) { writeKind<T>([&](T& r) { r.lineStyle = index; }); };
        bindListField(*list, w.bindingContext(), f);
    }
    bindWindowEdit(w, n.width, pixelRule(10), state,
                   [](const ParsedField& f) { writeKind<T>([&](T& r) { r.lineWidth = f.units; }); });
    if (auto* picker = w.control(n.colour))
        bindColourField(*picker, w.bindingContext(),
                        {state, [](uint32_t c) { writeKind<T>([&](T& r) { r.lineColour = c; }); }});
}

template <class T>
void showWindowLineTrio(PropertyWindow& w, const LineTrioNames& n) {
    const T& d = kindDefaults<T>();
    if (auto* list = w.control<QComboBox>(n.style)) list->setCurrentIndex(d.lineStyle);
    // The stored width is converted back to shown pixels for display.
    showWindowText(w, n.width, std::to_string(panelPixelConverter().lineWidthShown(d.lineWidth)));
    showPickerColour(w.control(n.colour), d.lineColour);
    // The same rule as the style companion, so a filled window starts in the state a user choice
    // would produce.
    setWindowEnabled(w, n.width, d.lineStyle == 0);
}

template <class T>
void bindWindowFillTrio(PropertyWindow& w, const FillTrioNames& n) {
    const RecordState state = kindState<T>();
    if (auto* picker = w.control(n.fillColour))
        bindColourField(*picker, w.bindingContext(),
                        {state, [](uint32_t c) { writeKind<T>([&](T& r) { r.fillColour = c; }); }});
    if (auto* list = w.control<ComboBox>(n.pattern)) {
        ListField f;
        f.state = state;
        // The pattern colour is usable only for a pattern index other than 0.
        f.companion = [&w, n](int index) { setWindowEnabled(w, n.patternColour, index != 0); };
        // The list index is mapped to a stored pattern value, and fillPatternIndexOf maps it back
        // when filling.
        f.store = [](int index) { writeKind<T>([&](T& r) { r.fillPattern = fillPatternValueOf(index); }); };
        bindListField(*list, w.bindingContext(), f);
    }
    if (auto* picker = w.control(n.patternColour))
        bindColourField(*picker, w.bindingContext(),
                        {state, [](uint32_t c) { writeKind<T>([&](T& r) { r.patternColour = c; }); }});
}

template <class T>
void showWindowFillTrio(PropertyWindow& w, const FillTrioNames& n) {
    const T& d = kindDefaults<T>();
    showPickerColour(w.control(n.fillColour), d.fillColour);
    if (auto* list = w.control<QComboBox>(n.pattern))
        list->setCurrentIndex(fillPatternIndexOf(d.fillPattern));
    showPickerColour(w.control(n.patternColour), d.patternColour);
    // The same rule as the pattern companion, applied to the stored pattern.
    setWindowEnabled(w, n.patternColour, fillPatternIndexOf(d.fillPattern) != 0);
}

}  // namespace pelvanto
