/*
 * Templates for any record kind T: the show routines read kindDefaults<T> into the named controls
 * and host swatches, and the bind routines attach each control found by name to a store that
 * writes through writeKind<T>, skipping names with no control. The kind's geometry on resize is
 * chosen by overloads on the record type. Left and top are not written to the record but handed to
 * the canvas nudge. PanelFilling keeps program().panelUpdating raised while a value routine fills
 * controls.
 */
#pragma once
// The field group every object page carries (name, description, left, top,
// width, height, visible, locked) and the shape trios (line style, width and
// colour; fill colour, pattern and pattern colour), bound for a record kind.
#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "core/object_list.h"
#include "core/undo_history.h"
#include "platform/numbers.h"
#include "properties/colour_picker_access.h"
#include "properties/geometry_rules.h"
#include "properties/panel_host.h"
#include "properties/panel_page.h"
#include "properties/panel_rules.h"
#include "properties/record_access.h"
#include "properties/selection_flags.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {

// A new width (horizontal) or height keeps the lower edge; curves and
// polygons shift the points in the far half of the old box, diamonds rebuild
// their vertices from the new box.
template <class T>
void resizeKind(T& r, bool horizontal, float length) {
    if (horizontal) {
        r.width = length;
        applyEdgeRule(r.x1, r.x2, length);
    } else {
        r.height = length;
        applyEdgeRule(r.y1, r.y2, length);
    }
}

template <class T>
void resizePointKind(T& r, bool horizontal, float length) {
    // Old size and edge are read before resizeKind overwrites them: a box from x 10 with width 20
    // widened to 30 stretches about 10 + 10 = 20 by a delta of 10.
    const float old = horizontal ? r.width : r.height;
    const float half = old / 2, delta = length - old;
    const float edge = horizontal ? std::min(r.x1, r.x2) : std::min(r.y1, r.y2);
    resizeKind(r, horizontal, length);
    if (horizontal)
        stretchPointsX(r.points, edge + half, delta);
    else
        stretchPointsY(r.points, edge + half, delta);
}
inline void resizeKind(CurveObject& r, bool horizontal, float length) {
    resizePointKind(r, horizontal, length);
}
inline void resizeKind(PolygonObject& r, bool horizontal, float length) {
    resizePointKind(r, horizontal, length);
}
inline void resizeKind(DiamondObject& r, bool horizontal, float length) {
    if (horizontal) {
        r.width = length;
        applyEdgeRule(r.x1, r.x2, length);
    } else {
        r.height = length;
        applyEdgeRule(r.y1, r.y2, length);
    }
    // The vertices are rebuilt after the edges move, so they follow the new box rather than the
    // old.
    r.points = diamondVertices(r.x1, r.y1, r.x2, r.y2);
}

// Feeds the page's type caption into the current-object label below.
inline std::string pageCaption(int page) { return program().propertyPageState.pageTypeCaption[page]; }

inline void showCurrentObjectLabel(int page, const std::string& name) {
    if (panelHost().showCurrentObject)
        panelHost().showCurrentObject(currentObjectCaption(page, pageCaption(page), name));
}

// With no swatch routine installed in the host, nothing happens.
inline void setSwatch(int swatch, uint32_t colour) {
    if (panelHost().setSwatch) panelHost().setSwatch(swatch, colour);
}

// Each of these helpers does nothing when the named control is missing or is not of the expected
// type.
inline void setBoxText(PanelPage& page, const std::string& name, const std::string& text) {
    if (auto* box = page.control<EditBox>(name)) showFieldText(*box, text);
}
inline void setListIndex(PanelPage& page, const std::string& name, int index) {
    if (auto* list = page.control<QComboBox>(name)) list->setCurrentIndex(index);
}
inline void setPickerColour(PanelPage& page, const std::string& name, uint32_t colour) {
    showPickerColour(page.control(name), colour);
}
inline void setEnabled(PanelPage& page, const std::string& name, bool enabled) {
    if (auto* w = page.control(name)) w->setEnabled(enabled);
}

