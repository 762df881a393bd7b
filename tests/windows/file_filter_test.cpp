// The "description|pattern" filter texts of the designer's file dialogs in
// Qt's filter form.
#include <gtest/gtest.h>

#include "platform/qt/prompts_qt.h"

namespace pelvanto {
namespace {

TEST(FileFilter, DescriptionPatternPairsBecomeQtFilters) {
    struct Case {
        const char* filter;
        const char* qt;
    };
    const Case cases[] = {
        {"标签文件(*.kvx)|*.kvx", "标签文件 (*.kvx)"},
        {"所有图片文件(*.bmp;*.jpg)|*.bmp;*.jpg|所有文件|*.*", "所有图片文件 (*.bmp *.jpg);;所有文件 (*.*)"},
        {"Text|*.txt;*.csv", "Text (*.txt *.csv)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(qtFilterList(c.filter), c.qt) << c.filter;
}

}  // namespace
}  // namespace pelvanto
