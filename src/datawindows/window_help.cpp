/*
 * Stores each small data window's help file and topic as properties, connects its Help button, and
 * splits rule texts at bars.
 */
#include "datawindows/window_help.h"

#include <QPushButton>

#include "platform/library_loader.h"
#include "windows/help_key.h"

namespace pelvanto {

void takeHelpFile(QWidget& window, int topic) {
    using HelpFileName = const char*();
    QString file;
    // If the routine isn't resolved, or it returns null, the window stores an empty file name.
    if (auto* helpName = resolveProgramRoutineAs<HelpFileName>("pvhelp", "实时帮助文件名")) {
        const char* name = helpName();
        file = QString::fromUtf8(name ? name : "");
    }
    window.setProperty("helpFile", file);
    window.setProperty("helpTopic", topic);
}

void connectHelpButton(QWidget& window, QPushButton* button) {
    if (!button) return;
    QObject::connect(button, &QPushButton::clicked, &window, [&window] { openWindowHelp(window); });
}

std::vector<std::string> splitAtBars(const std::string& text) {
    // Starts with one empty piece and opens a new piece at each bar, so "a||b" gives "a", "", "b".
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == '|')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

}  // namespace pelvanto
