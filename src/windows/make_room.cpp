#include "windows/make_room.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <vector>

#include "windows/caption_fit.h"
#include "windows/control_marks.h"
#include "windows/edit_box.h"
#include "windows/page_tabs.h"
#include "windows/spin_arrows.h"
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
// A button ending this close before where a frame grows stays lined up
// with the frame's far edge.
constexpr int kButtonLinedUp = 12;
// A frame ending this close to its container's far edge fills it.
constexpr int kFrameMargin = 16;
// Controls whose far edges are this close are lined up.
constexpr int kSameEnd = 2;
// A wide control ending this close to its container's far edge spans it.
constexpr int kSpanMargin = 32;
// A button ending this close to a growing frame's far edge stays lined up
// with it.
constexpr int kFarButtonMargin = 20;
// A control may pass its container's far edge by this much (a page's
// controls laid out for its tab control's width, the tab frame hiding the
// rest) and still be lined up with it.
constexpr int kPastEdge = 2;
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
void growLinedUpFrames(QWidget& container, QSize oldSize, Qt::Orientation o, int by, Plan& plan);
// The lined-up frames in a frame, group or tab control (its pages) that grows.
void growLinedUpContents(QWidget& w, Qt::Orientation o, int by, Plan& plan);
void takeClustersAlong(QWidget& w, int by, Plan& plan);
void keepGapsToMovedNeighbours(QWidget& w, int by, Plan& plan, int before = INT_MAX);

// A picture box that holds controls (a banner with its texts).
bool holdsControls(const QWidget& w) {
    return controlKindOf(w) == ControlKind::PictureBox &&
           std::any_of(w.children().begin(), w.children().end(), [](const QObject* child) {
               return child->isWidgetType() && isDefinedControl(*child);
           });
}

// Mostly beside each other: more than half the lower one's height shared.
bool sameRow(const QRect& a, const QRect& b) {
    return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1 >
           std::min(a.height(), b.height()) / 2;
}

// Buttons keep their width when room is made across a group of buttons of
// one row (buttons this close to each other): when one of them reaches
// across `at`, or `at` falls between two of them, the group shares the
// `extra` pixels out evenly between the gaps that part its clusters of
// buttons standing close together (the first cluster stays, the last moves
// the whole way; a group that is one cluster moves whole, as its place
// says); a hidden button keeps its
// place after the shown one before it. A lone button reaching across moves
// along; groups of buttons farther apart move as wholes.
constexpr int kButtonGroupGap = 40;
// Buttons this close at design stand as one cluster.
constexpr int kTightButtonGap = 8;

// The gap between two buttons of a row as their design has it (as they
// stand, for buttons placed by code).
int gapBetween(const QWidget& a, const QWidget& b) {
    const QVariant da = designGeometryOf(a), db = designGeometryOf(b);
    if (da.isValid() && db.isValid()) return db.toRect().left() - da.toRect().right();
    return b.x() - a.geometry().right();
}

// How far a cluster of buttons moves when room is made across it: with
// the far edge when it stands nearer that edge, half as far when it is
// centred, not at all when it stands nearer the near edge.
int clusterShift(const QWidget& container, const std::vector<QWidget*>& shown, int extra) {
    constexpr int kCentred = 20;
    const int before = shown.front()->x(), after = container.width() - 1 - shown.back()->geometry().right();
    if (std::abs(before - after) <= kCentred) return extra / 2;
    return after < before ? extra : 0;
}

// The shown buttons of a container.
std::vector<QWidget*> shownButtonsOf(const QWidget& container) {
    std::vector<QWidget*> buttons;
    for (QObject* child : container.children())
        if (auto* b = qobject_cast<QWidget*>(child);
            b && !b->isWindow() && !b->isHidden() && isDefinedButton(*b))
            buttons.push_back(b);
    return buttons;
}

