/*
 * Gathers the DNS server addresses for the mail-exchanger lookup. The resolv.conf text is read
 * line by line for "nameserver" entries with a dotted IPv4 address. Each one is added through
 * addDnsServer, so duplicates fall away and the order found is kept. collectDnsServers appends to
 * program().dnsServerList and adds the two fallbacks only when that list is still empty
 * afterwards.
 */
#include "net/dns_servers.h"

#include <arpa/inet.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/program.h"

namespace pelvanto {

namespace {

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool isDottedIpv4(const std::string& text) {
    in_addr a{};
    // inet_pton accepts only the four-part dotted form for AF_INET.
    return inet_pton(AF_INET, text.c_str(), &a) == 1;
}

}  // namespace

void addDnsServer(std::vector<std::string>& list, std::string_view address) {
    const std::string text(trimmed(address));
    if (text.empty() || std::find(list.begin(), list.end(), text) != list.end()) return;
    list.push_back(text);
}

std::vector<std::string> dnsServersFromResolvConf(std::string_view text) {
    std::vector<std::string> servers;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string keyword, address;
        // Lines with fewer than two words, comment lines and other keywords are skipped; words
        // after the address are ignored.
        if (!(words >> keyword >> address) || keyword != "nameserver") continue;
        if (isDottedIpv4(address)) addDnsServer(servers, address);
    }
    return servers;
}

const std::vector<std::string>& fallbackDnsServers() {
    static const std::vector<std::string> servers{"9.9.9.9", "1.1.1.1"};
    return servers;
}

void collectDnsServers(const std::string& resolvConfPath) {
    auto& list = program().dnsServerList;
    std::ifstream file(resolvConfPath);
    std::stringstream text;
    // A missing file leaves the text empty, so it yields no server.
    if (file) text << file.rdbuf();
    for (const auto& server : dnsServersFromResolvConf(text.str())) addDnsServer(list, server);
    if (list.empty())
        for (const auto& server : fallbackDnsServers()) addDnsServer(list, server);
}

}  // namespace pelvanto
