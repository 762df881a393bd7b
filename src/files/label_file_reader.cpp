#include "files/label_file_reader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/origin_move.h"
#include "core/program.h"
#include "core/translation.h"
#include "files/label_file_format.h"
#include "files/label_password.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/typed_file.h"

namespace pelvanto {

namespace {

std::function<void()>& labelTipOpener() {
    static std::function<void()> opener;
    return opener;
}

// The fewest bytes one value of each type takes in the file (a text is at
// least its NUL, a byte set its length). A record's sum bounds how many
// records the bytes left in a file can hold, so a forged count never makes
// the reader allocate more than a small multiple of the file's size.
struct MinimumSize {
    std::size_t bytes = 0;
    void operator()(const int32_t&) { bytes += 4; }
    void operator()(const bool&) { bytes += 4; }
    void operator()(const float&) { bytes += 4; }
    void operator()(const std::string&) { bytes += 1; }
    void operator()(const ByteBlock&) { bytes += 4; }
};

template <class Object>
std::size_t minimumGroupSize() {
    static const std::size_t size = [] {
        MinimumSize counter;
        const Object object{};
        walkObjectGroup(counter, object);
        if constexpr (kHasPoints<Object>) counter.bytes += 4;  // the point count
        return counter.bytes;
    }();
    return size;
}

class FileReadWalker {
  public:
    explicit FileReadWalker(TypedValueFile& file) : file_(file) {}

    void operator()(int32_t& value) {
        if (ok_) ok_ = file_.readInt(value);
    }
    void operator()(bool& value) {
        if (ok_) ok_ = file_.readBool(value);
    }
    void operator()(float& value) {
        if (ok_) ok_ = file_.readFloat(value);
    }
    void operator()(std::string& value) {
        if (!ok_) return;
        ok_ = file_.readText(scratch_);
        if (ok_) value = textFromLabelFile(scratch_);
    }
    void operator()(ByteBlock& value) {
        if (!ok_) return;
        std::vector<uint8_t> bytes;
        ok_ = file_.readBytes(bytes);
        if (ok_) value.assign(std::move(bytes));
    }
    void labelPassword(std::string& value) { (*this)(value); }

