/*
 * Builds the bytes of an .xls file holding one sheet of text cells. Cell records are made first
 * into a buffer while SharedStrings gives each distinct text its index. The global records, which
 * carry the finished string table, come next; then the sheet's start offset is patched into them,
 * and the sheet records with the buffered cells follow. add16 and add32 write every integer
 * little-endian, and the stream is wrapped with compoundFileWithStream.
 */
#include "datawindows/batch/biff8_workbook.h"

#include <QString>
#include <cstdint>
#include <unordered_map>

#include "datawindows/batch/compound_file.h"

namespace pelvanto {

namespace {

// The largest body SharedStrings puts in one record before going on in the next.
constexpr std::size_t kMaxRecord = 8224;

void add16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void add32(std::string& out, uint32_t v) {
    add16(out, static_cast<uint16_t>(v & 0xFFFF));
    add16(out, static_cast<uint16_t>(v >> 16));
}

// Each record is its 16-bit type, its 16-bit body length and the body.
void record(std::string& out, uint16_t type, const std::string& body) {
    add16(out, type);
    add16(out, static_cast<uint16_t>(body.size()));
    out += body;
}

// The limit counts UTF-16 code units, not UTF-8 bytes.
std::u16string utf16(const std::string& text, std::size_t limit) {
    std::u16string s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
    if (s.size() > limit) s.resize(limit);
    return s;
}

void addChars(std::string& out, const std::u16string& s) {
    for (char16_t c : s) add16(out, static_cast<uint16_t>(c));
}

std::string bof(uint16_t kind) {
    std::string b;
    add16(b, 0x0600);
    add16(b, kind);
    add16(b, 0x0DBB);
    add16(b, 0x07CC);
    add32(b, 0);
    add32(b, 0x06);
    return b;
}

std::string font() {
    std::string b;
    add16(b, 200);
    add16(b, 0);
    add16(b, 0x7FFF);
    add16(b, 400);
    add16(b, 0);
    b += std::string(4, '\0');  // underline, family, charset, reserved
    b += static_cast<char>(5);
    b += '\0';
    b += "Arial";
    return b;
}

// The 15 style entries take indexes 0 to 14, so the one xf(false) entry is index 15, the format
// every cell record uses.
std::string xf(bool style) {
    std::string b;
    add16(b, 0);
    add16(b, 0);
    add16(b, style ? 0xFFF5 : 0x0001);
    b += static_cast<char>(0x20);
    b += '\0';
    b += '\0';
    b += static_cast<char>(style ? 0x00 : 0xF8);
    add32(b, 0);
    add32(b, 0);
    add16(b, 0x20C0);
    return b;
}

// The shared string table, split into CONTINUE records where it outgrows one.
class SharedStrings {
  public:
    // Equal texts share one index and every call counts as a reference: "a", "b", "a" get 0, 1, 0
    // with 3 references and 2 unique strings. order_ points at map keys, which unordered_map keeps
    // in place as it grows.
    uint32_t indexOf(const std::u16string& s) {
        auto [it, added] = index_.try_emplace(s, static_cast<uint32_t>(order_.size()));
        if (added) order_.push_back(&it->first);
        ++references_;
        return it->second;
    }

    void write(std::string& out) const {
        std::vector<std::string> parts(1);
        add32(parts[0], references_);
        add32(parts[0], static_cast<uint32_t>(order_.size()));
        for (const std::u16string* s : order_) {
            // A new part starts when fewer than 5 bytes remain, so a string's 3-byte header and
            // its first character stay together.
            if (kMaxRecord - parts.back().size() < 5) parts.emplace_back();
            add16(parts.back(), static_cast<uint16_t>(s->size()));
            parts.back() += static_cast<char>(0x01);
            for (char16_t c : *s) {
                // Splitting inside a string repeats the flag byte at the start of the continuation
                // part.
                if (kMaxRecord - parts.back().size() < 2) {
                    parts.emplace_back();
                    parts.back() += static_cast<char>(0x01);  // the string goes on in 16-bit characters
                }
                add16(parts.back(), static_cast<uint16_t>(c));
            }
        }
        // The counts and the first strings go in the main record; each later part becomes its own
        // continuation record.
        record(out, 0x00FC, parts[0]);
        for (std::size_t i = 1; i < parts.size(); ++i) record(out, 0x003C, parts[i]);
    }

