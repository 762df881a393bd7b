#pragma once
// The property panel: the tab control 标签属性选择夹1 with a page for the
// label page and for each object kind, carried by the scrolling panel in the
// main window's dock. Selecting a kind brings its page forward, translates
// its captions on first showing and shows the kind's defaults record.
#include <QPointer>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <memory>
#include <utility>

class QScrollBar;

namespace pelvanto {

class EditBox;
class PanelPage;

class PropertyPanel {
  public:
    // Builds the tab control into `scrollingPanel` (属性移动衬布), which
    // moves inside `viewport` (属性页面衬布) by `scrollBar` (属性滑动滚动条).
    PropertyPanel(QWidget& scrollingPanel, QWidget& viewport, QScrollBar& scrollBar);
    ~PropertyPanel();

    void showForType(int32_t typeCode);
    void refresh();
    void scrollTo(int position);
    // The panel scrolled so that the control with the focus shows.
    void scrollToFocused(QWidget* focused);
    // Shows every page once, its captions translated and each list at the
    // widest of its items that room is made for, and goes back to the page
    // shown: these texts take their room (the dock its width) before the
    // user works. From then on no page widens the panel, so the design area
    // keeps its place whatever page shows and whatever its lists hold (a
    // longer item is drawn smaller). Once, and only while the panel's window
    // is shown; the page shown keeps its values.
    void fitEveryPage();

    QTabWidget& tabs() const { return *tabs_; }
    PanelPage* page(int number) const;
    // The size-box pair the canvas writes while an object is resized.
    std::pair<EditBox*, EditBox*> sizeBoxes() const { return {sizeBox1_, sizeBox2_}; }

  private:
    void fitScrollRange(const PanelPage& page);

    QPointer<QWidget> scrollingPanel_, viewport_;
    QPointer<QScrollBar> scrollBar_;
    // Null once the main window that carries the panel is gone.
    QPointer<QTabWidget> tabs_;
    std::array<std::unique_ptr<PanelPage>, 14> pages_;
    EditBox* sizeBox1_ = nullptr;
    EditBox* sizeBox2_ = nullptr;
    bool widthFixed_ = false;
};

// The panel of the run (set by installPropertyPanel; none before).
PropertyPanel* propertyPanel();
// Builds the panel into the main window's dock; it then follows the change
// notification's Changed::PropertyPage. Replaces a panel installed before.
PropertyPanel& installPropertyPanel(QWidget& scrollingPanel, QWidget& viewport, QScrollBar& scrollBar);
void uninstallPropertyPanel();

// The two entry points of the panel; nothing when no panel is installed.
void showPropertyPanelForType(int32_t typeCode);
void refreshPropertyPanel();

}  // namespace pelvanto
