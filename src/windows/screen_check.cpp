#include "windows/screen_check.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <climits>
#include <optional>

#include "windows/caption_fit.h"
#include "windows/control_marks.h"
#include "windows/picture_button.h"
#include "windows/window_definition.h"

namespace pelvanto {

namespace {

// A control may pass its parent's edge by this much: the frame of a tab
// page or group box hides it.
constexpr int kSlack = 2;

ScreenInspector& inspector() {
    static ScreenInspector i;
    return i;
}

std::string nameOf(const QWidget& w) {
    const QString name = w.objectName();
    return name.isEmpty() ? std::string(w.metaObject()->className()) : name.toStdString();
}

std::string quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

std::string rectText(const QRect& r) {
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) +
           " × " + std::to_string(r.height()) + ")";
}

bool isDefined(const QWidget& w) { return isDefinedControl(w); }

// Controls that hold others or lie under them by design.
bool isHolder(const QWidget& w) {
    if (!isDefined(w)) return false;
    switch (*controlKindOf(w)) {
        case ControlKind::Shape:
        case ControlKind::Board:
        case ControlKind::PictureBox:
        case ControlKind::GroupBox:
        case ControlKind::Page:
        case ControlKind::TabPages:
            return true;
        default:
            return false;
    }
}

bool movesInItsParent(const QWidget& w) {
    if (!isDefined(w)) return false;
    switch (*controlKindOf(w)) {
        case ControlKind::Board:
        case ControlKind::PictureBox:
        case ControlKind::Page:
            return true;
        default:
            return false;
    }
}

// A defined control or the spin arrows the builder puts beside an edit box.
bool isChecked(const QWidget& w) { return isDefined(w) || w.objectName().endsWith(".spin"); }

void checkText(std::vector<std::string>& out, const QWidget& w, const QString& what, const QString& text) {
    if (looksLikeTranslationKey(text))
        out.push_back(nameOf(w) + ": " + what.toStdString() + " shows the key " + quoted(text));
}

void checkTexts(std::vector<std::string>& out, QWidget& w) {
    if (auto* label = qobject_cast<QLabel*>(&w)) checkText(out, w, "caption", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) checkText(out, w, "caption", button->text());
    if (auto* group = qobject_cast<QGroupBox*>(&w)) checkText(out, w, "title", group->title());
    if (auto* tabs = qobject_cast<QTabWidget*>(&w))
        for (int i = 0; i < tabs->count(); ++i) checkText(out, w, "tab", tabs->tabText(i));
    if (auto* combo = qobject_cast<QComboBox*>(&w))
        for (int i = 0; i < combo->count(); ++i) checkText(out, w, "entry", combo->itemText(i));
    if (auto* tree = qobject_cast<QTreeWidget*>(&w); tree && tree->headerItem())
        for (int i = 0; i < tree->columnCount(); ++i)
            checkText(out, w, "column", tree->headerItem()->text(i));
}

void checkMenu(std::vector<std::string>& out, QWidget& owner, const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        checkText(out, owner, "menu item", a->text());
        if (QMenu* sub = a->menu(); sub && sub != &owner) checkMenu(out, owner, sub->actions());
    }
}

void checkPlace(std::vector<std::string>& out, QWidget& w) {
    if (!isChecked(w)) return;
    if (isDefined(w) && captionWidthNeeded(w) > 0 && !captionFits(w))
        out.push_back(nameOf(w) + ": caption " +
                      quoted(qobject_cast<QLabel*>(&w) ? qobject_cast<QLabel*>(&w)->text()
                                                       : qobject_cast<QAbstractButton*>(&w)->text()) +
                      " needs " + std::to_string(captionWidthNeeded(w)) + " px, the control has " +
                      std::to_string(w.width()) + " × " + std::to_string(w.height()));
    QWidget* parent = w.parentWidget();
    // A collapsed area (no width or height) shows none of its controls.
    if (!parent || movesInItsParent(w) || parent->width() == 0 || parent->height() == 0) return;
    if (w.width() == 0 || w.height() == 0) return;
    // A group's bottom frame line is drawn at its lower edge: the group
    // must end inside its parent.
    const int below = qobject_cast<QGroupBox*>(&w) ? 0 : kSlack;
    if (!parent->rect().adjusted(-kSlack, -kSlack, kSlack, below).contains(w.geometry()))
        out.push_back(nameOf(w) + " " + rectText(w.geometry()) + " reaches outside " + nameOf(*parent) + " " +
                      rectText(parent->rect()));
}

