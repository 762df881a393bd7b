#include "mainwindow/still_layout_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include "mainwindow/deferred_style_icon.h"

namespace pelvanto {
namespace {

// Qt's main-window layout asks the style how long a dock or bar takes to move
// and, for any duration but zero, moves it through an animation kept per
// widget, even when the move itself is meant to be instant. A widget deleted
// before its animation ran leaves that entry dangling, and the next layout of
// a widget made at the same address reads the deleted animation. With no
// duration the layout sets each geometry at once and keeps nothing.
class StillLayoutStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Widget_Animation_Duration) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    // The pictures a start asks for but does not show yet are read from
    // their files when first drawn.
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (defersStandardIcon(pixmap, option) && baseStyle())
            return deferredStandardIcon(*baseStyle(), pixmap, option, widget);
        return QProxyStyle::standardIcon(pixmap, option, widget);
    }
};

}  // namespace

void useStillLayoutStyle() {
    QStyle* current = QApplication::style();
    if (dynamic_cast<StillLayoutStyle*>(current)) return;
    QStyle* base = QStyleFactory::create(current->name());
    QApplication::setStyle(new StillLayoutStyle(base));
}

}  // namespace pelvanto
