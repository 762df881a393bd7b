/*
 * Turns raw fuzz bytes into a label file on disk, and reads a label file back as its plain bytes.
 * makeLabelInput rejects empty input, then makeInputFile either copies the bytes as they are or
 * writes them through a TypedValueFile opened with the label file password and strength.
 * ValueProgram is a cursor over the bytes after the first, and writeProgram drains it one
 * operation at a time. makeRunFolder points PELVANTO_HOME at a per-process folder that is removed
 * at exit.
 */
#include "fuzz_input.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/records.h"
#include "files/label_file_format.h"
#include "platform/prompts.h"
#include "platform/typed_file.h"

namespace pelvanto::fuzz {

namespace {

// Cancels every question and keeps no record (a recording one would grow
// without bound over millions of runs).
class CancellingPrompts : public Prompts {
  public:
    int messageBox(std::string_view, int, std::string_view) override { return MsgAnswer::Cancel; }
    std::optional<std::string> inputBox(std::string_view, std::string_view, std::string_view, bool) override {
        return std::nullopt;
    }
    std::optional<FileDialogResult> openFileDialog(const FileDialogRequest&) override { return {}; }
    std::optional<FileDialogResult> saveFileDialog(const FileDialogRequest&) override { return {}; }
    std::optional<uint32_t> chooseColour(uint32_t) override { return {}; }
    std::optional<FontChoice> chooseFont(const FontChoice&) override { return {}; }
};

struct HeaderWriter {
    TypedValueFile& f;
    void operator()(const int32_t& v) { f.writeInt(v); }
    void operator()(const bool& v) { f.writeBool(v); }
    void operator()(const float& v) { f.writeFloat(v); }
    void operator()(const std::string& v) { f.writeText(v); }
    // Writes the value as text, the same as the string overload.
    void labelPassword(const std::string& v) { f.writeText(v); }
};

class ValueProgram {
  public:
    ValueProgram(const uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    bool more() const { return p_ < end_; }
    // Past the end it yields 0 instead of reading, so word and bytes never pass end_; a word cut
    // short gets zero high bytes.
    uint8_t byte() { return more() ? *p_++ : 0; }
    uint32_t word() {
        uint32_t v = 0;
        // Little-endian: bytes 01 02 03 04 give 0x04030201.
        for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(byte()) << (8 * k);
        return v;
    }
    std::string bytes(std::size_t n) {
        std::string out;
        while (n-- > 0 && more()) out += static_cast<char>(byte());
        return out;
    }

  private:
    const uint8_t* p_;
    const uint8_t* end_;
};

void writeProgram(TypedValueFile& file, ValueProgram& prog) {
    while (prog.more()) {
        // The operation byte is taken mod 6, so 0x0A (10) gives 4, a text. Case 1 sign-extends, so
        // byte 0xFF writes -1 and negative counts are reached.
        switch (prog.byte() % 6) {
            case 0:
                file.writeInt(static_cast<int32_t>(prog.word()));
                break;
            case 1:
                file.writeInt(static_cast<int8_t>(prog.byte()));
                break;  // counts
            case 2:
                file.writeBool(prog.byte() & 1);
                break;
            case 3: {
                const uint32_t bits = prog.word();
                float v;
                // Copies the bits unchanged, so NaNs, infinities and denormals reach the file as
                // well.
                std::memcpy(&v, &bits, 4);
                file.writeFloat(v);
                break;
            }
            case 4:
                // The length is a single byte, so texts and byte sets are at most 255 bytes.
                file.writeText(prog.bytes(prog.byte()));
                break;
            default:
                file.writeBytes(std::string_view(prog.bytes(prog.byte())));
                break;
        }
    }
}

bool makeInputFile(const uint8_t* data, std::size_t size, const std::string& path) {
    // Reading data[0] needs size > 0, which makeLabelInput checks first. A first byte of 6 gives
    // mode 2.
    const int mode = data[0] % 4;
    if (mode == 0) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        // Success is the stream's state after the write.
        return static_cast<bool>(out);
    }
    TypedValueFile file;
    if (!file.create(path, labelFilePassword(), kLabelFileStrength)) return false;
    if (mode >= 2) {
        file.writeText(std::string(kLabelFileSignature));
        file.writeBytes(std::string_view(labelFileMarkerBytes()));
    }
    if (mode == 3) {
        // The header comes from a default-constructed document, written in the order of these
        // calls.
        LabelDocument doc;
        HeaderWriter w{file};
        w(doc.currentType);
        walkLabelInfo(w, doc.info);
        walkPrintLayout(w, doc.printLayout);
        walkPageHeader(w, doc.printLayout.header);
        walkPageNumbers(w, doc.printLayout.pageNumbers);
        walkLabelPage(w, doc.page);
    }
    // The program starts after the mode byte.
    ValueProgram prog(data + 1, size - 1);
    writeProgram(file, prog);
    return file.close();
}

std::string plain(const std::string& path) {
    TypedValueFile file;
    // On failure to open, the result is empty.
    if (!file.openForReading(path, labelFilePassword(), kLabelFileStrength)) return {};
    std::string bytes;
    file.readRaw(file.remaining(), bytes);
    return bytes;
}

}  // namespace

void installQuietPrompts() {
    // Function-static, so the pointer given to setPrompts stays valid until exit.
    static CancellingPrompts quiet;
    setPrompts(&quiet);
}

void writeValueProgram(TypedValueFile& file, const uint8_t* data, std::size_t size) {
    ValueProgram prog(data, size);
    writeProgram(file, prog);
}

bool makeLabelInput(const uint8_t* data, std::size_t size, const std::string& path) {
    return size > 0 && makeInputFile(data, size, path);
}

std::string plainContent(const std::string& path) { return plain(path); }

std::string makeRunFolder(const char* name) {
    // Static because the exit lambda captures nothing and must still reach the path. A later call
    // replaces it, and the removal at exit applies to whatever folder it names then.
    static std::string folder;
    const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    // The process id keeps concurrent runs apart, e.g. /dev/shm/pelvanto_fuzz_1234.
    folder = std::string(base) + "/" + name + "_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    ::setenv("PELVANTO_HOME", folder.c_str(), 1);
    std::atexit([] { std::filesystem::remove_all(folder); });
    return folder;
}

}  // namespace pelvanto::fuzz