void checkGaps(std::vector<std::string>& out, const std::vector<QWidget*>& shown);

void checkNeighbours(std::vector<std::string>& out, QWidget& parent) {
    std::vector<QWidget*> shown;
    for (QObject* child : parent.children())
        if (auto* w = qobject_cast<QWidget*>(child);
            w && !w->isWindow() && w->isVisible() && isChecked(*w) && !isHolder(*w))
            shown.push_back(w);
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const QRect a = shown[i]->geometry(), b = shown[j]->geometry();
            // One control lying exactly over another stands in for it.
            if (a == b) continue;
            const QRect both = a & b;
            if (both.width() >= 2 && both.height() >= 2)
                out.push_back(nameOf(*shown[i]) + " " + rectText(shown[i]->geometry()) + " covers " +
                              nameOf(*shown[j]) + " " + rectText(shown[j]->geometry()));
        }
    checkGaps(out, shown);
}

// Spin arrows stand against the right edge of their box, as high as it.
void checkSpinArrows(std::vector<std::string>& out, QWidget& arrows) {
    if (!arrows.objectName().endsWith(".spin") || !arrows.parentWidget()) return;
    const QString boxName = arrows.objectName().chopped(5);
    QWidget* box = nullptr;
    for (QObject* child : arrows.parentWidget()->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && w != &arrows && w->objectName() == boxName) box = w;
    if (!box || box->isHidden()) return;
    const QRect a = arrows.geometry(), b = box->geometry();
    if (a.left() != b.right() + 1 || a.top() != b.top() || a.height() != b.height())
        out.push_back(nameOf(arrows) + " " + rectText(a) + " does not stand beside its box " + rectText(b));
}

// A button is no wider than its design or its caption asks: one that took
// a window's growth stands out from its row.
constexpr int kButtonGrowthSlack = 8;
void checkButtonWidth(std::vector<std::string>& out, const QWidget& w) {
    if (!isDefined(w)) return;
    const auto kind = *controlKindOf(w);
    const QVariant design = definedWidthOf(w);
    if ((kind != ControlKind::Button && kind != ControlKind::PictureButton) || !design.isValid()) return;
    const int needed = captionWidthNeeded(w);
    if (needed <= 0 || w.width() <= std::max(design.toInt(), needed) + kButtonGrowthSlack) return;
    out.push_back(nameOf(w) + ": button " + std::to_string(w.width()) + " px wide, its design " +
                  std::to_string(design.toInt()) + " and its caption " + std::to_string(needed));
}

// A column title is shown whole in its column.
void checkHeader(std::vector<std::string>& out, const QWidget& w) {
    auto* header = qobject_cast<const QHeaderView*>(&w);
    if (!header || header->orientation() != Qt::Horizontal || !header->model()) return;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionSize(i) == 0) continue;
        const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
        const int needed = columnTitleWidthNeeded(*header, i);
        if (needed > header->sectionSize(i))
            out.push_back(nameOf(*w.parentWidget()) + ": column " + quoted(text) + " needs " +
                          std::to_string(needed) + " px, has " + std::to_string(header->sectionSize(i)));
    }
}

// Where the text of a caption control starts and ends in its parent (its
// whole box for any other control).
QRect inkOf(const QWidget& w) {
    const QRect g = w.geometry();
    const int needed = captionWidthNeeded(w);
    if (needed <= 0 || needed >= g.width()) return g;
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->wordWrap()) return g;
        if (label->alignment() & Qt::AlignRight)
            return QRect(g.right() + 1 - needed, g.y(), needed, g.height());
        if (label->alignment() & Qt::AlignHCenter)
            return QRect(g.x() + (g.width() - needed) / 2, g.y(), needed, g.height());
        return QRect(g.x(), g.y(), needed, g.height());
    }
    if (qobject_cast<const QAbstractButton*>(&w) && !qobject_cast<const QPushButton*>(&w))
        return QRect(g.x(), g.y(), needed, g.height());
    return g;
}

