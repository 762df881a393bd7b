#include "windows/caption_fit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <climits>
#include <vector>

#include "windows/combo_box.h"
#include "windows/control_marks.h"
#include "windows/make_room.h"
#include "windows/picture_button.h"
#include "windows/text_widths.h"
#include "windows/title_strip.h"
#include "windows/window_definition.h"

namespace pelvanto {

namespace {

// No caption is drawn smaller than 8 points (11 pixels at 96 dots an inch).
constexpr double kSmallestPointSize = 8.0;
constexpr int kSmallestPixelSize = 11;
constexpr int kButtonPadding = 6;
constexpr int kPictureButtonPadding = 4;
// A grown caption keeps this far from the neighbour beside it (two free
// pixels between them).
constexpr int kNeighbourGap = 3;
// A caption's text keeps at least this much free room before the next
// control of its row.
constexpr int kLeastTextGap = 2;
// A column title keeps this much room on each side.
constexpr int kColumnTitlePadding = 4;
// A caption grown into free room keeps this far from its parent's edges.
constexpr int kEdgeMargin = 4;
// Room is made for a caption up to this much wider than its control.
constexpr int kMostCaptionRoom = 120;
// Room is made for the caption of a column up to this much.
constexpr int kMostColumnRoom = 360;
// Room is made for a combo box's text up to this much wider than its box.
constexpr int kMostComboRoom = 64;
// A combo box of at most this many fixed entries is fitted for its longest.
constexpr int kFewChoices = 6;
// A caption that room is made for keeps this far from the next control.
constexpr int kMadeRoomGap = 4;
const QString kFitterName = QStringLiteral("pvCaptionFitter");
constexpr const char* kComboFittedProperty = "pvComboFitted";
// What a container's captions were last fitted for (fittedState).
constexpr const char* kFittedStateProperty = "pvFittedState";

int& passes() {
    static int count = 0;
    return count;
}

// One step smaller: half a point, or a pixel for a font sized in pixels;
// false at the smallest size.
bool smaller(QFont& font) {
    if (font.pointSizeF() > 0) {
        if (font.pointSizeF() - 0.5 < kSmallestPointSize) return false;
        font.setPointSizeF(font.pointSizeF() - 0.5);
        return true;
    }
    if (font.pixelSize() - 1 < kSmallestPixelSize) return false;
    font.setPixelSize(font.pixelSize() - 1);
    return true;
}

bool isCaptionKind(std::optional<ControlKind> kind) {
    if (!kind) return false;
    switch (*kind) {
        case ControlKind::Label:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::Button:
        case ControlKind::PictureButton:
            return true;
        default:
            return false;
    }
}

bool isCaptionKind(const QWidget& w) { return isCaptionKind(controlKindOf(w)); }

QString captionOf(const QWidget& w) {
    if (auto* label = qobject_cast<const QLabel*>(&w)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&w)) return button->text();
    return {};
}

Qt::Alignment alignmentOf(const QWidget& w) {
    if (auto* label = qobject_cast<const QLabel*>(&w)) return label->alignment();
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) return Qt::AlignLeft;
    return Qt::AlignHCenter;
}

int labelFrame(const QLabel& label) {
    const QMargins m = label.contentsMargins();
    int extra = m.left() + m.right() + 2 * label.margin();
    if (label.indent() > 0) extra += label.indent();
    return extra;
}

// The height a word-wrapped label needs at its width.
int wrappedHeight(const QLabel& label, int width) {
    const QMargins m = label.contentsMargins();
    const int inner = width - labelFrame(label);
    if (inner <= 0) return INT_MAX;
    const QRect r =
        QFontMetrics(label.font())
            .boundingRect(QRect(0, 0, inner, 100000), Qt::TextWordWrap | Qt::AlignLeft, label.text());
    return r.height() + m.top() + m.bottom() + 2 * label.margin();
}

