// The one-line layout summary of the print settings window (标签 › 打印设置)
// in each language pack: in English a count of one takes the word of one
// and the brackets hold the rows and columns without stray spaces; the
// Chinese packs keep their line as it stood.
#include <QCheckBox>
#include <QLabel>

#include "journey_fixture.h"
#include "platform/numbers.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

using PrintSetupSummaryJourney = test::Journey;

TEST_F(PrintSetupSummaryJourney, TheSummaryCountsInTheWordsOfEachPack) {
    struct Case {
        const char* language;  // [Otherset] language
        const char* one;       // 1 label on 1 page
        const char* two;       // the columns raised to 2, 5 labels to print
    } cases[] = {
        {"2", "The settings print 1 page, 1 label a page (1 row × 1 column)",
         "The settings print 3 pages, 2 labels a page (1 row × 2 columns)"},
        {"0", "当前设置可以打印 1 页/每页 1 个( 1 行× 1列)", "当前设置可以打印 3 页/每页 2 个( 1 行× 2列)"},
        {"1", "目前設定可以列印 1 頁/每頁 1 個( 1 列× 1行)", "目前設定可以列印 3 頁/每頁 2 個( 1 列× 2行)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("language ") + c.language);
        writeSetting("Otherset", "language", c.language);
        restart();
        std::string one, two;
        whenWindowOpens([&](QWidget& window) {
            auto* summary = in<QLabel>(window, "打印设置标签0");
            auto* quantity = in<EditBox>(window, "打印设置编辑框3");
            auto* rows = in<EditBox>(window, "打印设置编辑框4");
            auto* columns = in<EditBox>(window, "打印设置编辑框5");
            auto* automatic = in<QCheckBox>(window, "打印设置选择框5");
            if (!summary || !quantity || !rows || !columns || !automatic) return;
            if (automatic->isChecked()) automatic->click();  // rows and columns as typed
            // One label a sheet, one to print.
            while (textToNumber(rows->text().toStdString()) > 1) rows->spin(-1);
            while (textToNumber(columns->text().toStdString()) > 1) columns->spin(-1);
            while (textToNumber(quantity->text().toStdString()) > 1) quantity->spin(-1);
            one = summary->text().toStdString();
            columns->spin(+1);
            for (int i = 0; i < 4; ++i) quantity->spin(+1);
            two = summary->text().toStdString();
        });
        trigger("标签(&F)/打印设置(&U)");
        EXPECT_EQ(windowsNotOpened(), 0u);
        EXPECT_EQ(one, c.one);
        EXPECT_EQ(two, c.two);
    }
    writeSetting("Otherset", "language", "0");
}

}  // namespace
}  // namespace pelvanto
