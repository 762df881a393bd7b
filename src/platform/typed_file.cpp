/*
 * Keeps typed values (32-bit integers, booleans, floats, NUL-ended texts and length-counted bytes,
 * all little-endian) in a file sealed with XChaCha20-Poly1305, under a key hashed from a password
 * and a strength. openForReading decrypts the whole file into memory, and the read methods then
 * hand out values from a cursor. create opens a work file, the write methods gather values in
 * memory, and close encrypts them and renames the work file over the target. The file is an
 * eight-byte prefix, a random nonce, then the ciphertext with its tag, the prefix being
 * authenticated as associated data.
 */
#include "platform/typed_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/ini_file.h"
#include "platform/whole_file.h"
#include "platform/work_file.h"

namespace pelvanto {

namespace {

constexpr char kMagic[4] = {'P', 'V', 'T', 'F'};
constexpr uint16_t kVersion = 1;
// The magic, the version in two little-endian bytes, then two zero bytes.
constexpr std::size_t kPrefixSize = 8;  // magic, version, reserved
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
// The prefix plus the 24-byte nonce, which is read from the file when opening and drawn at random
// when closing.
constexpr std::size_t kHeaderSize = kPrefixSize + kNonceSize;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr std::size_t kKeySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr char kKeyDomain[] = "Pelvanto typed-value file key v1";

// sodium_init runs once, at the first call; a failure is kept, and every later open or create
// returns false.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Lowest byte first: 0x01020304 is written as 04 03 02 01.
void putLe32(uint8_t* out, uint32_t v) {
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
    out[2] = static_cast<uint8_t>(v >> 16);
    out[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t getLe32(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) |
           (static_cast<uint32_t>(in[2]) << 16) | (static_cast<uint32_t>(in[3]) << 24);
}

// A 32-byte crypto_generichash of domain, strength and password. A different strength gives a
// different key, so a file written with one strength does not open with another.
std::vector<uint8_t> deriveKey(std::string_view password, int strength) {
    std::vector<uint8_t> key(kKeySize);
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, key.size());
    // The domain text (with its NUL) and the fixed-size strength come first,
    // so no two (strength, password) pairs hash the same input.
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kKeyDomain), sizeof kKeyDomain);
    uint8_t strengthBytes[4];
    putLe32(strengthBytes, static_cast<uint32_t>(strength));
    crypto_generichash_update(&state, strengthBytes, sizeof strengthBytes);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(password.data()),
                              password.size());
    crypto_generichash_final(&state, key.data(), key.size());
    return key;
}

// Version 1 gives the bytes 01 00 after the magic.
void makePrefix(uint8_t* out) {
    std::memcpy(out, kMagic, 4);
    out[4] = static_cast<uint8_t>(kVersion);
    out[5] = static_cast<uint8_t>(kVersion >> 8);
    out[6] = 0;
    out[7] = 0;
}

// True, with the whole file in `data`, only for a regular file that starts with the expected
// prefix and whose size lies between header plus tag (empty content) and header plus tag plus
// kMaxContentSize.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& data) {
    // Non-blocking, so a FIFO in place of a label file cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<uint64_t>(st.st_size) >= kHeaderSize + kTagSize &&
              static_cast<uint64_t>(st.st_size) <= kHeaderSize + kTagSize + TypedValueFile::kMaxContentSize;
    // The prefix is checked before the file is read whole, so a large file
    // that is no typed-value file is never loaded.
    uint8_t expected[kPrefixSize];
    makePrefix(expected);
    uint8_t prefix[kPrefixSize];
    // pread leaves the file offset at 0, so the loop below still reads from the first byte.
    ok = ok && ::pread(fd, prefix, kPrefixSize, 0) == static_cast<ssize_t>(kPrefixSize) &&
         std::memcmp(prefix, expected, kPrefixSize) == 0;
    if (ok) {
        data.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
            // A read cut short by a signal is retried; end of file or an error ends the loop.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // A file that shrank while being read is cut short, and fails.
        ok = done == data.size();
    }
    ::close(fd);
    return ok;
}

}  // namespace

