// window_sizes_check: every window that scripts/screens draws, shown on the
// X screen of $DISPLAY (a window manager and QT_SCALE_FACTOR as the journey
// set them): each must settle at one size, within the screen's reach, and the
// process's memory must stay flat while it is open. Prints one line a window
// and the faults; exits 1 on any.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "mainwindow/screen_shots.h"
#include "platform/process_info.h"
#include "windows/screen_check.h"

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The size the window shows on the screen, in the server's pixels.
QSize shownSize(QWidget& window) {
    QWindow* handle = window.windowHandle();
    return handle ? handle->size() * handle->devicePixelRatio() : QSize();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString program = QString::fromStdString(pelvanto::programFolder());
    QTemporaryDir home;
    if (!home.isValid() || !pelvanto::copyProgramFolder(program, home.path())) {
        std::fprintf(stderr, "cannot copy the program folder %s\n", qPrintable(program));
        return 1;
    }
    setenv("PELVANTO_HOME", qPrintable(home.path()), 1);
    // A window settles when its size stayed the same for this many looks,
    // 100 ms apart, after the manager showed it; it may take this long.
    constexpr int kSameLooks = 5;
    constexpr int kMostMilliseconds = 20000;
    // Growth of the resident memory while one window is open that is not flat.
    constexpr long kMostGrowthKb = 30 * 1024;
    const QSize screen =
        QApplication::primaryScreen()->size() * QApplication::primaryScreen()->devicePixelRatio();
    std::string shot;
    int faults = 0, watched = 0;
    pelvanto::setScreenInspector([&](QWidget& window) {
        // Events run while it is watched: a window closed meanwhile is a fault.
        const QPointer<QWidget> alive(&window);
        if (!window.isWindow() || !QTest::qWaitForWindowExposed(&window, 10000)) return;
        ++watched;
        const auto closed = [&] {
            std::printf("%s: FAULT: closed while it was shown\n", shot.c_str());
            std::fflush(stdout);
            ++faults;
        };
        if (!alive) return closed();
        QElapsedTimer clock;
        clock.start();
        QSize last = shownSize(window);
        int same = 0;
        const long before = residentKilobytes();
        while (alive && same < kSameLooks && clock.elapsed() < kMostMilliseconds) {
            QTest::qWait(100);
            if (!alive) break;
            const QSize now = shownSize(window);
            same = now == last ? same + 1 : 0;
            last = now;
        }
        if (!alive) return closed();
        // Open a little longer: memory flat.
        QTest::qWait(300);
        const long growth = residentKilobytes() - before;
        std::string fault;
        if (same < kSameLooks) fault += " never settled";
        if (last.width() > 2 * screen.width() || last.height() > 2 * screen.height())
            fault += " grew far past the screen";
        if (growth > kMostGrowthKb) fault += " memory grew by " + std::to_string(growth / 1024) + " MB";
        std::printf("%s: %dx%d%s\n", shot.c_str(), last.width(), last.height(),
                    fault.empty() ? "" : (" FAULT:" + fault).c_str());
        std::fflush(stdout);
        if (!fault.empty()) ++faults;
    });
    for (const pelvanto::ScreenShot& s : pelvanto::screenShots()) {
        shot = s.name;
        s.take();
    }
    std::printf("%d windows watched, %d faults\n", watched, faults);
    return faults == 0 && watched > 50 ? 0 : 1;
}
