#pragma once
// The widths of caption texts, each (font, text) measured once in a process.
// A font is known by its key (every attribute that shapes its text), and the
// fonts of the windows are fixed once the language pack is loaded, so a width
// measured once holds for the process. The same as measuring with
// QFontMetrics(font) each time, only cheaper.
#include <QFont>
#include <QHash>
#include <QString>

namespace pelvanto {

// QFontMetrics(font).horizontalAdvance(text).
int textAdvance(const QFont& font, const QString& text);

// The widest of the lines of `text` (split at '\n'), each measured as
// QFontMetrics(font).size(flags | Qt::TextSingleLine, line).width();
// of `flags` only Qt::TextShowMnemonic counts.
int widestLineWidth(const QFont& font, const QString& text, int flags = 0);

// Measures many texts in one font: its key is made and looked up once.
class TextWidths {
  public:
    explicit TextWidths(const QFont& font);
    int advance(const QString& text);
    int widestLine(const QString& text, int flags = 0);

  private:
    int measured(const QString& text, int measure);

    QFont font_;
    QString key_;
    // The process's widths of this font, by measure (found when first asked).
    QHash<QString, int>* advances_ = nullptr;
    QHash<QString, int>* lines_[2] = {nullptr, nullptr};
};

}  // namespace pelvanto
