/*
 * Looks up the translated name for an object kind code, falling back to a built-in default for
 * each kind, and builds the first object's name by appending "1".
 */
#include "core/kind_names.h"

#include "core/object_types.h"
#include "core/translation.h"

namespace pelvanto {

std::string kindName(int32_t typeCode) {
    if (!isObjectKindCode(typeCode)) return {};
    static const char* const kDefaults[kObjectKindCount] = {"条形码", "直线",   "曲线",     "圆形", "矩形",
                                                            "菱形",   "多边形", "填充矩形", "段落", "文字",
                                                            "图片",   "数据源", "RFID"};
    const int k = objectKindIndex(typeCode);
    // The translation keys are offset by three from the kind index, so index 0 reads key
    // "LabTriPubTriInfo3" and index 12 reads "LabTriPubTriInfo15".
    return translateText(7, 70, "LabTriPubTriInfo" + std::to_string(3 + k), kDefaults[k]);
}

std::string firstObjectName(int32_t typeCode) { return kindName(typeCode) + "1"; }

}  // namespace pelvanto
