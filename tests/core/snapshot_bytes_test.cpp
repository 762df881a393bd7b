// What a snapshot holds beyond the one before it, which the undo history's
// memory budget adds up: after a delete or an insertion the objects left
// are shared and not counted, however their list moved; objects that
// changed places are counted only where they are not shared.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/document_snapshot.h"
#include "core/new_document.h"
#include "core_fixture.h"

namespace pelvanto::test {
namespace {

class SnapshotBytes : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        initNewLabelDocument(p().currentDocument);
        LabelDocument& d = p().currentDocument;
        for (int i = 0; i < 40; ++i) d.polygons.push_back(bigPolygon(i));
        d.page.layerCount = 40;
        before_ = DocumentSnapshot(d, DocumentSnapshot());
    }
    // A polygon whose points take 1 MiB, so that counting it shows.
    static PolygonObject bigPolygon(int i) {
        PolygonObject o;
        o.name = "p" + std::to_string(i);
        o.points.assign(kPolygonBytes / sizeof(float), static_cast<float>(i));
        o.layer = o.sequenceNumber = i + 1;
        return o;
    }
    static constexpr std::size_t kPolygonBytes = 1 << 20;
    static ChangedObject erased(std::size_t place) { return {PolygonObject::kTypeCode, place, true}; }
    DocumentSnapshot before_;
};

TEST_F(SnapshotBytes, ADeleteOrAnInsertionCountsNoObjectItLeft) {
    LabelDocument& d = p().currentDocument;
    struct Case {
        const char* edit;
        std::function<void(LabelDocument&)> apply;
        std::size_t own;              // the polygons counted as the snapshot's own
        ChangedObjects changed = {};  // what the edit names (changed_objects.h)
    } cases[] = {
        {"delete the first",
         [](LabelDocument& doc) { doc.polygons.erase(doc.polygons.begin()); },
         0,
         {erased(0)}},
        {"delete three apart",
         [](LabelDocument& doc) {
             doc.polygons.erase(doc.polygons.begin() + 30);
             doc.polygons.erase(doc.polygons.begin() + 12);
             doc.polygons.erase(doc.polygons.begin() + 2);
         },
         0,
         {erased(2), erased(12), erased(30)}},
        {"delete the last", [](LabelDocument& doc) { doc.polygons.pop_back(); }, 0, {erased(39)}},
        {"insert one in the middle",
         [](LabelDocument& doc) { doc.polygons.insert(doc.polygons.begin() + 20, bigPolygon(99)); }, 1},
        {"append two",
         [](LabelDocument& doc) {
             doc.polygons.push_back(bigPolygon(97));
             doc.polygons.push_back(bigPolygon(98));
         },
         2},
        {"delete one and change another",
         [](LabelDocument& doc) {
             doc.polygons.erase(doc.polygons.begin() + 5);
             doc.polygons[10].points.push_back(1.0f);
         },
         1,
         {erased(5), {PolygonObject::kTypeCode, 10, false}}},
    };
    for (const Case& c : cases) {
        LabelDocument edited = d;
        c.apply(edited);
        const DocumentSnapshot after = c.changed.empty() ? DocumentSnapshot(edited, before_)
                                                         : DocumentSnapshot(edited, before_, c.changed);
        const std::size_t bytes = after.bytesBeyond(before_);
        EXPECT_GE(bytes, c.own * kPolygonBytes) << c.edit;
        EXPECT_LT(bytes, c.own * kPolygonBytes + kPolygonBytes / 2) << c.edit;
    }
}

}  // namespace
}  // namespace pelvanto::test