// The buttons of `buttons` that stand close before one of `ends` in its row,
// one after another (OK and Cancel before Help), as far as `mayJoin` lets
// them: the rest of their clusters.
std::vector<QWidget*> clusteredBefore(const std::vector<QWidget*>& buttons, std::vector<QWidget*> ends,
                                      const std::function<bool(const QWidget&)>& mayJoin) {
    std::vector<QWidget*> taken;
    const auto known = [&](const QWidget* b) {
        return std::find(ends.begin(), ends.end(), b) != ends.end() ||
               std::find(taken.begin(), taken.end(), b) != taken.end();
    };
    for (size_t k = 0; k < ends.size(); ++k)
        for (QWidget* b : buttons)
            if (!known(b) && mayJoin(*b) && sameRow(b->geometry(), ends[k]->geometry()) &&
                b->x() < ends[k]->x() && gapBetween(*b, *ends[k]) > 0 &&
                gapBetween(*b, *ends[k]) <= kTightButtonGap) {
                taken.push_back(b);
                ends.push_back(b);
            }
    return taken;
}

std::map<QWidget*, int> buttonRowShifts(QWidget& container, int at, int extra, const QWidget* grown) {
    std::vector<QWidget*> buttons;
    for (QObject* child : container.children())
        if (auto* b = qobject_cast<QWidget*>(child); b && b != grown && !b->isWindow() && isDefinedButton(*b))
            buttons.push_back(b);
    std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    std::map<QWidget*, int> shifts;
    std::vector<bool> taken(buttons.size(), false);
    for (size_t first = 0; first < buttons.size(); ++first) {
        if (taken[first]) continue;
        // The buttons of its row, split where they stand far apart.
        std::vector<std::vector<QWidget*>> groups{{}};
        for (size_t k = first; k < buttons.size(); ++k) {
            if (taken[k] || !sameRow(buttons[k]->geometry(), buttons[first]->geometry())) continue;
            taken[k] = true;
            if (!groups.back().empty() && gapBetween(*groups.back().back(), *buttons[k]) > kButtonGroupGap)
                groups.emplace_back();
            groups.back().push_back(buttons[k]);
        }
        for (const std::vector<QWidget*>& group : groups) {
            const bool across = std::any_of(group.begin(), group.end(), [at](QWidget* b) {
                return b->geometry().left() < at && b->geometry().right() >= at;
            });
            const bool between = group.front()->x() < at && group.back()->x() >= at &&
                                 !(grown && sameRow(grown->geometry(), group.front()->geometry()));
            if (!across && !between) continue;
            std::vector<QWidget*> shown;
            for (QWidget* b : group)
                if (!b->isHidden()) shown.push_back(b);
            // Buttons standing close together at design (OK, Cancel, Help)
            // move as one: the room goes to the gaps between such clusters,
            // or moves a row that is one cluster along whole.
            std::vector<int> cluster(shown.size(), 0);
            for (size_t k = 1; k < shown.size(); ++k)
                cluster[k] =
                    cluster[k - 1] + (gapBetween(*shown[k - 1], *shown[k]) > kTightButtonGap ? 1 : 0);
            if (!shown.empty() && cluster.back() == 0) {
                for (QWidget* b : group) shifts[b] = clusterShift(container, shown, extra);
                continue;
            }
            // Each gap gets an equal share; the pixels left over go to the
            // gaps that grew least, so that rooms made one after another
            // stay even.
            std::vector<int> growth(shown.size(), 0);
            if (shown.size() > 1) {
                const int gaps = static_cast<int>(shown.size()) - 1;
                const auto grewBy = [&shown](int k) {
                    const QVariant a = designGeometryOf(*shown[k]), b = designGeometryOf(*shown[k + 1]);
                    const int now = shown[k + 1]->x() - shown[k]->geometry().right();
                    return a.isValid() && b.isValid() ? now - (b.toRect().left() - a.toRect().right()) : now;
                };
                std::vector<int> order;
                for (int k = 0; k < gaps; ++k)
                    if (cluster[k + 1] != cluster[k]) order.push_back(k);
                std::stable_sort(order.begin(), order.end(),
                                 [&grewBy](int a, int b) { return grewBy(a) < grewBy(b); });
                const int wide = static_cast<int>(order.size());
                for (int k = 0; k < wide; ++k)
                    growth[order[k] + 1] = extra / wide + (k < extra % wide ? 1 : 0);
                for (size_t k = 1; k < growth.size(); ++k) growth[k] += growth[k - 1];
            } else if (!shown.empty()) {
                growth[0] = extra;
            }
            int by = 0;
            size_t next = 0;
            for (QWidget* b : group) {
                if (!b->isHidden()) by = growth[next++];
                shifts[b] = by;
            }
        }
    }
    return shifts;
}