  private:
    std::unordered_map<std::u16string, uint32_t> index_;
    std::vector<const std::u16string*> order_;
    uint32_t references_ = 0;
};

// sheetOffsetAt receives where the sheet offset lies in the returned text, for the caller to patch
// once the globals' size is known.
std::string globals(const std::u16string& sheet, const SharedStrings& strings, std::size_t& sheetOffsetAt) {
    std::string g;
    record(g, 0x0809, bof(0x0005));
    std::string cp;
    // Cells carry their own UTF-16 texts; 1252 is what readers expect here.
    add16(cp, 0x04E4);
    record(g, 0x0042, cp);
    std::string w;
    for (uint16_t v : {0, 0, 0x2000, 0x1000, 0x38, 0, 0, 1, 0x258}) add16(w, v);
    record(g, 0x003D, w);
    for (int i = 0; i < 4; ++i) record(g, 0x0031, font());
    for (int i = 0; i < 15; ++i) record(g, 0x00E0, xf(true));
    record(g, 0x00E0, xf(false));
    std::string style;
    add16(style, 0x8000);
    style += '\0';
    style += static_cast<char>(0xFF);
    record(g, 0x0293, style);
    std::string bound;
    add32(bound, 0);  // patched with the sheet's offset
    bound += '\0';
    bound += '\0';
    // The name length is one byte; the caller cuts the name to 31 characters first.
    bound += static_cast<char>(sheet.size());
    bound += static_cast<char>(0x01);
    addChars(bound, sheet);
    // The record's 4-byte header comes before its body, and the offset is the body's first 4
    // bytes, hence g.size() + 4.
    sheetOffsetAt = g.size() + 4;
    record(g, 0x0085, bound);
    strings.write(g);
    record(g, 0x000A, {});
    return g;
}

}  // namespace

std::string biff8Workbook(const std::string& sheetName, const SheetRows& rows) {
    std::size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    // These limits keep every row and column index below within the 16 bits the cell records use.
    if (rows.size() > kBiff8MaxRows || columns > kBiff8MaxColumns) return {};

    SharedStrings strings;
    std::string cells;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // An empty text is a blank cell: some readers refuse empty shared strings.
            if (rows[r][c].empty()) continue;
            std::string b;
            add16(b, static_cast<uint16_t>(r));
            add16(b, static_cast<uint16_t>(c));
            add16(b, 15);
            add32(b, strings.indexOf(utf16(rows[r][c], 32767)));
            record(cells, 0x00FD, b);
        }
    }
    // An empty sheet name becomes "Sheet1"; longer names are cut to 31 UTF-16 units.
    std::u16string sheet = utf16(sheetName.empty() ? std::string("Sheet1") : sheetName, 31);
    std::size_t offsetAt = 0;
    std::string stream = globals(sheet, strings, offsetAt);
    // The sheet's records start right after the globals, so the offset is the globals' length,
    // patched in little-endian.
    const auto sheetOffset = static_cast<uint32_t>(stream.size());
    for (int i = 0; i < 4; ++i) stream[offsetAt + i] = static_cast<char>((sheetOffset >> (8 * i)) & 0xFF);

    record(stream, 0x0809, bof(0x0010));
    std::string dim;
    add32(dim, 0);
    // The dimensions use the input's row count and widest row, including rows whose cells were all
    // empty.
    add32(dim, static_cast<uint32_t>(rows.size()));
    add16(dim, 0);
    add16(dim, static_cast<uint16_t>(columns));
    add16(dim, 0);
    record(stream, 0x0200, dim);
    std::string w2;
    add16(w2, 0x06B6);
    add16(w2, 0);
    add16(w2, 0);
    add16(w2, 0x40);
    add16(w2, 0);
    add16(w2, 0);
    add32(w2, 0);
    record(stream, 0x023E, w2);
    stream += cells;
    record(stream, 0x000A, {});
    return compoundFileWithStream(u"Workbook", std::move(stream));
}

}  // namespace pelvanto
