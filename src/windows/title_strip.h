#pragma once
// One title strip for every frameless window: the caption label (a `Label`
// with `drag`) and its close button "×" drawn as one bar, the × white on
// the strip's colour without a box, lighter under the mouse. The strip spans
// its parent, keeping the same margin on the right as on the left, and the
// close button stands at its right end as high as the strip; again whenever
// the window changes size.
#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace pelvanto {

// The builder marks a title strip label with this property.
inline constexpr const char* kTitleStripProperty = "pvTitleStrip";

// The look of a title strip's close button: a white × on `background`.
void styleCloseButton(QAbstractButton& close, const QColor& background);

// Places every title strip of `window` and the close button beside it.
void fitTitleStrips(QWidget& window);

}  // namespace pelvanto
