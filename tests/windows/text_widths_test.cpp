// A width taken from the cache is the width QFontMetrics measures, for every
// font it is asked about: two fonts that differ in anything that shapes the
// text never share a width.
#include "windows/text_widths.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace pelvanto {
namespace {

QFont sized(double points) {
    QFont font;
    font.setPointSizeF(points);
    return font;
}

QFont bold() {
    QFont font = sized(9);
    font.setBold(true);
    return font;
}

QFont spaced() {
    QFont font = sized(9);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    return font;
}

QFont unkerned() {
    QFont font = sized(9);
    font.setKerning(false);
    return font;
}

TEST(TextWidths, EachFontAndTextMeasuresAsItsFontMetricsDo) {
    const QFont fonts[] = {sized(9), sized(8.5), sized(12), bold(), spaced(), unkerned()};
    const QString texts[] = {QString(), QStringLiteral("AVATAR WAVE"), QStringLiteral("&Open"),
                             QStringLiteral("条码标签 设计"),
                             QStringLiteral("first line\nthe longer second line\n")};
    // Twice over: the second round reads the cache the first filled.
    for (int round = 0; round < 2; ++round)
        for (const QFont& font : fonts) {
            const QFontMetrics fm(font);
            TextWidths widths(font);
            for (const QString& text : texts) {
                EXPECT_EQ(textAdvance(font, text), fm.horizontalAdvance(text)) << font.key().toStdString();
                EXPECT_EQ(widths.advance(text), fm.horizontalAdvance(text));
                for (const int flags : {0, int(Qt::TextShowMnemonic)}) {
                    int widest = 0;
                    for (const QString& line : text.split(u'\n'))
                        widest = std::max(widest, fm.size(flags | Qt::TextSingleLine, line).width());
                    EXPECT_EQ(widestLineWidth(font, text, flags), widest)
                        << font.key().toStdString() << " " << text.toStdString() << " " << flags;
                    EXPECT_EQ(widths.widestLine(text, flags), widest);
                }
            }
        }
}

// A font made smaller in place, as the fitting does, is measured as the
// smaller font it now is.
TEST(TextWidths, AFontChangedAfterMeasuringMeasuresAnew) {
    QFont font = sized(12);
    const QString text = QStringLiteral("打印设置 Print setup");
    for (double points = 12; points >= 8; points -= 0.5) {
        font.setPointSizeF(points);
        EXPECT_EQ(textAdvance(font, text), QFontMetrics(font).horizontalAdvance(text)) << points;
        EXPECT_EQ(widestLineWidth(font, text), QFontMetrics(font).size(Qt::TextSingleLine, text).width());
    }
}

}  // namespace
}  // namespace pelvanto
