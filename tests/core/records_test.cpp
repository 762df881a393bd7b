// Value semantics of the document records: a copy equals its source and no
// later edit of one reaches the other.
#include "core/records.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "core/undo_history.h"
#include "sample_documents.h"

namespace pelvanto::test {
namespace {

TEST(Records, DeepCopyOfEveryKindComparesEqualAndSharesNothing) {
    const LabelDocument source = fullDocument();
    // copyLabelDocument yields an equal document; the count of 13 is one object per kind from
    // fullDocument, with the guide line not among them.
    LabelDocument copy = copyLabelDocument(source);
    ASSERT_EQ(copy, source);
    EXPECT_EQ(objectCount(copy), 13);

    // Edit every list of the copy: texts, numbers, point lists, picture bytes.
    forEachList(copy, [](auto& list) {
        ASSERT_EQ(list.size(), 1u);
        list[0].name += "-edited";
        list[0].alias.clear();
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        if constexpr (kHasPoints<T>) list[0].points[0] = 99;
    });
    copy.pictures[0].pictureData.assign({1});
    copy.info.workName = "other";
    copy.printLayout.header.fontName = "Arial";
    copy.page.reservedText3.clear();
    copy.barcodes[0].barcodeData[0] = '7';

    // Comparing the source with a freshly built sample proves no edit of the copy reached it, down
    // to the 7 picture bytes and the first curve point.
    const LabelDocument fresh = fullDocument();
    EXPECT_EQ(source, fresh);
    EXPECT_NE(copy, source);
    EXPECT_EQ(source.pictures[0].pictureData.size(), 7u);
    EXPECT_EQ(source.curves[0].points[0], 1.5f);
}

TEST(Records, EveryFieldTakesPartInComparison) {
    const LabelDocument source = fullDocument();
    // One field of each sort, in records deep inside the document.
    auto changed = [&](auto edit) {
        LabelDocument d = source;
        edit(d);
        return d != source;
    };
    EXPECT_TRUE(changed([](LabelDocument& d) { d.currentType = 1; }));
    EXPECT_TRUE(changed([](LabelDocument& d) { d.printLayout.pageNumbers.reservedText = "x"; }));
    EXPECT_TRUE(changed([](LabelDocument& d) { d.printLayout.header.objectRef = 3; }));
    EXPECT_TRUE(changed([](LabelDocument& d) { d.page.reservedValue = 0.5f; }));
    EXPECT_TRUE(changed([](LabelDocument& d) { d.barcodes[0].textAbove = true; }));
    EXPECT_TRUE(changed([](LabelDocument& d) { d.texts[0].reservedText4 = "x"; }));
    EXPECT_TRUE(changed([](LabelDocument& d) { d.dataSources[0].reservedFlag5 = true; }));
    EXPECT_TRUE(changed([](LabelDocument& d) { d.guideLines[0].reservedFloat4 = 1; }));
    EXPECT_TRUE(changed([](LabelDocument& d) { d.diamonds[0].points.push_back(0); }));
    EXPECT_TRUE(changed([](LabelDocument& d) { d.pictures[0].pictureData.clear(); }));
}

TEST(Records, PictureBytesAreSharedUntilReplaced) {
    const LabelDocument source = fullDocument();
    // A plain copy shares the picture buffer with its source.
    LabelDocument copy = source;
    // Snapshots do not copy the bytes ...
    EXPECT_TRUE(copy.pictures[0].pictureData.sharesBufferWith(source.pictures[0].pictureData));
    // ... and equal bytes in different buffers still compare equal.
    PictureObject other = copy.pictures[0];
    // A block built from the same bytes gets a buffer of its own, yet the pictures compare equal
    // by content.
    other.pictureData = ByteBlock(source.pictures[0].pictureData.bytes());
    EXPECT_FALSE(other.pictureData.sharesBufferWith(source.pictures[0].pictureData));
    EXPECT_EQ(other, source.pictures[0]);
    // An empty block and a cleared one are the same.
    EXPECT_EQ(ByteBlock(), ByteBlock(std::vector<uint8_t>{}));
    EXPECT_TRUE(ByteBlock().empty());
    EXPECT_EQ(ByteBlock().size(), 0u);
}

TEST(Records, EmptyDocumentCopiesAndFrees) {
    LabelDocument empty;
    LabelDocument copy = copyLabelDocument(empty);
    EXPECT_EQ(copy, empty);
    EXPECT_EQ(objectCount(copy), 0);
    LabelDocument full = fullDocument();
    // freeLabelDocument leaves a document equal to a default-built one.
    freeLabelDocument(full);
    EXPECT_EQ(full, LabelDocument{});
}

TEST(Records, TypeCodesAndListPositions) {
    int index = 0;
    LabelDocument d = fullDocument();
    // The visit order of forEachObjectList is the kind index: objectKindCode and objectKindIndex
    // map it to a type code and back, and objectList and withObjectList both reach the very list
    // being visited.
    forEachObjectList(d, [&](auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        EXPECT_EQ(T::kTypeCode, objectKindCode(index));
        EXPECT_EQ(objectKindIndex(T::kTypeCode), index);
        EXPECT_EQ(&objectList<T>(d), &list);
        bool visited = false;
        // withObjectList returns true once it has handed the matching list to the callback.
        EXPECT_TRUE(withObjectList(d, T::kTypeCode, [&](auto& same) {
            visited = static_cast<const void*>(&same) == static_cast<const void*>(&list);
        }));
        EXPECT_TRUE(visited);
        ++index;
    });
    EXPECT_EQ(index, 13);
    // The page and guide lines have no object list, so withObjectList reports false for them.
    EXPECT_FALSE(withObjectList(d, ObjectType::LabelPage, [](auto&) {}));
    EXPECT_FALSE(withObjectList(d, ObjectType::GuideLine, [](auto&) {}));
    // The page number's position 0 is the bottom; the header's is the top.
    EXPECT_EQ(PageNumberPosition::Bottom, 0);
    EXPECT_EQ(HeaderPosition::Top, 0);
}

// A walk over a long list reads each object's outline from the first 40
// bytes of its record.
TEST(Records, EachOutlineLiesAtTheStartOfItsRecord) {
    LabelDocument d = fullDocument();
    forEachObjectList(d, [&](auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        const T& o = list[0];
        // end gives the offset just past a field, measured from the record's start; a 4-byte field
        // at offset 36 ends at 40 and passes.
        const auto end = [&o](const auto& field) {
            return reinterpret_cast<const char*>(&field) + sizeof field - reinterpret_cast<const char*>(&o);
        };
        for (std::ptrdiff_t at :
             {end(o.locked), end(o.hidden), end(o.selected), end(o.sequenceNumber), end(o.layer), end(o.x1),
              end(o.y1), end(o.x2), end(o.y2), end(o.width), end(o.height)})
            EXPECT_LE(at, 40) << T::kTypeCode;
    });
}

TEST(Records, FieldCountsOfTheLabelFile) {
    // The stored field count of each record kind is fixed here, so adding or dropping a field
    // shows up as a failure.
    EXPECT_EQ(BarcodeObject::kFieldCount, 57);
    EXPECT_EQ(LineObject::kFieldCount, 30);
    EXPECT_EQ(CurveObject::kFieldCount, 32);
    EXPECT_EQ(CircleObject::kFieldCount, 33);
    EXPECT_EQ(RectangleObject::kFieldCount, 35);
    EXPECT_EQ(DiamondObject::kFieldCount, 34);
    EXPECT_EQ(PolygonObject::kFieldCount, 34);
    EXPECT_EQ(FilledRectangleObject::kFieldCount, 30);
    EXPECT_EQ(ParagraphObject::kFieldCount, 49);
    EXPECT_EQ(TextObject::kFieldCount, 68);
    EXPECT_EQ(PictureObject::kFieldCount, 40);
    EXPECT_EQ(DataSourceObject::kFieldCount, 40);
    EXPECT_EQ(RfidObject::kFieldCount, 27);
    EXPECT_EQ(GuideLine::kFieldCount, 29);
    // The document-level records, plus one more field, add up to 84.
    EXPECT_EQ(LabelInfo::kFieldCount + PrintLayout::kStoredFieldCount + PageHeaderSettings::kFieldCount +
                  PageNumberSettings::kFieldCount + LabelPage::kFieldCount + 1,
              84);
}

}  // namespace
}  // namespace pelvanto::test
