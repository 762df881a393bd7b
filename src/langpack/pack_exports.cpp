// The routines a language pack exports: the full lookup (its name carries the
// pack's language suffix, set by the build as PV_PACK_LOOKUP), one routine per
// module and one per window table. Each has an answer slot of its own.
#include <cstdint>

#include "langpack/pack_lookup.h"

#ifndef PV_PACK_LOOKUP
#error "PV_PACK_LOOKUP must name the pack's lookup routine (PvTranslationsCsy, ...)"
#endif

// extern "C" keeps the names unmangled, so each routine, including those with Chinese names, is
// exported under exactly the name written here. Default visibility exports a routine even when the
// rest of the pack is built with hidden visibility.
#define PV_PACK_EXPORT extern "C" __attribute__((visibility("default")))

using namespace pelvanto::langpack;

// The full lookup uses slot 0, the module exports use slots 1 to 9 and the window exports 10 to
// 69. A returned text therefore stays valid until that same routine is called again, whatever
// other exports run in between. The highest slot, 69, is below kAnswerSlotCount (70).
PV_PACK_EXPORT const char* PV_PACK_LOOKUP(int32_t module, int32_t window, const char* key,
                                          const char* defaultText) {
    return keepAnswer(0, answerFromModule(module, window, key, defaultText));
}

// A module export fixes the module and passes the window through, so a window belonging to another
// module finds no table and answers with the default. A window export fixes both numbers and
// searches kPackWindows on every call; if the generator wrote no such table, the export always
// answers with the default.
#define PV_MODULE_EXPORT(name, slot, module)                                                    \
    PV_PACK_EXPORT const char* name(int32_t window, const char* key, const char* defaultText) { \
        return keepAnswer(slot, answerFromModule(module, window, key, defaultText));            \
    }

// Modules 2 and 5 hold no window tables, so they always answer the default.
PV_MODULE_EXPORT(公用模块引出模块翻译, 1, 1)
PV_MODULE_EXPORT(工具栏模引出模块翻译, 2, 2)
PV_MODULE_EXPORT(标签其他引出模块翻译, 3, 3)
PV_MODULE_EXPORT(标签辅助引出模块翻译, 4, 4)
PV_MODULE_EXPORT(平滑曲线引出模块翻译, 5, 5)
PV_MODULE_EXPORT(数据源操引出模块翻译, 6, 6)
PV_MODULE_EXPORT(标签属性引出模块翻译, 7, 7)
PV_MODULE_EXPORT(标签主模引出模块翻译, 8, 8)
PV_MODULE_EXPORT(智能升级引出模块翻译, 9, 9)

#define PV_WINDOW_EXPORT(name, slot, module, window)                                                 \
    PV_PACK_EXPORT const char* name(const char* key, const char* defaultText) {                      \
        return keepAnswer(slot, answerFromWindow(findPackWindow(module, window), key, defaultText)); \
    }

