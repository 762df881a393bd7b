/*
 * Reads dBase header bytes: dbfHeaderRefusal checks the record count and the header and record
 * lengths at bytes 4–11 against the file's size, and listDbfFields reads the field names from the
 * 32-byte descriptors after the first 32 bytes. Header numbers are read least significant byte
 * first: the bytes are reversed, written as hexadecimal text and parsed in base 16.
 */
#include "data/dbf_header.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "core/translation.h"
#include "data/connection_texts.h"
#include "data/data_texts.h"
#include "data/source_files.h"
#include "data/source_opening.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/regular_file.h"

namespace pelvanto {

int64_t littleEndianValue(const std::vector<uint8_t>& bytes) {
    // Most significant byte first: {0x61, 0x00} becomes "0061", which is 97.
    std::vector<uint8_t> reversed(bytes.rbegin(), bytes.rend());
    return hexTextToNumber(bytesToHexText(reversed), 0, true);
}

std::string bytesToHexText(const std::vector<uint8_t>& bytes) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

int64_t hexTextToNumber(std::string_view text, int baseSelector, bool flag) {
    if (!flag || baseSelector == 1) return static_cast<int64_t>(std::trunc(textToNumber(text)));
    const int base = baseSelector == 2 ? 8 : baseSelector == 3 ? 2 : 16;
    int64_t value = 0, weight = 1;
    // Places are weighed from the right, each one base times the last; a character that is no
    // base-16 digit adds nothing but keeps its place, so "1Z" in base 16 is 16.
    for (std::size_t i = text.size(); i-- > 0;) {
        const char c = text[i];
        int d = 0;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        value += d * weight;
        weight *= base;
    }
    return value;
}

std::string dbfHeaderRefusal(int fd, std::string_view shown) {
    uint8_t head[12] = {};
    std::size_t got = 0;
    // Reads from offset 0 until the 12 bytes are in or a read ends or fails; a short file leaves
    // got below 12.
    while (got < sizeof head) {
        const ssize_t n = ::pread(fd, head + got, sizeof head - got, static_cast<off_t>(got));
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fillTextMarks(dataText(7, 70, "LabTriPubTriFile2", "无法读取文件“%1”。"),
                             {std::string(shown)});
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    const uint64_t records = littleEndianValue({head[4], head[5], head[6], head[7]});
    const uint64_t headerLength = littleEndianValue({head[8], head[9]});
    const uint64_t recordLength = littleEndianValue({head[10], head[11]});
    // A header of at least its own 32 bytes and the field list's end mark.
    if (got < sizeof head || headerLength < 33 || headerLength > size)
        return fillTextMarks(dataText(7, 70, "LabTriPubTriFile3", "“%1”不是 dBase 文件：它的文件头不完整。"),
                             {std::string(shown)});
    // At most 2^32 records of at most 2^16 bytes: the product fits.
    if (records > 0 && (recordLength == 0 || headerLength + records * recordLength > size)) {
        // The count the file can hold: a 1000-byte file with a 97-byte header and 100-byte records
        // that claims 10 records holds (1000 − 97) / 100 = 9, and is refused.
        const uint64_t held = recordLength == 0 ? 0 : (size - headerLength) / recordLength;
        return fillTextMarks(dataText(7, 70, "LabTriPubTriFile4",
                                      "dBase 文件“%1”的文件头说它有 %2 条记录，文件里只有 %3 条。"),
                             {std::string(shown), std::to_string(records), std::to_string(held)});
    }
    return {};
}

std::string dbfFileRefusal(const std::string& path, std::string_view shown) {
    const int fd = openRegularFile(path);
    if (fd < 0) return sourceFileReason(path, shown);
    std::string why = dbfHeaderRefusal(fd, shown);
    ::close(fd);
    return why;
}

void listDbfFields(std::string_view labelFolder, std::string_view path, CheckedList& list) {
    const std::string file = resolveSourceFile(labelFolder, path);
    // An unresolved path leaves the list as it was; past this point the list is emptied even when
    // the file then fails to open or its header is short.
    if (file.empty()) return;
    list.clear();
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return;
    std::vector<uint8_t> head(32);
    const std::size_t got = std::fread(head.data(), 1, head.size(), f);
    if (got < 10) {
        std::fclose(f);
        return;
    }
    const int64_t h = littleEndianValue({head[8], head[9]});
    // The header is 32 bytes, then 32 per field, then one end byte: a 97-byte header gives (97 −
    // 33) / 32 = 2 fields.
    const int64_t n = (h - 33) / 32;  // truncated toward zero
    if (n <= 0) {
        std::fclose(f);
        return;
    }
    std::vector<uint8_t> header(static_cast<std::size_t>(h));
    std::rewind(f);
    const std::size_t have = std::fread(header.data(), 1, header.size(), f);
    std::fclose(f);
    for (int64_t i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(32 * i);
        // A file shorter than its header says ends the list at the last whole descriptor read.
        if (at + 32 > have) break;
        std::string name;
        for (std::size_t k = 0; k < 11 && header[at + k] != 0; ++k) name += static_cast<char>(header[at + k]);
        list.append(userTextToUtf8(name), static_cast<int>(i));
    }
}

}  // namespace pelvanto
