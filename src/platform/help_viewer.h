#pragma once
// Opens a topic of the help file with the desktop's viewer: the file's
// section "topic-N" (help.html#topic-N).
#include <QString>
#include <QUrl>

namespace pelvanto {

// file:///…/help.html#topic-N.
QUrl helpTopicUrl(const QString& file, int topic);

// Opens the topic: with the desktop's viewer, or, when PELVANTO_HELP_TO names
// a file, by adding the address to that file as a line (tests and machines
// without a desktop). False when the file is missing or nothing opened it.
bool openHelpTopic(const QString& file, int topic);

}  // namespace pelvanto