bool isCaption(const QWidget& w) {
    return (qobject_cast<const QLabel*>(&w) ||
            (qobject_cast<const QAbstractButton*>(&w) && !qobject_cast<const QPushButton*>(&w))) &&
           captionWidthNeeded(w) > 0;
}

// A caption keeps a gap from the control beside it on its row, and a
// control from the caption after it: two pixels at least between them.
constexpr int kLeastGap = 2;
void checkGaps(std::vector<std::string>& out, const std::vector<QWidget*>& shown) {
    for (QWidget* a : shown)
        for (QWidget* b : shown) {
            if (a == b || (!isCaption(*a) && !isCaption(*b))) continue;
            // A cut caption is told once, as cut.
            if ((isCaption(*a) && !captionFits(*a)) || (isCaption(*b) && !captionFits(*b))) continue;
            const QRect l = inkOf(*a), r = inkOf(*b);
            if (r.left() <= l.left()) continue;
            const int overlap = std::min(l.bottom(), r.bottom()) - std::max(l.top(), r.top()) + 1;
            if (overlap < std::min(l.height(), r.height()) / 2) continue;
            const int gap = r.left() - l.right() - 1;
            if (gap >= kLeastGap || a->geometry().intersects(b->geometry())) continue;
            out.push_back(nameOf(*a) + " " + rectText(l) + " touches " + nameOf(*b) + " " + rectText(r) +
                          " (" + std::to_string(gap) + " px apart)");
        }
}

// Text smaller than this is not legible on the screen.
constexpr double kLeastPointSize = 8.0;

// The size of `font` in points (a font sized in pixels at 96 dots an inch).
double pointSizeOf(const QFont& font) {
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
}

// The text a control shows in its own font, if any.
QString shownText(const QWidget& w) {
    if (auto* label = qobject_cast<const QLabel*>(&w)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&w)) return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(&w)) return group->title();
    if (auto* combo = qobject_cast<const QComboBox*>(&w)) return combo->currentText();
    if (auto* bar = qobject_cast<const QTabBar*>(&w)) return bar->count() > 0 ? bar->tabText(0) : QString();
    return {};
}

void checkTextSize(std::vector<std::string>& out, const QWidget& w) {
    const QString text = shownText(w);
    if (text.trimmed().isEmpty()) return;
    auto* picture = qobject_cast<const PictureButton*>(&w);
    const QFont& font = picture && picture->skinned() ? picture->skinFont() : w.font();
    const double points = pointSizeOf(font);
    if (points > 0 && points < kLeastPointSize)
        out.push_back(nameOf(w) + ": " + quoted(text) + " is drawn at " +
                      std::to_string(points).substr(0, 4) + " pt");
}

// A tab row fits when its tabs, each as wide as its text asks, fit the
// tab control.
void checkTabRow(std::vector<std::string>& out, const QTabBar& bar) {
    if (bar.count() == 0 || bar.width() == 0) return;
    const int needed = bar.sizeHint().width();
    const QWidget* owner = qobject_cast<const QTabWidget*>(bar.parentWidget()) ? bar.parentWidget() : &bar;
    const int room = owner->width();
    if (needed <= room) return;
    out.push_back(nameOf(*owner) + ": the tab row needs " + std::to_string(needed) + " px, has " +
                  std::to_string(room));
}

// The text a combo box shows must fit the field of its box.
void checkComboText(std::vector<std::string>& out, const QComboBox& combo) {
    const QString text = combo.currentText();
    if (text.isEmpty() || combo.width() == 0) return;
    if (comboTextFits(combo)) return;
    out.push_back(nameOf(combo) + ": " + quoted(text) + " is cut by its box (" +
                  std::to_string(combo.width()) + " px)");
}

// The rows, first to last, in which `drawn` differs from `under` (both of
// one size) within `columns`; 0 when none does.
int inkedRows(const QImage& drawn, const QImage& under, int left, int right) {
    constexpr int kLeastDifference = 24;
    int first = -1, last = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, drawn.width() - 1); ++x)
            if (std::abs(qGray(drawn.pixel(x, y)) - qGray(under.pixel(x, y))) > kLeastDifference) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

