#pragma once
// The lists that recur on the property pages: items with their built-in
// texts, the translation key prefix, module and window.
#include <string>
#include <vector>

namespace pelvanto {

struct SharedList {
    std::vector<std::string> items;
    std::string keyPrefix;  // item i (1-based) is keyPrefix + i
    int module = 0;
    int window = 0;
};

const SharedList& yesNoList();
const SharedList& lineStyleList();
const SharedList& fillPatternList();
const SharedList& labelShapeList();

// The barcode lists a to f (the text page uses a and d): serial style, text
// alignment, data type, increment mode, text position, no/yes. List f is
// the reverse of yes/no: its index is the flag.
const SharedList& barcodeList(char which);
// Lists whose items are not translated.
const SharedList& scalingList();
const SharedList& ratioList();
const SharedList& rotationList();

// Yes/no: item 0 "真" is 1. The visible list shows `hidden` as its index.
inline int yesNoIndexOf(bool flag) { return flag ? 0 : 1; }
inline bool yesNoValueOf(int index) { return index == 0; }
// Fill patterns are stored as index + 1 (1: no pattern).
inline int fillPatternIndexOf(int stored) { return stored - 1; }
inline int fillPatternValueOf(int index) { return index + 1; }

}  // namespace pelvanto