// The height a label's text needs on one line.
int oneLineHeight(const QLabel& label) {
    const QMargins m = label.contentsMargins();
    return QFontMetrics(label.font()).height() + m.top() + m.bottom() + 2 * label.margin();
}

// A label not wrapped yet whose box is half a line taller than its one
// line: laid out for a sentence with room around it, not as a row's caption.
bool holdsASentence(const QLabel& label) {
    return !label.wordWrap() && (label.height() - oneLineHeight(label)) * 2 >= oneLineHeight(label);
}

bool fits(const QWidget& w) {
    if (auto* label = qobject_cast<const QLabel*>(&w); label && label->wordWrap())
        return wrappedHeight(*label, w.width()) <= w.height();
    return captionWidthNeeded(w) <= w.width();
}

// Two buttons of a row keep the gap their design has between them: a
// caption growing into it would leave a row of buttons unevenly spaced.
// The place of `sibling` that limits `w`, widened by that gap.
QRect keptApart(const QWidget& w, const QWidget& sibling) {
    const QRect g = sibling.geometry();
    const QVariant a = designGeometryOf(w), b = designGeometryOf(sibling);
    if (!isDefinedButton(w) || !isDefinedButton(sibling) || !a.isValid() || !b.isValid()) return g;
    const QRect da = a.toRect(), db = b.toRect();
    if (da.bottom() < db.top() || db.bottom() < da.top()) return g;
    const int gap = db.left() > da.right() ? db.left() - da.right() : da.left() - db.right();
    if (gap <= kNeighbourGap) return g;
    return g.adjusted(-(gap - kNeighbourGap), 0, gap - kNeighbourGap, 0);
}

std::vector<QRect> neighboursOf(const QWidget& w) {
    std::vector<QRect> others;
    const QWidget* parent = w.parentWidget();
    if (!parent) return others;
    for (QObject* child : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling == &w || sibling->isWindow()) continue;
        // A sibling under the control (its frame or board) or an alternative
        // shown in its place does not limit it.
        if (sibling->geometry().intersects(w.geometry())) continue;
        others.push_back(keptApart(w, *sibling));
    }
    return others;
}

// The room a caption or box may grow into: within its parent and within
// the frames around it that it is drawn over (a Shape or a board of its
// parent), keeping kEdgeMargin from their edges as from its parent's.
CaptionRoom roomFor(const QWidget& w) {
    CaptionRoom room = captionRoom(w.geometry(), w.parentWidget()->size(), neighboursOf(w));
    const QRect at = w.geometry();
    for (QObject* child : w.parentWidget()->children()) {
        auto* frame = qobject_cast<QWidget*>(child);
        if (!frame || frame == &w || frame->isWindow() || frame->isHidden() || !isFrame(*frame)) continue;
        const QRect f = frame->geometry();
        if (!f.contains(at)) continue;
        room.right = std::max(at.right(), std::min(room.right, f.right() - kEdgeMargin));
        room.left = std::min(at.left(), std::max(room.left, f.left() + kEdgeMargin));
    }
    return room;
}

// The defined controls among a container's children (those the builder
// marked with their kind), in their order: read once for a fitting pass.
using Defined = std::vector<QWidget*>;

Defined definedChildren(const QWidget& container) {
    Defined defined;
    for (QObject* child : container.children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && isDefinedControl(*w))
            defined.push_back(w);
    return defined;
}

// The width a caption needs more, keeping a little space from the
// neighbour that starts right after it, so two texts never read as one.
int madeRoomExtra(const QWidget& w, int needed) {
    const QRect at = w.geometry();
    int gap = kMadeRoomGap;
    for (const QRect& o : neighboursOf(w))
        if (o.top() <= at.bottom() && o.bottom() >= at.top() && o.left() > at.right())
            gap = std::min(gap, o.left() - at.right() - 1);
    return needed - w.width() + (kMadeRoomGap - gap);
}