// The glyphs of a combo box's text are drawn whole: in the box they ink as
// many rows as they do drawn on their own (a face taller than the box's
// field loses its top or bottom strokes to the field's edge).
void checkComboGlyphs(std::vector<std::string>& out, QComboBox& combo) {
    const QString text = combo.currentText();
    if (combo.isEditable() || text.trimmed().isEmpty() || combo.width() == 0 || combo.height() == 0 ||
        !comboTextFits(combo))
        return;
    const QImage drawn = combo.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The same box without its text.
    QComboBox empty;
    empty.setStyle(combo.style());
    empty.setPalette(combo.palette());
    empty.setFont(combo.font());
    empty.setEnabled(combo.isEnabled());
    empty.resize(combo.size());
    const QImage under = empty.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (under.size() != drawn.size()) return;
    QStyleOptionComboBox opt;
    opt.initFrom(&combo);
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &combo);
    // The text drawn on its own, in the box's colours, with room around it.
    const QColor paper = under.pixelColor(field.left(), drawn.height() / 2);
    QImage alone(drawn.width(), drawn.height() * 3, QImage::Format_RGB32);
    alone.fill(paper);
    QImage blank = alone;
    {
        QPainter p(&alone);
        p.setFont(combo.font());
        p.setPen(combo.palette().color(combo.isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText));
        p.drawText(QPoint(field.left() + 1, drawn.height() * 2), text);
    }
    const int whole = inkedRows(alone, blank, 0, alone.width() - 1);
    const int shown = inkedRows(drawn, under, field.left() + 1, field.right());
    if (shown < whole)
        out.push_back(nameOf(combo) + ": the glyphs of " + quoted(text) + " are cut (" +
                      std::to_string(shown) + " of their " + std::to_string(whole) + " rows shown)");
}

void checkLegible(std::vector<std::string>& out, QWidget& w) {
    checkTextSize(out, w);
    if (auto* bar = qobject_cast<QTabBar*>(&w)) checkTabRow(out, *bar);
    if (auto* combo = qobject_cast<QComboBox*>(&w)) {
        checkComboText(out, *combo);
        checkComboGlyphs(out, *combo);
    }
    checkHeader(out, w);
}

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x303F) ||  // radicals, CJK symbols and punctuation
           (c >= 0x3040 && c <= 0x31FF) ||  // kana, bopomofo
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) ||  // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool keepsItsOwnScript(const QWidget& w) {
    for (const QWidget* p = &w; p; p = p->isWindow() ? nullptr : p->parentWidget())
        if (p->property(kOwnScriptProperty).toBool() || p->inherits("pelvanto::FontBox")) return true;
    return false;
}

void checkScript(std::vector<std::string>& out, const QWidget& w, const char* what, const QString& text,
                 const ForeignScript& foreign) {
    for (const char32_t c : text.toStdU32String())
        if ((foreign.cjk && isCjk(c)) || foreign.characters.find(c) != std::u32string::npos) {
            out.push_back(nameOf(w) + ": " + what + " " + quoted(text) + " is not in the pack's script");
            return;
        }
}

void checkMenuScript(std::vector<std::string>& out, const QWidget& owner, const QList<QAction*>& actions,
                     const ForeignScript& foreign) {
    for (QAction* a : actions) {
        checkScript(out, owner, "menu item", a->text(), foreign);
        if (QMenu* sub = a->menu(); sub && sub != &owner)
            checkMenuScript(out, owner, sub->actions(), foreign);
    }
}

// A shown window comes to rest: the layout requests still pending, once
// handled, fit no caption again.
void checkAtRest(std::vector<std::string>& out, QWidget& window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int rested = captionFittingPasses();
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (const int more = captionFittingPasses() - rested; more > 0)
        out.push_back(nameOf(window) + ": keeps fitting its captions after it is shown (" +
                      std::to_string(more) + " passes in " + std::to_string(kRounds) +
                      " rounds of its layout requests)");
}

// What room made for longer captions leaves unfinished in a window grown
// past its design: a control that spanned its group left at its design
// width, a box left short of the neighbour that moved away from it, a row
// of buttons whose gaps grew unevenly, a window wider than its captions ask.
constexpr int kGrownSlack = 8;
constexpr int kSpanMargin = 32;
constexpr int kEvenGapSlack = 3;
constexpr int kTightGap = 16;

std::optional<QRect> designOf(const QWidget& w) {
    const QVariant d = designGeometryOf(w);
    if (!d.isValid() || d.typeId() != QMetaType::QRect) return std::nullopt;
    return d.toRect();
}

