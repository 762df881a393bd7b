#pragma once
// A style's standard icon made when it is first drawn or measured, not when
// it is asked for. The style reads its pictures from image files, and the
// first read of a process loads every image-format plugin to find the
// file's format: a start that asks for the menu bar's extension arrow and
// the component trees' folder and file pictures and the toolbars' extension
// arrows, none of them shown yet,
// paid for that at once. The icon drawn is the style's very icon.
#include <QIcon>
#include <QStyle>
#include <QStyleOption>

namespace pelvanto {

// Whether the icon for `pixmap` asked with `option` (none, or a plain one)
// is deferred: one of those the style always has a picture for.
bool defersStandardIcon(QStyle::StandardPixmap pixmap, const QStyleOption* option);

// The icon `style` gives for `pixmap` with a copy of `option` (if any), for
// `widget`, made on its first use (by then the widget may be gone: it is
// made without it).
QIcon deferredStandardIcon(const QStyle& style, QStyle::StandardPixmap pixmap, const QStyleOption* option,
                           const QWidget* widget);

}  // namespace pelvanto