// A button that touches a button of its row on its left is one of a strip
// of tabs: the strip keeps its place at its start when its container grows.
bool inAStripOfButtons(const QWidget& b) {
    if (!b.parentWidget()) return false;
    const QRect g = b.geometry();
    for (QObject* child : b.parentWidget()->children()) {
        auto* other = qobject_cast<QWidget*>(child);
        if (!other || other == &b || other->isWindow() || !isDefinedButton(*other)) continue;
        const QRect o = other->geometry();
        if (o.top() <= g.bottom() && o.bottom() >= g.top() && o.right() < g.left() &&
            g.left() - o.right() <= 2)
            return true;
    }
    return false;
}

// The spin arrows the builder puts beside an edit box: they follow the box.
bool followsItsBox(const QWidget& w) {
    return qobject_cast<const SpinArrows*>(&w) && w.objectName().endsWith(QStringLiteral(".spin")) &&
           w.parentWidget() &&
           w.parentWidget()->findChild<QWidget*>(w.objectName().chopped(5), Qt::FindDirectChildrenOnly);
}

// The arrows an edit box was given, standing beside it in its parent.
QWidget* spinArrowsOf(const QWidget& box) {
    const auto* edit = qobject_cast<const EditBox*>(&box);
    QWidget* arrows = edit ? edit->spinArrows() : nullptr;
    return arrows && box.parentWidget() && arrows->parentWidget() == box.parentWidget() ? arrows : nullptr;
}

// Where the arrows stand beside a box at `box`: against its right edge, as
// high as it. A box on a hidden page gets its move only when it shows, so
// its arrows may still stand where it was.
QRect arrowsBeside(const QRect& box, const QWidget& arrows) {
    return QRect(box.right() + 1, box.top(), arrows.width(), box.height());
}

// Whether two controls share a row (`o` horizontal) or a column (vertical).
bool acrossFrom(const QRect& a, const QRect& b, Qt::Orientation o) {
    return o == Qt::Horizontal ? a.top() <= b.bottom() && a.bottom() >= b.top()
                               : a.left() <= b.right() && a.right() >= b.left();
}

// Whether a control of the row of `w` starts after it and from `at` on: it
// moves along when room is made there, and `w` grows to keep its gap.
bool movesAfter(const QWidget& container, const QWidget& w, int at, Qt::Orientation o) {
    const QRect g = w.geometry();
    for (QObject* child : container.children()) {
        auto* s = qobject_cast<QWidget*>(child);
        if (!s || s == &w || s->isWindow() || s->isHidden()) continue;
        const QRect r = s->geometry();
        if (acrossFrom(r, g, o) && startOf(r, o) > endOf(g, o) && startOf(r, o) >= at) return true;
    }
    return false;
}

// A control reaching across `at` in another row than `grown`, with nothing
// after it there, is left as it is when room is made at `at` (the controls
// after it move away from it), unless it is a box of the column of `grown`
// (starting or ending where it does): the boxes of a column grow as one. A
// frame lined up with its container's far edge grows with the container.
bool staysBeside(const QWidget& container, const QWidget& s, int at, const QWidget& grown,
                 Qt::Orientation o) {
    const QRect g = s.geometry(), by = grown.geometry();
    if (acrossFrom(g, by, o) || movesAfter(container, s, at, o)) return false;
    if (isFrame(s)) return true;
    return std::abs(startOf(g, o) - startOf(by, o)) > kSameEnd && std::abs(endOf(g, o) - (at - 1)) > kSameEnd;
}

// A tab control lays out its pages only when it shows or gets a resize
// event; room made in a page right after must see the page's new size.
void layOutPages(QTabWidget& tabs) {
    QResizeEvent resized(tabs.size(), tabs.size());
    QCoreApplication::sendEvent(&tabs, &resized);
    fitPagesToTabs(tabs);
}

