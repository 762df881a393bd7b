// pelvanto_screens DIR: a PNG of every window of the program, drawn on the
// offscreen platform at 96 dpi.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "mainwindow/screen_shots.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelvanto_screens DIR\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_FONT_DPI", "96", 1);
    setenv("PELVANTO_SPLASH_MS", "0", 1);
    QApplication app(argc, argv);
    const int written = pelvanto::writeScreenShots(argv[1]);
    std::printf("%d pictures in %s\n", written, argv[1]);
    return written > 0 ? 0 : 1;
}
