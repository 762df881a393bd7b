#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/startup.h"

int main(int argc, char** argv) {
    // Command-line printing runs on machines without a screen as well.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!platform || !*platform) && (!display || !*display) && (!wayland || !*wayland))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::vector<std::string> args;
    // The arguments as the system passed them, after Qt took its own options.
    const QStringList list = QCoreApplication::arguments();
    for (qsizetype i = 1; i < list.size(); ++i) args.push_back(list[i].toStdString());
    return pelvanto::programEntry(args);
}
