/*
 * Looks up the library's common texts of window 40 in module 4 through translateText, with the
 * built-in Chinese caption as the default.
 */
#include "labelaid/labelaid_texts.h"

#include "core/translation.h"

namespace pelvanto {

std::string labelaidText(const std::string& key, const std::string& defaultText) {
    return translateText(kLabelaidModule, kLabelaidCommonWindow, key, defaultText);
}

std::string okCaption() { return labelaidText("FuzInfoLabSeObjWiBto1", "确定(O)"); }
std::string cancelCaption() { return labelaidText("FuzInfoLabSeObjWiBto2", "取消(C)"); }
std::string helpCaption() { return labelaidText("FuzInfoLabSeObjWiBto3", "帮助(H)"); }

}  // namespace pelvanto
