/*
 * Maps the Windows font names that labels store to installed Noto CJK faces through three parts:
 * one static table, a linear look-up of a single name, and a one-time registration of every pair
 * as a Qt font substitution.
 */
#include "surface/face_substitutes.h"

#include <QFont>
#include <QString>

namespace pelvanto {

namespace {

constexpr char kSerifSc[] = "Noto Serif CJK SC";
constexpr char kSansSc[] = "Noto Sans CJK SC";
constexpr char kSerifTc[] = "Noto Serif CJK TC";
constexpr char kSansTc[] = "Noto Sans CJK TC";

}  // namespace

const std::vector<FaceSubstitute>& windowsFaceSubstitutes() {
    // A function-local static, built on the first call; the returned reference stays valid for the
    // rest of the program.
    static const std::vector<FaceSubstitute> faces{
        // Simplified Chinese.
        {"宋体", kSerifSc},
        {"SimSun", kSerifSc},
        {"新宋体", kSerifSc},
        {"NSimSun", kSerifSc},
        {"仿宋", kSerifSc},
        {"仿宋_GB2312", kSerifSc},
        {"FangSong", kSerifSc},
        {"楷体", kSerifSc},
        {"楷体_GB2312", kSerifSc},
        {"KaiTi", kSerifSc},
        {"黑体", kSansSc},
        {"SimHei", kSansSc},
        {"微软雅黑", kSansSc},
        {"Microsoft YaHei", kSansSc},
        // Traditional Chinese.
        {"細明體", kSerifTc},
        {"新細明體", kSerifTc},
        {"细明体", kSerifTc},
        {"新细明体", kSerifTc},
        {"MingLiU", kSerifTc},
        {"PMingLiU", kSerifTc},
        {"標楷體", kSerifTc},
        {"DFKai-SB", kSerifTc},
        {"微軟正黑體", kSansTc},
        {"微软正黑体", kSansTc},
        {"Microsoft JhengHei", kSansTc},
    };
    return faces;
}

std::string drawnFaceOf(const std::string& storedFace) {
    // The comparison is exact and case-sensitive; a name with no entry comes back unchanged.
    for (const FaceSubstitute& f : windowsFaceSubstitutes())
        if (f.windowsFace == storedFace) return f.drawnFace;
    return storedFace;
}

void installFaceSubstitutes() {
    // The lambda runs only once, on the first call, through static initialisation, which the
    // language makes thread-safe; later calls only touch the flag.
    static const bool installed = [] {
        for (const FaceSubstitute& f : windowsFaceSubstitutes())
            QFont::insertSubstitution(QString::fromStdString(f.windowsFace),
                                      QString::fromStdString(f.drawnFace));
        return true;
    }();
    (void)installed;
}

}  // namespace pelvanto
