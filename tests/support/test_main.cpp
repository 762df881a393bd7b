// Test entry point: a QApplication (a QGuiApplication for the tests that
// link no Qt Widgets) on the offscreen platform at 96 dpi, so tests that
// draw or show windows behave the same on every machine.
#include <execinfo.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "support/processor_claim.h"
#ifdef PELVANTO_TEST_WITHOUT_WIDGETS
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

namespace {

// PELVANTO_TEST_MEMORY_MB (set by ctest for suites of hostile inputs): the
// address space the run may take, so that a reader without bounds fails the
// test instead of exhausting the machine.
void capMemory() {
    const char* cap = std::getenv("PELVANTO_TEST_MEMORY_MB");
    const long long megabytes = cap ? std::atoll(cap) : 0;
    if (megabytes <= 0) return;
    const rlimit limit{static_cast<rlim_t>(megabytes) << 20, static_cast<rlim_t>(megabytes) << 20};
    ::setrlimit(RLIMIT_AS, &limit);
}

// A test program that crashes writes where it was before it ends, so a crash
// seen once in a long parallel run can be found afterwards: the frames go to
// the error output (addr2line -e PROGRAM +OFFSET names the lines), then the
// signal ends the program as it would have.
void tellWhereAndEnd(int signal) {
    static const char heading[] = "\n*** the test program crashed; its frames:\n";
    (void)!::write(STDERR_FILENO, heading, sizeof heading - 1);
    void* frames[64];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void tellWhereOnCrash() {
    // backtrace() loads its unwinder on first use: not inside the handler.
    void* frame = nullptr;
    ::backtrace(&frame, 1);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, tellWhereAndEnd);
}

}  // namespace

int main(int argc, char** argv) {
    pelvanto::testing::claimProcessorOfItsOwn();
    tellWhereOnCrash();
    capMemory();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    ::setenv("QT_FONT_DPI", "96", 1);
    ::setenv("QT_QPA_OFFSCREEN_NO_GLX", "1", 1);
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
