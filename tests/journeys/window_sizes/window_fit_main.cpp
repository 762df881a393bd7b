// window_fit_check [--no-scroll] [--list] NAME...: the windows of the screens
// whose names begin with one of NAME (all with none), shown on the X screen
// of $DISPLAY (a window manager and QT_SCALE_FACTOR as the journey set
// them). Each must lie inside the screen's free area and show every control
// that is not in a scrolling part whole inside itself: its buttons stay
// reachable however small the screen. With --no-scroll a window also shows
// no scroll bar of its own (one that is not part of a list or a box): on a
// screen with room it looks as designed; with --no-scroll-across no such
// scroll bar across it: a window narrower than the screen scrolls down only. --list prints every window's
// size and faults and exits 0; --pictures DIR writes each window as it shows into DIR/<name>.png; --language
// 0, 1 or 2 shows the windows in the Simplified, Traditional or English pack. Prints one line a window; exits
// 1 on any fault.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mainwindow/screen_shots.h"
#include "platform/ini_file.h"
#include "platform/process_info.h"
#include "windows/control_marks.h"
#include "windows/screen_check.h"
#include "windows/window_focus.h"

namespace {

std::string nameOf(const QWidget& w) {
    const QString name = w.objectName();
    return (name.isEmpty() ? QString(w.metaObject()->className()) : name).toStdString();
}

std::string rectText(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) +
           "," + std::to_string(r.y());
}

// Whether the widget lies in a part that scrolls (a scroll area's, the
// property panel's): it is reached by scrolling, not by its place in the
// window.
bool scrolls(const QWidget& w, const QWidget& window) {
    for (const QWidget* p = w.parentWidget(); p && p != &window; p = p->parentWidget()) {
        if (p->property(pelvanto::kScrollsToFocusProperty).toBool()) return true;
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p)
            return true;
    }
    return false;
}

// Whether a scroll bar is one the design gave the window: a list's, a
// memo's or a grid's own, or one the design placed; not a scroll area's the
// window made.
bool designedScrollBar(const QWidget& bar, const QWidget& window) {
    if (pelvanto::isDefinedControl(bar)) return true;
    for (const QWidget* p = bar.parentWidget(); p && p != &window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return pelvanto::isDefinedControl(*p);
    return false;
}

// Which scroll bars of its own a window may not show.
enum class NoScroll { Checked, Any, Across };

std::vector<std::string> faultsOf(QWidget& window, NoScroll noScroll) {
    std::vector<std::string> faults;
    const QRect free = window.screen() ? window.screen()->availableGeometry() : QRect();
    const QRect shown(window.mapToGlobal(QPoint(0, 0)), window.size());
    if (!free.contains(shown))
        faults.push_back("the window " + rectText(shown) + " is outside " + rectText(free));
    // At a fractional scale factor the window's size is rounded to the
    // screen's pixels: its last pixel may be lost, as every window's is.
    const double ratio = window.devicePixelRatioF();
    const int rounding = ratio == static_cast<int>(ratio) ? 0 : 1;
    const QRect inside = window.rect().adjusted(0, 0, rounding, rounding);
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        if (pelvanto::isDefinedControl(*w) && !w->size().isEmpty() && !scrolls(*w, window)) {
            const QRect at(w->mapTo(&window, QPoint(0, 0)), w->size());
            if (!inside.contains(at))
                faults.push_back(nameOf(*w) + " " + rectText(at) + " is cut by the window's edge");
        }
        auto* bar = qobject_cast<QScrollBar*>(w);
        if (bar && noScroll != NoScroll::Checked && !designedScrollBar(*bar, window) &&
            (noScroll == NoScroll::Any || bar->orientation() == Qt::Horizontal))
            faults.push_back("a scroll bar shows at " +
                             rectText(QRect(w->mapTo(&window, QPoint(0, 0)), w->size())));
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    NoScroll noScroll = NoScroll::Checked;
    bool list = false;
    std::string pictures, language;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--no-scroll"))
            noScroll = NoScroll::Any;
        else if (!std::strcmp(argv[i], "--no-scroll-across"))
            noScroll = NoScroll::Across;
        else if (!std::strcmp(argv[i], "--pictures") && i + 1 < argc)
            pictures = argv[++i];
        else if (!std::strcmp(argv[i], "--language") && i + 1 < argc)
            language = argv[++i];
        else if (!std::strcmp(argv[i], "--list"))
            list = true;
        else
            names.emplace_back(argv[i]);
    }
    QApplication app(argc, argv);
    const QString program = QString::fromStdString(pelvanto::programFolder());
    QTemporaryDir home;
    if (!home.isValid() || !pelvanto::copyProgramFolder(program, home.path())) {
        std::fprintf(stderr, "cannot copy the program folder %s\n", qPrintable(program));
        return 1;
    }
    setenv("PELVANTO_HOME", qPrintable(home.path()), 1);
    if (!language.empty()) pelvanto::writeSetting("Otherset", "language", language);
    std::string shot;
    int faults = 0, checked = 0;
    pelvanto::setScreenInspector([&](QWidget& window) {
        const QPointer<QWidget> alive(&window);
        if (!window.isWindow() || !QTest::qWaitForWindowExposed(&window, 10000) || !alive) return;
        // What the window does once it has shown (held to the screen, its
        // body put in a scroll area, the room for a scroll bar asked of the
        // manager) it has done when the faults are gone, or they stay.
        QApplication::processEvents();
        if (!alive) return;
        // The faults found after the wait are reported below.
        (void)QTest::qWaitFor([&] { return !alive || faultsOf(window, noScroll).empty(); }, 10000);
        if (!alive) return;
        ++checked;
        if (!pictures.empty()) window.grab().save(QString::fromStdString(pictures + "/" + shot + ".png"));
        const std::vector<std::string> found = faultsOf(window, noScroll);
        std::printf("%s: %dx%d%s\n", shot.c_str(), window.width(), window.height(),
                    found.empty() ? "" : " FAULT:");
        for (const std::string& f : found) std::printf("  %s\n", f.c_str());
        std::fflush(stdout);
        if (!found.empty()) ++faults;
    });
    for (const pelvanto::ScreenShot& s : pelvanto::screenShots()) {
        bool wanted = names.empty();
        for (const std::string& n : names) wanted = wanted || s.name.rfind(n, 0) == 0;
        if (!wanted) continue;
        shot = s.name;
        s.take();
    }
    std::printf("%d windows checked, %d with faults\n", checked, faults);
    if (list) return 0;
    return faults == 0 && checked > 0 ? 0 : 1;
}