// The container grows by `by`: a window resizes, a tab page grows with its
// tab control, a defined control grows in its own container.
bool growContainer(QWidget& c, Qt::Orientation o, int by, Plan& plan) {
    if (c.isWindow()) {
        // The main window lays out its own areas.
        if (c.inherits("QMainWindow")) return false;
        plan.push_back({&c, stretched(QRect(QPoint(0, 0), c.size()), o, by)});
        growLinedUpFrames(c, c.size(), o, by, plan);
        return true;
    }
    QWidget* parent = c.parentWidget();
    if (auto* stack = qobject_cast<QStackedWidget*>(parent))
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            return growControl(*tabs, o, by, plan);
    if (!isDefinedControl(c) && !c.property(kMayGrowProperty).toBool()) return false;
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
    const std::map<QWidget*, int> rowShifts = o == Qt::Horizontal && !giver
                                                  ? buttonRowShifts(container, at, extra, grown)
                                                  : std::map<QWidget*, int>{};
    int oldEnd = grown ? endOf(grown->geometry(), o) + 1 : 0;
    int newEnd = grownEnd;
    for (QObject* child : container.children()) {
        auto* s = qobject_cast<QWidget*>(child);
        if (!s || s == grown || s->isWindow() || followsItsBox(*s)) continue;
        const QRect g = s->geometry();
        QRect to = g;
        // A box with spin arrows moves as one with them; room made at the
        // arrows moves the box along.
        if (const QWidget* arrows = spinArrowsOf(*s)) {
            const QRect both = g.united(arrowsBeside(g, *arrows));
            oldEnd = std::max(oldEnd, endOf(both, o) + 1);
            if (startOf(both, o) >= at || (o == Qt::Horizontal && g.right() < at && both.right() >= at))
                to = shifted(g, o, extra);
            else if (endOf(both, o) >= at)
                to = stretched(g, o, extra);
            newEnd = std::max(newEnd, endOf(to, o) + 1 + (endOf(both, o) - endOf(g, o)));
            if (to != g) plan.push_back({s, to});
            continue;
        }
        if (grown && g == grown->geometry())
            to = stretched(g, o, grownEnd - 1 - endOf(g, o));  // a stand-in in its place
        else if (const auto row = rowShifts.find(s); row != rowShifts.end())
            to = shifted(g, o, row->second);
        else if (s == giver)
            to = o == Qt::Horizontal ? g.adjusted(extra, 0, 0, 0) : g.adjusted(0, extra, 0, 0);
        else if (startOf(g, o) >= stop || (giver && endOf(g, o) >= stop))
            continue;  // after the area that gives room, or reaching across it
        else if (startOf(g, o) >= at)
            to = shifted(g, o, extra);
        else if (grown && isFrame(*grown) && o == Qt::Horizontal && isDefinedButton(*s) && endOf(g, o) < at &&
                 endOf(g, o) >= at - kButtonLinedUp && !inAStripOfButtons(*s))
            to = shifted(g, o, extra);  // a button lined up with the far edge keeps its place there
        else if (endOf(g, o) >= at && spanOf(g.size(), o) < kNarrow)
            to = shifted(g, o, extra);  // a narrow control over the edge (a scroll bar) moves along
        else if (o == Qt::Horizontal && grown && endOf(g, o) >= at &&
                 staysBeside(container, *s, at, *grown, o))
            ;  // in another row: the controls after it move away from it
        else if (endOf(g, o) >= at || (grown && isFrame(*s) && endOf(g, o) >= at - kLinedUp))
            to = stretched(g, o, extra);
        oldEnd = std::max(oldEnd, endOf(g, o) + 1);
        newEnd = std::max(newEnd, endOf(to, o) + 1);
        if (to == g) continue;
        plan.push_back({s, to});
        // A frame that grows takes the frames lined up in it along.
        if (const int by = spanOf(to.size(), o) - spanOf(g.size(), o); by > 0)
            growLinedUpContents(*s, o, by, plan);
    }
    if (giver) return true;
    if (o == Qt::Horizontal) {
        takeClustersAlong(container, extra, plan);
        // A grid or list beside buttons that kept their place at the far
        // edge grows to keep its gap to them.
        if (grown && isFrame(*grown)) keepGapsToMovedNeighbours(container, extra, plan, at);
    }
    const int size = spanOf(container.size(), o);
    const int keep = std::min(std::max(0, size - oldEnd), kKeptMargin);
    const int growth = std::clamp(newEnd + keep - size, 0, extra);
    return growth == 0 || growContainer(container, o, growth, plan);
}

