#pragma once
// A text source read only as far as it is looked at, and its summary (lines,
// encoding, widest line) counted in one streaming pass, so that a window can
// show the first lines of a large file at once and count the rest aside.
#include <atomic>
#include <cstddef>
#include <string>

#include "data/source_connection.h"

namespace pelvanto {

class TextSourceReader {
  public:
    TextSourceReader() = default;
    TextSourceReader(const TextSourceReader&) = delete;
    TextSourceReader& operator=(const TextSourceReader&) = delete;
    ~TextSourceReader();

    // Opens the file (a regular file within the cap); false with the reason
    // otherwise. `gb18030` reads it as GB18030 whatever its bytes are.
    bool open(const std::string& resolvedPath, std::string& why, bool gb18030 = false);
    // Reads on until `count` lines are found or the file ends (or a line
    // longer than kMaxSourceValueBytes begins: the lines end before it);
    // false when a read fails or the file grows past the cap.
    bool findUpTo(std::size_t count);
    // The whole file has been read.
    bool atEnd() const { return fd_ < 0; }
    std::size_t lineCount() const { return text_.lines.size(); }
    // Whether the lines read so far are UTF-8 (of the whole file once atEnd).
    bool utf8() const { return text_.utf8; }
    // Line i (from 0) as UTF-8.
    std::string line(std::size_t i) const { return text_.line(i); }

  private:
    bool readChunk();
    void close();

    int fd_ = -1;
    bool gb18030_ = false;
    bool started_ = false;     // the first bytes (and a byte-order mark) looked at
    std::size_t checked_ = 0;  // bytes of whole lines checked for UTF-8
    SourceConnection::TextLines text_;
};

// What a text source holds as the print run numbers it: every line a record
// (blank lines too), whether the whole file is UTF-8, and the most fields a
// line has in the layout.
struct TextSourceSummary {
    bool read = false;  // false: refused, unreadable or stopped
    bool utf8 = true;
    std::size_t lines = 0;
    std::size_t fields = 1;
};
// Reads the file through in chunks, without keeping it; gives up (read
// false) as soon as `stop` is set.
TextSourceSummary summarizeTextSource(const std::string& resolvedPath, int layout,
                                      const std::string& delimiter, const std::atomic<bool>& stop);

}  // namespace pelvanto
