#include "windows/scrolling_body.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "windows/control_marks.h"
#include "windows/title_strip.h"
#include "windows/window_focus.h"

namespace pelvanto {

namespace {

const char* const kAreaName = "pvScrollingBody";

// A control whose far edge ends this close to the body's is lined up with
// it (as the room making reads a row lined up with a far edge).
constexpr int kLinedUp = 16;
// Buttons of one row standing this close move as one cluster.
constexpr int kCloseGap = 12;
// The least the scroll area keeps of the body, however small the window.
constexpr int kLeastShown = 40;
// A window this much smaller than it needs has the room: a fractional scale
// factor rounds its size on the screen (a window of 586 x 578 shows 585 x
// 577 at 1.5), its design margin takes the pixel.
constexpr int kRounding = 2;

// How a control of the container follows the window's edge on one axis.
enum class Follow { Stays, Moves, Grows };

struct Kept {
    QPointer<QWidget> widget;
    QRect full;  // its place with the window at full size
    Follow across = Follow::Stays, down = Follow::Stays;
    bool measured = false;         // its place and its design's margin say how large the window must be
    std::optional<QSize> edgeGap;  // what the design leaves from its far edges to the window's
};

// The place the design gives `w` in `window`; none when a widget on the way
// was not placed by a definition.
std::optional<QRect> designedPlaceIn(const QWidget& w, const QWidget& window) {
    const auto placeOf = [](const QWidget& c) -> std::optional<QRect> {
        const QVariant d = designGeometryOf(c);
        if (!d.isValid() || d.typeId() != QMetaType::QRect) return {};
        return d.toRect();
    };
    std::optional<QRect> r = placeOf(w);
    if (!r) return {};
    for (const QWidget* p = w.parentWidget(); p && p != &window; p = p->parentWidget()) {
        const std::optional<QRect> at = placeOf(*p);
        if (!at) return {};
        r->translate(at->topLeft());
    }
    return r;
}

// Scrolls the focused control into sight with a margin round it
// (QScrollArea::ensureWidgetVisible shows a box's text cursor only): down
// the area, the whole control; across it, its start, and as much of it as
// the area shows; a control of a row wider than the area (a check box
// reaching to the row's end) that shows its start and half the area's width
// already stays where it is, its row's caption in sight.
void showWhole(QScrollArea& area, QWidget& content, QWidget& control) {
    constexpr int kMargin = 8;
    const QRect at = QRect(control.mapTo(&content, QPoint(0, 0)), control.size())
                         .adjusted(-kMargin, -kMargin, kMargin, kMargin);
    const QSize shown = area.viewport()->size();
    QScrollBar& across = *area.horizontalScrollBar();
    const int left = across.value(), room = shown.width(), span = std::min(at.width(), room);
    const int seen = std::min(at.right() + 1, left + room) - at.left();
    if (at.left() < left)
        across.setValue(at.left());
    else if (seen < std::min(span, room / 2))
        across.setValue(at.left() + span - room);
    QScrollBar& down = *area.verticalScrollBar();
    if (at.height() > shown.height() || at.top() < down.value())
        down.setValue(at.top());
    else if (at.bottom() + 1 > down.value() + shown.height())
        down.setValue(at.bottom() + 1 - shown.height());
}

// Tab scrolls the control it reaches with showWhole, as every other way the
// focus comes: QScrollArea's own Tab scrolls a wide control's middle into
// sight, its row's caption out.
class BodyArea : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;

  protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

class ScrollingBody : public QObject {
  public:
    ScrollingBody(QWidget& window, std::vector<QWidget*> body) : QObject(&window), window_(&window) {
        setObjectName(QStringLiteral("pvScrollingBodyKeeper"));
        for (QWidget* w : body)
            if (w) body_.emplace_back(w);
        if (!body_.empty()) container_ = body_.front()->parentWidget();
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) queue();
        if (event->type() == QEvent::Expose && window_ && watched == window_->windowHandle()) queue();
        return false;
    }