// The left or top commit: the typed edge against the record's, in whole
// canvas units, handed to the canvas nudge.
template <class T>
void nudgeToEdge(bool horizontal, double typed) {
    const T& d = kindDefaults<T>();
    const PanelHost& host = panelHost();
    const auto& toScreen = horizontal ? host.labelXToScreen : host.labelYToScreen;
    // Without a converter for that axis or a nudge routine, the typed edge is dropped silently.
    if (!toScreen || !host.nudgeSelection) return;
    // The edge is the smaller coordinate, since x1/x2 and y1/y2 may be stored in either order.
    const double old = horizontal ? std::min(d.x1, d.x2) : std::min(d.y1, d.y2);
    // Both edges are converted to screen before subtracting, and only the difference is passed
    // through truncToInt32 to make the nudge.
    const int32_t delta = truncToInt32(toScreen(typed) - toScreen(old));
    if (horizontal)
        host.nudgeSelection(delta, 0);
    else
        host.nudgeSelection(0, delta);
}

template <class T>
void bindCommonFields(PanelPage& page, const CommonFieldNames& n, const BindingContext& context) {
    const int pageNumber = page.layout().page;
    // The record state is taken once at bind time and shared by every field bound here.
    const RecordState state = kindState<T>();
    auto bindEdit = [&](const std::string& name, FieldRule rule,
                        std::function<void(const ParsedField&)> store) {
        if (auto* box = page.control<EditBox>(name))
            bindEditField(*box, context, {rule, state, std::move(store)});
    };
    // Name and description commit without a redraw; a name change also updates the current-object
    // label and refreshes the object list.
    FieldRule text = fieldRule(FieldParse::Text);
    text.redraws = false;
    bindEdit(n.name, text, [pageNumber](const ParsedField& f) {
        writeKind<T>([&](T& r) { r.name = f.text; });
        showCurrentObjectLabel(pageNumber, f.text);
        refreshObjectList(1, program().currentDocument.page.layerCount, false);
    });
    bindEdit(n.description, text,
             [](const ParsedField& f) { writeKind<T>([&](T& r) { r.description = f.text; }); });
    FieldRule position = fieldRule(FieldParse::Millimetres);
    position.focusCanvasAfter = true;
    // Position commits are marked not recorded, move the selection through the nudge, and return
    // focus to the canvas afterwards.
    position.recorded = false;
    bindEdit(n.left, position, [](const ParsedField& f) {
        if (panelHost().showPosition) panelHost().showPosition(f.boxText, {});
        nudgeToEdge<T>(true, f.number);
    });
    bindEdit(n.top, position, [](const ParsedField& f) {
        if (panelHost().showPosition) panelHost().showPosition({}, f.boxText);
        nudgeToEdge<T>(false, f.number);
    });
    FieldRule size = fieldRule(FieldParse::Millimetres);
    bindEdit(n.width, size, [](const ParsedField& f) {
        writeKind<T>([&](T& r) { resizeKind(r, true, static_cast<float>(f.number)); });
    });
    bindEdit(n.height, size, [](const ParsedField& f) {
        writeKind<T>([&](T& r) { resizeKind(r, false, static_cast<float>(f.number)); });
    });
    // Index 0 means visible: it sets flag 1 to 0, and any other index sets it to 1.
    if (auto* list = page.control<ComboBox>(n.visible))
        QObject::connect(list, &ComboBox::chosen, list,
                         [](int index) { setSelectionFlag(1, index == 0 ? 0 : 1); });
    // Index 0 means locked: it sets flag 0 to 1, the reverse sense of the visible list.
    if (auto* list = page.control<ComboBox>(n.locked))
        QObject::connect(list, &ComboBox::chosen, list,
                         [](int index) { setSelectionFlag(0, index == 0 ? 1 : 0); });
}

template <class T>
void showCommonFields(PanelPage& page, const CommonFieldNames& n) {
    const T& d = kindDefaults<T>();
    // Two decimals, from the smaller edge on each axis; the same strings go to the position bar
    // and to the left and top boxes.
    const std::string left = formatFixed(std::min(d.x1, d.x2), 2), top = formatFixed(std::min(d.y1, d.y2), 2);
    setBoxText(page, n.width, formatFixed(d.width, 2));
    setBoxText(page, n.height, formatFixed(d.height, 2));
    if (panelHost().showPosition) panelHost().showPosition(left, top);
    setBoxText(page, n.name, d.name);
    setBoxText(page, n.description, d.description);
    setBoxText(page, n.left, left);
    setBoxText(page, n.top, top);
    // These mirror the bindings: hidden shows index 1, and locked shows index 0.
    setListIndex(page, n.visible, d.hidden ? 1 : 0);
    setListIndex(page, n.locked, d.locked ? 0 : 1);
}