// A write that was never closed is discarded, so the target stays as it was.
TypedValueFile::~TypedValueFile() {
    if (mode_ == Mode::Write)
        discard();
    else
        close();
}

// Judges only the file's status: it checks neither the prefix nor the password, so None does not
// promise that openForReading succeeds.
TypedFileProblem typedFileProblem(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return TypedFileProblem::CannotOpen;
    struct stat st {};
    const bool stated = fstat(fd, &st) == 0;
    ::close(fd);
    if (!stated || !S_ISREG(st.st_mode)) return TypedFileProblem::NotRegularFile;
    if (static_cast<uint64_t>(st.st_size) > kHeaderSize + kTagSize + TypedValueFile::kMaxContentSize)
        return TypedFileProblem::TooLarge;
    return TypedFileProblem::None;
}

bool TypedValueFile::openForReading(const std::string& path, std::string_view password, int strength) {
    if (isOpen()) {
        if (mode_ == Mode::Write)
            discard();
        else
            close();
    }
    if (!sodiumReady()) return false;
    std::vector<uint8_t> data;
    if (!readWholeFile(path, data)) return false;
    uint8_t prefix[kPrefixSize];
    makePrefix(prefix);
    // The data read whole is checked again, as the file can change between the pread and the
    // reads.
    if (std::memcmp(data.data(), prefix, kPrefixSize) != 0) return false;
    const std::vector<uint8_t> key = deriveKey(password, strength);
    // readWholeFile guarantees at least header plus tag, so this cannot go below the tag size; an
    // empty content gives cipherSize == kTagSize and an empty `plain`.
    const std::size_t cipherSize = data.size() - kHeaderSize;
    std::vector<uint8_t> plain(cipherSize - kTagSize);
    unsigned long long plainSize = 0;
    // The prefix is authenticated too, so a changed version byte fails as well.
    const int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(
        plain.data(), &plainSize, nullptr, data.data() + kHeaderSize, cipherSize, data.data(), kPrefixSize,
        data.data() + kPrefixSize, key.data());
    // A wrong password or strength, or any changed byte, fails here, and the object stays closed.
    if (rc != 0) return false;
    plain.resize(static_cast<std::size_t>(plainSize));
    content_ = std::move(plain);
    pos_ = 0;
    path_ = path;
    mode_ = Mode::Read;
    failed_ = false;
    return true;
}

bool TypedValueFile::create(const std::string& path, std::string_view password, int strength) {
    if (isOpen()) {
        if (mode_ == Mode::Write)
            discard();
        else
            close();
    }
    if (!sodiumReady() || path.empty()) return false;
    struct stat st {};
    mode_t fileMode = 0;
    // An existing file's permission bits carry over, so a 0600 file stays 0600; a new file takes
    // newFileMode().
    if (::stat(path.c_str(), &st) == 0) {
        // Replacing keeps the file's permissions; a read-only file or a folder
        // is refused as it would be by opening it for writing.
        if (!S_ISREG(st.st_mode) || ::access(path.c_str(), W_OK) != 0) return false;
        fileMode = st.st_mode & 07777;
    } else {
        fileMode = newFileMode();
    }
    removeStaleWorkFiles(path);
    WorkFile work = createWorkFile(path, fileMode);
    if (work.fd < 0) return false;
    // The key is kept until close or discard zero it, so the password is not needed again.
    key_ = deriveKey(password, strength);
    tempFd_ = work.fd;
    tempPath_ = work.path;
    path_ = path;
    content_.clear();
    pos_ = 0;
    failed_ = false;
    mode_ = Mode::Write;
    return true;
}

