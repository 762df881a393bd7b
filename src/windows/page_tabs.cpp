#include "windows/page_tabs.h"

namespace pelvanto {

void PageTabs::showEvent(QShowEvent* event) {
    // The base lays out the tab strip and the page area first.
    QTabWidget::showEvent(event);
    if (placed_) return;
    placed_ = true;
    for (int i = 0; i < count(); ++i) {
        QWidget* page = widget(i);
        if (!page || !page->property(kPageFromTabTopProperty).toBool()) continue;
        const QPoint offset = page->mapTo(this, QPoint(0, 0));
        for (QObject* child : page->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) w->move(w->pos() - offset);
    }
}

}  // namespace pelvanto
