#pragma once
// A byte set held by a record (the embedded picture file of a picture
// object). The bytes are immutable and shared between copies: copying a
// record, a document or an undo snapshot copies a pointer, not the picture,
// and any change replaces the whole buffer, so no copy ever sees another
// copy's edit. Two blocks compare equal when their bytes are equal.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pelvanto {

class ByteBlock {
  public:
    ByteBlock() = default;
    explicit ByteBlock(std::vector<uint8_t> bytes)
        : bytes_(bytes.empty() ? nullptr : std::make_shared<const std::vector<uint8_t>>(std::move(bytes))) {}
    ByteBlock(const uint8_t* data, size_t size) : ByteBlock(std::vector<uint8_t>(data, data + size)) {}

    bool empty() const { return !bytes_ || bytes_->empty(); }
    size_t size() const { return bytes_ ? bytes_->size() : 0; }
    // May be null when the block is empty; size() is then 0.
    const uint8_t* data() const { return bytes().data(); }
    const std::vector<uint8_t>& bytes() const {
        static const std::vector<uint8_t> kEmpty;
        return bytes_ ? *bytes_ : kEmpty;
    }
    // Replaces the bytes (never changes a buffer that another copy holds).
    void assign(std::vector<uint8_t> bytes) { *this = ByteBlock(std::move(bytes)); }
    void clear() { bytes_.reset(); }

    // True when both blocks hold the very same buffer (for tests and for
    // skipping work on unchanged pictures).
    bool sharesBufferWith(const ByteBlock& other) const { return bytes_ && bytes_ == other.bytes_; }

    friend bool operator==(const ByteBlock& a, const ByteBlock& b) {
        if (a.bytes_ == b.bytes_) return true;
        return a.bytes() == b.bytes();
    }

  private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
};

}  // namespace pelvanto
