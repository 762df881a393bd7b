#pragma once
// What the window builder knows of each control it makes (its kind, the
// width and place its definition gives it, whether it shows a changing
// value) and the size a built window is designed for, kept in a table
// beside the widgets: the caption fitting, room making and screen check
// read them for every control of a window, many times while it shows, and a
// look-up here costs a small part of one of a dynamic property by its name.
#include <QObject>
#include <QRect>
#include <QSize>
#include <QVariant>
#include <optional>

#include "windows/window_definition.h"

namespace pelvanto {

// The builder marks each control it makes with its kind and the place its
// definition gives it in its parent.
void markControl(QWidget& control, ControlKind kind, const QRect& designPlace);
// The window built from a definition keeps its designed size (as its
// design geometry, a QSize).
void markDesignSize(QWidget& window, QSize size);
// A new designed place (a page that counts its controls' places from its
// tab row's top).
void setDesignPlace(QWidget& control, const QRect& designPlace);
// A label that shows a changing value (a counter) is left as its definition
// places it: it is not fitted, and a new value fits nothing again.
void markValueField(QWidget& label);

// The kind the builder made `object` as; none for a widget it did not make.
std::optional<ControlKind> controlKindOf(const QObject& object);
inline bool isDefinedControl(const QObject& object) { return controlKindOf(object).has_value(); }
// The width the window's definition gives the control (invalid: none).
QVariant definedWidthOf(const QObject& object);
// The control's designed place in its parent (a QRect), or the built
// window's designed size (a QSize); invalid for neither.
QVariant designGeometryOf(const QObject& object);
bool isValueField(const QObject& object);

}  // namespace pelvanto