// How much closer than it should the text of a left-aligned caption comes
// to the control right after it: kMadeRoomGap to the caption of a label,
// kLeastTextGap to any other control.
int crowding(const QWidget& w, int needed, const Defined& defined) {
    const bool leftAligned =
        (alignmentOf(w) & Qt::AlignLeft) && !(alignmentOf(w) & (Qt::AlignRight | Qt::AlignHCenter));
    if (!leftAligned || qobject_cast<const QPushButton*>(&w)) return 0;
    const bool isLabel = qobject_cast<const QLabel*>(&w) != nullptr;
    const QRect at = w.geometry();
    int most = 0;
    for (QWidget* next : defined) {
        if (next == &w || next->isHidden()) continue;
        const QRect n = next->geometry();
        if (n.top() > at.bottom() || n.bottom() < at.top() || n.left() <= at.right()) continue;
        // Only a neighbour of the same row: most of its height beside the caption.
        if (std::min(n.bottom(), at.bottom()) - std::max(n.top(), at.top()) + 1 <
            std::min(n.height(), at.height()) / 2)
            continue;
        auto* nextLabel = qobject_cast<QLabel*>(next);
        const bool captionAfter = isLabel && nextLabel && isCaptionKind(*next) &&
                                  !nextLabel->text().isEmpty() && (nextLabel->alignment() & Qt::AlignLeft) &&
                                  !(nextLabel->alignment() & (Qt::AlignRight | Qt::AlignHCenter));
        const int gap = captionAfter ? kMadeRoomGap : kLeastTextGap;
        if (n.left() - at.right() > gap) continue;
        most = std::max(most, gap - (n.left() - (at.left() + needed)));
    }
    return most;
}

// Whether a control above or below starts where `w` does: the captions of
// a column keep their left edge.
bool inAColumn(const QWidget& w, const Defined& defined) {
    constexpr int kSameEdge = 2;
    for (QWidget* o : defined) {
        if (o == &w || o->isHidden()) continue;
        const QRect g = o->geometry();
        if ((g.bottom() < w.y() || g.top() > w.geometry().bottom()) && std::abs(g.x() - w.x()) <= kSameEdge)
            return true;
    }
    return false;
}

void fitCaption(QWidget& w, const Defined& defined) {
    if (captionOf(w).isEmpty() || !w.parentWidget()) return;
    const int needed = captionWidthNeeded(w);
    auto* label = qobject_cast<QLabel*>(&w);
    const bool wraps = label && label->wordWrap();
    if (!wraps && needed <= w.width()) {
        // Two captions side by side keep a gap between their texts.
        if (const int crowded = crowding(w, needed, defined); crowded > 0)
            makeRoom(w, Qt::Horizontal, crowded);
        return;
    }
    const CaptionRoom room = roomFor(w);
    if (!wraps) {
        // First the free room beside it, then room made by moving the
        // controls after it along. A left-aligned caption keeps its left
        // edge, in line with the captions above and below it, unless no
        // room can be made.
        const Qt::Alignment alignment = alignmentOf(w);
        const bool keepsLeft = !(alignment & (Qt::AlignRight | Qt::AlignHCenter));
        CaptionRoom first = room;
        if (keepsLeft) first.left = w.x();
        const QRect grown = grownCaptionRect(w.geometry(), needed, alignment, first);
        if (grown != w.geometry()) w.setGeometry(grown);
        if (needed <= w.width()) return;
        // A caption far longer than its control wraps or gets smaller
        // instead of widening the window by as much.
        // A check box or option of a column, which cannot take room on its
        // left nor wrap, may widen its window further.
        const bool column = keepsLeft && !qobject_cast<QLabel*>(&w) && inAColumn(w, defined);
        if (const int extra = madeRoomExtra(w, needed);
            extra <= (column ? kMostColumnRoom : kMostCaptionRoom) && makeRoom(w, Qt::Horizontal, extra))
            return;
        if (keepsLeft && !column) {
            const QRect left = grownCaptionRect(w.geometry(), needed, alignment, roomFor(w));
            // A label whose box holds a sentence, which would wrap all the
            // same, keeps its column.
            if (left != w.geometry() && (!label || !holdsASentence(*label) || needed <= left.width()))
                w.setGeometry(left);
            if (needed <= w.width()) return;
        }
    }
    if (label) {
        // A label wraps into the free room below it; a box holding a
        // sentence keeps the blank its one line had above and below it.
        const int blank = wraps || !holdsASentence(*label) ? 0 : w.height() - oneLineHeight(*label);
        const int height = wrappedHeight(*label, w.width());
        if (height + blank <= room.bottom - w.y() + 1) {
            if (!label->wordWrap()) label->setWordWrap(true);
            if (height + blank > w.height()) w.resize(w.width(), height + blank);
            return;
        }
        if (blank > 0 && height < INT_MAX && height > w.height() - blank) {
            label->setWordWrap(true);
            if (makeRoom(w, Qt::Vertical, height + blank - w.height())) return;
        }
        if (wraps && height <= w.height()) return;
        // A wrapped label takes the rows it needs, the controls below moving down.
        if (wraps && height < INT_MAX && makeRoom(w, Qt::Vertical, height - w.height())) return;
    }
    // Last: a smaller font, until the caption fits.
    if (auto* picture = qobject_cast<PictureButton*>(&w); picture && picture->skinned()) {
        picture->setSkin(picture->text(),
                         fontToFit(picture->skinFont(), picture->text(), w.width() - kPictureButtonPadding));
        return;
    }
    QFont font = w.font();
    while (!fits(w) && smaller(font)) w.setFont(font);
}

