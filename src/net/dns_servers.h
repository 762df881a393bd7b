#pragma once
// The machine's DNS servers: dotted IPv4 texts, without duplicates, in the
// order found. program().dnsServerList holds them for the run.
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

// Blanks around `address` removed; an empty text or one already listed (exact
// comparison) is ignored, anything else appended.
void addDnsServer(std::vector<std::string>& list, std::string_view address);

// The IPv4 "nameserver" lines of a resolv.conf text, in order. IPv6 servers
// are left out: the query goes over an IPv4 socket.
std::vector<std::string> dnsServersFromResolvConf(std::string_view text);

// The two public resolvers used when the machine names none.
const std::vector<std::string>& fallbackDnsServers();

// Fills program().dnsServerList from `resolvConfPath`, else with the
// fallbacks. An unreadable file only adds nothing.
void collectDnsServers(const std::string& resolvConfPath = "/etc/resolv.conf");

}  // namespace pelvanto
