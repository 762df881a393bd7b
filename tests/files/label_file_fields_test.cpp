// A label in which every field of every record holds a value of its own
// (every number and text distinct, the flags alternating) is written, read
// back and compared field by field in file order, so a value that lands in
// another field of the same type shows with the field's place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "label_file_test_support.h"

namespace pelvanto::test {
namespace {

// Gives every field of a walk its own value.
struct DistinctFiller {
    int n = 0;
    void operator()(int32_t& v) { v = 100000 + 13 * ++n; }
    void operator()(bool& v) { v = (++n % 2) == 0; }
    void operator()(float& v) { v = static_cast<float>(++n) + 0.5f; }
    void operator()(std::string& v) {
        ++n;
        v = (n % 3 == 0 ? "字段" : "f") + std::to_string(n);
    }
    void operator()(ByteBlock& v) {
        ++n;
        v.assign(std::vector<uint8_t>{0, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), 0xff});
    }
    void labelPassword(std::string& v) { v.clear(); }  // a password would be asked for on reading
};

template <class Object>
void addDistinct(std::vector<Object>& list, int count, DistinctFiller& filler) {
    for (int i = 0; i < count; ++i) {
        Object object{};
        walkObjectGroup(filler, object);
        if constexpr (kHasPoints<Object>)
            object.points = {static_cast<float>(++filler.n), static_cast<float>(++filler.n)};
        list.push_back(std::move(object));
    }
}

// Every value of a document in file order, each with the group it is in and
// its place there ("barcode 2 field 17").
struct FieldList {
    struct Field {
        std::string where;
        std::string value;
    };
    std::vector<Field> fields;
    std::string group = "header";
    int groupNumber = 0;
    int place = 0;

    void add(std::string value) {
        fields.push_back({group + " " + std::to_string(groupNumber) + " field " + std::to_string(++place),
                          std::move(value)});
    }
    void operator()(const int32_t& v) { add("i" + std::to_string(v)); }
    void operator()(const bool& v) { add(v ? "b1" : "b0"); }
    void operator()(const float& v) { add("f" + std::to_string(v)); }
    void operator()(const std::string& v) { add("t" + v); }
    void operator()(const ByteBlock& v) { add("y" + std::string(v.bytes().begin(), v.bytes().end())); }
    void labelPassword(const std::string& v) { (*this)(v); }
    bool signature() { return true; }
    bool headerDone(const LabelDocument&) { return true; }
    void beginGroup() {
        ++groupNumber;
        place = 0;
    }
    bool endGroup() { return true; }
    template <class Object>
    bool count(const std::vector<Object>& list) {
        group = "kind " + std::to_string(Object::kTypeCode);
        groupNumber = 0;
        add("n" + std::to_string(list.size()));
        return true;
    }
    bool points(const PointList& list) {
        std::string all = "p";
        for (float v : list) all += std::to_string(v) + ",";
        add(all);
        return true;
    }
};

FieldList fieldsOf(const LabelDocument& d) {
    FieldList list;
    walkLabelDocument(list, d);
    return list;
}

using LabelFileFields = LabelFileTest;

TEST_F(LabelFileFields, EveryFieldComesBackInItsOwnPlace) {
    LabelDocument written;
    DistinctFiller filler;
    walkLabelInfo(filler, written.info);
    walkPrintLayout(filler, written.printLayout);
    walkPageHeader(filler, written.printLayout.header);
    walkPageNumbers(filler, written.printLayout.pageNumbers);
    walkLabelPage(filler, written.page);
    addDistinct(written.barcodes, 2, filler);
    addDistinct(written.lines, 2, filler);
    addDistinct(written.curves, 2, filler);
    addDistinct(written.circles, 2, filler);
    addDistinct(written.rectangles, 2, filler);
    addDistinct(written.diamonds, 2, filler);
    addDistinct(written.polygons, 2, filler);
    addDistinct(written.filledRectangles, 2, filler);
    addDistinct(written.paragraphs, 2, filler);
    addDistinct(written.texts, 2, filler);
    addDistinct(written.pictures, 2, filler);
    addDistinct(written.dataSources, 2, filler);
    addDistinct(written.rfids, 2, filler);
    addDistinct(written.guideLines, 2, filler);
    numberLayersInReverse(written);
    const std::string file = path("distinct.kvx");
    written.info.filePath = file;  // what the reader sets
    // The origin of the settings is the document's own, so reading moves nothing.
    setOrigin(written.page.designAreaX, written.page.designAreaY, written.page.rulerMinX,
              written.page.rulerMinY);

    ASSERT_TRUE(writeLabelFile(written, file));
    LabelDocument read;
    ASSERT_TRUE(readLabelFile(file, read));

    const FieldList expected = fieldsOf(written), got = fieldsOf(read);
    ASSERT_EQ(got.fields.size(), expected.fields.size());
    for (std::size_t i = 0; i < expected.fields.size(); ++i)
        EXPECT_EQ(got.fields[i].value, expected.fields[i].value) << expected.fields[i].where;
    // The fields outside the file's walk are not written, and read as new.
    EXPECT_TRUE(read == written);
}

}  // namespace
}  // namespace pelvanto::test
