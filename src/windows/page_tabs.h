#pragma once
// PageTabs: the tab control of the window definitions. A page whose
// definition has the option `origin` "tabs" places its controls counted from
// the tab control's top left corner, tab strip included, as the property
// windows' tables give them; Qt counts a page from below the tab strip, so
// when the tab control first shows, those controls move up and left by the
// page's offset within the tab control.
#include <QTabWidget>

namespace pelvanto {

// Gives every page of `tabs`, the hidden ones too, the size of its page
// area: Qt sizes only the current page, and room made in a hidden page
// must see the size it will show at.
void fitPagesToTabs(QTabWidget& tabs);

inline constexpr const char* kPageFromTabTopProperty = "pvPageFromTabTop";

// A tab control whose tab row is hidden (pages turned by the window's own
// buttons) takes no focus: Tab walks on into its page, not into a row it
// cannot show.
class PageTabs : public QTabWidget {
  public:
    explicit PageTabs(QWidget* parent = nullptr);

    // Where the style puts the pages, as the tab control lays them out
    // when it shows (a hidden tab control lays out nothing).
    QRect pageArea() const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void followTabRow();

    bool placed_ = false;
};

}  // namespace pelvanto