ControlKind kindOf(const QWidget& w) { return *controlKindOf(w); }

// The width its definition gives a container: a page has its tab
// control's, less the tab frame it has now.
std::optional<int> designWidthOf(const QWidget& container) {
    if (!isDefined(container)) return std::nullopt;
    if (kindOf(container) == ControlKind::Page) {
        const QWidget* stack = container.parentWidget();
        const QWidget* tabs = stack ? stack->parentWidget() : nullptr;
        const std::optional<QRect> t = tabs ? designOf(*tabs) : std::nullopt;
        if (!t) return std::nullopt;
        return t->width() - (tabs->width() - container.width());
    }
    const std::optional<QRect> d = designOf(container);
    if (!d) return std::nullopt;
    return d->width();
}

bool besideAtDesign(const QRect& a, const QRect& b) {
    return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1 >
           std::min(a.height(), b.height()) / 2;
}

// A box: a control that shows a value or a list (no caption, no button,
// no frame).
bool isBoxKind(const QWidget& w) {
    if (!isDefined(w) || isHolder(w) || isDefinedButton(w)) return false;
    switch (kindOf(w)) {
        case ControlKind::Label:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar:
        case ControlKind::SpinArrows:
        case ControlKind::ToolBar:
            return false;
        default:
            return true;
    }
}

void checkGrownContainer(std::vector<std::string>& out, QWidget& container) {
    const std::optional<int> design = designWidthOf(container);
    if (!design || container.width() - *design <= kGrownSlack) return;
    const int grown = container.width() - *design;
    std::vector<QWidget*> shown;
    for (QObject* child : container.children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && w->isVisible() && designOf(*w))
            shown.push_back(w);
    // A block of rows that ended together before the far edge at design
    // (a page laid out narrower than its tab control) keeps that margin.
    constexpr int kBlockLinedUp = 8, kBlockMargin = 16;
    int block = INT_MAX;
    for (QWidget* w : shown)
        if (const int m = *design - 1 - designOf(*w)->right(); m >= 0) block = std::min(block, m);
    std::vector<QRect> blockRows;
    for (QWidget* w : shown) {
        const QRect d = *designOf(*w);
        if (const int m = *design - 1 - d.right();
            block > kBlockMargin && m >= 0 && m <= block + kBlockLinedUp &&
            std::none_of(blockRows.begin(), blockRows.end(),
                         [&d](const QRect& r) { return besideAtDesign(r, d); }))
            blockRows.push_back(d);
    }
    if (blockRows.size() >= 2)
        for (QWidget* w : shown) {
            const int m = *design - 1 - designOf(*w)->right(),
                      now = container.width() - 1 - w->geometry().right();
            if (m >= 0 && m <= block + kBlockLinedUp && now > m + kGrownSlack)
                out.push_back(nameOf(*w) + " " + rectText(w->geometry()) + " ends " + std::to_string(now) +
                              " px before the far edge of " + nameOf(container) + ", grown by " +
                              std::to_string(grown) + " px (" + std::to_string(m) +
                              " at design, with the rows it ended with)");
        }
    for (QWidget* w : shown) {
        const QRect d = *designOf(*w), g = w->geometry();
        // Spanning its container at design: it keeps spanning it.
        const int designMargin = *design - 1 - d.right();
        if (!isHolder(*w) && !isDefinedButton(*w) && d.width() * 2 >= *design && designMargin >= 0 &&
            designMargin <= kSpanMargin && container.width() - 1 - g.right() > designMargin + kGrownSlack)
            out.push_back(nameOf(*w) + " " + rectText(g) + " ends " +
                          std::to_string(container.width() - 1 - g.right()) + " px before the far edge of " +
                          nameOf(container) + ", grown by " + std::to_string(grown) + " px (" +
                          std::to_string(designMargin) + " at design)");
        // A box beside a neighbour that moved with the far edge keeps its gap
        // to it.
        if (!isBoxKind(*w)) continue;
        const QWidget* next = nullptr;
        for (QWidget* n : shown)
            if (n != w && besideAtDesign(*designOf(*n), d) && designOf(*n)->left() > d.right() &&
                (!next || designOf(*n)->left() < designOf(*next)->left()))
                next = n;
        if (!next) continue;
        // The neighbour moved with the far edge: it keeps its design margin.
        const QRect nd = *designOf(*next);
        const int designGap = nd.left() - d.right() - 1, gap = next->x() - g.right() - 1;
        const bool withTheEdge =
            container.width() - 1 - next->geometry().right() <= *design - 1 - nd.right() + kGrownSlack;
        if (designGap <= kTightGap && gap > designGap + kGrownSlack && next->x() - nd.left() > kGrownSlack &&
            withTheEdge)
            out.push_back(nameOf(*w) + " " + rectText(g) + " leaves " + std::to_string(gap) + " px before " +
                          nameOf(*next) + " (" + std::to_string(designGap) + " at design)");
    }
}

