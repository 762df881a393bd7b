#pragma once
// Builds DNS replies for the tests: a header, the question of a query, and
// mail-exchanger answers, with every count and length settable so a test can
// make a reply lie about itself.
#include <cstdint>
#include <string>
#include <vector>

namespace pelvanto::test {

inline void put16(std::string& b, uint16_t v) {
    b += static_cast<char>(v >> 8);
    b += static_cast<char>(v & 0xFF);
}

inline std::string dnsName(const std::string& dotted) {
    std::string out;
    std::size_t start = 0;
    while (start <= dotted.size() && !dotted.empty()) {
        const auto dot = dotted.find('.', start);
        const std::string label = dotted.substr(start, dot == std::string::npos ? dot : dot - start);
        out += static_cast<char>(label.size());
        out += label;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return out + '\0';
}

struct MxAnswer {
    uint16_t preference;
    std::string host;
};

// A reply to `query`: flags 0x8180 (response, recursion) unless given, the
// question echoed, then the answers with a pointer to the question's name.
inline std::string mxReply(const std::string& query, const std::vector<MxAnswer>& answers,
                           uint16_t flags = 0x8180, int answerCount = -1) {
    std::string r = query.substr(0, 2);
    put16(r, flags);
    put16(r, 1);
    put16(r, static_cast<uint16_t>(answerCount < 0 ? answers.size() : answerCount));
    put16(r, 0);
    put16(r, 0);
    r += query.substr(12);
    for (const auto& a : answers) {
        put16(r, 0xC00C);
        put16(r, 15);
        put16(r, 1);
        r += std::string("\0\0\x0e\x10", 4);
        const std::string name = dnsName(a.host);
        put16(r, static_cast<uint16_t>(name.size() + 2));
        put16(r, a.preference);
        r += name;
    }
    return r;
}

}  // namespace pelvanto::test