QStyleOptionComboBox comboOption(const QComboBox& combo) {
    QStyleOptionComboBox opt;
    opt.initFrom(&combo);
    opt.editable = combo.isEditable();
    opt.frame = combo.hasFrame();
    opt.currentText = combo.currentText();
    opt.iconSize = itemIconSizeOf(combo);
    return opt;
}

// The width of the field a combo box shows its text in.
int comboTextRoom(const QComboBox& combo) {
    const QStyleOptionComboBox opt = comboOption(combo);
    return combo.style()
        ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &combo)
        .width();
}

int comboTextNeeded(const QComboBox& combo, TextWidths& widths, int index) {
    if (index < 0) return 0;
    int width = widths.advance(combo.itemText(index)) + 2;
    if (!combo.itemIcon(index).isNull()) width += itemIconSizeOf(combo).width() + 4;
    if (combo.isEditable()) width += 4;
    return width;
}

// A combo box too narrow for its text grows into free room, then room is
// made for it, last its font gets smaller. Its drop-down shows the longest
// entry whole.
void fitCombo(QComboBox& combo) {
    int longest = 0;
    TextWidths widths(combo.font());
    for (int i = 0; i < combo.count(); ++i) longest = std::max(longest, comboTextNeeded(combo, widths, i));
    const int listWidth = longest + combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (auto* box = qobject_cast<ComboBox*>(&combo))
        box->setLeastListWidth(listWidth);
    else if (combo.view())
        combo.view()->setMinimumWidth(listWidth);
    if (!combo.parentWidget()) return;
    // A list of a few fixed choices is fitted once for the longest, when
    // that one is only a little longer than the box: choosing it later
    // grows no window.
    int needed = comboTextNeeded(combo, widths, combo.currentIndex());
    if (!combo.isEditable() && combo.count() <= kFewChoices &&
        longest - comboTextRoom(combo) <= kMostComboRoom)
        needed = std::max(needed, longest);
    if (needed <= comboTextRoom(combo)) return;
    const int extra = needed - comboTextRoom(combo);
    const CaptionRoom room = roomFor(combo);
    const QRect grown = grownCaptionRect(combo.geometry(), combo.width() + extra, Qt::AlignLeft, room);
    if (grown != combo.geometry()) combo.setGeometry(grown);
    // Room is made for a text a little longer than the box; a far longer
    // one is drawn smaller, and the drop-down shows it whole.
    const int short_ = needed - comboTextRoom(combo);
    if (short_ <= 0) return;
    if (short_ <= kMostComboRoom && makeRoom(combo, Qt::Horizontal, short_)) return;
    if (comboTextFits(combo)) return;
    QFont font = combo.font();
    while (!comboTextFits(combo) && smaller(font)) combo.setFont(font);
}

