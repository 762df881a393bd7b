/*
 * Writes in memory a Jet 4 database file holding one table whose columns are all text. Pages are
 * 4096 bytes: page 0 is the encoded definition header and page 1 is a data page whose four rows
 * are the tables' page maps. Page 2 defines the catalog, page 3 the user table, page 4 holds the
 * single catalog row naming the user table, and user rows start at page 5. fits() checks the names
 * and values first, and any failed check or size limit gives an empty result. Every text is stored
 * as UTF-16 units in variable-length columns.
 */
#include "datawindows/batch/jet_database.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <set>

namespace pelvanto {

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kDataHeader = 14;  // type, 1, free space, table page, unknown, row count
// 100 MiB of 4096-byte pages, 25600 pages in all.
constexpr std::size_t kMaxPages = 100 * 1024 * 1024 / kPage;
constexpr uint32_t kMapPage = 1;
constexpr uint32_t kCatalogTable = 2;
constexpr uint32_t kUserTable = 3;
constexpr uint32_t kCatalogData = 4;
constexpr uint32_t kFirstUserData = 5;
constexpr uint8_t kLongInt = 0x04, kInt = 0x03, kText = 0x0A, kOle = 0x0B;

void put16(std::string& b, std::size_t at, uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void append16(std::string& b, uint32_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void append32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Writes UTF-16 code units little-endian, so a character outside the basic plane takes two units.
std::string ucs2(const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()) * 2);
    for (QChar c : text) append16(out, c.unicode());
    return out;
}

// Counts UTF-16 code units, the same units ucs2 writes, so length limits match the stored text.
std::size_t characters(const std::string& utf8) {
    return static_cast<std::size_t>(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).size());
}

// The header of the definition page is kept with a fixed RC4 key stream, as
// every Jet file is; zeros under it mean no password and no page encryption.
std::array<uint8_t, 128> headerKeyStream() {
    // An RC4 key schedule over these four bytes, followed by the first 128 output bytes.
    const std::array<uint8_t, 4> key = {0xC7, 0xDA, 0x39, 0x6B};
    std::array<uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    std::array<uint8_t, 128> out{};
    for (int n = 0, i = 0, j = 0; n < 128; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        out[n] = s[(s[i] + s[j]) & 0xFF];
    }
    return out;
}

std::string definitionPage() {
    std::string page(kPage, '\0');
    page[1] = 0x01;
    const char magic[] = "Standard Jet DB";
    // sizeof includes the terminating zero, so 16 bytes are written from offset 4.
    page.replace(4, sizeof magic, magic, sizeof magic);
    put32(page, 0x14, 1);  // Jet 4
    std::string plain(128, '\0');
    // Offsets in `plain` are page offsets less 0x18, so the code page at page offset 0x3C is index
    // 0x24; every other header byte stays zero before the XOR.
    put16(plain, 0x3C - 0x18, 1252);   // code page
    put32(plain, 0x6E - 0x18, 0x409);  // general sort order
    const std::array<uint8_t, 128> stream = headerKeyStream();
    for (std::size_t i = 0; i < 128; ++i) page[0x18 + i] = static_cast<char>(plain[i] ^ stream[i]);
    return page;
}

// A data page of `tablePage` holding `rows` (row 0 at the page's end).
std::string dataPage(uint32_t tablePage, const std::vector<std::string>& rows) {
    // Rows are stacked down from the page's end, with their offsets in a table after the 14-byte
    // header; callers keep the rows within one page. Rows of 100 and 50 bytes sit at 3996 and
    // 3946, and the free space is 3946 - 18 = 3928.
    std::string page(kPage, '\0');
    page[0] = 0x01;
    page[1] = 0x01;
    put32(page, 4, tablePage);
    put16(page, 12, static_cast<uint32_t>(rows.size()));
    std::size_t end = kPage;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        end -= rows[r].size();
        page.replace(end, rows[r].size(), rows[r]);
        put16(page, kDataHeader + 2 * r, static_cast<uint32_t>(end));
    }
    put16(page, 2, static_cast<uint32_t>(end - (kDataHeader + 2 * rows.size())));
    return page;
}