// The buttons of a row standing close together at design (a group of
// them) grow their gaps evenly.
constexpr int kButtonGroupGap = 40;
constexpr int kTightButtonGap = 8;
void checkButtonRows(std::vector<std::string>& out, QWidget& container) {
    std::vector<QWidget*> buttons;
    for (QObject* child : container.children())
        if (auto* w = qobject_cast<QWidget*>(child);
            w && !w->isWindow() && w->isVisible() && isDefinedButton(*w) && designOf(*w))
            buttons.push_back(w);
    std::sort(buttons.begin(), buttons.end(),
              [](QWidget* a, QWidget* b) { return designOf(*a)->x() < designOf(*b)->x(); });
    std::vector<bool> seen(buttons.size(), false);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (seen[i]) continue;
        std::vector<std::vector<QWidget*>> groups{{}};
        for (size_t j = i; j < buttons.size(); ++j) {
            if (seen[j] || !besideAtDesign(*designOf(*buttons[j]), *designOf(*buttons[i]))) continue;
            seen[j] = true;
            if (!groups.back().empty() &&
                designOf(*buttons[j])->x() - designOf(*groups.back().back())->right() > kButtonGroupGap)
                groups.emplace_back();
            groups.back().push_back(buttons[j]);
        }
        for (const std::vector<QWidget*>& row : groups) {
            if (row.size() < 3) continue;
            // From centre to centre: a button widened for its caption into
            // the free room on both its sides keeps its centre.
            // Buttons standing close together at design (OK, Cancel,
            // Help) stay close; the wider gaps between such clusters grow
            // evenly.
            int least = INT_MAX, most = INT_MIN, grewMany = 0, tightMost = 0;
            bool strip = false;
            for (size_t k = 1; k < row.size(); ++k) {
                const QRect a = *designOf(*row[k - 1]), b = *designOf(*row[k]);
                if (b.left() - a.right() - 1 <= 2) strip = true;
                const int grew = (row[k]->geometry().center().x() - row[k - 1]->geometry().center().x()) -
                                 (b.center().x() - a.center().x());
                if (b.left() - a.right() <= kTightButtonGap) {
                    tightMost = std::max(
                        tightMost, row[k]->x() - row[k - 1]->geometry().right() - (b.left() - a.right()));
                    continue;
                }
                least = std::min(least, grew);
                most = std::max(most, grew);
                if (grew > kEvenGapSlack) ++grewMany;
            }
            if (strip) continue;
            if (tightMost > kEvenGapSlack)
                out.push_back("the buttons " + nameOf(*row.front()) + " … " + nameOf(*row.back()) +
                              " that stood close together part by up to " + std::to_string(tightMost) +
                              " px more than at design");
            // One gap grown alone: the buttons after it moved as one.
            if (grewMany < 2 || most - least <= kEvenGapSlack) continue;
            out.push_back("the buttons " + nameOf(*row.front()) + " … " + nameOf(*row.back()) +
                          " of one row stand unevenly: their gaps grew by " + std::to_string(least) + " to " +
                          std::to_string(most) + " px");
        }
    }
}

// How much wider than at design the captions, lists and tab rows of one
// row of a container ask to be, the row that asks most.
int widestRowAsks(QWidget& window) {
    constexpr int kRoomGap = 4;
    int most = 0;
    QList<QWidget*> containers = window.findChildren<QWidget*>();
    containers.prepend(&window);
    for (QWidget* c : containers) {
        std::vector<std::pair<QRect, int>> asks;
        for (QObject* child : c->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || !designOf(*w)) continue;
            const QRect d = *designOf(*w);
            int needed = captionWidthNeeded(*w);
            if (auto* combo = qobject_cast<QComboBox*>(w)) needed = comboWidthNeeded(*combo);
            if (auto* tabs = qobject_cast<QTabWidget*>(w);
                tabs && tabs->tabBar() && !tabs->tabBar()->isHidden())
                needed = tabs->tabBar()->sizeHint().width() + 2;
            if (needed > d.width()) asks.push_back({d, needed - d.width() + kRoomGap});
        }
        for (const auto& [d, ask] : asks) {
            int row = 0;
            for (const auto& [other, more] : asks)
                if (besideAtDesign(other, d)) row += more;
            most = std::max(most, row);
        }
    }
    return most;
}

