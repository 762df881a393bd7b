#include <QApplication>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/process_info.h"

int main(int argc, char** argv) {
    // Command-line printing runs on machines without a screen as well.
    pelvanto::useOffscreenWithoutScreen();
    QApplication app(argc, argv);
    std::vector<std::string> args;
    // The arguments as the system passed them, after Qt took its own options.
    const QStringList list = QCoreApplication::arguments();
    for (qsizetype i = 1; i < list.size(); ++i) args.push_back(list[i].toStdString());
    return pelvanto::programEntry(args);
}