// A row of variable-length columns only (every value present).
std::string textRow(const std::vector<std::string>& values) {
    // Layout: column count, values back to back, then the end offset and the value offsets from
    // last to first, the count of variable columns and a null mask with a bit set for each column.
    // Two UTF-16 values of 4 and 2 bytes give offsets 2, 6 and end 8, written as 8, 6, 2, and a
    // mask byte of 0x03.
    const std::size_t n = values.size();
    std::string row;
    append16(row, static_cast<uint32_t>(n));
    std::vector<uint32_t> offsets;
    for (const std::string& v : values) {
        offsets.push_back(static_cast<uint32_t>(row.size()));
        row += v;
    }
    offsets.push_back(static_cast<uint32_t>(row.size()));  // end of the data
    for (std::size_t i = offsets.size(); i-- > 0;) append16(row, offsets[i]);
    append16(row, static_cast<uint32_t>(n));
    row.append((n + 7) / 8, '\0');
    for (std::size_t i = 0; i < n; ++i)
        row[row.size() - (n + 7) / 8 + i / 8] |= static_cast<char>(1 << (i % 8));
    return row;
}

// The catalog row of a user table: Id, Name, Type, Flags and an empty LvProp.
std::string catalogRow(const std::string& name, uint32_t tablePage) {
    // After the 2-byte column count the fixed area holds Id, Type and Flags at offsets 0, 4 and 6,
    // which match the catalog columns' fixedOffset values below; the name text starts at byte 12.
    std::string row;
    append16(row, 5);
    append32(row, tablePage);  // Id
    append16(row, 1);          // Type: table
    append32(row, 0);          // Flags: a user table
    const std::string text = ucs2(name);
    const uint32_t start = static_cast<uint32_t>(row.size());
    row += text;
    const uint32_t end = static_cast<uint32_t>(row.size());
    append16(row, end);    // end of the data
    append16(row, end);    // LvProp (null)
    append16(row, start);  // Name
    append16(row, 2);
    row.push_back(0x0F);  // Id, Name, Type, Flags present; LvProp null
    return row;
}

// fixedOffset places a fixed column within the row's fixed area; varIndex is a variable column's
// position among the variable ones.
struct Column {
    std::string name;
    uint8_t type;
    bool fixed;
    uint32_t size;
    uint32_t fixedOffset;
    uint32_t varIndex;
};

// The definition is built in `d`: a 63-byte header, a 25-byte entry per column, each name with its
// 16-bit byte length, and a 0xFFFF end. Each map reference is page << 8 | row, so kMapPage << 8 |
// 2 is row 2 of page 1.
std::string tableDefinition(bool system, uint32_t rowCount, const std::vector<Column>& columns,
                            uint32_t usedMap, uint32_t freeMap) {
    std::string page(kPage, '\0');
    page[0] = 0x02;
    page[1] = 0x01;
    std::string d;
    const uint32_t variable = static_cast<uint32_t>(
        std::count_if(columns.begin(), columns.end(), [](const Column& c) { return !c.fixed; }));
    d.resize(63, '\0');
    put32(d, 16, rowCount);
    d[40] = static_cast<char>(system ? 0x53 : 0x4E);
    put16(d, 41, static_cast<uint32_t>(columns.size()));
    put16(d, 43, variable);
    put16(d, 45, static_cast<uint32_t>(columns.size()));
    put32(d, 55, usedMap);
    put32(d, 59, freeMap);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        std::string e(25, '\0');
        e[0] = static_cast<char>(c.type);
        put16(e, 5, static_cast<uint32_t>(i));
        put16(e, 7, c.varIndex);
        put16(e, 9, static_cast<uint32_t>(i));
        // Text columns get the same sort order written into the database header.
        if (c.type == kText) put16(e, 11, 0x409);
        e[15] = static_cast<char>((c.fixed ? 0x01 : 0x00) | 0x02);
        put16(e, 21, c.fixedOffset);
        put16(e, 23, c.size);
        d += e;
    }
    for (const Column& c : columns) {
        const std::string name = ucs2(c.name);
        append16(d, static_cast<uint32_t>(name.size()));
        d += name;
    }
    append16(d, 0xFFFF);
    // A definition that outgrows one page makes jetDatabase return no bytes.
    if (d.size() > kPage) return {};
    // The length field is written only once `d` is complete.
    put32(d, 8, static_cast<uint32_t>(d.size()));
    page.replace(0, d.size(), d);
    // The copy of `d` overwrote the page's first bytes with zeros, so the type bytes are set
    // again.
    page[0] = 0x02;
    page[1] = 0x01;
    put16(page, 2, static_cast<uint32_t>(kPage - d.size() - 8));
    return page;
}

// A page map of type 0: the first page it covers, then one bit per page.
std::string pageMap(const std::vector<uint32_t>& pages) {
    // A type byte and a first page of 0, so bit p of the bitmap stands for page p. Pages {5, 6}
    // give 6 bytes with byte 5 set to 0x60; an empty list gives 6 zero bytes.
    std::string map(5, '\0');
    const uint32_t last = pages.empty() ? 0 : pages.back();
    map.resize(5 + last / 8 + 1, '\0');
    for (uint32_t p : pages) map[5 + p / 8] |= static_cast<char>(1 << (p % 8));
    return map;
}

