#include "data/dbf_header.h"

#include <cmath>
#include <cstdio>

#include "data/connection_texts.h"
#include "data/source_opening.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

namespace pelvanto {

int64_t littleEndianValue(const std::vector<uint8_t>& bytes) {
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

void listDbfFields(std::string_view labelFolder, std::string_view path, CheckedList& list) {
    const std::string file = resolveSourceFile(labelFolder, path);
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
        if (at + 32 > have) break;
        std::string name;
        for (std::size_t k = 0; k < 11 && header[at + k] != 0; ++k) name += static_cast<char>(header[at + k]);
        list.append(userTextToUtf8(name), static_cast<int>(i));
    }
}

}  // namespace pelvanto