// For a read file only the content is freed. For a write file it returns false, with the target
// untouched, when an earlier write overran the limit or any step here fails.
bool TypedValueFile::close() {
    if (mode_ == Mode::Closed) return true;
    if (mode_ == Mode::Read) {
        content_.clear();
        content_.shrink_to_fit();
        pos_ = 0;
        mode_ = Mode::Closed;
        return true;
    }
    if (failed_) {
        discard();
        return false;
    }
    std::vector<uint8_t> out(kHeaderSize + content_.size() + kTagSize);
    makePrefix(out.data());
    // A fresh nonce on each save, under the same key.
    randombytes_buf(out.data() + kPrefixSize, kNonceSize);
    unsigned long long cipherSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(out.data() + kHeaderSize, &cipherSize, content_.data(),
                                               content_.size(), out.data(), kPrefixSize, nullptr,
                                               out.data() + kPrefixSize, key_.data());
    // The ciphertext is the content plus a 16-byte tag, so 10 bytes of content make 8 + 24 + 10 +
    // 16 = 58 bytes.
    out.resize(kHeaderSize + static_cast<std::size_t>(cipherSize));
    // The bytes are on disk before the rename makes the name point at them.
    bool ok = writeAllBytes(tempFd_, out.data(), out.size()) && ::fsync(tempFd_) == 0;
    ok = ok && ::rename(tempPath_.c_str(), path_.c_str()) == 0;
    if (!ok) ::unlink(tempPath_.c_str());
    // Closed (and its lock released) only once it is in place or removed.
    ok = (::close(tempFd_) == 0) && ok;
    tempFd_ = -1;
    sodium_memzero(key_.data(), key_.size());
    key_.clear();
    content_.clear();
    content_.shrink_to_fit();
    tempPath_.clear();
    mode_ = Mode::Closed;
    return ok;
}

// Drops a write: the work file is unlinked and the key wiped, while the target stays. For a read
// file it acts as close, and on a closed file it does nothing.
void TypedValueFile::discard() {
    if (mode_ == Mode::Read) {
        close();
        return;
    }
    if (mode_ != Mode::Write) return;
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    if (tempFd_ >= 0) ::close(tempFd_);
    tempFd_ = -1;
    tempPath_.clear();
    sodium_memzero(key_.data(), key_.size());
    key_.clear();
    content_.clear();
    content_.shrink_to_fit();
    failed_ = false;
    mode_ = Mode::Closed;
}

void TypedValueFile::rewind() { pos_ = 0; }

// Zero unless reading, so every read method fails on a file being written or closed.
std::size_t TypedValueFile::remaining() const { return mode_ == Mode::Read ? content_.size() - pos_ : 0; }

bool TypedValueFile::readRaw(std::size_t n, std::string& out) {
    if (mode_ != Mode::Read || n > remaining()) return false;
    out.assign(reinterpret_cast<const char*>(content_.data() + pos_), n);
    pos_ += n;
    return true;
}

bool TypedValueFile::readInt(int32_t& value) {
    if (mode_ != Mode::Read || remaining() < 4) return false;
    value = static_cast<int32_t>(getLe32(content_.data() + pos_));
    pos_ += 4;
    return true;
}

// Any nonzero integer reads as true.
bool TypedValueFile::readBool(bool& value) {
    int32_t v = 0;
    if (!readInt(v)) return false;
    value = v != 0;
    return true;
}

// The four bytes are the float's bit pattern, the reverse of writeFloat.
bool TypedValueFile::readFloat(float& value) {
    if (mode_ != Mode::Read || remaining() < 4) return false;
    const uint32_t bits = getLe32(content_.data() + pos_);
    std::memcpy(&value, &bits, sizeof value);
    pos_ += 4;
    return true;
}

// A text runs up to the next NUL, and the cursor moves past it; with no NUL before the end,
// nothing is read and the cursor stays.
bool TypedValueFile::readText(std::string& value) {
    if (mode_ != Mode::Read) return false;
    const uint8_t* begin = content_.data() + pos_;
    const void* nul = std::memchr(begin, 0, remaining());
    if (!nul) return false;
    const std::size_t length = static_cast<std::size_t>(static_cast<const uint8_t*>(nul) - begin);
    value.assign(reinterpret_cast<const char*>(begin), length);
    pos_ += length + 1;
    return true;
}

