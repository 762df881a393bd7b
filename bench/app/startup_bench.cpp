// The designer's start-up as the user has it: from starting the program (a
// new process: loading, linking, Qt, the program's records, the start window
// with its wait set to 0, the designer) to its main window shown on the
// screen (exposed). Target: under 150 ms (and its processor time "cpu_ms").
//
// Each iteration starts this executable again with --child, which starts the
// program as main() does and writes one line when the main window is shown.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "app/startup.h"
#include "mainwindow/main_window.h"
#include "platform/process_info.h"
#include "platform/program_home.h"

namespace {

std::string selfPath;

// With PELVANTO_BENCH_WIDGETS_TO set, the child writes the place, size and
// font of every widget of the shown main window to that file (one line
// each, in the order of the widget tree), so two builds' windows compare
// line by line.
void writeWidgetPlaces(const QWidget& window) {
    const char* to = std::getenv("PELVANTO_BENCH_WIDGETS_TO");
    if (!to) return;
    std::ofstream out(to);
    const auto write = [&out](const QWidget& w, int depth, const auto& self) -> void {
        const QRect g = w.geometry();
        out << std::string(static_cast<std::size_t>(depth), ' ') << w.metaObject()->className() << " "
            << w.objectName().toStdString() << " " << g.x() << "," << g.y() << " " << g.width() << "x"
            << g.height() << " " << w.font().pointSizeF() << (w.isVisible() ? "" : " hidden") << "\n";
        for (const QObject* child : w.children())
            if (const auto* cw = qobject_cast<const QWidget*>(child)) self(*cw, depth + 1, self);
    };
    write(window, 0, write);
}

// With PELVANTO_BENCH_SCREEN_TO=PATH set, the child saves what the screen
// shows of the window when it is shown (PATH.screen.png, the window's backing
// store) and the window drawn afresh (PATH.render.png), so two builds'
// pictures compare byte for byte, and a start that leaves part of its
// window undrawn is seen.
void writeWindowPictures(QWidget& window) {
    const char* to = std::getenv("PELVANTO_BENCH_SCREEN_TO");
    if (!to) return;
    QGuiApplication::primaryScreen()->grabWindow(window.winId()).save(QString(to) + ".screen.png");
    window.grab().save(QString(to) + ".render.png");
}

int runChild(int argc, char** argv) {
    // The libraries, language packs and help of the built program, as the
    // program has them: the child's own folder holds none, and a start
    // without the translation switch makes none of its lookups.
    pelvanto::setInstalledProgramFolder(PELVANTO_INSTALLED_FOLDER);
    pelvanto::keepFreedMemoryForReuse();
    pelvanto::settleProgramFolder();
    pelvanto::useOffscreenWithoutScreen();
    QApplication app(argc, argv);
    pelvanto::ProgramStart start = pelvanto::startProgram({});
    if (!start.window) return 1;
    QWindow* shown = start.window->windowHandle();
    while (!shown || !shown->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        shown = start.window->windowHandle();
    }
    writeWidgetPlaces(*start.window);
    writeWindowPictures(*start.window);
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
    // Ending is not part of the start.
    std::_Exit(0);
}

void BM_StartToShownMainWindow(benchmark::State& state) {
    // A program folder of its own that holds what the built one holds (the
    // outside libraries, language packs, templates, help): the child's
    // executable lies elsewhere.
    QTemporaryDir home;
    const QDir installed(PELVANTO_INSTALLED_FOLDER);
    // The settings file is the folder's own: written through a link, it would
    // change the built program folder's, which new program folders copy.
    for (const QString& name : installed.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (name != "Pvsystem.ini") QFile::link(installed.filePath(name), home.filePath(name));
    // No new-label wizard at start-up: the designer opens on a new label.
    std::ofstream(home.filePath("Pvsystem.ini").toStdString()) << "[Shownew]\r\nisshow=1\r\n";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PELVANTO_HOME", home.path());
    env.insert("PELVANTO_SPLASH_MS", "0");
    if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
    double cpuSeconds = 0;
    for (auto _ : state) {
        rusage before{};
        getrusage(RUSAGE_CHILDREN, &before);
        QProcess child;
        child.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        child.start(QString::fromStdString(selfPath), {"--child"});
        while (child.state() != QProcess::NotRunning && !child.canReadLine()) child.waitForReadyRead(5000);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (!child.canReadLine() || child.readLine() != "shown\n") {
            state.SkipWithError("the main window was not shown");
            return;
        }
        state.SetIterationTime(seconds);
        child.waitForFinished(5000);
        rusage after{};
        getrusage(RUSAGE_CHILDREN, &after);
        auto toSeconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        cpuSeconds += toSeconds(after.ru_utime) - toSeconds(before.ru_utime) + toSeconds(after.ru_stime) -
                      toSeconds(before.ru_stime);
    }
    // The processor time of a start, which the machine's load does not stretch
    // (the program pins itself to the first processor it may use, so a busy
    // first processor stretches the time to the window).
    state.counters["cpu_ms"] = benchmark::Counter(cpuSeconds * 1e3 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StartToShownMainWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    selfPath = argv[0];
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
