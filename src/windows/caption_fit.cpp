#include "windows/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <algorithm>
#include <climits>

#include "windows/picture_button.h"
#include "windows/window_definition.h"

namespace pelvanto {

namespace {

constexpr double kSmallestPointSize = 6.0;
constexpr int kSmallestPixelSize = 8;
constexpr int kButtonPadding = 6;
constexpr int kPictureButtonPadding = 4;
// A grown caption keeps this far from the neighbour beside it.
constexpr int kNeighbourGap = 2;
const QString kFitterName = QStringLiteral("pvCaptionFitter");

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

bool isCaptionKind(const QWidget& w) {
    const QVariant kind = w.property(kControlKindProperty);
    if (!kind.isValid()) return false;
    switch (static_cast<ControlKind>(kind.toInt())) {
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

int lineWidth(const QFontMetrics& fm, const QString& text, int flags = 0) {
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, fm.size(flags | Qt::TextSingleLine, line).width());
    return widest;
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

bool fits(const QWidget& w) {
    if (auto* label = qobject_cast<const QLabel*>(&w); label && label->wordWrap())
        return wrappedHeight(*label, w.width()) <= w.height();
    return captionWidthNeeded(w) <= w.width();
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
        others.push_back(sibling->geometry());
    }
    return others;
}

void fitCaption(QWidget& w) {
    if (captionOf(w).isEmpty() || !w.parentWidget()) return;
    const int needed = captionWidthNeeded(w);
    auto* label = qobject_cast<QLabel*>(&w);
    const bool wraps = label && label->wordWrap();
    if (!wraps && needed <= w.width()) return;
    const std::vector<QRect> others = neighboursOf(w);
    const CaptionRoom room = captionRoom(w.geometry(), w.parentWidget()->size(), others);
    if (!wraps) {
        const QRect grown = grownCaptionRect(w.geometry(), needed, alignmentOf(w), room);
        if (grown != w.geometry()) w.setGeometry(grown);
        if (needed <= w.width()) return;
    }
    if (label) {
        // A label wraps into the free room below it.
        const int height = wrappedHeight(*label, w.width());
        if (height <= room.bottom - w.y() + 1) {
            label->setWordWrap(true);
            if (height > w.height()) w.resize(w.width(), height);
            return;
        }
        if (wraps && height <= w.height()) return;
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

// Refits the captions of a container when it shows or a caption in it
// changes (a visible child's new text asks its parent for a new layout).
class CaptionFitter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
            if (auto* container = qobject_cast<QWidget*>(watched)) fitCaptionsIn(*container);
        return false;
    }
};

}  // namespace

bool captionFits(const QWidget& w) { return fits(w); }

QFont fontToFit(QFont font, const QString& text, int width) {
    while (lineWidth(QFontMetrics(font), text) > width && smaller(font)) {
    }
    return font;
}

int captionWidthNeeded(const QWidget& w) {
    if (!isCaptionKind(w)) return 0;
    const QString text = captionOf(w);
    if (text.isEmpty()) return 0;
    const QFontMetrics fm(w.font());
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return 0;
        return lineWidth(fm, text) + labelFrame(*label);
    }
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w))
        return w.sizeHint().width();
    if (auto* button = qobject_cast<const QPushButton*>(&w)) {
        auto* picture = qobject_cast<const PictureButton*>(&w);
        const QFontMetrics shown(picture && picture->skinned() ? picture->skinFont() : w.font());
        int width =
            lineWidth(shown, text, Qt::TextShowMnemonic) + (picture ? kPictureButtonPadding : kButtonPadding);
        if (!button->icon().isNull()) width += button->iconSize().width() + 4;
        return width;
    }
    return 0;
}

CaptionRoom captionRoom(const QRect& at, QSize parentSize, const std::vector<QRect>& others) {
    CaptionRoom room{parentSize.width() - 1, 0, parentSize.height() - 1};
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

void fitCaptionsIn(QWidget& container) {
    for (QObject* child : container.children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && isCaptionKind(*w)) fitCaption(*w);
}

void installCaptionFitting(QWidget& window) {
    // One fitter per window, found again by its name when more is built in.
    QObject* fitter = window.findChild<QObject*>(kFitterName, Qt::FindDirectChildrenOnly);
    if (!fitter) {
        fitter = new CaptionFitter(&window);
        fitter->setObjectName(kFitterName);
    }
    QSet<QWidget*> containers;
    containers.insert(&window);
    for (QWidget* w : window.findChildren<QWidget*>())
        if (isCaptionKind(*w) && w->parentWidget()) containers.insert(w->parentWidget());
    for (QWidget* c : containers) {
        c->removeEventFilter(fitter);
        c->installEventFilter(fitter);
        fitCaptionsIn(*c);
    }
}

}  // namespace pelvanto