  private:
    // After the event: the captions' fitting and the hold to the screen
    // have given the window and its controls their places by then.
    void queue() {
        if (queued_) return;
        queued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                queued_ = false;
                settle();
            },
            Qt::QueuedConnection);
    }

    void settle() {
        if (!window_ || !container_ || !window_->isVisible()) return;
        if (!area_) {
            if (!classify()) return;
            if (window_->width() + kRounding >= needed_.width() &&
                window_->height() + kRounding >= needed_.height())
                return;
            build();
        }
        layOut();
    }

    // The body's place and how each other control of its container follows
    // the window, from the places they have now (the window at full size),
    // and the size the window needs.
    bool classify() {
        body_.erase(std::remove_if(
                        body_.begin(), body_.end(),
                        [this](const QPointer<QWidget>& w) { return !w || w->parentWidget() != container_; }),
                    body_.end());
        if (body_.empty()) return false;
        QRect b;
        for (const QPointer<QWidget>& w : body_) b |= w->geometry();
        bodyFull_ = b;
        kept_.clear();
        for (QObject* child : container_->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || std::find(body_.begin(), body_.end(), w) != body_.end()) continue;
            Kept k;
            k.widget = w;
            k.full = w->geometry();
            const QRect& g = k.full;
            const bool round = g.contains(b), below = g.top() > b.bottom(), beside = g.left() > b.right();
            k.down = below ? Follow::Moves : round ? Follow::Grows : Follow::Stays;
            if (round)
                k.across = Follow::Grows;
            else if (beside)
                k.across = Follow::Moves;
            else if (below && g.right() >= b.right() - kLinedUp)
                k.across = g.left() <= b.left() + kLinedUp ? Follow::Grows : Follow::Moves;
            k.measured = !round && (below || beside);
            kept_.push_back(k);
        }
        // The buttons standing close before one that moves with the right
        // edge move with it.
        for (bool more = true; more;) {
            more = false;
            for (Kept& k : kept_) {
                if (k.across != Follow::Stays || k.down != Follow::Moves) continue;
                for (const Kept& m : kept_)
                    if (m.across == Follow::Moves && m.down == Follow::Moves &&
                        m.full.left() > k.full.right() && m.full.left() - k.full.right() <= kCloseGap &&
                        m.full.top() <= k.full.bottom() && m.full.bottom() >= k.full.top()) {
                        k.across = Follow::Moves;
                        more = true;
                        break;
                    }
            }
        }
        // The boards from the container out to the window, each filling its
        // parent, follow the window's size.
        chain_.clear();
        for (QWidget* c = container_; c && c != window_; c = c->parentWidget()) {
            Kept board;
            board.widget = c;
            board.full = c->geometry();
            board.across = board.down = Follow::Grows;
            chain_.push_back(board);
        }
        // The size the window needs: the measured controls' extent now and
        // the margin the design keeps beyond theirs (a control in a row may
        // have grown into the row's room, its own margin is no longer kept).
        const QVariant design = designGeometryOf(*window_);
        const QSize designed =
            design.isValid() && design.typeId() == QMetaType::QSize ? design.toSize() : QSize();
        QSize extent(0, 0), designedExtent(0, 0);
        const auto measure = [&](const QWidget& w) {
            const QRect at(w.mapTo(window_.data(), QPoint(0, 0)), w.size());
            extent = extent.expandedTo(QSize(at.x() + at.width(), at.y() + at.height()));
            if (const std::optional<QRect> d = designedPlaceIn(w, *window_))
                designedExtent = designedExtent.expandedTo(QSize(d->x() + d->width(), d->y() + d->height()));
        };
        for (const QPointer<QWidget>& w : body_) measure(*w);
        for (const Kept& k : kept_)
            if (k.measured) measure(*k.widget);
        const QSize margin = designed.isValid() && !designedExtent.isEmpty()
                                 ? (designed - designedExtent).expandedTo(QSize(0, 0))
                                 : QSize(0, 0);
        const QSize needed = extent + margin;
        for (std::vector<Kept>* list : {&kept_, &chain_})
            for (Kept& k : *list)
                if (const std::optional<QRect> d = designedPlaceIn(*k.widget, *window_);
                    d && designed.isValid())
                    k.edgeGap = designed - QSize(d->x() + d->width(), d->y() + d->height());
        needed_ = needed;
        return true;
    }

    void build() {
        auto* area = new BodyArea(container_);
        area->setObjectName(kAreaName);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setFocusPolicy(Qt::NoFocus);
        area->setAutoFillBackground(false);
        area->viewport()->setAutoFillBackground(false);
        // Tab into a control scrolled away scrolls it into sight: the focus
        // walk takes it as shown.
        area->viewport()->setProperty(kScrollsToFocusProperty, true);
        auto* content = new QWidget;
        content->setAutoFillBackground(false);
        content->setMinimumSize(bodyFull_.size());
        content->resize(bodyFull_.size());
        // In the container's order, so they stack as they did.
        std::vector<QWidget*> ordered;
        for (QObject* child : container_->children())
            if (auto* w = qobject_cast<QWidget*>(child);
                w && std::find(body_.begin(), body_.end(), w) != body_.end())
                ordered.push_back(w);
        for (QWidget* w : ordered) {
            const bool hidden = w->isHidden();
            const QPoint at = w->pos() - bodyFull_.topLeft();
            w->setParent(content);
            w->move(at);
            w->setVisible(!hidden);
        }
        area->setWidget(content);
        area->setGeometry(bodyFull_);
        area->show();
        area_ = area;
        QObject::connect(qApp, &QApplication::focusChanged, area, [area, content](QWidget*, QWidget* now) {
            if (now && content->isAncestorOf(now)) showWhole(*area, *content, *now);
        });
    }

    void layOut() {
        const int extent =
            area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_->verticalScrollBar());
        const auto spare = [](int has, int needs) {
            return has + kRounding >= needs ? std::max(0, has - needs) : has - needs;
        };
        const int spareW = spare(window_->width(), needed_.width()),
                  spareH = spare(window_->height(), needed_.height());
        bool down = spareH < 0, across = spareW < 0;
        // A scroll bar takes room the body needs across it: the window is
        // given that room, once, where the screen has it; asked once the
        // window shows on the screen (a manager that has yet to map it may
        // answer with the size it maps it at).
        const bool shown = mappedWindow();
        if (down && !across && spareW < extent && !widenedAcross_ && shown) {
            widenedAcross_ = true;
            growWindow(QSize(needed_.width() + extent, window_->height()));
            return;
        }
        if (across && !down && spareH < extent && !widenedDown_ && shown) {
            widenedDown_ = true;
            growWindow(QSize(window_->width(), needed_.height() + extent));
            return;
        }
        if (down && !across && spareW < extent) across = true;
        if (across && !down && spareH < extent) down = true;
        const int dw = std::max(std::min(spareW, down ? extent : 0), kLeastShown - bodyFull_.width());
        const int dh = std::max(std::min(spareH, across ? extent : 0), kLeastShown - bodyFull_.height());
        area_->setGeometry(bodyFull_.adjusted(0, 0, dw, dh));
        const auto follow = [](Follow f, int start, int span, int by) {
            return f == Follow::Moves ? std::pair(start + by, span)
                                      : std::pair(start, f == Follow::Grows ? span + by : span);
        };
        // What moves keeps beside the body; a frame round it and the boards
        // holding it keep the design's gap to the window's edges (or follow
        // them by what the window has more or less than it needs).
        for (std::vector<Kept>* list : {&chain_, &kept_})
            for (const Kept& k : *list) {
                if (!k.widget || !k.widget->parentWidget()) continue;
                const QPoint origin = k.widget->parentWidget()->mapTo(window_.data(), QPoint(0, 0));
                int growW = spareW, growH = spareH;
                if (k.edgeGap) {
                    growW =
                        window_->width() - k.edgeGap->width() - (origin.x() + k.full.x()) - k.full.width();
                    growH =
                        window_->height() - k.edgeGap->height() - (origin.y() + k.full.y()) - k.full.height();
                }
                const auto [x, w] =
                    follow(k.across, k.full.x(), k.full.width(), k.across == Follow::Grows ? growW : dw);
                const auto [y, h] =
                    follow(k.down, k.full.y(), k.full.height(), k.down == Follow::Grows ? growH : dh);
                const QRect to(x, y, w, h);
                if (k.widget->geometry() != to) k.widget->setGeometry(to);
            }
        fitTitleStrips(*window_);
    }

    // Whether the window shows on the screen; if not yet, it is laid out
    // again when it does.
    bool mappedWindow() {
        QWindow* handle = window_->windowHandle();
        if (!handle || handle->isExposed()) return true;
        if (!watchingExposure_) {
            watchingExposure_ = true;
            handle->installEventFilter(this);
        }
        return false;
    }

    // Grows the window (the hold to the screen bounds it) and keeps it on
    // the screen's free area.
    void growWindow(QSize size) {
        window_->resize(size.expandedTo(window_->size()));
        const QScreen* screen = window_->screen();
        if (!screen) return;
        const QRect free = screen->availableGeometry(), frame = window_->frameGeometry();
        const int left = std::max(free.left() - frame.left(), std::min(0, free.right() - frame.right()));
        const int up = std::max(free.top() - frame.top(), std::min(0, free.bottom() - frame.bottom()));
        if (left || up) window_->move(window_->pos() + QPoint(left, up));
    }

    QPointer<QWidget> window_, container_;
    QPointer<QScrollArea> area_;
    std::vector<QPointer<QWidget>> body_;
    std::vector<Kept> kept_;
    std::vector<Kept> chain_;  // the boards from the container out to the window
    QRect bodyFull_;
    QSize needed_;
    bool queued_ = false, widenedAcross_ = false, widenedDown_ = false, watchingExposure_ = false;
};

}  // namespace

void installScrollingBody(QWidget& window, std::vector<QWidget*> body) {
    new ScrollingBody(window, std::move(body));
}

QScrollArea* scrollingBodyOf(const QWidget& window) { return window.findChild<QScrollArea*>(kAreaName); }

}  // namespace pelvanto
