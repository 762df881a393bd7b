#include "windows/text_widths.h"

#include <QFontMetrics>
#include <QHash>
#include <algorithm>
#include <memory>

namespace pelvanto {

namespace {

// How a width is measured: -1 the horizontal advance, else the size flags of
// one line.
constexpr int kAdvance = -1;

// The widths of texts in one font by one measure.
using Widths = QHash<QString, int>;

// The windows' texts are few: a font's widths grow this many only by texts
// that keep changing (a counter), and are then started again.
constexpr qsizetype kMostWidths = 20000;

// The widths of each font and measure, by the font's key and the measure,
// each kept where it stays while more are added. Each thread its own:
// pictures may be painted off the window thread.
Widths& widthsOf(const QString& fontAndMeasure) {
    thread_local QHash<QString, std::shared_ptr<Widths>> cache;
    std::shared_ptr<Widths>& widths = cache[fontAndMeasure];
    if (!widths) widths = std::make_shared<Widths>();
    return *widths;
}

// Every attribute of `font` its widths depend on, its dots an inch too.
QString keyOf(const QFont& font) {
    return font.key() + u'|' + font.families().join(u',') + u'|' +
           QString::number(int(font.hintingPreference())) + u'|' + QString::number(int(font.kerning())) +
           u'|' + QString::number(QFontMetrics(font).fontDpi());
}

// The key of the font last asked about is made again only for another font:
// the controls of a window measured one after another share theirs (copies
// of one font).
const QString& lastKeyOf(const QFont& font) {
    thread_local QFont last;
    thread_local QString key;
    if (key.isEmpty() || !font.isCopyOf(last)) {
        last = font;
        key = keyOf(font);
    }
    return key;
}

}  // namespace

TextWidths::TextWidths(const QFont& font) : font_(font), key_(lastKeyOf(font)) {}

int TextWidths::measured(const QString& text, int measure) {
    Widths*& widths = measure == kAdvance ? advances_ : lines_[(measure & Qt::TextShowMnemonic) ? 1 : 0];
    if (!widths) widths = &widthsOf(key_ + u'#' + QString::number(measure));
    if (auto found = widths->constFind(text); found != widths->cend()) return *found;
    const QFontMetrics fm(font_);
    const int width = measure == kAdvance ? fm.horizontalAdvance(text) : fm.size(measure, text).width();
    if (widths->size() >= kMostWidths) widths->clear();
    widths->insert(text, width);
    return width;
}

int TextWidths::advance(const QString& text) { return measured(text, kAdvance); }

int TextWidths::widestLine(const QString& text, int flags) {
    const int measure = (flags & Qt::TextShowMnemonic) | Qt::TextSingleLine;
    if (!text.contains(u'\n')) return measured(text, measure);
    int widest = 0;
    for (const QString& line : text.split(u'\n')) widest = std::max(widest, measured(line, measure));
    return widest;
}

int textAdvance(const QFont& font, const QString& text) { return TextWidths(font).advance(text); }

int widestLineWidth(const QFont& font, const QString& text, int flags) {
    return TextWidths(font).widestLine(text, flags);
}

}  // namespace pelvanto