// Rows packed onto data pages in order.
std::vector<std::string> userDataPages(const std::vector<std::string>& rows) {
    // Each row costs its size plus a 2-byte offset entry, and a page is closed when the next row
    // would pass 4096.
    std::vector<std::string> pages;
    std::vector<std::string> onPage;
    std::size_t used = kDataHeader;
    for (const std::string& row : rows) {
        if (!onPage.empty() && used + row.size() + 2 > kPage) {
            pages.push_back(dataPage(kUserTable, onPage));
            onPage.clear();
            used = kDataHeader;
        }
        onPage.push_back(row);
        used += row.size() + 2;
    }
    if (!onPage.empty()) pages.push_back(dataPage(kUserTable, onPage));
    return pages;
}

// Names are compared case-folded, so "Code" and "code" clash. Every row must have exactly as many
// values as there are columns, and all lengths count UTF-16 units.
bool fits(const std::string& table, const std::vector<std::string>& columns, const JetRows& rows) {
    if (table.empty() || characters(table) > kJetTextLength) return false;
    if (columns.empty() || columns.size() > kJetMaxColumns) return false;
    std::set<QString> names;
    for (const std::string& c : columns) {
        const QString folded = QString::fromStdString(c).toCaseFolded();
        if (c.empty() || characters(c) > kJetTextLength || !names.insert(folded).second) return false;
    }
    for (const auto& row : rows) {
        if (row.size() != columns.size()) return false;
        for (const std::string& v : row)
            if (characters(v) > kJetTextLength) return false;
    }
    return true;
}

}  // namespace

std::string jetDatabase(const std::string& table, const std::vector<std::string>& columns,
                        const JetRows& rows) {
    if (!fits(table, columns, rows)) return {};
    std::vector<std::string> encoded;
    encoded.reserve(rows.size());
    for (const auto& row : rows) {
        std::vector<std::string> values;
        for (const std::string& v : row) values.push_back(ucs2(v));
        encoded.push_back(textRow(values));
    }
    const std::vector<std::string> data = userDataPages(encoded);
    // Refuses a file that would pass kMaxPages pages.
    if (kFirstUserData + data.size() > kMaxPages) return {};

    std::vector<uint32_t> dataPages;
    for (std::size_t i = 0; i < data.size(); ++i)
        dataPages.push_back(kFirstUserData + static_cast<uint32_t>(i));
    // Their order sets their row numbers on the map page: 0 catalog used (page 4), 1 catalog free,
    // 2 user used (the data pages), 3 user free. The definitions below refer to them by those
    // rows.
    const std::vector<std::string> maps = {pageMap({kCatalogData}), pageMap({}), pageMap(dataPages),
                                           pageMap({})};
    // The map page must hold all four maps and their offsets; at the page cap the user map alone
    // is about 3205 bytes.
    std::size_t mapBytes = kDataHeader;
    for (const std::string& m : maps) mapBytes += m.size() + 2;
    if (mapBytes > kPage) return {};

    const std::vector<Column> catalog = {{"Id", kLongInt, true, 4, 0, 0},
                                         {"Name", kText, false, 510, 0, 0},
                                         {"Type", kInt, true, 2, 4, 0},
                                         {"Flags", kLongInt, true, 4, 6, 0},
                                         {"LvProp", kOle, false, 0, 0, 1}};
    std::vector<Column> user;
    for (std::size_t i = 0; i < columns.size(); ++i)
        user.push_back({columns[i], kText, false, 2 * kJetTextLength, 0, static_cast<uint32_t>(i)});
    const std::string catalogDefinition =
        tableDefinition(true, 1, catalog, kMapPage << 8 | 0, kMapPage << 8 | 1);
    const std::string userDefinition = tableDefinition(false, static_cast<uint32_t>(rows.size()), user,
                                                       kMapPage << 8 | 2, kMapPage << 8 | 3);
    if (catalogDefinition.empty() || userDefinition.empty()) return {};

    std::string out;
    out.reserve((kFirstUserData + data.size()) * kPage);
    out += definitionPage();
    out += dataPage(0, maps);
    out += catalogDefinition;
    out += userDefinition;
    // The catalog row's Id is page 3, where the user table's definition lies.
    out += dataPage(kCatalogTable, {catalogRow(table, kUserTable)});
    // Pages are appended in page-number order, so page n starts at byte n * 4096.
    for (const std::string& page : data) out += page;
    return out;
}

}  // namespace pelvanto
