#pragma once
// The mail-exchanger query (DNS type 15, class 1, one question) and a reader
// of its reply. The reply comes from the network: every read is checked
// against its length, compressed names follow 14-bit pointers with a jump
// limit, and answers are walked by their own lengths.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelvanto {

// The domain of an e-mail address: the part after the one at sign, blanks
// around it removed; empty when there is not exactly one at sign.
std::string mailDomain(const std::string& address);

// The query for the domain of `address` with identifier `id`: the 12-byte
// header (recursion desired, one question), the labels, type 15, class 1.
// No bytes when the address has no domain, the domain has no dot, a label is
// empty or longer than 63 bytes, or the name exceeds 255 bytes.
std::string buildMxQuery(const std::string& address, uint16_t id);

// One domain name of `reply`, starting at the 0-based `position`. Afterwards
// `position` is just past the name as it stands in the reply (past its end
// byte, or past its first pointer). Nothing when the name runs off the end,
// uses a reserved label type, follows more than 32 pointers (a loop) or is
// longer than 255 bytes.
std::optional<std::string> readDnsName(const std::string& reply, std::size_t& position);

struct MailExchanger {
    uint16_t preference = 0;
    std::string host;
    bool operator==(const MailExchanger&) const = default;
};

enum class MxReplyStatus {
    Answers,   // the exchangers are listed
    NoAnswer,  // a valid reply without an exchanger: the domain has none
    Refused,   // the server answered with an error code
    Invalid,   // not a reply to the query: wrong id, flags, question, or damaged
};

struct MxReply {
    MxReplyStatus status = MxReplyStatus::Invalid;
    std::vector<MailExchanger> exchangers;  // lowest preference first, reply order among equals
};

// Checks `reply` against the query `query` (id, response flag, opcode,
// response code, the question echoed) and collects its mail-exchanger answers.
MxReply parseMxReply(const std::string& reply, const std::string& query);

}  // namespace pelvanto
