/*
 * Tests the mail-exchanger lookup against UDP responders bound to loopback addresses, and the
 * building of the DNS server list. The lookup tests cover several cases: ordering replies by
 * preference, ignoring a reply whose id does not match, passing over silent or failing servers,
 * stopping at a valid empty answer, and skipping domains without a dot. The server-list test
 * covers parsing resolv.conf text, trimming and de-duplicating entries, and the fallback list that
 * `collectDnsServers` stores in the global `program()` state when the file is missing.
 */
#include "net/mail_exchanger.h"

#include <gtest/gtest.h>

#include "core/program.h"
#include "net/dns_reply_builder.h"
#include "net/dns_servers.h"
#include "net/udp_responder.h"

namespace pelvanto {
namespace {

using test::mxReply;
using test::UdpResponder;

// Every server in `servers` is queried on the same `port`. The one-second wait keeps each
// unanswered query short.
FeedbackMailSettings loopback(int port, std::vector<std::string> servers) {
    FeedbackMailSettings s;
    s.supportAddress = "help@ab.cd";
    s.dnsServers = std::move(servers);
    s.dnsPort = port;
    s.dnsWaitSeconds = 1;
    return s;
}

TEST(MailExchangerLookup, AnswersLowestPreferenceFirstAfterDroppingForgedReplies) {
    UdpResponder dns("127.0.0.1", 0, [](const std::string& q) {
        std::string forged = mxReply(q, {{1, "evil.example"}});
        // A DNS message id is its first two bytes, so changing the first byte makes this earlier
        // datagram answer some other query. The lookup has to skip it and take the second
        // datagram.
        forged[0] ^= 0x55;  // another id: a forged answer arriving first
        return std::vector<std::string>{forged, mxReply(q, {{20, "b.ab.cd"}, {5, "a.ab.cd"}})};
    });
    // `hosts` starts with an entry so the test shows that the lookup replaces the list rather than
    // appending to it.
    std::vector<std::string> hosts{"left over"};
    // The answer lists preference 20 before 5, yet `hosts` comes back ordered 5, 20.
    EXPECT_EQ(lookupMailExchanger("help@ab.cd", hosts, loopback(dns.port(), {"127.0.0.1"})), 1);
    EXPECT_EQ(hosts, (std::vector<std::string>{"a.ab.cd", "b.ab.cd"}));
}

TEST(MailExchangerLookup, SilentOrFailingServersPassToTheNextAndNoAnswerEndsTheSearch) {
    // 127.0.0.2 stays silent; 127.0.0.3 answers with a server failure.
    UdpResponder failing("127.0.0.3", 0, [](const std::string& q) {
        return std::vector<std::string>{mxReply(q, {}, 0x8182)};
    });
    // Settings carry a single `dnsPort`, so every later responder binds the port this first one
    // was given.
    const int port = failing.port();
    UdpResponder good("127.0.0.1", port, [](const std::string& q) {
        return std::vector<std::string>{mxReply(q, {{10, "mx.ab.cd"}})};
    });
    std::vector<std::string> hosts;
    EXPECT_EQ(
        lookupMailExchanger("help@ab.cd", hosts, loopback(port, {"127.0.0.2", "127.0.0.3", "127.0.0.1"})), 1);
    EXPECT_EQ(hosts, std::vector<std::string>{"mx.ab.cd"});

    UdpResponder none("127.0.0.4", port,
                      [](const std::string& q) { return std::vector<std::string>{mxReply(q, {})}; });
    const int before = good.queries();
    // The valid reply with no records makes the lookup return 0, clear `hosts` and not try
    // 127.0.0.1.
    EXPECT_EQ(lookupMailExchanger("help@ab.cd", hosts, loopback(port, {"127.0.0.4", "127.0.0.1"})), 0);
    EXPECT_TRUE(hosts.empty());
    EXPECT_EQ(good.queries(), before);  // the servers after a valid empty reply are not asked
}

TEST(MailExchangerLookup, NoQueryForADomainWithoutDotAndNoServerAnswering) {
    std::vector<std::string> hosts;
    UdpResponder dns("127.0.0.1", 0, [](const std::string&) { return std::vector<std::string>{}; });
    // "localhost" has no dot, so the lookup returns 0 without sending anything.
    EXPECT_EQ(lookupMailExchanger("help@localhost", hosts, loopback(dns.port(), {"127.0.0.1"})), 0);
    EXPECT_EQ(dns.queries(), 0);
    // The responder sends no datagrams, so the single query times out and the result is 0.
    EXPECT_EQ(lookupMailExchanger("help@ab.cd", hosts, loopback(dns.port(), {"127.0.0.1"})), 0);
    EXPECT_EQ(dns.queries(), 1);
}

TEST(DnsServers, ResolvConfDuplicatesAndFallbacks) {
    const auto servers = dnsServersFromResolvConf(
        "# comment\nnameserver 10.0.0.1\nnameserver  10.0.0.2 \nnameserver ::1\n"
        "nameserver 10.0.0.1\nsearch example\nnameserver 10.0.0.3,10.0.0.4\n");
    EXPECT_EQ(servers, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
    std::vector<std::string> list;
    // `addDnsServer` trims its argument, ignores an address already listed and ignores a blank
    // one.
    addDnsServer(list, "  10.0.0.9 ");
    addDnsServer(list, "10.0.0.9");
    addDnsServer(list, "   ");
    EXPECT_EQ(list, std::vector<std::string>{"10.0.0.9"});

    // Resetting before and after keeps the global server list from leaking between tests.
    resetProgram();
    collectDnsServers("/nonexistent/resolv.conf");
    EXPECT_EQ(program().dnsServerList, fallbackDnsServers());
    resetProgram();
}

}  // namespace
}  // namespace pelvanto
