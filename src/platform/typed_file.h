#pragma once
// The enciphered typed-value file: the container of label files, component
// files, batch data files and the login password file.
//
// Outer layer: a header (magic "PVTF", format version, 24-byte nonce) and the
// whole content enciphered with XChaCha20-Poly1305 under a key that BLAKE2b
// derives from a domain text, the strength number and the file password. A
// wrong password or strength, a cut-short file or any changed byte makes the
// open fail.
//
// Inner layer: typed values one after another: int32 and float32 little-endian
// (4 bytes), bool as an int32 0 or 1, a text as its bytes and a NUL, a byte set
// as a uint32 length and its bytes. So the content of a file that starts with
// a text starts with that text's own bytes, which readers check with readRaw.
//
// Writing collects the content in memory; close() enciphers it into a temporary
// file in the same folder and renames that over the target, so a failed or
// abandoned save never destroys the old file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pelvanto {

// Why a file cannot be opened as a typed-value file, as far as its place
// and size tell before anything is read; None when they allow it (it may
// still be of another kind, damaged, or of another password).
enum class TypedFileProblem { None, CannotOpen, NotRegularFile, TooLarge };
TypedFileProblem typedFileProblem(const std::string& path);

class TypedValueFile {
  public:
    enum class Mode { Closed, Read, Write };

    TypedValueFile() = default;
    ~TypedValueFile();  // an open write file is discarded, not saved
    TypedValueFile(const TypedValueFile&) = delete;
    TypedValueFile& operator=(const TypedValueFile&) = delete;

    // Opens an existing file and deciphers it whole. False when the file is
    // missing or unreadable, or the password, strength or content is wrong.
    bool openForReading(const std::string& path, std::string_view password, int strength);

    // Opens `path` for writing, to create it or replace its contents. False
    // when the folder is missing or not writable, or the file is read-only.
    bool create(const std::string& path, std::string_view password, int strength);

    // Read mode: ends reading. Write mode: enciphers and stores the content,
    // true when the file is in place; after a failed write nothing is stored
    // and false is returned. Closing a closed file returns true.
    bool close();

    // Write mode: gives up without touching the target.
    void discard();

    Mode mode() const { return mode_; }
    bool isOpen() const { return mode_ != Mode::Closed; }

    // Read position back to the start of the content.
    void rewind();

    // The next n bytes as they are stored; false (position unchanged) when
    // fewer than n bytes remain.
    bool readRaw(std::size_t n, std::string& out);

    // Typed reads: false, with the position and target unchanged, when the
    // value is not complete in the remaining bytes (a text without its NUL, a
    // byte set whose length exceeds what remains) or the file is not open for
    // reading.
    bool readInt(int32_t& value);
    bool readBool(bool& value);  // any non-zero int reads as true
    bool readFloat(float& value);
    bool readText(std::string& value);
    bool readBytes(std::vector<uint8_t>& value);

    // One typed read of several values (int32_t, bool, float, std::string,
    // std::vector<uint8_t>), in order; false at the first that fails.
    template <class... Ts>
    bool readValues(Ts&... values) {
        return (readOne(values) && ...);
    }

    // Typed writes; false when the file is not open for writing (or the
    // content would exceed the format's size limit).
    bool writeInt(int32_t value);
    bool writeBool(bool value);
    bool writeFloat(float value);
    bool writeText(std::string_view value);  // a NUL inside the text ends it
    bool writeBytes(const std::vector<uint8_t>& value);
    bool writeBytes(std::string_view bytes);

    template <class... Ts>
    bool writeValues(const Ts&... values) {
        return (writeOne(values) && ...);
    }

    // Read mode: bytes left after the read position.
    std::size_t remaining() const;

    // Largest content a file may hold, enciphered or plain. Reading holds the
    // file and its deciphered content at once, and writing the content and
    // its enciphered form, so a larger file would not fit beside the program
    // in a 32-bit address space; a larger file is refused by its size before
    // any of it is read.
    static constexpr std::size_t kMaxContentSize = std::size_t{256} << 20;

  private:
    bool readOne(int32_t& v) { return readInt(v); }
    bool readOne(bool& v) { return readBool(v); }
    bool readOne(float& v) { return readFloat(v); }
    bool readOne(std::string& v) { return readText(v); }
    bool readOne(std::vector<uint8_t>& v) { return readBytes(v); }
    bool writeOne(const int32_t& v) { return writeInt(v); }
    bool writeOne(const bool& v) { return writeBool(v); }
    bool writeOne(const float& v) { return writeFloat(v); }
    bool writeOne(const std::string& v) { return writeText(v); }
    bool writeOne(const std::string_view& v) { return writeText(v); }
    bool writeOne(const char* v) { return writeText(v ? std::string_view(v) : std::string_view()); }
    bool writeOne(const std::vector<uint8_t>& v) { return writeBytes(v); }

    bool append(const void* data, std::size_t n);
    void appendUnchecked(const void* data, std::size_t n);

    Mode mode_ = Mode::Closed;
    std::string path_;
    std::string tempPath_;
    int tempFd_ = -1;
    bool failed_ = false;
    std::vector<uint8_t> key_;
    std::vector<uint8_t> content_;
    std::size_t pos_ = 0;
};

// The file passwords of the system are settings, so an installation can
// change them; the defaults are the passwords the system has always used.
enum class FilePassword {
    LabelFiles,  // label, component, template and batch data files
    LoginFile,   // the system login password file
};

// The password for `which`: section "Filepass" of the settings file, key
// "labelfile" or "loginfile", with the built-in value as default.
std::string filePassword(FilePassword which);
std::string defaultFilePassword(FilePassword which);

}  // namespace pelvanto
