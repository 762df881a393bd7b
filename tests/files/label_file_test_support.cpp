/*
 * Builds the test data for the label file tests and writes label files with chosen damage. Filler
 * is handed to the walk functions of each document part and gives every field a distinct value
 * from one running counter; sampleDocument then overrides the values a round trip needs to be
 * fixed. FaultyWriter::write opens a TypedValueFile and passes a FaultyWalker to
 * walkLabelDocument. The walker writes each value and counts it, stopping once stopAfter is
 * reached or a write fails. It also swaps in the writer's signature, marker, list count or
 * clear-text password.
 */
#include "label_file_test_support.h"

#include <optional>

#include "files/label_password.h"

namespace pelvanto::test {

namespace {

// Gives every field of a walk a value of its own, so that a value written to
// or read from the wrong place shows.
struct Filler {
    // One counter runs through every field walked, so each field's value depends on its position
    // in the walk.
    int n = 0;
    const char* tag = "";
    void operator()(int32_t& v) {
        ++n;
        // Odd n gives values above 1000 and even n values below: n = 1 gives 1007, n = 2 gives
        // 986.
        v = 1000 + n * 7 * (n % 2 ? 1 : -1);
    }
    // Every third bool is false and the rest are true.
    void operator()(bool& v) { v = (++n % 3) != 0; }
    // n = 1 gives -2.75 and n = 12 gives 0, so negative, zero and positive floats all occur.
    void operator()(float& v) { v = 0.25f * static_cast<float>(++n) - 3.0f; }
    void operator()(std::string& v) {
        ++n;
        // Every fifth text empty, every third Chinese.
        if (n % 5 == 0)
            v.clear();
        else if (n % 3 == 0)
            v = std::string(tag) + "条形码标签" + std::to_string(n);
        else
            v = std::string(tag) + "t" + std::to_string(n);
    }
    void operator()(ByteBlock& v) {
        ++n;
        std::vector<uint8_t> bytes(300);
        // Byte i is (i * 31 + n) mod 256, so blocks filled at different counter values differ.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31 + n);
        bytes[5] = 0;
        v.assign(std::move(bytes));
    }
    // The label password stays empty, so the sample is not password-protected.
    void labelPassword(std::string& v) { v.clear(); }
};

template <class Object>
void fillList(std::vector<Object>& list, int count, Filler& filler) {
    for (int i = 0; i < count; ++i) {
        Object object{};
        walkObjectGroup(filler, object);
        object.selected = false;
        if constexpr (kHasPoints<Object>) {
            // Empty, an odd count, and whole points.
            if (i == 0) object.points = {};
            if (i == 1) object.points = {1.5f, 2.5f, 3.5f};
            if (i >= 2) object.points = {10.0f, 20.0f, 30.0f, 40.0f, -5.25f, 6.75f};
        }
        list.push_back(std::move(object));
    }
}

class FaultyWalker {
  public:
    FaultyWalker(const FaultyWriter& faults, TypedValueFile& file) : f_(faults), file_(file) {}

    void operator()(const int32_t& v) {
        value([&] { return file_.writeInt(v); });
    }
    void operator()(const bool& v) {
        value([&] { return file_.writeBool(v); });
    }
    void operator()(const float& v) {
        value([&] { return file_.writeFloat(v); });
    }
    void operator()(const std::string& v) {
        value([&] { return file_.writeText(labelFileText(v)); });
    }
    void operator()(const ByteBlock& v) {
        value([&] { return file_.writeBytes(v.bytes()); });
    }
    void labelPassword(const std::string& v) {
        // With rawPassword set, or when there is no password, the text is written like any other
        // text.
        if (f_.rawPassword || v.empty()) {
            (*this)(v);
            return;
        }
        const std::optional<std::string> stored = storedLabelPassword(v);
        // storedLabelPassword gives the text to store; if it gives none, the value still counts
        // and the walk is marked failed.
        value([&] { return stored && file_.writeText(*stored); });
    }
    bool signature() {
        value([&] { return file_.writeText(f_.signature); });
        // The signature and the marker count as two separate values toward stopAfter.
        value([&] { return file_.writeBytes(std::string_view(f_.marker)); });
        return go();
    }
    bool headerDone(const LabelDocument&) { return go(); }
    void beginGroup() {}
    bool endGroup() { return go(); }
    template <class Object>
    bool count(const std::vector<Object>& list) {
        // list_ counts the calls to count, so countList picks a list by its position in the walk.
        const int32_t n = list_++ == f_.countList ? f_.countValue : static_cast<int32_t>(list.size());
        value([&] { return file_.writeInt(n); });
        return go();
    }
    bool points(const PointList& list) {
        value([&] { return file_.writeInt(static_cast<int32_t>(list.size())); });
        for (float v : list) value([&] { return file_.writeFloat(v); });
        return go();
    }
    bool failed() const { return failed_; }

