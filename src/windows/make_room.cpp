#include "windows/make_room.h"

#include <QCoreApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <climits>
#include <vector>

#include "windows/caption_fit.h"
#include "windows/title_strip.h"
#include "windows/window_definition.h"

namespace pelvanto {

namespace {

// A container keeps up to this much of the free margin after its last
// control when room is made in it.
constexpr int kKeptMargin = 6;
// A frame, board, group or tab control that ends this close to where a
// control grows (lined up with it) grows with it.
constexpr int kLinedUp = 8;
// A control narrower than this reaching across where room is made (a
// scroll bar, a small button) moves along instead of growing.
constexpr int kNarrow = 20;
// An area gives room only while it keeps this much.
constexpr int kLeastGiverSpan = 100;

struct Move {
    QWidget* widget;
    QRect to;  // a window: only its size counts
};
using Plan = std::vector<Move>;

int startOf(const QRect& r, Qt::Orientation o) { return o == Qt::Horizontal ? r.left() : r.top(); }
int endOf(const QRect& r, Qt::Orientation o) { return o == Qt::Horizontal ? r.right() : r.bottom(); }
int spanOf(QSize s, Qt::Orientation o) { return o == Qt::Horizontal ? s.width() : s.height(); }

QRect shifted(const QRect& r, Qt::Orientation o, int by) {
    return o == Qt::Horizontal ? r.translated(by, 0) : r.translated(0, by);
}

QRect stretched(const QRect& r, Qt::Orientation o, int by) {
    return o == Qt::Horizontal ? r.adjusted(0, 0, by, 0) : r.adjusted(0, 0, 0, by);
}

bool growControl(QWidget& w, Qt::Orientation o, int by, Plan& plan);

bool isFrame(const QWidget& w) {
    const QVariant kind = w.property(kControlKindProperty);
    if (!kind.isValid()) return false;
    switch (static_cast<ControlKind>(kind.toInt())) {
        case ControlKind::Shape:
        case ControlKind::Board:
        case ControlKind::GroupBox:
        case ControlKind::TabPages:
            return true;
        default:
            return false;
    }
}

// A tab control lays out its pages only when it shows or gets a resize
// event; room made in a page right after must see the page's new size.
void layOutPages(QTabWidget& tabs) {
    QResizeEvent resized(tabs.size(), tabs.size());
    QCoreApplication::sendEvent(&tabs, &resized);
    if (auto* stack = tabs.findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
        stack && stack->layout())
        stack->layout()->setGeometry(stack->rect());
}

// The container grows by `by`: a window resizes, a tab page grows with its
// tab control, a defined control grows in its own container.
bool growContainer(QWidget& c, Qt::Orientation o, int by, Plan& plan) {
    if (c.isWindow()) {
        // The main window lays out its own areas.
        if (c.inherits("QMainWindow")) return false;
        plan.push_back({&c, stretched(QRect(QPoint(0, 0), c.size()), o, by)});
        return true;
    }
    QWidget* parent = c.parentWidget();
    if (auto* stack = qobject_cast<QStackedWidget*>(parent))
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            return growControl(*tabs, o, by, plan);
    if (!c.property(kControlKindProperty).isValid() && !c.property(kMayGrowProperty).toBool()) return false;
    return growControl(c, o, by, plan);
}

// Room of `extra` pixels at `at` in `container`: the controls from there on
// move, those reaching across it grow; `grown` (already planned, ending at
// `grownEnd`) is left to the caller. The container grows when its margin
// after the last control is used up.
bool insertRoom(QWidget& container, int at, int extra, Qt::Orientation o, const QWidget* grown, int grownEnd,
                Plan& plan) {
    // An area after `at` that gives room ends what moves along.
    const QWidget* giver = nullptr;
    for (QObject* child : container.children())
        if (auto* s = qobject_cast<QWidget*>(child);
            s && s != grown && !s->isWindow() && s->property(kGivesRoomProperty).toBool() &&
            startOf(s->geometry(), o) >= at && spanOf(s->size(), o) - extra >= kLeastGiverSpan)
            if (!giver || startOf(s->geometry(), o) < startOf(giver->geometry(), o)) giver = s;
    const int stop = giver ? startOf(giver->geometry(), o) : INT_MAX;
    int oldEnd = grown ? endOf(grown->geometry(), o) + 1 : 0;
    int newEnd = grownEnd;
    for (QObject* child : container.children()) {
        auto* s = qobject_cast<QWidget*>(child);
        if (!s || s == grown || s->isWindow()) continue;
        const QRect g = s->geometry();
        QRect to = g;
        if (grown && g == grown->geometry())
            to = stretched(g, o, grownEnd - 1 - endOf(g, o));  // a stand-in in its place
        else if (s == giver)
            to = o == Qt::Horizontal ? g.adjusted(extra, 0, 0, 0) : g.adjusted(0, extra, 0, 0);
        else if (startOf(g, o) >= stop || (giver && endOf(g, o) >= stop))
            continue;  // after the area that gives room, or reaching across it
        else if (startOf(g, o) >= at)
            to = shifted(g, o, extra);
        else if (endOf(g, o) >= at && spanOf(g.size(), o) < kNarrow)
            to = shifted(g, o, extra);  // a narrow control over the edge (a scroll bar) moves along
        else if (endOf(g, o) >= at || (grown && isFrame(*s) && endOf(g, o) >= at - kLinedUp))
            to = stretched(g, o, extra);
        oldEnd = std::max(oldEnd, endOf(g, o) + 1);
        newEnd = std::max(newEnd, endOf(to, o) + 1);
        if (to == g) continue;
        plan.push_back({s, to});
    }
    if (giver) return true;
    const int size = spanOf(container.size(), o);
    const int keep = std::min(std::max(0, size - oldEnd), kKeptMargin);
    const int growth = std::clamp(newEnd + keep - size, 0, extra);
    return growth == 0 || growContainer(container, o, growth, plan);
}

bool growControl(QWidget& w, Qt::Orientation o, int by, Plan& plan) {
    QWidget* parent = w.parentWidget();
    if (!parent) return false;
    const QRect g = w.geometry();
    const QRect to = stretched(g, o, by);
    plan.push_back({&w, to});
    return insertRoom(*parent, endOf(g, o) + 1, by, o, &w, endOf(to, o) + 1, plan);
}

void apply(const Plan& plan) {
    for (const Move& m : plan) {
        QWidget& w = *m.widget;
        if (!w.isWindow()) {
            w.setGeometry(m.to);
            if (auto* tabs = qobject_cast<QTabWidget*>(&w)) layOutPages(*tabs);
            continue;
        }
        // A window of a fixed size keeps it fixed at the new size.
        if (w.minimumSize() == w.maximumSize()) {
            w.setFixedSize(m.to.size());
        } else {
            w.setMinimumSize(w.minimumSize().boundedTo(m.to.size()));
            w.resize(m.to.size());
        }
        fitTitleStrips(w);
    }
}

}  // namespace

bool makeRoom(QWidget& control, Qt::Orientation orientation, int extra) {
    if (extra <= 0) return true;
    Plan plan;
    if (!growControl(control, orientation, extra, plan)) return false;
    apply(plan);
    return true;
}

}  // namespace pelvanto
