// libFuzzer target for the label file reader.
//
// The first input byte picks how the rest becomes a label file:
//   0  the rest is the file as stored (outer enciphered layer and all);
//   1  the rest is a program of typed values, written through the enciphered
//      layer with the label file password, so the reader's own parsing is
//      reached;
//   2  as 1, after a correct signature and marker;
//   3  as 1, after a correct signature, marker and header (the object lists).
// A program is a sequence of operations: one byte chooses the type (int,
// small int, bool, float, text, byte set), the following bytes give the value.
//
// Every label that reads must write and read back to the same content.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/program.h"
#include "core/records.h"
#include "files/label_file_format.h"
#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "platform/prompts.h"
#include "platform/typed_file.h"

using namespace pelvanto;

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

std::string gFolder;
std::string gInput;
std::string gCheck;

struct HeaderWriter {
    TypedValueFile& f;
    void operator()(const int32_t& v) { f.writeInt(v); }
    void operator()(const bool& v) { f.writeBool(v); }
    void operator()(const float& v) { f.writeFloat(v); }
    void operator()(const std::string& v) { f.writeText(v); }
    void labelPassword(const std::string& v) { f.writeText(v); }
};

class ValueProgram {
  public:
    ValueProgram(const uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    bool more() const { return p_ < end_; }
    uint8_t byte() { return more() ? *p_++ : 0; }
    uint32_t word() {
        uint32_t v = 0;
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
                std::memcpy(&v, &bits, 4);
                file.writeFloat(v);
                break;
            }
            case 4:
                file.writeText(prog.bytes(prog.byte()));
                break;
            default:
                file.writeBytes(std::string_view(prog.bytes(prog.byte())));
                break;
        }
    }
}

bool makeInput(const uint8_t* data, std::size_t size) {
    const int mode = data[0] % 4;
    if (mode == 0) {
        std::ofstream out(gInput, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        return static_cast<bool>(out);
    }
    TypedValueFile file;
    if (!file.create(gInput, labelFilePassword(), kLabelFileStrength)) return false;
    if (mode >= 2) {
        file.writeText(std::string(kLabelFileSignature));
        file.writeBytes(std::string_view(labelFileMarkerBytes()));
    }
    if (mode == 3) {
        LabelDocument doc;
        HeaderWriter w{file};
        w(doc.currentType);
        walkLabelInfo(w, doc.info);
        walkPrintLayout(w, doc.printLayout);
        walkPageHeader(w, doc.printLayout.header);
        walkPageNumbers(w, doc.printLayout.pageNumbers);
        walkLabelPage(w, doc.page);
    }
    ValueProgram prog(data + 1, size - 1);
    writeProgram(file, prog);
    return file.close();
}

std::string plain(const std::string& path) {
    TypedValueFile file;
    if (!file.openForReading(path, labelFilePassword(), kLabelFileStrength)) return {};
    std::string bytes;
    file.readRaw(file.remaining(), bytes);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    gFolder = std::string(base) + "/pelvanto_fuzz_" + std::to_string(::getpid());
    std::filesystem::create_directories(gFolder);
    ::setenv("PELVANTO_HOME", gFolder.c_str(), 1);
    gInput = gFolder + "/input.kvx";
    gCheck = gFolder + "/check.kvx";
    static CancellingPrompts quiet;
    setPrompts(&quiet);
    std::atexit([] { std::filesystem::remove_all(gFolder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0 || !makeInput(data, size)) return 0;
    LabelDocument doc;
    if (!readLabelFile(gInput, doc)) return 0;

    // What was read writes and reads back to the very same content.
    if (std::getenv("PELVANTO_FUZZ_SHOW")) std::fprintf(stderr, "read: %d objects\n", objectCount(doc));
    doc.info.filePath = gCheck;
    if (!writeLabelFile(doc, gCheck)) {
        std::fprintf(stderr, "a label that was read could not be written\n");
        std::abort();
    }
    const std::string first = plain(gCheck);
    LabelDocument again;
    if (!readLabelFile(gCheck, again) || !writeLabelFile(again, gCheck) || plain(gCheck) != first) {
        std::fprintf(stderr, "a label did not read back as written\n");
        std::abort();
    }
    return 0;
}