bool planned(const Plan& plan, const QWidget& w) {
    return std::any_of(plan.begin(), plan.end(), [&w](const Move& m) { return m.widget == &w; });
}

// A control that may grow with its container when it spans it: a defined
// control that is neither a frame (those follow their own rule), a button
// (buttons keep their widths) nor spin arrows, or a list placed by code.
bool mayFill(const QWidget& w) {
    if (w.isWindow() || isFrame(w) || isDefinedButton(w) || followsItsBox(w)) return false;
    return isDefinedControl(w) || qobject_cast<const QAbstractScrollArea*>(&w);
}

bool isBox(const QWidget& w) {
    if (!mayFill(w)) return false;
    const std::optional<ControlKind> kind = controlKindOf(w);
    if (!kind) return true;
    switch (*kind) {
        case ControlKind::Label:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::PictureBox:
            return false;
        default:
            return true;
    }
}

// Where the design puts a control in its container (where it stands, for
// a control placed by code).
QRect designPlaceOf(const QWidget& w) {
    const QVariant d = designGeometryOf(w);
    return d.isValid() && d.typeId() == QMetaType::QRect ? d.toRect() : w.geometry();
}

// How far before its container's far edge the container's block of
// controls ended at design, when two rows or more ended there together (a
// page laid out narrower than its tab control); 0 when its rows did not end
// lined up or reached the edge.
int blockMargin(const std::vector<QWidget*>& kids, const std::function<int(const QWidget&)>& designMargin) {
    int least = INT_MAX;
    for (const QWidget* c : kids)
        if (const int m = designMargin(*c); !c->isHidden() && m >= 0) least = std::min(least, m);
    if (least == INT_MAX || least <= kFrameMargin) return 0;
    std::vector<QRect> rows;
    for (const QWidget* c : kids) {
        const int m = designMargin(*c);
        if (c->isHidden() || m < 0 || m > least + kLinedUp) continue;
        if (std::none_of(rows.begin(), rows.end(), [c](const QRect& r) { return sameRow(r, c->geometry()); }))
            rows.push_back(c->geometry());
    }
    return rows.size() >= 2 ? least : 0;
}

// The box just before `caption` (a caption or a button: a unit, a browse
// button) in its row, at most a caption's gap away.
const QWidget* boxJustBefore(const std::vector<QWidget*>& kids, const QWidget& caption) {
    constexpr int kUnitGap = 8;
    if (!isDefinedButton(caption) && controlKindOf(caption) != ControlKind::Label) return nullptr;
    const QRect g = caption.geometry();
    // A box reaches as far as its spin arrows.
    const auto reach = [](const QWidget& c) {
        const QWidget* arrows = spinArrowsOf(c);
        return arrows ? arrowsBeside(c.geometry(), *arrows).right() : c.geometry().right();
    };
    const QWidget* before = nullptr;
    for (const QWidget* c : kids) {
        if (c == &caption || !sameRow(c->geometry(), g) || reach(*c) >= g.left()) continue;
        if (!before || reach(*c) > reach(*before)) before = c;
    }
    return before && isBox(*before) && g.left() - reach(*before) - 1 <= kUnitGap ? before : nullptr;
}