// Each column of a grid or list as wide as its title asks.
void fitColumnTitles(QAbstractItemView& view) {
    QHeaderView* header = nullptr;
    if (auto* table = qobject_cast<QTableView*>(&view)) header = table->horizontalHeader();
    if (auto* tree = qobject_cast<QTreeView*>(&view)) header = tree->header();
    if (!header || header->isHidden()) return;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionSize(i) == 0) continue;
        if (const int needed = columnTitleWidthNeeded(*header, i); needed > header->sectionSize(i))
            header->resizeSection(i, needed);
    }
}

// Every tab as wide as its text asks.
int tabRowNeeded(const QTabBar& bar) { return bar.sizeHint().width(); }

// A tab row wider than its tab control: room is made for it, else its font
// gets smaller.
void fitTabRow(QTabWidget& tabs) {
    QTabBar* bar = tabs.tabBar();
    if (!bar || bar->count() == 0 || bar->isHidden()) return;
    const int extra = tabRowNeeded(*bar) + 2 - tabs.width();
    if (extra <= 0 || makeRoom(tabs, Qt::Horizontal, extra)) return;
    QFont font = bar->font();
    while (tabRowNeeded(*bar) + 2 > tabs.width() && smaller(font)) bar->setFont(font);
}

// The hash of a font's key, made again only for another font than the one
// last asked about: the controls of a container mostly share theirs (copies
// of one font).
size_t fontKeyHash(const QFont& font) {
    static QFont last;
    static size_t hash = 0;
    static bool known = false;
    if (!known || !font.isCopyOf(last)) {
        last = font;
        hash = qHash(font.key());
        known = true;
    }
    return hash;
}

// What the fitting of a container depends on: its size, the place of each
// control in it and whether it is shown, and the texts and font of each
// fitted control. A window's own size is what its fitting settled, not
// what it is fitted for: the size a window manager answers (a step, a
// limit, a scale factor's rounding) starts no new fitting, so no fitting
// can answer the manager in turn.
size_t fittedState(const QWidget& container) {
    size_t h = 0;
    const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b9 + (h << 6) + (h >> 2); };
    const auto mixRect = [&mix](const QRect& r) {
        mix(qHash(r.x()));
        mix(qHash(r.y()));
        mix(qHash(r.width()));
        mix(qHash(r.height()));
    };
    if (!container.isWindow()) mixRect(container.rect());
    for (QObject* child : container.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        mix(qHash(reinterpret_cast<quintptr>(w)));
        mix(w->isHidden() ? 1 : 2);
        mixRect(w->geometry());
        const std::optional<ControlKind> kind = controlKindOf(*w);
        if (!kind || isValueField(*w)) continue;
        if (isCaptionKind(kind)) {
            mix(qHash(captionOf(*w)));
            mix(fontKeyHash(w->font()));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) mix(qHash(tabs->tabText(i)));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            mix(qHash(combo->count()));
            mix(qHash(combo->currentText()));
        }
    }
    return h;
}

// A fitting pass may make room that lets a caption fitted before it in the
// same pass take more: passes repeat until one changes nothing.
constexpr int kMostPasses = 4;

// Fits the container when what its fitting depends on changed since it was
// last fitted. What the fitting leaves is taken as fitted: the layout
// requests its own changes cause fit nothing again.
void fitWhenChanged(QWidget& container) {
    const QVariant fitted = container.property(kFittedStateProperty);
    size_t state = fittedState(container);
    if (fitted.isValid() && fitted.toULongLong() == state) return;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        fitCaptionsIn(container);
        const size_t after = fittedState(container);
        if (after == state) break;
        state = after;
    }
    container.setProperty(kFittedStateProperty, QVariant::fromValue<qulonglong>(state));
}

