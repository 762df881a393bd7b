#include "properties/property_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "core/program.h"
#include "properties/panel_host.h"
#include "properties/panel_page.h"
#include "properties/panel_pages.h"
#include "properties/panel_rules.h"
#include "windows/caption_fit.h"
#include "windows/combo_box.h"
#include "windows/control_marks.h"
#include "windows/edit_box.h"
#include "windows/make_room.h"
#include "windows/text_widths.h"
#include "windows/window_definition.h"
#include "windows/window_focus.h"

namespace pelvanto {
namespace {

int shownHeight(const PanelPage& page);

std::unique_ptr<PropertyPanel>& installed() {
    static std::unique_ptr<PropertyPanel> panel;
    return panel;
}

// The panel's listener of the change notification (0: none).
int& panelListener() {
    static int id = 0;
    return id;
}

}  // namespace

PropertyPanel::PropertyPanel(QWidget& scrollingPanel, QWidget& viewport, QScrollBar& scrollBar)
    : scrollingPanel_(&scrollingPanel), viewport_(&viewport), scrollBar_(&scrollBar) {
    tabs_ = new QTabWidget(&scrollingPanel);
    tabs_->setObjectName("标签属性选择夹1");
    tabs_->tabBar()->hide();
    // The pages are turned by the selection, never by the user: the hidden
    // tab row takes no focus (Tab walked onto it, or into it and stayed), so
    // Tab goes from the canvas into the page's controls.
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->setDocumentMode(true);
    tabs_->setGeometry(0, 0, scrollingPanel.width(), scrollingPanel.height());
    const BindingContext context = panelBindingContext();
    for (int n = 0; n < 16; ++n) {
        auto* tab = new QWidget;
        tabs_->addTab(tab, QString::number(n));
        if (n >= 14) continue;
        pages_[n] = makePanelPage(n);
        pages_[n]->build(*tab);
        pages_[n]->bind(context);
    }
    QObject::connect(&scrollBar, &QScrollBar::valueChanged, tabs_.data(),
                     [this](int position) { scrollTo(position); });
    // Tab into a control below or above the panel's shown part scrolls it
    // into sight.
    viewport.setProperty(kScrollsToFocusProperty, true);
    QObject::connect(qApp, &QApplication::focusChanged, tabs_.data(),
                     [this](QWidget*, QWidget* now) { scrollToFocused(now); });
}

void PropertyPanel::scrollToFocused(QWidget* focused) {
    if (!focused || !scrollingPanel_ || !viewport_ || !scrollBar_ || !scrollingPanel_->isAncestorOf(focused))
        return;
    const QRect at(focused->mapTo(viewport_.data(), QPoint(0, 0)), focused->size());
    int position = scrollBar_->value();
    // The panel scrolls by 10 pixels a step (scrollTo).
    if (at.top() < 0)
        position -= (-at.top() + 9) / 10;
    else if (at.bottom() >= viewport_->height())
        position += std::min((at.bottom() - viewport_->height() + 10) / 10, (at.top() + 9) / 10);
    scrollBar_->setValue(std::clamp(position, scrollBar_->minimum(), scrollBar_->maximum()));
}

PropertyPanel::~PropertyPanel() {
    if (tabs_) delete tabs_.data();
}

PanelPage* PropertyPanel::page(int number) const {
    return number >= 0 && number < 14 ? pages_[number].get() : nullptr;
}

void PropertyPanel::showForType(int32_t typeCode) {
    const auto page = panelPageOfType(typeCode);
    if (!page || !tabs_ || !scrollingPanel_ || !viewport_ || !scrollBar_) return;
    tabs_->setCurrentIndex(*page);
    // The panel takes the height it ends at, and the scroll bar its state,
    // each set once: the panel's height (or the page's, for a page taller
    // than the panel, which scrolls). Set to the panel's height and then to
    // the page's, with the scroll bar hidden and shown again, the whole panel
    // was drawn again on every notification, as for each nudge of an object.
    const PanelPage* shown = this->page(*page);
    const std::optional<int> maximum =
        shown && *page <= 12 ? panelScrollMaximum(shownHeight(*shown), viewport_->height()) : std::nullopt;
    const QRect placed(0, 0, scrollingPanel_->width(),
                       maximum ? shown->layout().height : viewport_->height());
    if (scrollingPanel_->geometry() != placed) scrollingPanel_->setGeometry(placed);
    if (tabs_->size() != placed.size()) tabs_->resize(placed.size());
    scrollBar_->setValue(0);
    if (maximum) {
        scrollBar_->setMaximum(*maximum);
        program().panelPageHeight = shown->layout().height;
    }
    scrollBar_->setVisible(maximum.has_value());
    // Its scroll range is fitted here already: the page, as tall as it is,
    // fits the panel as it stands.
    refresh();
}

void PropertyPanel::refresh() {
    if (!tabs_ || !scrollingPanel_ || !scrollBar_) return;
    scrollBar_->setValue(0);
    scrollingPanel_->move(0, 0);
    if (auto& setButton = panelHost().setArrangeButton)
        for (int b : {0, 1, 2, 4, 5, 6}) setButton(b, false);
    const int p = tabs_->currentIndex();
    PanelPage* current = page(p);
    if (!current) return;
    const PageLayout& layout = current->layout();
    if (p >= 1 && p <= 11 && !layout.widthBox.empty()) {
        sizeBox1_ = current->control<EditBox>(layout.widthBox);
        sizeBox2_ = current->control<EditBox>(layout.heightBox);
    }
    if (p <= 12) fitScrollRange(*current);
    auto& state = program().propertyPageState;
    if (!state.captionsTranslated[p]) {
        current->translateCaptions();
        state.captionsTranslated[p] = true;
    }
    current->showValues();
}

namespace {

// A list's item this much wider than the list's field at most has its room
// made while the pages are fitted; a wider one is drawn smaller when shown.
constexpr int kMostItemRoom = 32;

// The width of the field a list shows its item in.
int itemField(const QComboBox& list) {
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    return list.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
        .width();
}

// How much wider than the list's field `item` is (each text measured once a
// process, as the fitting measures it).
int itemRoomNeeded(const QComboBox& list, int item, TextWidths& widths, int field) {
    int width = widths.advance(list.itemText(item)) + 2;
    if (!list.itemIcon(item).isNull()) width += itemIconSizeOf(list).width() + 4;
    return width - field;
}

// Each list of the page shows the widest of its items that needs at most
// kMostItemRoom more than its field, while the page is shown: room is made
// for it now, with the captions. The list then shows its own item again at
// its own size; nothing of the page handles the change.
void fitListsToTheirItems(const PanelPage& page) {
    QWidget* base = page.base();
    if (!base) return;
    for (QComboBox* list : base->findChildren<QComboBox*>()) {
        if (!list->parentWidget() || !list->isVisibleTo(base)) continue;
        int widest = -1, widestRoom = 0;
        TextWidths widths(list->font());
        const int field = itemField(*list);
        for (int i = 0; i < list->count(); ++i)
            if (const int room = itemRoomNeeded(*list, i, widths, field);
                room > widestRoom && room <= kMostItemRoom) {
                widest = i;
                widestRoom = room;
            }
        if (widest < 0) continue;
        const QSignalBlocker quiet(list);
        const int shown = list->currentIndex();
        const QFont font = list->font();
        list->setCurrentIndex(widest);
        fitComboBox(*list);
        // Where no room could be made the item is drawn smaller only while
        // it shows.
        list->setFont(font);
        list->setCurrentIndex(shown);
    }
}

}  // namespace

void PropertyPanel::fitEveryPage() {
    if (!tabs_ || !tabs_->isVisible() || widthFixed_) return;
    const int shown = tabs_->currentIndex();
    auto& state = program().propertyPageState;
    for (int n = 0; n < 14; ++n) {
        PanelPage* current = page(n);
        if (!current) continue;
        // Translated while hidden: the page fits its captions as it shows.
        if (!state.captionsTranslated[n]) {
            current->translateCaptions();
            state.captionsTranslated[n] = true;
        }
        tabs_->setCurrentIndex(n);
        fitListsToTheirItems(*current);
    }
    tabs_->setCurrentIndex(shown);
    // The panel keeps this width for every page from now on: a text shown
    // later (a list's item, a field name of a source, a caption of another
    // content type) fits the room its page has or is drawn smaller, and the
    // design area beside the panel keeps its place.
    for (int n = 0; n < 14; ++n)
        if (PanelPage* p = page(n); p && p->base()) p->base()->setProperty(kMayGrowProperty, false);
    widthFixed_ = true;
}

namespace {

// The height a page's shown rows take: a page whose rows end within the
// panel needs no scroll bar, whatever height its layout gives.
int shownHeight(const PanelPage& page) {
    QWidget* base = page.base();
    if (!base) return page.layout().height;
    int bottom = 0;
    for (QWidget* w : base->findChildren<QWidget*>()) {
        const std::optional<ControlKind> kind = controlKindOf(*w);
        if (!kind || !w->isVisibleTo(base)) continue;
        switch (*kind) {
            case ControlKind::PictureBox:
            case ControlKind::Board:
            case ControlKind::Shape:
                continue;
            default:
                bottom = std::max(bottom, w->mapTo(base, QPoint(0, w->height())).y());
        }
    }
    return bottom > 0 ? std::min(page.layout().height, bottom + 4) : page.layout().height;
}

}  // namespace

void PropertyPanel::fitScrollRange(const PanelPage& page) {
    const auto maximum = panelScrollMaximum(shownHeight(page), scrollingPanel_->height());
    if (!maximum) return;
    scrollBar_->setVisible(true);
    scrollBar_->setMaximum(*maximum);
    scrollingPanel_->resize(scrollingPanel_->width(), page.layout().height);
    tabs_->resize(scrollingPanel_->size());
    program().panelPageHeight = page.layout().height;
}

void PropertyPanel::scrollTo(int position) {
    if (scrollingPanel_) scrollingPanel_->move(scrollingPanel_->x(), -10 * position);
}

PropertyPanel* propertyPanel() { return installed().get(); }

PropertyPanel& installPropertyPanel(QWidget& scrollingPanel, QWidget& viewport, QScrollBar& scrollBar) {
    installed() = std::make_unique<PropertyPanel>(scrollingPanel, viewport, scrollBar);
    // The panel follows the program's change notification like every view.
    removeChangeListener(panelListener());
    panelListener() = addChangeListener([](const DocumentChange& change) {
        if (change.touches(Changed::PropertyPage)) showPropertyPanelForType(change.pageType);
    });
    return *installed();
}

void uninstallPropertyPanel() {
    removeChangeListener(std::exchange(panelListener(), 0));
    installed().reset();
}

void showPropertyPanelForType(int32_t typeCode) {
    if (auto* panel = propertyPanel()) panel->showForType(typeCode);
}

void refreshPropertyPanel() {
    if (auto* panel = propertyPanel()) panel->refresh();
}

}  // namespace pelvanto