PV_WINDOW_EXPORT(公用模块公信翻译, 10, 1, 10)
PV_WINDOW_EXPORT(标签其他公信翻译, 11, 3, 30)
PV_WINDOW_EXPORT(标签其他标属窗翻译, 12, 3, 31)
PV_WINDOW_EXPORT(标签其他标提窗翻译, 13, 3, 32)
PV_WINDOW_EXPORT(标签其他用反窗翻译, 14, 3, 33)
PV_WINDOW_EXPORT(标签其他打输窗翻译, 15, 3, 34)
PV_WINDOW_EXPORT(标签其他特处窗翻译, 16, 3, 35)
PV_WINDOW_EXPORT(标签其他标图窗翻译, 17, 3, 36)
PV_WINDOW_EXPORT(标签其他色位窗翻译, 18, 3, 37)
PV_WINDOW_EXPORT(标签辅助公共信翻译, 19, 4, 40)
PV_WINDOW_EXPORT(标签辅助设对别翻译, 20, 4, 41)
PV_WINDOW_EXPORT(标签辅助导文设翻译, 21, 4, 42)
PV_WINDOW_EXPORT(标签辅助登密设翻译, 22, 4, 43)
PV_WINDOW_EXPORT(数据源操公共信翻译, 23, 6, 60)
PV_WINDOW_EXPORT(数据源文本文件翻译, 24, 6, 61)
PV_WINDOW_EXPORT(数据源Exce文件翻译, 25, 6, 62)
PV_WINDOW_EXPORT(数据源DDbf文件翻译, 26, 6, 63)
PV_WINDOW_EXPORT(数据源Acce文件翻译, 27, 6, 64)
PV_WINDOW_EXPORT(数据源EEdb文件翻译, 28, 6, 65)
PV_WINDOW_EXPORT(数据源Mysq文件翻译, 29, 6, 66)
PV_WINDOW_EXPORT(数据源Mssq文件翻译, 30, 6, 67)
PV_WINDOW_EXPORT(数据源Orac文件翻译, 31, 6, 68)
PV_WINDOW_EXPORT(数据源IDB2文件翻译, 32, 6, 69)
PV_WINDOW_EXPORT(数据源Post文件翻译, 33, 6, 610)
PV_WINDOW_EXPORT(数据源Sqli文件翻译, 34, 6, 611)
PV_WINDOW_EXPORT(数据源数据表窗翻译, 35, 6, 612)
PV_WINDOW_EXPORT(数据源自定数库翻译, 36, 6, 613)
PV_WINDOW_EXPORT(数据源属性窗口翻译, 37, 6, 614)
PV_WINDOW_EXPORT(标签属性公共信翻译, 38, 7, 70)
PV_WINDOW_EXPORT(标属性打印设置翻译, 39, 7, 71)
PV_WINDOW_EXPORT(标属性页眉设置翻译, 40, 7, 72)
PV_WINDOW_EXPORT(标属性页码设置翻译, 41, 7, 73)
PV_WINDOW_EXPORT(标属性打印预览翻译, 42, 7, 74)
PV_WINDOW_EXPORT(标属性页码范围翻译, 43, 7, 75)
PV_WINDOW_EXPORT(标属性打印状态翻译, 44, 7, 76)
PV_WINDOW_EXPORT(标属性标签批编翻译, 45, 7, 77)
PV_WINDOW_EXPORT(标属性条码辅助翻译, 46, 7, 79)
PV_WINDOW_EXPORT(标属性命令参数翻译, 47, 7, 710)
PV_WINDOW_EXPORT(标属性标签页面翻译, 48, 7, 711)
PV_WINDOW_EXPORT(标属性条码属性翻译, 49, 7, 712)
PV_WINDOW_EXPORT(标属性直线属性翻译, 50, 7, 713)
PV_WINDOW_EXPORT(标属性曲线属性翻译, 51, 7, 714)
PV_WINDOW_EXPORT(标属性圆形属性翻译, 52, 7, 715)
PV_WINDOW_EXPORT(标属性矩形属性翻译, 53, 7, 716)
PV_WINDOW_EXPORT(标属性菱形属性翻译, 54, 7, 717)
PV_WINDOW_EXPORT(标属性多边属性翻译, 55, 7, 718)
PV_WINDOW_EXPORT(标属性填充属性翻译, 56, 7, 719)
PV_WINDOW_EXPORT(标属性段落属性翻译, 57, 7, 720)
PV_WINDOW_EXPORT(标属性文字属性翻译, 58, 7, 721)
PV_WINDOW_EXPORT(标属性图片属性翻译, 59, 7, 722)
PV_WINDOW_EXPORT(标属性模库选择翻译, 60, 7, 723)
PV_WINDOW_EXPORT(标属性公式编辑翻译, 61, 7, 724)
PV_WINDOW_EXPORT(标属性多标打印翻译, 62, 7, 725)
PV_WINDOW_EXPORT(主控界面公共信翻译, 63, 8, 80)
PV_WINDOW_EXPORT(主控界面启动窗翻译, 64, 8, 81)
PV_WINDOW_EXPORT(主控界面主控窗翻译, 65, 8, 82)
PV_WINDOW_EXPORT(主控界面关于窗翻译, 66, 8, 83)
PV_WINDOW_EXPORT(主控界面系统设翻译, 67, 8, 84)
PV_WINDOW_EXPORT(主控界面新建标翻译, 68, 8, 85)
PV_WINDOW_EXPORT(智能升级公共信翻译, 69, 9, 90)