// Refits the captions of a container when it shows or a caption in it
// changes (a visible child's new text asks its parent for a
// new layout), never for a request that changed nothing its fitting
// depends on.
class CaptionFitter : public QObject {
  public:
    using QObject::QObject;

    void watch(QWidget& container) {
        if (!containers_.contains(&container)) containers_.append(&container);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* container = qobject_cast<QWidget*>(watched);
        if (!container) return false;
        // A hidden container is fitted when it shows: its size may not be
        // laid out before then.
        const QEvent::Type type = event->type();
        // A window shows with every page fitted, the hidden ones too: it
        // keeps its size when another page is chosen.
        if (type == QEvent::Show && container->isWindow()) fitEveryContainer();
        if (type == QEvent::Show || (type == QEvent::LayoutRequest && container->isVisible()))
            fitWhenChanged(*container);
        if (type == QEvent::Show && container->isWindow()) spreadGrownRows(*container);
        // The title strips span the window at every size.
        if ((event->type() == QEvent::Show || event->type() == QEvent::Resize) && container->isWindow())
            fitTitleStrips(*container);
        return false;
    }

  private:
    // The inner containers first: room made in them grows the outer ones.
    void fitEveryContainer() {
        std::vector<std::pair<int, QWidget*>> byDepth;
        for (const QPointer<QWidget>& c : containers_) {
            if (!c) continue;
            int depth = 0;
            for (QWidget* p = c; p && !p->isWindow(); p = p->parentWidget()) ++depth;
            byDepth.emplace_back(depth, c);
        }
        std::stable_sort(byDepth.begin(), byDepth.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& entry : byDepth) fitWhenChanged(*entry.second);
    }

    QList<QPointer<QWidget>> containers_;
};

}  // namespace

bool captionFits(const QWidget& w) { return fits(w); }

bool comboTextFits(const QComboBox& combo) {
    TextWidths widths(combo.font());
    return comboTextNeeded(combo, widths, combo.currentIndex()) <= comboTextRoom(combo);
}

int comboWidthNeeded(const QComboBox& combo) {
    TextWidths widths(combo.font());
    return combo.width() + comboTextNeeded(combo, widths, combo.currentIndex()) - comboTextRoom(combo);
}

QFont fontToFit(QFont font, const QString& text, int width) {
    while (widestLineWidth(font, text) > width && smaller(font)) {
    }
    return font;
}

int captionWidthNeeded(const QWidget& w) {
    if (!isCaptionKind(w)) return 0;
    const QString text = captionOf(w);
    if (text.isEmpty()) return 0;
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return 0;
        return widestLineWidth(w.font(), text) + labelFrame(*label);
    }
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w))
        return w.sizeHint().width();
    if (auto* button = qobject_cast<const QPushButton*>(&w)) {
        auto* picture = qobject_cast<const PictureButton*>(&w);
        const QFont shown = picture && picture->skinned() ? picture->skinFont() : w.font();
        int width = widestLineWidth(shown, text, Qt::TextShowMnemonic) +
                    (picture ? kPictureButtonPadding : kButtonPadding);
        if (!button->icon().isNull()) width += button->iconSize().width() + 4;
        return width;
    }
    return 0;
}

CaptionRoom captionRoom(const QRect& at, QSize parentSize, const std::vector<QRect>& others) {
    // A caption keeps a margin from its parent's edges.
    CaptionRoom room{parentSize.width() - 1 - kEdgeMargin, kEdgeMargin, parentSize.height() - 1};
    for (const QRect& o : others) {
        const bool sameRow = o.top() <= at.bottom() && o.bottom() >= at.top();
        if (sameRow && o.left() > at.right()) room.right = std::min(room.right, o.left() - kNeighbourGap);
        if (sameRow && o.right() < at.left()) room.left = std::max(room.left, o.right() + kNeighbourGap);
        const bool sameColumn = o.left() <= at.right() && o.right() >= at.left();
        if (sameColumn && o.top() > at.bottom()) room.bottom = std::min(room.bottom, o.top() - 1);
    }
    room.right = std::max(room.right, at.right());
    room.left = std::min(room.left, at.left());
    room.bottom = std::max(room.bottom, at.bottom());
    return room;
}