struct LineTrioNames {
    std::string style, width, colour;
};

template <class T>
void bindLineTrio(PanelPage& page, const LineTrioNames& n, const BindingContext& context) {
    const RecordState state = kindState<T>();
    if (auto* list = page.control<ComboBox>(n.style)) {
        ListField f;
        f.state = state;
        // The width box is usable only for line style 0; the companion runs with the newly chosen
        // index.
        f.companion = [&page, n](int index) { setEnabled(page, n.width, index == 0); };
        f.store = [](int index) { writeKind<T>([&](T& r) { r.lineStyle = index; }); };
        bindListField(*list, context, f);
    }
    if (auto* box = page.control<EditBox>(n.width)) {
        // The width is parsed as pixels between 1 and 10 and stored in units taken from the parse.
        FieldRule rule = fieldRule(FieldParse::Pixels, std::pair{1.0, 10.0}, true);
        bindEditField(*box, context, {rule, state, [](const ParsedField& f) {
                                          writeKind<T>([&](T& r) { r.lineWidth = f.units; });
                                      }});
    }
    if (auto* picker = page.control(n.colour))
        bindColourField(*picker, context, {state, [](uint32_t c) {
                                               setSwatch(2, c);
                                               writeKind<T>([&](T& r) { r.lineColour = c; });
                                           }});
}

template <class T>
void showLineTrio(PanelPage& page, const LineTrioNames& n) {
    const T& d = kindDefaults<T>();
    setListIndex(page, n.style, d.lineStyle);
    // The stored width is converted for display, not shown raw.
    setBoxText(page, n.width, std::to_string(panelPixelConverter().lineWidthShown(d.lineWidth)));
    setPickerColour(page, n.colour, d.lineColour);
    // Kept in step with the companion, so the width box starts enabled only for style 0.
    setEnabled(page, n.width, d.lineStyle == 0);
    setSwatch(2, d.lineColour);
}

struct FillTrioNames {
    std::string fillColour, pattern, patternColour;
};

template <class T>
void bindFillTrio(PanelPage& page, const FillTrioNames& n, const BindingContext& context) {
    const RecordState state = kindState<T>();
    if (auto* picker = page.control(n.fillColour))
        bindColourField(*picker, context, {state, [](uint32_t c) {
                                               setSwatch(3, c);
                                               writeKind<T>([&](T& r) { r.fillColour = c; });
                                           }});
    if (auto* list = page.control<ComboBox>(n.pattern)) {
        ListField f;
        f.state = state;
        // The pattern colour is usable only when a pattern other than index 0 is chosen.
        f.companion = [&page, n](int index) { setEnabled(page, n.patternColour, index != 0); };
        // The list index is mapped to the stored pattern value; showFillTrio maps it back with
        // fillPatternIndexOf.
        f.store = [](int index) { writeKind<T>([&](T& r) { r.fillPattern = fillPatternValueOf(index); }); };
        bindListField(*list, context, f);
    }
    if (auto* picker = page.control(n.patternColour))
        bindColourField(*picker, context, {state, [](uint32_t c) {
                                               setSwatch(1, c);
                                               writeKind<T>([&](T& r) { r.patternColour = c; });
                                           }});
}

template <class T>
void showFillTrio(PanelPage& page, const FillTrioNames& n) {
    const T& d = kindDefaults<T>();
    setPickerColour(page, n.fillColour, d.fillColour);
    setListIndex(page, n.pattern, fillPatternIndexOf(d.fillPattern));
    setPickerColour(page, n.patternColour, d.patternColour);
    setEnabled(page, n.patternColour, fillPatternIndexOf(d.fillPattern) != 0);
    // Swatch 1 shows the pattern colour, 3 the fill and 2 the line colour, as in the bind
    // routines.
    setSwatch(1, d.patternColour);
    setSwatch(3, d.fillColour);
}

// Raises panelUpdating for the life of a value routine, on every path out.
class PanelFilling {
  public:
    PanelFilling() { program().panelUpdating = true; }
    ~PanelFilling() { program().panelUpdating = false; }
    // Copying is deleted, so each constructed gate is cleared by exactly one destructor.
    PanelFilling(const PanelFilling&) = delete;
    PanelFilling& operator=(const PanelFilling&) = delete;
};

}  // namespace pelvanto
