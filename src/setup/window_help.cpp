/*
 * Stores a window's help file and topic as dynamic properties and opens that file from a Help
 * button. setWindowHelp calls the help library's routine, when it resolves, for the file name, and
 * a null name becomes empty. connectHelpButton reads the property only at click time, and an empty
 * name opens nothing.
 */
#include "setup/window_help.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include "platform/library_loader.h"

namespace pelvanto {

void setWindowHelp(QWidget& window, int topic) {
    using HelpFileName = const char*();
    if (auto* helpName = resolveProgramRoutineAs<HelpFileName>("pvhelp", "实时帮助文件名")) {
        const char* name = helpName();
        window.setProperty("helpFile", QString::fromUtf8(name ? name : ""));
    }
    window.setProperty("helpTopic", topic);
}

void connectHelpButton(QWidget& window, QPushButton* button) {
    if (!button) return;
    QObject::connect(button, &QPushButton::clicked, &window, [&window] {
        const QString file = window.property("helpFile").toString();
        if (!file.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    });
}

}  // namespace pelvanto
