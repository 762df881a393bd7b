#pragma once
// The new-label wizard's own pictures: the shape and orientation options
// (a small figure with the option's name beside it), the four buttons of
// its first page and its banner.
#include <QFont>
#include <QPixmap>
#include <QString>

namespace pelvanto {

// An option's picture, `width` × 20 pixels on the skin's beige: the figure
// of `shape` (0 rectangle, 1 ellipse, 2 diamond, 3 rounded rectangle with
// 6-pixel corners) in the box (0, 3)–(18, 17), `name` written at (20, 4).
QPixmap shapeOptionPicture(int shape, int width, const QString& name, const QFont& font);

// The orientation options: a sheet upright or lying, then `name`.
QPixmap orientationOptionPicture(bool landscape, int width, const QString& name, const QFont& font);

// The first page's buttons, 32 × 32: 0 a new label, 1 the template library,
// 2 another file, 3 the recent labels.
QPixmap startButtonPicture(int which);

// The banner across the top of the window.
QPixmap wizardBannerPicture(int width, int height);

}  // namespace pelvanto