// The bytes 03 00 00 00 61 62 63 give {0x61, 0x62, 0x63} and move the cursor by 7.
bool TypedValueFile::readBytes(std::vector<uint8_t>& value) {
    if (mode_ != Mode::Read || remaining() < 4) return false;
    const uint32_t length = getLe32(content_.data() + pos_);
    // The count is checked against what is left before anything is allocated.
    if (length > remaining() - 4) return false;
    const uint8_t* begin = content_.data() + pos_ + 4;
    value.assign(begin, begin + length);
    pos_ += 4 + length;
    return true;
}

// Exceeding the limit sets failed_, which stops every later write and makes close discard the
// file.
bool TypedValueFile::append(const void* data, std::size_t n) {
    if (mode_ != Mode::Write || failed_) return false;
    // Written as a subtraction so that the sum cannot wrap; content_ stays within kMaxContentSize,
    // so the difference is not negative.
    if (n > kMaxContentSize - content_.size()) {
        failed_ = true;
        return false;
    }
    appendUnchecked(data, n);
    return true;
}

void TypedValueFile::appendUnchecked(const void* data, std::size_t n) {
    // Bytes into bytes: one block copy, not an element-by-element conversion.
    const auto* bytes = static_cast<const uint8_t*>(data);
    content_.insert(content_.end(), bytes, bytes + n);
}

bool TypedValueFile::writeInt(int32_t value) {
    uint8_t bytes[4];
    putLe32(bytes, static_cast<uint32_t>(value));
    return append(bytes, 4);
}

bool TypedValueFile::writeBool(bool value) { return writeInt(value ? 1 : 0); }

bool TypedValueFile::writeFloat(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    uint8_t bytes[4];
    putLe32(bytes, bits);
    return append(bytes, 4);
}

bool TypedValueFile::writeText(std::string_view value) {
    // A text ends at its first NUL, as a zero-terminated text does.
    if (const auto nul = value.find('\0'); nul != std::string_view::npos) value = value.substr(0, nul);
    // One more byte is needed for the NUL; a text too long fails the whole write, as append does.
    if (mode_ != Mode::Write || failed_ || value.size() + 1 > kMaxContentSize - content_.size()) {
        if (mode_ == Mode::Write) failed_ = true;
        return false;
    }
    appendUnchecked(value.data(), value.size());
    content_.push_back(0);
    return true;
}

bool TypedValueFile::writeBytes(std::string_view bytes) {
    // The first size test comes before adding 4, so bytes.size() + 4 cannot wrap around.
    if (mode_ != Mode::Write || failed_ || bytes.size() > kMaxContentSize ||
        bytes.size() + 4 > kMaxContentSize - content_.size()) {
        if (mode_ == Mode::Write) failed_ = true;
        return false;
    }
    uint8_t length[4];
    putLe32(length, static_cast<uint32_t>(bytes.size()));
    appendUnchecked(length, 4);
    appendUnchecked(bytes.data(), bytes.size());
    return true;
}

bool TypedValueFile::writeBytes(const std::vector<uint8_t>& value) {
    return writeBytes(std::string_view(reinterpret_cast<const char*>(value.data()), value.size()));
}

// The built-in password of each kind of file.
std::string defaultFilePassword(FilePassword which) {
    switch (which) {
        case FilePassword::LabelFiles:
            return "Qoxit&4826pz梅Wen#Dulas岳@Fenwickle*rug";
        case FilePassword::LoginFile:
            return "entry@qorvast-tib@marzipans";
    }
    return {};
}

// Read from the Filepass settings under labelfile or loginfile, with the built-in password as the
// default.
std::string filePassword(FilePassword which) {
    const char* key = which == FilePassword::LabelFiles ? "labelfile" : "loginfile";
    return readSetting("Filepass", key, defaultFilePassword(which));
}

}  // namespace pelvanto
