/*
 * Builds a DNS query for the mail exchangers of an address's domain and reads the matching reply.
 * buildMxQuery produces the bytes, and parseMxReply later checks a reply against those same bytes.
 * It re-reads the question name from the query with readDnsName, so both sides are compared as
 * dotted names. Every field is read through read16 after a length check, and compressed names
 * follow pointers only within the reply.
 */
#include "net/dns_packet.h"

#include <algorithm>
#include <cctype>

namespace pelvanto {

namespace {

constexpr uint16_t kTypeMx = 15;
constexpr uint16_t kClassInternet = 1;
constexpr std::size_t kHeaderSize = 12;
constexpr int kMaxPointerJumps = 32;
constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kMaxLabelLength = 63;

// Big-endian 16-bit read; the callers make sure both bytes, at and at+1, lie within the text.
uint16_t read16(const std::string& bytes, std::size_t at) {
    return static_cast<uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                 static_cast<unsigned char>(bytes[at + 1]));
}

void append16(std::string& bytes, uint16_t value) {
    bytes += static_cast<char>(value >> 8);
    bytes += static_cast<char>(value & 0xFF);
}

// Strips spaces only; a text of spaces alone becomes empty.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Compares letters without regard to ASCII case, as DNS names are compared.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string mailDomain(const std::string& address) {
    const auto at = address.find('@');
    if (at == std::string::npos || address.find('@', at + 1) != std::string::npos) return {};
    return trimmed(address.substr(at + 1));
}

std::string buildMxQuery(const std::string& address, uint16_t id) {
    const std::string domain = mailDomain(address);
    // A domain without a dot, the empty one included, is refused.
    if (domain.find('.') == std::string::npos) return {};
    std::string labels;
    std::size_t start = 0;
    for (;;) {
        const auto dot = domain.find('.', start);
        const std::string label =
            domain.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // A doubled or trailing dot gives an empty label and refuses the whole name;
        // "mail.example.org" becomes the lengths 4, 7 and 3, each before its letters.
        if (label.empty() || label.size() > kMaxLabelLength) return {};
        labels += static_cast<char>(label.size());
        labels += label;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // The +1 counts the closing zero byte of the root.
    if (labels.size() + 1 > kMaxNameLength) return {};
    std::string query;
    append16(query, id);
    append16(query, 0x0100);  // standard query, recursion desired
    append16(query, 1);       // one question
    // The answer, authority and additional counts, all zero.
    query.append(6, '\0');
    query += labels;
    query += '\0';
    append16(query, kTypeMx);
    append16(query, kClassInternet);
    return query;
}

std::optional<std::string> readDnsName(const std::string& reply, std::size_t& position) {
    std::string name;
    std::size_t p = position;
    // Set at the first pointer only: that is where the name ends in the reply, wherever later
    // jumps lead.
    std::optional<std::size_t> after;  // where the name ends in the reply
    int jumps = 0;
    for (;;) {
        if (p >= reply.size()) return std::nullopt;
        const auto b = static_cast<unsigned char>(reply[p]);
        if (b == 0) {
            position = after.value_or(p + 1);
            return name;
        }
        if ((b & 0xC0) == 0xC0) {
            // The jump cap stops pointer loops, such as a pointer to itself.
            if (p + 1 >= reply.size() || ++jumps > kMaxPointerJumps) return std::nullopt;
            if (!after) after = p + 2;
            // The low 14 bits are an offset from the start of the reply; the next pass of the loop
            // rejects one at or past its end.
            p = read16(reply, p) & 0x3FFF;
            continue;
        }
        if (b & 0xC0) return std::nullopt;  // reserved label types
        if (p + 1 + b > reply.size()) return std::nullopt;
        if (!name.empty()) name += '.';
        name.append(reply, p + 1, b);
        // The length counts the dots between labels.
        if (name.size() > kMaxNameLength) return std::nullopt;
        p += 1 + b;
    }
}

MxReply parseMxReply(const std::string& reply, const std::string& query) {
    MxReply result;
    // Both texts must hold a full 12-byte header before any field is read.
    if (reply.size() < kHeaderSize || query.size() < kHeaderSize) return result;
    const uint16_t flags = read16(reply, 2);
    const bool isResponse = flags & 0x8000;
    const int opcode = (flags >> 11) & 0xF;
    // The reply needs the same id, the response bit set and opcode 0 (a standard query); anything
    // else stays Invalid.
    if (read16(reply, 0) != read16(query, 0) || !isResponse || opcode != 0) return result;
    // Exactly one question, as the query sent.
    if (read16(reply, 4) != 1) return result;
    // The question must be ours: the same name (letter case aside), type and class.
    std::size_t at = kHeaderSize;
    std::size_t queryAt = kHeaderSize;
    const auto asked = readDnsName(query, queryAt);
    const auto echoed = readDnsName(reply, at);
    if (!asked || !echoed || !sameName(*asked, *echoed) || at + 4 > reply.size()) return result;
    if (read16(reply, at) != kTypeMx || read16(reply, at + 2) != kClassInternet) return result;
    at += 4;
    // The response code is read only after the question matched, so an error reply to some other
    // query stays Invalid rather than Refused.
    if ((flags & 0xF) != 0) {
        result.status = MxReplyStatus::Refused;
        return result;
    }
    const uint16_t answers = read16(reply, 6);
    for (uint16_t i = 0; i < answers; ++i) {
        // Each record holds its owner name, then type, class, a 4-byte TTL and the data length at
        // offset 8: 10 bytes in all. Any damage returns with the status still Invalid.
        if (!readDnsName(reply, at) || at + 10 > reply.size()) return result;
        const uint16_t type = read16(reply, at);
        const uint16_t klass = read16(reply, at + 2);
        const std::size_t length = read16(reply, at + 8);
        at += 10;
        if (at + length > reply.size()) return result;
        const std::size_t next = at + length;
        if (type == kTypeMx && klass == kClassInternet) {
            // MX data needs the 2-byte preference and at least one byte of name.
            if (length < 3) return result;
            MailExchanger mx;
            mx.preference = read16(reply, at);
            std::size_t nameAt = at + 2;
            auto host = readDnsName(reply, nameAt);
            // The host name may be compressed, but its bytes in the reply must end within its own
            // record.
            if (!host || nameAt > next) return result;
            mx.host = std::move(*host);
            // An empty host name, the root, is not listed.
            if (!mx.host.empty()) result.exchangers.push_back(std::move(mx));
        }
        at = next;
    }
    std::stable_sort(
        result.exchangers.begin(), result.exchangers.end(),
        [](const MailExchanger& a, const MailExchanger& b) { return a.preference < b.preference; });
    // Only the answer section is read; authority and additional records are left alone.
    result.status = result.exchangers.empty() ? MxReplyStatus::NoAnswer : MxReplyStatus::Answers;
    return result;
}

}  // namespace pelvanto
