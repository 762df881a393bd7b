/*
 * Turns an editor command into the values it needs by asking the user through input boxes with
 * translated titles and prompts. Each answer is converted from text to a number. A cancelled box
 * ends the whole request with std::nullopt.
 */
#include "imaging/editor_prompts.h"

#include "core/translation.h"
#include "platform/numbers.h"
#include "platform/prompts.h"

namespace pelvanto {

namespace {

std::optional<double> askNumber(const char* promptKey, const char* prompt, const char* titleKey,
                                const char* title, const char* initial) {
    const auto text = prompts().inputBox(translateText(3, 30, titleKey, title),
                                         translateText(3, 30, promptKey, prompt), initial, false);
    if (!text) return std::nullopt;
    return textToNumber(*text);
}

}  // namespace

std::optional<CommandValues> askCommandValues(EditorCommand command) {
    CommandValues v;
    switch (command) {
        case EditorCommand::RotateCustom: {
            const auto a = askNumber("OthInfoLabOthImgEdWiInfoBox5",
                                     "请输入旋转角度:", "OthInfoLabOthImgEdWiInfoBox6", "自定义旋转", "0");
            if (!a) return std::nullopt;
            v.angle = static_cast<float>(*a);
            return v;
        }
        case EditorCommand::SkewHorizontal:
        case EditorCommand::SkewVertical: {
            // The two skews share one prompt and differ only in the title.
            const bool across = command == EditorCommand::SkewHorizontal;
            const auto a = askNumber("OthInfoLabOthImgEdWiInfoBox7", "请输入扭曲角度:",
                                     across ? "OthInfoLabOthImgEdWiInfoBox8" : "OthInfoLabOthImgEdWiInfoBox9",
                                     across ? "水平扭曲" : "垂直扭曲", "0");
            if (!a) return std::nullopt;
            v.angle = static_cast<float>(*a);
            return v;
        }
        case EditorCommand::Scale: {
            const auto x = askNumber("OthInfoLabOthImgEdWiInfoBox1",
                                     "请输入缩放比例(X):", "OthInfoLabOthImgEdWiInfoBox2", "X比例", "100");
            // Cancelling the X box stops before the Y box is shown.
            if (!x) return std::nullopt;
            const auto y = askNumber("OthInfoLabOthImgEdWiInfoBox3",
                                     "请输入缩放比例(Y):", "OthInfoLabOthImgEdWiInfoBox4", "Y比例", "100");
            if (!y) return std::nullopt;
            // The angles stay floating point, but both percentages pass through truncToInt32; each
            // box starts at 100.
            v.xPercent = truncToInt32(*x);
            v.yPercent = truncToInt32(*y);
            return v;
        }
        // Commands that need no number get a default CommandValues without any prompt.
        default:
            return v;
    }
}

}  // namespace pelvanto
