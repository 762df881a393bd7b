#pragma once
// Documents for the tests, made field by field.
#include <string>

#include "core/records.h"

namespace pelvanto::test {

// Fills the head and the common texts of an object so that two objects made
// with different tags differ in every kind of field.
template <class T>
T sampleObject(const std::string& tag, int32_t layer) {
    T o;
    o.name = "name-" + tag;
    o.alias = "alias-" + tag;
    o.sequenceNumber = o.layer = layer;
    o.x1 = 1.5f;
    o.y1 = 2.5f;
    o.x2 = 11.5f;
    o.y2 = 7.5f;
    o.width = 10;
    o.height = 5;
    o.description = "description-" + tag;
    o.formula = "formula-" + tag;
    if constexpr (requires { o.outputFlag; }) o.outputFlag = true;
    if constexpr (kHasPoints<T>) o.points = {1.5f, 2.5f, 11.5f, 7.5f};
    return o;
}

// A label with one object of every kind (layers 1 ... 13 in kind order), a
// guide line and a picture with bytes.
inline LabelDocument fullDocument() {
    LabelDocument d;
    d.currentType = ObjectType::LabelPage;
    d.info.workName = "新标签1";
    d.info.author = "作者";
    d.printLayout.paperWidth = "210.00";
    d.printLayout.paperHeight = "297.00";
    d.printLayout.header.fontName = "宋体";
    d.printLayout.pageNumbers.prefix = "p";
    d.page.labelWidth = "90.00";
    d.page.labelHeight = "55.00";
    d.page.reservedText3 = "kept";
    d.page.layerCount = 13;
    int layer = 1;
    forEachObjectList(d, [&](auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        list.push_back(sampleObject<T>(std::to_string(layer), layer));
        ++layer;
    });
    d.barcodes[0].barcodeData = "692034571862";
    d.texts[0].content = "10100000";
    d.pictures[0].pictureData = ByteBlock(std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3});
    d.dataSources[0].recordStep = "1";
    GuideLine g;
    g.name = "辅线1";
    g.orientation = GuideOrientation::Vertical;
    g.x = 12;
    g.reservedText6 = "t";
    d.guideLines.push_back(g);
    return d;
}

}  // namespace pelvanto::test
