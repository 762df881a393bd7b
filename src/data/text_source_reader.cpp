/*
 * Reads a text source lazily and summarizes it. open resets the state and opens the descriptor;
 * findUpTo walks text_.bytes from newline to newline, calling readChunk whenever no newline is
 * left and the file has not ended. It records each line's start and its length without a CR in
 * text_.lines. readChunk appends up to 64 KiB per read and closes the descriptor at end of file,
 * which is what atEnd reports. summarizeTextSource is separate: it streams the whole file once
 * without keeping it, counting lines and the most fields a line has.
 */
#include "data/text_source_reader.h"

#include <unistd.h>

#include <string_view>
#include <vector>

#include "data/record_values.h"
#include "data/text_layouts.h"
#include "platform/codepage.h"

namespace pelvanto {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Bytes read at a time: the first grid page of a usual file comes in one read.
constexpr std::size_t kReaderChunk = 64 << 10;
constexpr std::size_t kSummaryChunk = 1 << 20;

// Only one CR is removed, so "a\r\r" gives "a\r".
std::string_view withoutLineEnd(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

TextSourceReader::~TextSourceReader() { close(); }

void TextSourceReader::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool TextSourceReader::open(const std::string& resolvedPath, std::string& why, bool gb18030) {
    close();
    // Clearing text_ lets a reader be opened again without lines or bytes from the previous file.
    text_ = {};
    gb18030_ = gb18030;
    text_.utf8 = !gb18030;
    started_ = false;
    checked_ = 0;
    fd_ = openTextSource(resolvedPath, why);
    return fd_ >= 0;
}

bool TextSourceReader::readChunk() {
    char chunk[kReaderChunk];
    const ssize_t got = ::read(fd_, chunk, sizeof chunk);
    // A read error and growth past kMaxTextSourceBytes both close the descriptor and return false;
    // bytes already appended stay in text_.bytes.
    if (got < 0 || text_.bytes.size() + static_cast<std::size_t>(got) > kMaxTextSourceBytes) {
        close();
        return false;
    }
    // Closing at end of file is how atEnd and findUpTo learn that no more bytes will come.
    if (got == 0) {
        close();
        return true;
    }
    text_.bytes.append(chunk, static_cast<std::size_t>(got));
    // A byte-order mark is dropped from a UTF-8 file (a GB18030 one keeps it).
    if (!started_ && (text_.bytes.size() >= kByteOrderMark.size() || atEnd())) {
        started_ = true;
        if (!gb18030_ && std::string_view(text_.bytes).substr(0, 3) == kByteOrderMark)
            text_.bytes.erase(0, 3);
    }
    return true;
}

bool TextSourceReader::findUpTo(std::size_t count) {
    while (text_.lines.size() < count) {
        const std::size_t start = text_.scanned;
        std::size_t end = text_.bytes.find('\n', start);
        if (end == std::string::npos) {
            // A line longer than a field's value is not read on: the lines
            // before it are those the run prints (it refuses this one).
            if (text_.bytes.size() - start > kMaxSourceValueBytes + 1) {
                text_.bytes.resize(start);
                text_.longLine = text_.lines.size() + 1;
                close();
                break;
            }
            if (!atEnd()) {
                if (!readChunk()) return false;
                continue;
            }
            // A file ending in '\n' gives no extra empty line after it.
            if (start >= text_.bytes.size()) break;
            end = text_.bytes.size();
        }
        // A line end is never inside a UTF-8 sequence: whole lines are checked.
        if (text_.utf8) text_.utf8 = isUtf8(std::string_view(text_.bytes).substr(start, end - start));
        const std::size_t length =
            withoutLineEnd(std::string_view(text_.bytes).substr(start, end - start)).size();
        text_.lines.emplace_back(start, length);
        text_.scanned = end + 1;
    }
    return true;
}

TextSourceSummary summarizeTextSource(const std::string& resolvedPath, int layout,
                                      const std::string& delimiter, const std::atomic<bool>& stop) {
    std::vector<char> chunk(kSummaryChunk);
    // The first pass takes the bytes as UTF-8; a line that is not sends it to
    // a second pass that reads the file as GB18030.
    for (const bool asUtf8 : {true, false}) {
        TextSourceSummary s;
        s.utf8 = asUtf8;
        std::string why;
        const int fd = openTextSource(resolvedPath, why);
        if (fd < 0) return {};
        std::string pending;
        std::size_t total = 0;
        bool first = true;
        bool notUtf8 = false;
        // Every line is counted, even the one that ends the UTF-8 pass. Fields are only counted
        // for a layout other than 0, so fields stays 1 for whole lines.
        auto take = [&](std::string_view line) {
            ++s.lines;
            if (asUtf8 && !isUtf8(line)) {
                notUtf8 = true;
                return;
            }
            if (layout == 0) return;
            line = withoutLineEnd(line);
            const std::size_t fields = asUtf8 ? countTextLineFields(line, layout, delimiter)
                                              : countTextLineFields(gb18030ToUtf8(line), layout, delimiter);
            s.fields = std::max(s.fields, fields);
        };
        ssize_t got = 0;
        while (!notUtf8 && (got = ::read(fd, chunk.data(), chunk.size())) > 0) {
            total += static_cast<std::size_t>(got);
            // Stopping or passing the cap leaves got above zero, which makes the check after the
            // loop return an unread summary.
            if (stop.load(std::memory_order_relaxed) || total > kMaxTextSourceBytes) break;
            pending.append(chunk.data(), static_cast<std::size_t>(got));
            if (first && pending.size() >= kByteOrderMark.size()) {
                first = false;
                // The mark is only dropped in the UTF-8 pass; the GB18030 pass keeps it as text.
                if (asUtf8 && std::string_view(pending).substr(0, 3) == kByteOrderMark) pending.erase(0, 3);
            }
            std::size_t start = 0;
            for (std::size_t end = pending.find('\n'); end != std::string::npos && !notUtf8;
                 end = pending.find('\n', start)) {
                take(std::string_view(pending).substr(start, end - start));
                start = end + 1;
            }
            // Only the unfinished last line stays pending for the next chunk.
            pending.erase(0, start);
        }
        ::close(fd);
        if (notUtf8) continue;
        if (got != 0 || stop.load(std::memory_order_relaxed)) return {};
        if (first && asUtf8 && pending == kByteOrderMark) pending.clear();
        // A last line without a newline is still a record.
        if (!pending.empty()) take(pending);
        if (notUtf8) continue;
        s.read = true;
        return s;
    }
    return {};
}

}  // namespace pelvanto