// A container with `by` pixels free after a row of its boxes that spans it
// (from its near side to a box, or a box's unit caption or browse button,
// that ended within 32 px of its far edge, or of the edge its block of rows
// kept at design): the
// boxes of that row share them, and every control moves along with the
// boxes before it; a box or frame of another row ending with one of them
// grows with it, so the columns stay lined up.
void spreadRows(QWidget& container, int designSpan, Plan& plan) {
    const int span = container.width();
    const auto designMargin = [designSpan](const QWidget& w) {
        const QVariant d = designGeometryOf(w);
        return d.isValid() ? designSpan - 1 - d.toRect().right() : -1;
    };
    std::vector<QWidget*> kids;
    for (QObject* child : container.children())
        if (auto* c = qobject_cast<QWidget*>(child); c && !c->isWindow() && !followsItsBox(*c))
            kids.push_back(c);
    const int block = blockMargin(kids, designMargin);
    const int reach = block > 0 ? kFrameMargin + block : kSpanMargin;
    std::vector<QWidget*> row;
    int by = 0;
    for (QWidget* last : kids) {
        const QRect g = last->geometry();
        const int lined = designMargin(*last), free = span - 1 - g.right() - lined;
        if (lined < 0 || lined > reach || free <= 0) continue;
        // A row ends in a box, or in a caption or button just after its
        // last box (its unit, its browse button).
        if (!isBox(*last) && !boxJustBefore(kids, *last)) continue;
        std::vector<QWidget*> boxes;
        bool endsTheRow = true;
        int start = g.left();
        for (QWidget* c : kids) {
            const QRect r = c->geometry();
            if (c == last || !sameRow(r, g)) continue;
            if (r.left() > g.right()) endsTheRow = false;
            start = std::min(start, r.left());
            if (isBox(*c) && r.right() < g.left()) boxes.push_back(c);
        }
        if (isBox(*last)) boxes.push_back(last);
        if (!endsTheRow || start > span / 4 || boxes.size() <= row.size()) continue;
        row = boxes;
        by = free;
    }
    if (row.empty()) return;
    std::sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    const int n = static_cast<int>(row.size());
    std::vector<std::pair<int, int>> shares;  // (a box's far edge, its share)
    for (int k = 0; k < n; ++k)
        shares.push_back({designPlaceOf(*row[k]).right(), (by * (k + 1) + n / 2) / n - (by * k + n / 2) / n});
    const auto sharesUpTo = [&shares](int x, bool reaching) {
        int sum = 0;
        for (const auto& [end, share] : shares)
            if (reaching ? end <= x + kSameEnd : end < x) sum += share;
        return sum;
    };
    // What already keeps its designed margin from the far edge stays, and
    // so does the rest of its row (the row the room was made for).
    const auto keepsItsMargin = [&](const QWidget& c) {
        const int lined = designMargin(c);
        return lined >= 0 && span - 1 - c.geometry().right() <= lined;
    };
    const auto inAFullRow = [&](const QWidget& c) {
        return !isFrame(c) && std::any_of(kids.begin(), kids.end(), [&](const QWidget* o) {
            return o != &c && !isFrame(*o) && sameRow(o->geometry(), c.geometry()) &&
                   o->x() > c.geometry().right() && keepsItsMargin(*o);
        });
    };
    // Buttons lined up with the far edge at design keep their place there,
    // and the buttons standing close before them (OK and Cancel before
    // Help) move with them.
    std::map<const QWidget*, int> farButtons;
    const std::vector<QWidget*> buttons = shownButtonsOf(container);
    for (QWidget* far : buttons)
        if (const int lined = designMargin(*far);
            lined >= 0 && lined <= kFarButtonMargin && !keepsItsMargin(*far)) {
            const int by = span - 1 - far->geometry().right() - lined;
            for (QWidget* b :
                 clusteredBefore(buttons, {far}, [&](const QWidget& b) { return !farButtons.count(&b); }))
                farButtons.emplace(b, by);
            farButtons[far] = by;
        }
    for (QWidget* c : kids) {
        const QRect g = c->geometry();
        if (const auto far = farButtons.find(c); far != farButtons.end()) {
            plan.push_back({c, shifted(g, Qt::Horizontal, far->second)});
            continue;
        }
        if (keepsItsMargin(*c) || inAFullRow(*c)) continue;
        // The columns are the design's: a control that grew a little into
        // the room beside it stays in its column.
        const QRect d = designPlaceOf(*c);
        const int left = g.left() + sharesUpTo(d.left(), false);
        int right = left + g.width() - 1;
        // A box or a frame ending with a box of the row grows with it.
        if (isBox(*c) || isFrame(*c)) {
            right = g.right() + sharesUpTo(d.right(), true);
            // No box passes the margin its design keeps from the far edge.
            if (const int lined = designMargin(*c); lined >= 0) right = std::min(right, span - 1 - lined);
        }
        const QRect to(QPoint(left, g.top()), QPoint(std::max(left + g.width() - 1, right), g.bottom()));
        if (to != g) plan.push_back({c, to});
    }
}