// A window of a fixed size grows only as far as its widest row asks.
constexpr int kWindowMargin = 16;
void checkWindowGrowth(std::vector<std::string>& out, QWidget& window) {
    const QVariant design = designGeometryOf(window);
    if (!design.isValid() || design.typeId() != QMetaType::QSize ||
        window.minimumSize() != window.maximumSize())
        return;
    const int grown = window.width() - design.toSize().width();
    if (grown <= kWindowMargin) return;
    if (const int asks = widestRowAsks(window); grown > asks + kWindowMargin)
        out.push_back(nameOf(window) + ": " + std::to_string(window.width()) + " px wide, grown by " +
                      std::to_string(grown) + " px where its widest row of captions asks for " +
                      std::to_string(asks));
}

}  // namespace

std::vector<std::string> foreignScriptProblems(QWidget& window, const ForeignScript& foreign) {
    std::vector<std::string> out;
    checkScript(out, window, "title", window.windowTitle(), foreign);
    if (auto* menu = qobject_cast<QMenu*>(&window)) checkMenuScript(out, window, menu->actions(), foreign);
    for (QMenuBar* bar : window.findChildren<QMenuBar*>())
        checkMenuScript(out, window, bar->actions(), foreign);
    QList<QWidget*> all = window.findChildren<QWidget*>();
    all.prepend(&window);
    for (QWidget* w : all) {
        if (!w->isVisible() || keepsItsOwnScript(*w)) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) checkScript(out, *w, "caption", label->text(), foreign);
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            checkScript(out, *w, "caption", button->text(), foreign);
        if (auto* group = qobject_cast<QGroupBox*>(w)) checkScript(out, *w, "title", group->title(), foreign);
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) checkScript(out, *w, "tab", tabs->tabText(i), foreign);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                checkScript(out, *w, "entry", combo->itemText(i), foreign);
        if (auto* tree = qobject_cast<QTreeWidget*>(w); tree && tree->headerItem())
            for (int i = 0; i < tree->columnCount(); ++i)
                checkScript(out, *w, "column", tree->headerItem()->text(i), foreign);
    }
    return out;
}

QImage grabScreen(QWidget& window) {
    // The inspector lets events run: the window may be closed meanwhile.
    const QPointer<QWidget> alive(&window);
    if (inspector()) inspector()(window);
    return alive ? window.grab().toImage() : QImage();
}

ScreenInspector setScreenInspector(ScreenInspector i) {
    ScreenInspector old = std::move(inspector());
    inspector() = std::move(i);
    return old;
}

bool looksLikeTranslationKey(const QString& text) {
    static const QRegularExpression key("^[A-Z][A-Za-z0-9]{13,29}[0-9]$");
    return key.match(text).hasMatch() && text.contains(QRegularExpression("[a-z]"));
}

std::vector<std::string> layoutProblems(QWidget& window) {
    std::vector<std::string> out;
    checkAtRest(out, window);
    checkWindowGrowth(out, window);
    checkText(out, window, "title", window.windowTitle());
    if (auto* menu = qobject_cast<QMenu*>(&window)) checkMenu(out, window, menu->actions());
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) checkMenu(out, window, bar->actions());
    QList<QWidget*> all = window.findChildren<QWidget*>();
    all.prepend(&window);
    for (QWidget* w : all) {
        if (!w->isVisible()) continue;
        checkTexts(out, *w);
        checkLegible(out, *w);
        if (w != &window) checkPlace(out, *w);
        checkSpinArrows(out, *w);
        checkButtonWidth(out, *w);
        checkNeighbours(out, *w);
        checkGrownContainer(out, *w);
        checkButtonRows(out, *w);
    }
    return out;
}

}  // namespace pelvanto
