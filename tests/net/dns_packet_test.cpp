/*
 * Checks the DNS pieces behind mail-exchanger lookups: the MX query built from a mail address, the
 * reading of a possibly compressed name from a reply, and the parsing of a whole reply against the
 * query that asked it. Replies come from mxReply, which echoes the query's id and question, so
 * each bad case starts from a well-formed reply and then breaks one field or cuts it short. A
 * failed name read gives an empty optional, and a refused address gives an empty query string.
 */
#include "net/dns_packet.h"

#include <gtest/gtest.h>

#include "net/dns_reply_builder.h"

namespace pelvanto {
namespace {

using test::mxReply;

TEST(MxQuery, BytesForTwoLabelsAndTheDomainsThatGiveNone) {
    // The given id fills the first two bytes, and the domain after the at sign becomes two
    // length-prefixed labels; 23 bytes is the 12-byte header, 7 for the name with its end byte,
    // and 4 for type and class.
    const std::string q = buildMxQuery("me@ab.cd", 0x11DF);
    EXPECT_EQ(q, std::string("\x11\xDF\x01\x00\x00\x01\0\0\0\0\0\0"
                             "\x02"
                             "ab\x02"
                             "cd\0\0\x0F\0\x01",
                             23));
    EXPECT_EQ(buildMxQuery("me@ ab.cd ", 1).size(), 23u);  // blanks around the domain dropped
    // The 63-character label is accepted and the 64-character one is refused, so the limit lies
    // exactly between them.
    const std::string label63(63, 'a'), label64(64, 'a');
    EXPECT_FALSE(buildMxQuery("me@" + label63 + ".cd", 1).empty());
    // Each of these gives no query: no at sign, a one-label domain, an empty label at the start,
    // middle or end, a second at sign, an empty domain, or an over-long label.
    for (const std::string& address :
         std::vector<std::string>{"no-at-sign", "me@localhost", "me@ab..cd", "me@.ab.cd", "me@ab.cd.",
                                  "a@b@c.d", "me@", std::string("me@") + label64 + ".cd"})
        EXPECT_EQ(buildMxQuery(address, 1), "") << address;
    // Five 63-character labels and cd encode to 5 × 64 + 3 + 1 = 324 bytes, over the 255 a DNS
    // name may hold, so the query is empty even though each label alone is allowed.
    std::string longName = "me@";
    for (int i = 0; i < 5; ++i) longName += label63 + ".";
    EXPECT_EQ(buildMxQuery(longName + "cd", 1), "");
}

TEST(DnsName, PlainPointersLoopsAndTruncation) {
    struct Case {
        std::string reply;
        std::size_t start;
        std::optional<std::string> name;
        std::size_t after;  // position after a good read
    };
    // plain is 7 bytes long, so a pointer appended after it starts at offset 7 and can point back
    // to offset 0.
    const std::string plain = std::string(
        "\x02"
        "ab\x02"
        "cd\0",
        7);
    // A pointer is two bytes with the top two bits set and a 14-bit offset into the reply; a good
    // read leaves the position just past the pointer, not past the name it points to, which is why
    // the pointer cases end at 9 and 11.
    const Case cases[] = {
        {plain, 0, "ab.cd", 7},
        {plain + std::string("\xC0\x00", 2), 7, "ab.cd", 9},          // a pointer alone
        {plain + std::string("\x01x\xC0\x00", 4), 7, "x.ab.cd", 11},  // label then pointer
        {std::string("\xC0\x00", 2), 0, std::nullopt, 0},             // points at itself
        {std::string("\xC0\x02\xC0\x00", 4), 0, std::nullopt, 0},     // two pointers in a loop
        {std::string("\x05"
                     "ab",
                     3),
         0, std::nullopt, 0},  // label past the end
        {std::string("\x02"
                     "ab",
                     3),
         0, std::nullopt, 0},                          // no end byte
        {std::string("\xC0", 1), 0, std::nullopt, 0},  // half a pointer
        {std::string("\x40"
                     "ab\0",
                     4),
         0, std::nullopt, 0},                              // reserved label type
        {plain, 9, std::nullopt, 0},                       // start past the end
        {std::string("\xC3\xFF", 2), 0, std::nullopt, 0},  // 14-bit offset far away
    };
    for (const Case& c : cases) {
        // readDnsName moves the position it is given, so each case reads from its own copy of the
        // start.
        std::size_t at = c.start;
        const auto name = readDnsName(c.reply, at);
        EXPECT_EQ(name, c.name) << testing::PrintToString(c.reply);
        // The position is checked only after a good read.
        if (c.name) {
            EXPECT_EQ(at, c.after);
        }
    }
}

TEST(MxReplyParse, LowestPreferenceFirstAndEveryKindOfBadReply) {
    // Every reply below answers this query with id 0x1234, so a changed id byte or a question from
    // another query no longer matches.
    const std::string query = buildMxQuery("me@ab.cd", 0x1234);
    // The answers come in mixed order; the parse puts the lowest preference first, and the two of
    // preference 20 keep their order from the reply.
    const MxReply good =
        parseMxReply(mxReply(query, {{20, "mx2.ab.cd"}, {10, "mx1.ab.cd"}, {20, "mx3.ab.cd"}}), query);
    ASSERT_EQ(good.status, MxReplyStatus::Answers);
    EXPECT_EQ(good.exchangers,
              (std::vector<MailExchanger>{{10, "mx1.ab.cd"}, {20, "mx2.ab.cd"}, {20, "mx3.ab.cd"}}));

    std::string wrongId = mxReply(query, {{10, "mx.ab.cd"}});
    // Flipping one bit of the id's second byte is enough to make the reply Invalid.
    wrongId[1] ^= 1;
    std::string otherQuestion = mxReply(buildMxQuery("me@ab.ce", 0x1234), {{10, "mx.ab.cd"}});
    std::string aType = mxReply(query, {{10, "mx.ab.cd"}});
    // The reply's header and question are exactly as long as the query, and the first answer opens
    // with a two-byte name pointer, so offset query.size() + 3 is the low byte of the answer's
    // type.
    aType[query.size() + 3] = 1;  // the answer's type: 15 -> 1, an A record is skipped
    const std::string full = mxReply(query, {{10, "mx.ab.cd"}});
    std::string lengthPastEnd = full;
    // After the pointer, type, class and four-byte TTL, offset query.size() + 10 is the data
    // length's high byte; 0x7F there claims at least 32512 bytes of data.
    lengthPastEnd[query.size() + 10] = '\x7F';  // the answer's data length high byte

    struct Case {
        const char* what;
        std::string reply;
        MxReplyStatus status;
    };
    // NoAnswer is a well-formed reply with no MX records, Refused one whose flags report an error,
    // and Invalid anything malformed or not matching the query; flags 0x0100 lack the response
    // bit.
    const Case cases[] = {
        {"count 0", mxReply(query, {}), MxReplyStatus::NoAnswer},
        {"other record types only", aType, MxReplyStatus::NoAnswer},
        {"wrong id", wrongId, MxReplyStatus::Invalid},
        {"not a response", mxReply(query, {{10, "mx.ab.cd"}}, 0x0100), MxReplyStatus::Invalid},
        {"name error", mxReply(query, {}, 0x8183), MxReplyStatus::Refused},
        {"another question", otherQuestion, MxReplyStatus::Invalid},
        {"short header", full.substr(0, 11), MxReplyStatus::Invalid},
        {"cut in the question", full.substr(0, 20), MxReplyStatus::Invalid},
        {"cut in the answer", full.substr(0, full.size() - 3), MxReplyStatus::Invalid},
        {"count claims more", mxReply(query, {{10, "mx.ab.cd"}}, 0x8180, 65535), MxReplyStatus::Invalid},
        {"data length past the end", lengthPastEnd, MxReplyStatus::Invalid},
        {"empty", "", MxReplyStatus::Invalid},
    };
    // Each reply is parsed together with the query, so that the id and the question can be checked
    // against it.
    for (const Case& c : cases) EXPECT_EQ(parseMxReply(c.reply, query).status, c.status) << c.what;
}

}  // namespace
}  // namespace pelvanto