// The frames, groups and tab controls of a growing container that end at
// its far edge (within its margin) grow with it, and theirs with them: a
// group keeps filling its page, an inner frame its group. Across, a wide
// control spanning the container (a list, a box, a long caption ending near
// its far edge) keeps spanning it.
void growLinedUpFrames(QWidget& container, QSize oldSize, Qt::Orientation o, int by, Plan& plan) {
    const int span = spanOf(oldSize, o);
    bool movedFar = false;
    for (QObject* child : container.children()) {
        auto* c = qobject_cast<QWidget*>(child);
        if (!c || c->isWindow() || planned(plan, *c)) continue;
        const QRect g = c->geometry();
        const int margin = span - 1 - endOf(g, o);
        if (isFrame(*c)) {
            if (margin < -kPastEdge || margin > kFrameMargin) continue;
            // A frame standing in the far half (a preview beside lists)
            // keeps its width and its place at the far edge.
            if (startOf(g, o) > span / 2) {
                if (o == Qt::Horizontal && !container.isWindow()) {
                    plan.push_back({c, shifted(g, o, by)});
                    movedFar = true;
                }
                continue;
            }
            plan.push_back({c, stretched(g, o, by)});
            growLinedUpContents(*c, o, by, plan);
        } else if (o == Qt::Horizontal && mayFill(*c) && margin >= -kPastEdge && margin <= kSpanMargin &&
                   spanOf(g.size(), o) * 2 >= span) {
            plan.push_back({c, stretched(g, o, by)});
            growLinedUpContents(*c, o, by, plan);
        }
    }
    // What stood beside such a frame grows to keep its gap to it.
    if (movedFar) keepGapsToMovedNeighbours(container, by, plan);
}

// In a frame that grows across, a control whose neighbour after it in its
// row moved the whole way (a button lined up with the far edge) grows to
// keep its gap to it: a list beside its buttons, a box before its Run
// button. Only neighbours that stood before `before` count (room made
// there moves what stands after it along, and what stands before it stays).
void keepGapsToMovedNeighbours(QWidget& w, int by, Plan& plan, int before) {
    const auto movedBy = [&plan](const QWidget& n) {
        for (const Move& m : plan)
            if (m.widget == &n) return m.to.size() == n.size() ? m.to.x() - n.x() : 0;
        return 0;
    };
    for (QObject* child : w.children()) {
        auto* c = qobject_cast<QWidget*>(child);
        if (!c || !mayFill(*c) || c->isHidden() || planned(plan, *c)) continue;
        const QRect g = c->geometry();
        const QWidget* next = nullptr;
        for (QObject* other : w.children()) {
            auto* n = qobject_cast<QWidget*>(other);
            if (!n || n == c || n->isWindow() || n->isHidden() || followsItsBox(*n)) continue;
            const QRect r = n->geometry();
            if (acrossFrom(r, g, Qt::Horizontal) && r.left() > g.right() && (!next || r.left() < next->x()))
                next = n;
        }
        if (next && next->x() < before && movedBy(*next) == by)
            plan.push_back({c, stretched(g, Qt::Horizontal, by)});
    }
}

// The buttons standing close before a button that moved with the far edge
// (Cancel and OK before Help) move with it.
void takeClustersAlong(QWidget& w, int by, Plan& plan) {
    std::vector<QWidget*> moved;
    for (QWidget* b : shownButtonsOf(w))
        if (const auto m =
                std::find_if(plan.begin(), plan.end(), [b](const Move& p) { return p.widget == b; });
            m != plan.end() && m->to.size() == b->size() && m->to.x() - b->x() == by)
            moved.push_back(b);
    for (QWidget* b :
         clusteredBefore(shownButtonsOf(w), moved, [&plan](const QWidget& b) { return !planned(plan, b); }))
        plan.push_back({b, shifted(b->geometry(), Qt::Horizontal, by)});
}