    bool signature() {
        // The deciphered content starts with the signature's own bytes.
        std::string head;
        if (!file_.readRaw(kLabelFileSignature.size(), head) || head != kLabelFileSignature) return false;
        file_.rewind();
        std::string text;
        std::vector<uint8_t> marker;
        if (!file_.readValues(text, marker)) return false;
        const std::string& expected = labelFileMarkerBytes();
        return marker.size() == expected.size() &&
               std::equal(marker.begin(), marker.end(), expected.begin(),
                          [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
    }

    bool headerDone(LabelDocument& document) {
        if (!document.info.labelPassword.empty() && !askLabelPassword(document.info.labelPassword))
            return false;
        if (document.info.showTipOnOpen) showLabelTip(document.info.workName, document.info.description);
        return true;
    }

    void beginGroup() {}
    bool endGroup() { return ok_; }

    template <class Object>
    bool count(std::vector<Object>& list) {
        int32_t n = 0;
        if (!file_.readInt(n) || n < 0) return ok_ = false;
        if (static_cast<std::size_t>(n) > file_.remaining() / minimumGroupSize<Object>()) return ok_ = false;
        list.assign(static_cast<std::size_t>(n), Object{});
        return true;
    }

    bool points(PointList& list) {
        int32_t m = 0;
        if (!file_.readInt(m) || m < 0 || static_cast<std::size_t>(m) > file_.remaining() / 4)
            return ok_ = false;
        list.assign(static_cast<std::size_t>(m), 0.0f);
        for (float& value : list)
            if (!file_.readFloat(value)) return ok_ = false;
        return true;
    }

  private:
    TypedValueFile& file_;
    bool ok_ = true;
    std::string scratch_;
};

// Each object on a layer of its own, 1 ... the object count, its sequence
// number its layer, the page's layer count the object count: what the design
// view, the object list and the canvas's hit test each take for granted. The
// designer writes its labels so, and they are kept as they are. Otherwise
// the file's layers are taken as an order only: an object below layer 1 goes
// under the others, one above the count over them, and objects that share a
// layer keep the order in which the design view draws them (by list, then by
// place in the list).
void numberLayers(LabelDocument& document) {
    struct Numbered {
        int32_t layer;
        int32_t* layerField;
        int32_t* sequenceField;
    };
    std::vector<Numbered> objects;
    forEachObjectList(document, [&](auto& list) {
        for (auto& o : list) objects.push_back({o.layer, &o.layer, &o.sequenceNumber});
    });
    const auto count = static_cast<int64_t>(objects.size());
    bool numbered = document.page.layerCount == count;
    std::vector<uint8_t> held(objects.size() + 1, 0);
    for (const Numbered& o : objects) {
        if (!numbered) break;
        numbered = o.layer >= 1 && o.layer <= count && !held[static_cast<size_t>(o.layer)] &&
                   *o.sequenceField == o.layer;
        if (numbered) held[static_cast<size_t>(o.layer)] = 1;
    }
    if (numbered) return;
    std::stable_sort(objects.begin(), objects.end(),
                     [](const Numbered& a, const Numbered& b) { return a.layer < b.layer; });
    for (size_t k = 0; k < objects.size(); ++k)
        *objects[k].layerField = *objects[k].sequenceField = static_cast<int32_t>(k + 1);
    document.page.layerCount = static_cast<int32_t>(count);
}

}  // namespace

void setLabelTipOpener(std::function<void()> opener) { labelTipOpener() = std::move(opener); }

void showLabelTip(const std::string& workName, const std::string& description) {
    Program& p = program();
    p.dialogTextArg1 = workName;
    p.dialogTextArg2 = description;
    if (labelTipOpener()) labelTipOpener()();
}

bool askLabelPassword(const std::string& password) {
    std::string caption = translateText(3, 30, "OthInfoWinTitle1", "Pelvanto:(请输入标签密码)");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const std::optional<std::string> answer = prompts().inputBox(caption, "", "", true);
        if (!answer) return false;
        if (labelPasswordMatches(password, *answer)) return true;
        if (attempt == 3) break;
        caption = translateText(3, 30, "OthInfoWinTitle2", "Pelvanto:(您还有 ") +
                  std::to_string(3 - attempt) + translateText(3, 30, "OthInfoWinTitle3", " 次输入机会)");
    }
    return false;
}

std::string typedFileRefusal(const std::string& path) {
    switch (typedFileProblem(path)) {
        case TypedFileProblem::NotRegularFile:
            return fillTextMarks(translateText(3, 30, "OthInfoFileRefuse1", "%1 不是普通文件。"), {path});
        case TypedFileProblem::TooLarge:
            return fillTextMarks(translateText(3, 30, "OthInfoFileRefuse2", "文件 %1 大于 %2 MB。"),
                                 {path, std::to_string(TypedValueFile::kMaxContentSize >> 20)});
        default:
            // A file that is not there says so in the caller's own words.
            return {};
    }
}

bool readLabelFile(const std::string& path, LabelDocument& document) {
    TypedValueFile file;
    if (!file.openForReading(path, labelFilePassword(), kLabelFileStrength)) return false;

    const std::string previousPath = document.info.filePath;
    FileReadWalker reader(file);
    const bool read = walkLabelDocument(reader, document);
    file.close();
    if (!read) {
        document.info.filePath = previousPath;
        return false;
    }

    document.info.filePath = path;
    numberLayers(document);
    const int32_t originX = readSettingInt("Systemset", "labelwist", "0");
    const int32_t originY = readSettingInt("Systemset", "labelhist", "0");
    const int32_t rulerX = readSettingInt("Systemset", "rulewimi", "-100");
    const int32_t rulerY = readSettingInt("Systemset", "rulehimi", "-100");
    moveObjectsToOrigin(document, originX, originY, rulerX, rulerY);
    return true;
}

}  // namespace pelvanto
