#include "data/text_record_cursor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "core/translation.h"
#include "data/data_texts.h"
#include "data/record_values.h"
#include "data/source_connection.h"
#include "platform/codepage.h"

namespace pelvanto {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Bytes read at a time: the pass at open reads large pieces, the records a
// few lines' worth.
constexpr std::size_t kPassChunk = 1 << 20;
constexpr std::size_t kReadChunk = 64 << 10;
// A file this small is kept whole from the pass at open: the run reads it
// as it was then however it changes later.
constexpr std::size_t kKeptWhole = 1 << 20;

std::string cannotRead() { return dataText(7, 70, "LabTriPubTriSource6", "无法读取文本文件"); }

long long modified(const struct stat& st) {
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// The length of a line without the CR before its end.
std::size_t withoutCr(std::string_view line) {
    return !line.empty() && line.back() == '\r' ? line.size() - 1 : line.size();
}

}  // namespace

TextRecordCursor::~TextRecordCursor() { close(); }

void TextRecordCursor::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool TextRecordCursor::open(const std::string& resolvedPath, std::string& why) {
    if (!openFile(resolvedPath, why)) {
        close();
        refused_ = why;
        return false;
    }
    return true;
}

bool TextRecordCursor::openFile(const std::string& resolvedPath, std::string& why) {
    close();
    refused_.clear();
    utf8_ = true;
    whole_ = false;
    lastLine_ = static_cast<std::size_t>(-1);
    lastText_.clear();
    lines_ = longLine_ = nextLine_ = 0;
    first_ = end_ = bufferAt_ = nextAt_ = 0;
    marks_.clear();
    buffer_.clear();
    fd_ = openTextSource(resolvedPath, why);
    if (fd_ < 0) return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        why = cannotRead();
        close();
        return false;
    }
    device_ = st.st_dev;
    inode_ = st.st_ino;
    size_ = st.st_size;
    changed_ = modified(st);

    // One pass: every whole line checked for UTF-8 and counted, the start
    // of every kMarkEvery-th kept.
    std::string pending;          // the line being read, from pendingAt
    std::uint64_t pendingAt = 0;  // where it begins in the file
    std::uint64_t total = 0;
    std::size_t newlines = 0;
    bool bom = false;
    std::string chunk(kPassChunk, '\0');
    marks_.push_back(0);
    for (;;) {
        const ssize_t got = ::read(fd_, chunk.data(), chunk.size());
        if (got < 0) {
            why = cannotRead();
            close();
            return false;
        }
        if (got == 0) break;
        total += static_cast<std::uint64_t>(got);
        if (total > kMaxTextSourceBytes) {
            why = fillTextMarks(dataText(7, 70, "LabTriPubTriSource5", "文本文件大于 %1 MiB"),
                                {std::to_string(kMaxTextSourceBytes >> 20)});
            close();
            return false;
        }
        if (total == static_cast<std::uint64_t>(got))
            bom =
                std::string_view(chunk.data(), static_cast<std::size_t>(got)).substr(0, 3) == kByteOrderMark;
        if (total <= kKeptWhole) buffer_.append(chunk.data(), static_cast<std::size_t>(got));
        std::string_view piece(chunk.data(), static_cast<std::size_t>(got));
        while (!piece.empty()) {
            const std::size_t end = piece.find('\n');
            pending.append(piece.substr(0, end == std::string_view::npos ? piece.size() : end));
            if (withoutCr(pending) > kMaxSourceValueBytes) {
                longLine_ = newlines + 1;
                end_ = pendingAt;
                break;
            }
            if (end == std::string_view::npos) break;
            if (utf8_) utf8_ = isUtf8(pending);
            ++newlines;
            pendingAt += pending.size() + 1;
            if (newlines % kMarkEvery == 0) marks_.push_back(pendingAt);
            pending.clear();
            piece.remove_prefix(end + 1);
        }
        if (longLine_ > 0) break;
    }
    if (longLine_ == 0) {
        end_ = total;
        if (utf8_) utf8_ = isUtf8(pending);
    }
    // A byte-order mark is dropped from a UTF-8 file (a GB18030 one keeps it).
    first_ = utf8_ && bom ? kByteOrderMark.size() : 0;
    const std::uint64_t lastStart = std::max<std::uint64_t>(pendingAt, first_);
    lines_ = newlines + (longLine_ == 0 && lastStart < end_ ? 1 : 0);
    marks_.front() = first_;
    nextLine_ = 0;
    nextAt_ = first_;
    whole_ = total <= kKeptWhole;
    if (whole_) {
        buffer_.resize(static_cast<std::size_t>(end_));
        bufferAt_ = 0;
        close();
    } else {
        buffer_.clear();
        bufferAt_ = first_;
    }
    return true;
}

bool TextRecordCursor::fill(std::string& why) {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_dev != device_ || st.st_ino != inode_ ||
        st.st_size != size_ || modified(st) != changed_) {
        why = cannotRead();
        return false;
    }
    // What lies before the next line is read already.
    if (nextAt_ > bufferAt_) {
        buffer_.erase(0,
                      static_cast<std::size_t>(std::min<std::uint64_t>(nextAt_ - bufferAt_, buffer_.size())));
        bufferAt_ = nextAt_;
    }
    const std::uint64_t from = bufferAt_ + buffer_.size();
    if (from >= end_) return true;
    // A long line doubles what is read, so it is looked through a few times
    // at most.
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(std::max(kReadChunk, buffer_.size()), end_ - from));
    const std::size_t had = buffer_.size();
    buffer_.resize(had + want);
    const ssize_t got = ::pread(fd_, buffer_.data() + had, want, static_cast<off_t>(from));
    if (got <= 0) {
        buffer_.resize(had);
        why = cannotRead();
        return false;
    }
    buffer_.resize(had + static_cast<std::size_t>(got));
    return true;
}

bool TextRecordCursor::line(std::size_t i, std::string& text, std::string& why) {
    if (i >= lines_) {
        why = cannotRead();
        return false;
    }
    // The objects of a label read the same record one after another.
    if (i == lastLine_) {
        text = lastText_;
        return true;
    }
    // Back, or far ahead: from the nearest kept line start at or before i.
    const std::size_t mark = i / kMarkEvery;
    if (i < nextLine_ || mark > nextLine_ / kMarkEvery) {
        nextLine_ = mark * kMarkEvery;
        nextAt_ = marks_[mark];
        if (!whole_) {
            buffer_.clear();
            bufferAt_ = nextAt_;
        }
    }
    for (;;) {
        const std::size_t at = static_cast<std::size_t>(nextAt_ - bufferAt_);
        const std::size_t end = buffer_.find('\n', at);
        const bool last = end == std::string::npos && bufferAt_ + buffer_.size() >= end_;
        if (end == std::string::npos && !last) {
            if (!fill(why)) return false;
            continue;
        }
        const std::size_t stop = end == std::string::npos ? buffer_.size() : end;
        if (nextLine_ == i) {
            const std::string_view raw(buffer_.data() + at,
                                       withoutCr(std::string_view(buffer_).substr(at, stop - at)));
            text = utf8_ ? std::string(raw) : gb18030ToUtf8(raw);
            lastLine_ = i;
            lastText_ = text;
        }
        ++nextLine_;
        nextAt_ = bufferAt_ + stop + 1;
        if (nextLine_ > i) return true;
    }
}

}  // namespace pelvanto
