#pragma once
// A text source as a run reads it: every line a record (blank lines too),
// found by reading forward through the file, with no more of it kept than
// the part being read and where every kMarkEvery-th line begins. A run reads
// its records in order, so its memory does not grow with the file; a record
// before the last one read is found again from the nearest kept line start.
// The records are those the whole file read at once gives: UTF-8 when every
// line is (a byte-order mark dropped), else GB18030; a CR before a line end
// is no part of the line; the records end before a line longer than
// kMaxSourceValueBytes. A file of at most 1 MiB is kept whole from its
// first read, so the run reads it as it was then; a larger one that changes
// after it was opened fails the reads that follow, so a run never mixes two
// versions of it.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pelvanto {

class TextRecordCursor {
  public:
    static constexpr std::size_t kMarkEvery = 4096;

    TextRecordCursor() = default;
    TextRecordCursor(const TextRecordCursor&) = delete;
    TextRecordCursor& operator=(const TextRecordCursor&) = delete;
    ~TextRecordCursor();

    // Opens the file and reads it through once for its encoding, its lines
    // and the first line too long; false with the reason when it cannot be
    // opened or read, or holds more than kMaxTextSourceBytes (the reason is
    // then also its refusal).
    bool open(const std::string& resolvedPath, std::string& why);
    // Why the source gives no records (empty while it can give them).
    const std::string& refusal() const { return refused_; }
    void refuse(std::string why) { refused_ = std::move(why); }

    std::size_t lineCount() const { return lines_; }
    // The line (from 1) longer than kMaxSourceValueBytes where the records
    // end; 0 when there is none.
    std::size_t longLine() const { return longLine_; }
    bool utf8() const { return utf8_; }

    // Line i (from 0, below lineCount) as UTF-8; false with the reason when
    // the file can no longer be read or changed since it was opened.
    bool line(std::size_t i, std::string& text, std::string& why);

  private:
    bool openFile(const std::string& resolvedPath, std::string& why);
    bool fill(std::string& why);
    void close();

    std::string refused_;
    bool whole_ = false;  // buffer_ holds the whole file from offset 0
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    off_t size_ = 0;
    long long changed_ = 0;  // modification time, nanoseconds
    bool utf8_ = true;
    std::size_t lines_ = 0;
    std::size_t longLine_ = 0;
    std::uint64_t first_ = 0;           // where line 0 begins (after a byte-order mark)
    std::uint64_t end_ = 0;             // where the records' bytes end
    std::vector<std::uint64_t> marks_;  // where line k * kMarkEvery begins
    // The bytes read from bufferAt_ on, and the next line to be found.
    std::string buffer_;
    std::uint64_t bufferAt_ = 0;
    std::size_t nextLine_ = 0;
    std::uint64_t nextAt_ = 0;
    // The line last given, which the next object of the label asks again.
    std::size_t lastLine_ = static_cast<std::size_t>(-1);
    std::string lastText_;
};

}  // namespace pelvanto
