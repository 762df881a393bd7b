/*
 * Looks up the mail exchangers of an address's domain with one MX query, sent over a single UDP
 * socket to each name server in turn and answered within a fixed wait per server. The servers come
 * from the settings, or else from the program's list, which is collected on first need. The parsed
 * reply's status decides whether the search stops, moves on to the next server or returns the
 * exchanger hosts.
 */
#include "net/mail_exchanger.h"

#include <sodium.h>

#include <chrono>

#include "core/program.h"
#include "net/dns_packet.h"
#include "net/dns_servers.h"
#include "net/net_socket.h"

namespace pelvanto {

namespace {

using Clock = std::chrono::steady_clock;

// The query ID comes from libsodium's random bytes, and parseMxReply is given the query itself to
// match replies against.
uint16_t randomQueryId() {
    uint16_t id = 0;
    randombytes_buf(&id, sizeof id);
    return id;
}

// The reply of `server` to `query`, waiting until `deadline`. Datagrams from
// anyone else, or that do not answer this query, are dropped and the wait
// goes on.
MxReply askServer(NetSocket& socket, const std::string& query, const std::string& server, int port,
                  Clock::time_point deadline) {
    if (socket.sendDatagram(query, server, port) < 1) return {};
    for (;;) {
        // Seconds left are rounded up, so 0.2 s left still waits 1 s instead of ending at once; at
        // zero or below the wait is over.
        const auto left = std::chrono::ceil<std::chrono::seconds>(deadline - Clock::now()).count();
        if (left <= 0) return {};
        std::string from;
        int fromPort = 0;
        const std::string reply = socket.receiveDatagram(from, fromPort, static_cast<int>(left));
        // An empty payload with an empty sender is receiveDatagram's sign of a time-out or
        // failure; an empty datagram from a known sender is still parsed.
        if (reply.empty() && from.empty()) return {};  // time-out or error
        if (from != server || fromPort != port) continue;
        MxReply parsed = parseMxReply(reply, query);
        // A reply that parses as Invalid is dropped, and the loop keeps waiting on the same
        // deadline.
        if (parsed.status != MxReplyStatus::Invalid) return parsed;
    }
}

}  // namespace

int lookupMailExchanger(const std::string& address, std::vector<std::string>& hosts,
                        const FeedbackMailSettings& settings) {
    hosts.clear();
    std::vector<std::string> servers = settings.dnsServers;
    if (servers.empty()) {
        if (program().dnsServerList.empty()) collectDnsServers();
        servers = program().dnsServerList;
    }
    const std::string query = buildMxQuery(address, randomQueryId());
    if (query.empty()) return 0;
    NetSocket socket;
    if (!socket.makeSocket(true) || !socket.bindLocal(0)) return 0;
    for (const std::string& server : servers) {
        // Each server gets its own deadline, e.g. 15 s from now with the default dnsWaitSeconds.
        const auto deadline = Clock::now() + std::chrono::seconds(settings.dnsWaitSeconds);
        const MxReply reply = askServer(socket, query, server, settings.dnsPort, deadline);
        // A valid reply with no exchangers ends the search with 0; other servers are not asked.
        if (reply.status == MxReplyStatus::NoAnswer) return 0;
        if (reply.status != MxReplyStatus::Answers) continue;
        for (const auto& mx : reply.exchangers) hosts.push_back(mx.host);
        return 1;
    }
    return 0;
}

}  // namespace pelvanto
