#pragma once
// The main window's layout: one routine places every region from the client
// size and from the sizes of the regions that can be hidden (a hidden region
// has width 0, height 0 or both). It works on named rectangles, so the same
// routine lays out the real widgets and, in tests, a table of rectangles.
#include <QRect>
#include <QSize>
#include <functional>
#include <map>
#include <string>

namespace pelvanto {

class LayoutControls {
  public:
    virtual ~LayoutControls() = default;
    // Geometry relative to the control's parent; an unknown name is empty.
    virtual QRect rect(const std::string& name) const = 0;
    // Negative sizes arrive here as 0.
    virtual void setRect(const std::string& name, const QRect& rect) = 0;
    virtual QSize clientSize() const = 0;
};

// The steps of the layout that draw or hand over to others.
struct LayoutActions {
    std::function<void()> clearRulerMarkers;
    std::function<void()> drawStripEdges;       // lines on the zoom and settings strip boards
    std::function<void()> letPendingEventsRun;
    std::function<void()> fillScrollCorner;     // the square between the two scroll bars
    std::function<void(int maximum)> showPanelScrollBar;  // maximum < 0: the page fits
    std::function<void()> refreshRulersAndCanvas;
};

// Places every region (the steps of the window's resize handler).
// panelPageHeight: the height of the property page shown in the left dock.
void layoutMainWindow(LayoutControls& controls, int panelPageHeight, const LayoutActions& actions = {});

// Rectangles by name, for tests and the screens: seeded from the window
// definition, with a client size of its own.
class RectLayoutControls : public LayoutControls {
  public:
    explicit RectLayoutControls(QSize client);
    QRect rect(const std::string& name) const override;
    void setRect(const std::string& name, const QRect& rect) override;
    QSize clientSize() const override { return client_; }
    void setClientSize(QSize size) { client_ = size; }

  private:
    std::map<std::string, QRect> rects_;
    QSize client_;
};

// Widths and heights of the regions that can be hidden.
inline constexpr int kLeftDockWidth = 220;
inline constexpr int kRightDockWidth = 40;
inline constexpr int kStatusBarHeight = 20;

}  // namespace pelvanto
