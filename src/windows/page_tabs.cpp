/*
 * PageTabs turns its tab row's focus on and off with the row's visibility, and makes every page
 * the size of the page area. The constructor watches the tab bar so that showing or hiding the row
 * calls followTabRow. On each show, after the base has laid out the strip, the tab control sets
 * the row's focus and sizes all pages. On the first show only, it moves the controls of pages
 * marked with kPageFromTabTopProperty by the page's offset.
 */
#include "windows/page_tabs.h"

#include <QEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include "windows/caption_fit.h"
#include "windows/control_marks.h"

namespace pelvanto {

void fitPagesToTabs(QTabWidget& tabs) {
    auto* stack = tabs.findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Without the stacked page holder there is no page area to copy.
    if (!stack) return;
    // A tab control inside a hidden page has never laid out its page area.
    if (auto* pages = dynamic_cast<PageTabs*>(&tabs); pages && !tabs.isVisible())
        if (const QRect area = pages->pageArea(); area.isValid() && area != stack->geometry())
            stack->setGeometry(area);
    // Every page gets the holder's rect, not only the current one.
    for (int i = 0; i < tabs.count(); ++i)
        if (QWidget* page = tabs.widget(i); page && page->geometry() != stack->rect())
            page->setGeometry(stack->rect());
}

PageTabs::PageTabs(QWidget* parent) : QTabWidget(parent) { tabBar()->installEventFilter(this); }

void PageTabs::followTabRow() {
    QTabBar* bar = tabBar();
    // A hidden row takes no focus, so Tab passes on into the page.
    bar->setFocusPolicy(bar->isHidden() ? Qt::NoFocus : Qt::TabFocus);
}

bool PageTabs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabBar() &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        followTabRow();
    return QTabWidget::eventFilter(watched, event);
}

QRect PageTabs::pageArea() const {
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
}

void PageTabs::showEvent(QShowEvent* event) {
    // The base lays out the tab strip and the page area first.
    QTabWidget::showEvent(event);
    followTabRow();
    fitPagesToTabs(*this);
    // placed_ lets the shift run only once; a second show would move the controls up and left
    // again.
    if (placed_) return;
    placed_ = true;
    for (int i = 0; i < count(); ++i) {
        QWidget* page = widget(i);
        if (!page || !page->property(kPageFromTabTopProperty).toBool()) continue;
        // For example, a page at (4, 26) in the tab control moves a child from (10, 30) to (6, 4),
        // and the child then shows at (10, 30) from the tab control's corner.
        const QPoint offset = page->mapTo(this, QPoint(0, 0));
        for (QObject* child : page->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) {
                w->move(w->pos() - offset);
                // Its designed place counts from the page as well.
                if (const QVariant d = designGeometryOf(*w); d.isValid())
                    setDesignPlace(*w, d.toRect().translated(-offset));
            }
    }
}

}  // namespace pelvanto