void growLinedUpContents(QWidget& w, Qt::Orientation o, int by, Plan& plan) {
    // The wide texts of a picture box holding controls keep spanning it.
    if (holdsControls(w)) growLinedUpFrames(w, w.size(), o, by, plan);
    if (!isFrame(w)) return;
    growLinedUpFrames(w, w.size(), o, by, plan);
    // Its buttons lined up with its far edge keep their place there.
    if (o == Qt::Horizontal) {
        for (QObject* child : w.children()) {
            auto* b = qobject_cast<QWidget*>(child);
            if (!b || b->isWindow() || !isDefinedButton(*b) || planned(plan, *b) || inAStripOfButtons(*b))
                continue;
            const int margin = w.width() - 1 - b->geometry().right();
            if (margin >= 0 && margin <= kFarButtonMargin && b->x() > w.width() / 2)
                plan.push_back({b, shifted(b->geometry(), o, by)});
        }
        takeClustersAlong(w, by, plan);
        keepGapsToMovedNeighbours(w, by, plan);
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(&w))
        for (int i = 0; i < tabs->count(); ++i)
            if (QWidget* page = tabs->widget(i)) growLinedUpFrames(*page, page->size(), o, by, plan);
}

// The width the definition gives a frame or page (a page: its tab
// control's, less the tab frame it has now); 0 when it has none.
int designWidthOf(const QWidget& c) {
    if (auto* stack = qobject_cast<QStackedWidget*>(c.parentWidget()))
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
            const QVariant d = designGeometryOf(*tabs);
            return d.isValid() ? d.toRect().width() - (tabs->width() - c.width()) : 0;
        }
    const QVariant d = designGeometryOf(c);
    return isFrame(c) && d.isValid() && d.typeId() == QMetaType::QRect ? d.toRect().width() : 0;
}

bool growControl(QWidget& w, Qt::Orientation o, int by, Plan& plan) {
    QWidget* parent = w.parentWidget();
    if (!parent) return false;
    const QRect g = w.geometry();
    const QRect to = stretched(g, o, by);
    plan.push_back({&w, to});
    growLinedUpContents(w, o, by, plan);
    return insertRoom(*parent, endOf(g, o) + 1, by, o, &w, endOf(to, o) + 1, plan);
}

void apply(const Plan& plan) {
    for (const Move& m : plan) {
        QWidget& w = *m.widget;
        if (!w.isWindow()) {
            w.setGeometry(m.to);
            if (QWidget* arrows = spinArrowsOf(w)) arrows->setGeometry(arrowsBeside(m.to, *arrows));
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

bool isFrame(const QWidget& w) {
    const std::optional<ControlKind> kind = controlKindOf(w);
    if (!kind) return false;
    switch (*kind) {
        case ControlKind::Shape:
        case ControlKind::Board:
        case ControlKind::GroupBox:
        case ControlKind::TabPages:
            return true;
        default:
            return false;
    }
}

void spreadGrownRows(QWidget& window) {
    // The window's own rows first, then those of its frames and pages.
    if (const QVariant d = designGeometryOf(window);
        d.isValid() && d.typeId() == QMetaType::QSize && window.width() > d.toSize().width()) {
        Plan plan;
        spreadRows(window, d.toSize().width(), plan);
        apply(plan);
    }
    for (QWidget* c : window.findChildren<QWidget*>()) {
        const int design = designWidthOf(*c);
        if (design <= 0 || c->width() <= design) continue;
        Plan plan;
        spreadRows(*c, design, plan);
        apply(plan);
    }
}

bool makeRoom(QWidget& control, Qt::Orientation orientation, int extra) {
    if (extra <= 0) return true;
    // A window being shown fits its pages before their tab controls have
    // laid them out: the room made sees the pages at the size they show,
    // those of tab controls on hidden pages too.
    for (QTabWidget* tabs : control.window()->findChildren<QTabWidget*>()) layOutPages(*tabs);
    Plan plan;
    if (!growControl(control, orientation, extra, plan)) return false;
    apply(plan);
    return true;
}

}  // namespace pelvanto
