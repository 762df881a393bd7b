#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "app/screen_check.h"
#include "app/startup.h"
#include "platform/process_info.h"
#include "platform/program_home.h"
#include "print/command_line_print.h"

int main(int argc, char** argv) {
    const std::vector<std::string> given(argv + (argc > 0 ? 1 : 0), argv + argc);
    // A call the program does not take ends at once with the usage, before
    // any window or wait, in the language of the settings.
    if (pelvanto::isWrongCommandLine(given)) {
        pelvanto::settleProgramFolder();
        return pelvanto::reportWrongCommandLine(given);
    }
    // The designer needs a screen; without one it says so and ends at once.
    if (pelvanto::designerLacksScreen(given, pelvanto::ScreenEnvironment::current())) {
        // In the language of the settings.
        pelvanto::settleProgramFolder();
        std::cerr << pelvanto::missingScreenMessage();
        return 2;
    }
    // Print runs, previews and picture operations reuse their large buffers.
    pelvanto::keepFreedMemoryForReuse();
    // The per-user program folder when the installed one is not writable.
    pelvanto::settleProgramFolder();
    // Command-line printing runs on machines without a screen as well.
    pelvanto::useOffscreenWithoutScreen();
    QApplication app(argc, argv);
    std::vector<std::string> args;
    // The arguments as the system passed them, after Qt took its own options.
    const QStringList list = QCoreApplication::arguments();
    for (qsizetype i = 1; i < list.size(); ++i) args.push_back(list[i].toStdString());
    return pelvanto::programEntry(args);
}
