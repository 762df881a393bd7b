/*
 * Builds each recurring property-page list once, as a function-local static `SharedList` that is
 * returned by const reference, so every caller gets the same object for the life of the program.
 * Each list holds its built-in item texts together with the translation key prefix, module and
 * window. The lists whose items are plain numbers have an empty prefix and a zero module and
 * window. `barcodeList` chooses one of six lists by letter.
 */
#include "properties/shared_lists.h"

namespace pelvanto {

const SharedList& yesNoList() {
    static const SharedList list{{"真", "假"}, "LabTriLabPagWinZnhboxcText", 7, 711};
    return list;
}

const SharedList& lineStyleList() {
    static const SharedList list{{"0.直线", "1.划线", "2.点线", "3.点划线", "4.双点划线", "5.内直线"},
                                 "LabTriZixiaTrWinZnhboxaText",
                                 7,
                                 713};
    return list;
}

const SharedList& fillPatternList() {
    // The item texts carry their index, but the stored value is the index plus one
    // (`fillPatternValueOf`). For example, choosing "5.横线" (index 5) stores 6, and a stored 1
    // shows index 0.
    static const SharedList list{
        {"0.无底纹",        "1.右斜线",        "2.直交叉线",      "3.斜交叉线",    "4.左斜线",
         "5.横线",          "6.竖线",          "7.5%色点",        "8.10%色点",     "9.20%色点",
         "10.25%色点",      "11.30%色点",      "12.40%色点",      "13.50%色点",    "14.60%色点",
         "15.70%色点",      "16.75%色点",      "17.80%色点",      "18.90%色点",    "19.浅色上对角线",
         "20.浅色下对角线", "21.深色上对角线", "22.深色下对角线", "23.宽上对角线", "24.宽下对角线",
         "25.浅色竖线",     "26.浅色横线",     "27.窄竖线",       "28.窄横线",     "29.深色竖线",
         "30.深色横线",     "31.上对角虚线",   "32.下对角虚线",   "33.横虚线",     "34.竖虚线",
         "35.小纸屑",       "36.大纸屑",       "37.之字形",       "38.波浪线",     "39.对角砖形",
         "40.横向砖形",     "41.纺织物",       "42.方格呢",       "43.草皮",       "44.虚格线",
         "45.点式菱形",     "46.瓦形",         "47.棚架",         "48.球体",       "49.小网格",
         "50.大网格",       "51.小棋盘",       "52.大棋盘",       "53.空心菱形",   "54.实心菱形"},
        "LabTriLabPagWinZnhboxaText",
        7,
        711};
    return list;
}

const SharedList& labelShapeList() {
    static const SharedList list{
        {"0.□矩形", "1.○圆形", "2.◇菱形", "3.□圆角矩形"}, "LabTriLabPagWinZnhboxbText", 7, 711};
    return list;
}

const SharedList& barcodeList(char which) {
    // The array is built on the first call only, and its order follows the letters a to f.
    static const SharedList lists[] = {
        {{"0.10进制(0～9)", "1.16进制(0～9,A～F)", "2.26个字母(A～Z)", "3.36进制(0～9,A～Z)"},
         "LabTriBarCodeTrWinZnhboxaText",
         7,
         712},
        {{"0.左对齐", "1.右对齐", "2.居中", "3.平均分布"}, "LabTriBarCodeTrWinZnhboxbText", 7, 712},
        {{"0.静态数据", "1.流水数据", "2.数据源", "3.动态实时输入", "4.公式"},
         "LabTriBarCodeTrWinZnhboxcText",
         7,
         712},
        {{"0.递增", "1.递减"}, "LabTriBarCodeTrWinZnhboxdText", 7, 712},
        {{"0.下方", "1.上方"}, "LabTriBarCodeTrWinZnhboxeText", 7, 712},
        {{"假", "真"}, "LabTriBarCodeTrWinZnhboxfText", 7, 712},
    };
    // Letters a to f select lists 0 to 5. Any other character, including upper case, falls back to
    // index 5. For example, 'd' gives 3 (the increment-mode list), while 'A' or '?' gives 5, the
    // reversed yes/no list.
    const int i = which >= 'a' && which <= 'f' ? which - 'a' : 5;
    return lists[i];
}

const SharedList& scalingList() {
    // The index shown when a symbology is newly chosen is 5: counting from "0.80" as 0 gives
    // "1.20", the value that `kSampleScalingIndex` names.
    static const SharedList list{{"0.80", "0.85", "0.90", "1.00", "1.10", "1.20", "1.30", "1.40", "1.50",
                                  "1.60", "1.70", "1.80", "1.90", "2.00"},
                                 "",
                                 0,
                                 0};
    return list;
}

const SharedList& ratioList() {
    static const SharedList list{
        {"2.0", "2.1", "2.2", "2.3", "2.4", "2.5", "2.6", "2.7", "2.8", "2.9", "3.0"}, "", 0, 0};
    return list;
}

const SharedList& rotationList() {
    // The four items are quarter turns. The text page turns an index from this list into an angle
    // through `textRotationOfIndex`.
    static const SharedList list{{"0.0", "1.90", "2.180", "3.270"}, "", 0, 0};
    return list;
}

}  // namespace pelvanto