  private:
    template <class W>
    void value(W write) {
        // Once stopped, later values are skipped without being counted, and the walk's hooks
        // return false through go().
        if (!go()) return;
        ++written_;
        if (!write()) failed_ = true;
    }
    bool go() const { return !failed_ && written_ < f_.stopAfter; }

    const FaultyWriter& f_;
    TypedValueFile& file_;
    std::size_t written_ = 0;
    int list_ = 0;
    bool failed_ = false;
};

}  // namespace

LabelDocument sampleDocument() {
    LabelDocument doc;
    Filler filler;
    // The texts of the document parts carry the tag "h" and the texts of objects carry "o".
    filler.tag = "h";
    doc.currentType = ObjectType::Text;
    walkLabelInfo(filler, doc.info);
    walkPrintLayout(filler, doc.printLayout);
    walkPageHeader(filler, doc.printLayout.header);
    walkPageNumbers(filler, doc.printLayout.pageNumbers);
    walkLabelPage(filler, doc.page);
    doc.info.workName = "中文标签";
    // The tip flag is off so that reading the sample opens no tip.
    doc.info.showTipOnOpen = false;
    // Origin (0, 0) with rulers -100 matches what the reader uses when no settings file exists, so
    // a read moves nothing.
    doc.page.designAreaX = 0;
    doc.page.designAreaY = 0;
    doc.page.rulerMinX = -100;
    doc.page.rulerMinY = -100;
    filler.tag = "o";
    fillList(doc.barcodes, 2, filler);
    fillList(doc.lines, 2, filler);
    fillList(doc.curves, 3, filler);
    fillList(doc.circles, 1, filler);
    fillList(doc.rectangles, 2, filler);
    fillList(doc.diamonds, 3, filler);
    fillList(doc.polygons, 3, filler);
    fillList(doc.filledRectangles, 1, filler);
    fillList(doc.paragraphs, 2, filler);
    fillList(doc.texts, 3, filler);
    fillList(doc.pictures, 2, filler);
    doc.pictures[1].pictureData.clear();  // a picture without data
    fillList(doc.dataSources, 1, filler);
    fillList(doc.rfids, 2, filler);
    fillList(doc.guideLines, 2, filler);
    // Numbering comes last, so the layers that walkObjectGroup filled are replaced by numbers the
    // reader keeps.
    numberLayersInReverse(doc);
    return doc;
}

void numberLayersInReverse(LabelDocument& doc) {
    // With N objects, the first object in forEachObjectList's order gets layer N and the last gets
    // 1.
    int32_t layer = objectCount(doc);
    doc.page.layerCount = layer;
    forEachObjectList(doc, [&](auto& list) {
        for (auto& o : list) o.layer = o.sequenceNumber = layer--;
    });
}

std::string plainContent(const std::string& path, const std::string& password, int strength) {
    TypedValueFile file;
    // If the file cannot be opened with this password and strength, the result is empty.
    if (!file.openForReading(path, password, strength)) return {};
    std::string bytes;
    file.readRaw(file.remaining(), bytes);
    return bytes;
}

bool FaultyWriter::write(const LabelDocument& document, const std::string& path) const {
    TypedValueFile file;
    if (!file.create(path, password, strength)) return false;
    FaultyWalker walker(*this, file);
    walkLabelDocument(walker, document);
    // After a failed write the file is not closed and false is returned.
    if (walker.failed()) return false;
    return file.close();
}

}  // namespace pelvanto::test
