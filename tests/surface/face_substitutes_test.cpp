// The faces drawn for Windows faces that are not installed.
#include "surface/face_substitutes.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QImage>

#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

TEST(FaceSubstitutes, ChineseWindowsFacesDrawInNotoCjk) {
    const std::pair<const char*, const char*> cases[] = {
        {"宋体", "Noto Serif CJK SC"},      {"SimSun", "Noto Serif CJK SC"},
        {"新宋体", "Noto Serif CJK SC"},    {"黑体", "Noto Sans CJK SC"},
        {"SimHei", "Noto Sans CJK SC"},     {"微软雅黑", "Noto Sans CJK SC"},
        {"细明体", "Noto Serif CJK TC"},    {"新細明體", "Noto Serif CJK TC"},
        {"MingLiU", "Noto Serif CJK TC"},   {"PMingLiU", "Noto Serif CJK TC"},
        {"微軟正黑體", "Noto Sans CJK TC"}, {"Microsoft JhengHei", "Noto Sans CJK TC"},
    };
    for (const auto& [windows, drawn] : cases) EXPECT_EQ(drawnFaceOf(windows), drawn) << windows;
    // Latin faces come from fontconfig's aliases; unknown names stay as they are.
    EXPECT_EQ(drawnFaceOf("Arial"), "Arial");
    EXPECT_EQ(drawnFaceOf(""), "");

    // A board's first font installs them: Qt then resolves the name to the face.
    PainterSurface board(10, 10, 96, 96);
    board.setFont(SurfaceFont{"宋体", 9});
    board.textWidth("宋");
    for (const auto& [windows, drawn] : cases)
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(windows))).family(), drawn) << windows;
}

}  // namespace
}  // namespace pelvanto
