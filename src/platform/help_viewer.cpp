/*
 * Builds a file URL pointing at a help topic's anchor and opens it with the desktop's URL handler,
 * or records it in a file instead.
 */
#include "platform/help_viewer.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace pelvanto {

QUrl helpTopicUrl(const QString& file, int topic) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    url.setFragment(QStringLiteral("topic-%1").arg(topic));
    return url;
}

bool openHelpTopic(const QString& file, int topic) {
    if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
    const QUrl url = helpTopicUrl(file, topic);
    // A set, non-empty PELVANTO_HELP_TO diverts the fully encoded URL to that file as one appended
    // line; success means some bytes were written.
    if (const char* log = std::getenv("PELVANTO_HELP_TO"); log && *log) {
        QFile out(QString::fromLocal8Bit(log));
        if (!out.open(QIODevice::Append | QIODevice::Text)) return false;
        return out.write(url.toString(QUrl::FullyEncoded).toUtf8() + '\n') > 0;
    }
    return QDesktopServices::openUrl(url);
}

}  // namespace pelvanto