QRect grownCaptionRect(const QRect& at, int needed, Qt::Alignment alignment, const CaptionRoom& room) {
    if (needed <= at.width()) return at;
    QRect r = at;
    int extra = needed - at.width();
    const int rightRoom = room.right - at.right();
    const int leftRoom = at.left() - room.left;
    int toRight = 0, toLeft = 0;
    if (alignment & Qt::AlignRight) {
        toLeft = std::min(extra, leftRoom);
        toRight = std::min(extra - toLeft, rightRoom);
    } else if (alignment & Qt::AlignHCenter) {
        toLeft = std::min(extra / 2, leftRoom);
        toRight = std::min(extra - toLeft, rightRoom);
        toLeft = std::min(extra - toRight, leftRoom);
    } else {
        toRight = std::min(extra, rightRoom);
        toLeft = std::min(extra - toRight, leftRoom);
    }
    r.setLeft(at.left() - toLeft);
    r.setRight(at.right() + toRight);
    return r;
}

int captionFittingPasses() { return passes(); }

bool isDefinedButton(const QWidget& w) {
    const std::optional<ControlKind> kind = controlKindOf(w);
    return kind == ControlKind::Button || kind == ControlKind::PictureButton;
}

int columnTitleWidthNeeded(const QHeaderView& header, int section) {
    if (!header.model()) return 0;
    const QString text = header.model()->headerData(section, header.orientation()).toString();
    if (text.isEmpty()) return 0;
    return textAdvance(header.font(), text) + 2 * kColumnTitlePadding;
}

void fitCaptionsIn(QWidget& container) {
    ++passes();
    const Defined defined = definedChildren(container);
    for (QWidget* w : defined) {
        if (isValueField(*w)) continue;
        if (isCaptionKind(*w))
            fitCaption(*w, defined);
        else if (auto* tabs = qobject_cast<QTabWidget*>(w))
            fitTabRow(*tabs);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            fitCombo(*combo);
        else if (auto* view = qobject_cast<QAbstractItemView*>(w))
            fitColumnTitles(*view);
    }
}

void fitComboBox(QComboBox& combo) { fitCombo(combo); }

void installCaptionFitting(QWidget& window) {
    // One fitter per window, found again by its name when more is built in.
    auto* fitter = window.findChild<CaptionFitter*>(kFitterName, Qt::FindDirectChildrenOnly);
    if (!fitter) {
        fitter = new CaptionFitter(&window);
        fitter->setObjectName(kFitterName);
    }
    // In the order the window holds them, the same in every run: fitting one
    // container can make room in another.
    std::vector<QWidget*> containers{&window};
    QSet<QWidget*> seen{&window};
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!isDefinedControl(*w) || !w->parentWidget()) continue;
        if (!seen.contains(w->parentWidget())) {
            seen.insert(w->parentWidget());
            containers.push_back(w->parentWidget());
        }
        // A combo box shows another entry: fitted again.
        if (auto* combo = qobject_cast<QComboBox*>(w);
            combo && !combo->property(kComboFittedProperty).toBool()) {
            combo->setProperty(kComboFittedProperty, true);
            QObject::connect(combo, &QComboBox::currentTextChanged, combo, [combo] {
                if (combo->isVisible()) fitCombo(*combo);
            });
        }
    }
    // A window still being built is fitted when it shows, once its own code
    // has given it its size.
    for (QWidget* c : containers) {
        fitter->watch(*c);
        c->removeEventFilter(fitter);
        c->installEventFilter(fitter);
        if (c->isVisible()) {
            c->setProperty(kFittedStateProperty, QVariant());
            fitWhenChanged(*c);
        }
    }
}

}  // namespace pelvanto
