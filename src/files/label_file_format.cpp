#include "files/label_file_format.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/typed_file.h"

namespace pelvanto {

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

const std::string& labelFileMarkerBytes() {
    static const std::string bytes = utf8ToGb18030(kLabelFileMarker);
    return bytes;
}

// Most texts of a label are ASCII, which GB18030 stores unchanged; skipping
// the converter for them keeps reading and writing large labels fast.
std::string labelFileText(std::string_view utf8) {
    return isAscii(utf8) ? std::string(utf8) : utf8ToGb18030(utf8);
}

std::string textFromLabelFile(std::string_view bytes) {
    return isAscii(bytes) ? std::string(bytes) : gb18030ToUtf8(bytes);
}

std::string labelFilePassword() { return filePassword(FilePassword::LabelFiles); }

}  // namespace pelvanto
