// pelvanto_screens DIR [PACK]: a PNG of every window of the program, drawn on
// the offscreen platform at 96 dpi. PACK (Chs, Cht or Csy) draws every window
// with that language pack; without it the settings file's language holds.
// The windows run in a private copy of the program folder with settings of
// their own, so the pictures never depend on the program folder's settings
// and never change its files.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/startup.h"
#include "files/label_file_writer.h"
#include "mainwindow/about/splash_window.h"
#include "mainwindow/screen_shots.h"
#include "platform/ini_file.h"
#include "platform/process_info.h"
#include "samples/sample_labels.h"
#include "windows/screen_check.h"

namespace {

struct PackChoice {
    const char* name;
    const char* language;  // `language` of section `Otherset`
};
constexpr PackChoice kPacks[] = {{"Chs", "0"}, {"Cht", "1"}, {"Csy", "2"}};

const PackChoice* packNamed(const std::string& name) {
    for (const PackChoice& p : kPacks)
        if (name == p.name) return &p;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: pelvanto_screens DIR [Chs|Cht|Csy]\n");
        return 2;
    }
    const PackChoice* pack = argc == 3 ? packNamed(argv[2]) : nullptr;
    if (argc == 3 && !pack) {
        std::fprintf(stderr, "pelvanto_screens: unknown language pack \"%s\" (Chs, Cht or Csy)\n", argv[2]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_FONT_DPI", "96", 1);
    setenv("PELVANTO_SPLASH_MS", "0", 1);
    QApplication app(argc, argv);

    const QString program = QString::fromStdString(pelvanto::programFolder());
    QTemporaryDir home;
    if (!home.isValid() || !pelvanto::copyProgramFolder(program, home.path())) {
        std::fprintf(stderr, "pelvanto_screens: cannot copy the program folder %s\n", qPrintable(program));
        return 1;
    }
    setenv("PELVANTO_HOME", qPrintable(home.path()), 1);
    if (pack) {
        for (const std::string& library :
             {std::string("libpvtrans.so"), std::string("libPvtr") + pack->name + ".so"})
            if (!QFileInfo::exists(QDir(home.path()).filePath(QString::fromStdString(library)))) {
                std::fprintf(stderr, "pelvanto_screens: %s is missing from the program folder %s\n",
                             library.c_str(), qPrintable(program));
                return 1;
            }
        pelvanto::writeSetting("Otherset", "language", pack->language);
    }

    pelvanto::extraScreenShots().push_back({"SplashWindow", [] {
                                                auto splash = pelvanto::makeSplashWindow();
                                                splash->show();
                                                QApplication::processEvents();
                                                return pelvanto::grabScreen(*splash);
                                            }});
    // The help's picture of the main window: the designer with a sample label.
    const std::string sample = QDir(home.path()).filePath("serial-barcodes.kvx").toStdString();
    if (pelvanto::writeLabelFile(pelvanto::serialBarcodeLabel("100001"), sample))
        pelvanto::extraScreenShots().push_back(
            {"MainWindow-help", [sample] { return pelvanto::mainWindowWithLabel(QSize(785, 514), sample); }});
    // The README's picture (scripts/main-window-picture): the designer as a user sees it first.
    if (QFileInfo::exists(QString::fromStdString(sample)))
        pelvanto::extraScreenShots().push_back(
            {"MainWindow-readme",
             [sample] { return pelvanto::mainWindowWithLabel(QSize(1100, 680), sample); }});
    const std::vector<std::string> failed = pelvanto::writeScreenShots(argv[1]);
    for (const std::string& name : failed)
        std::fprintf(stderr, "pelvanto_screens: cannot draw %s\n", name.c_str());
    std::printf("%zu pictures in %s\n", pelvanto::screenShots().size() - failed.size(), argv[1]);
    return failed.empty() ? 0 : 1;
}
