/*
 * Wraps one IPv4 POSIX socket handle. makeSocket opens it, closing any earlier handle, and the
 * bind, connect, listen, send and receive calls then act on it, most of them first waiting with
 * poll for up to a number of seconds. Failures store errno, or EINVAL for an unusable address, in
 * lastError_ and show only through the return value. A move hands the handle over and leaves -1 in
 * the source, so only one object ever closes it.
 */
#include "net/net_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

namespace pelvanto {

namespace {

// A datagram longer than this is truncated by recvfrom to this many bytes.
constexpr int kMaxRead = 8191;

sockaddr_in ipv4Address(uint32_t address, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = address;
    // The address is taken already in network order, and only the port is converted, e.g. 53
    // becomes the bytes 0x00 0x35.
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
}

void describe(const sockaddr_in& a, std::string& address, int& port) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    address = text;
    port = ntohs(a.sin_port);
}

// Converts seconds to poll's milliseconds: 0 or less gives 0 (no wait), values above INT_MAX/1000
// cap at INT_MAX, and 15 gives 15000.
int millis(int seconds) { return seconds <= 0 ? 0 : seconds > INT_MAX / 1000 ? INT_MAX : seconds * 1000; }

}  // namespace

bool resolveIpv4(const std::string& host, uint32_t& addressInNetworkOrder) {
    in_addr a{};
    // A dotted text is used as is with no name lookup; only other texts go to getaddrinfo, which
    // may block on DNS.
    if (inet_pton(AF_INET, host.c_str(), &a) == 1) {
        addressInNetworkOrder = a.s_addr;
        return true;
    }
    if (host.empty()) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    // Only the first result's address is used, copied out before the list is freed.
    addressInNetworkOrder = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

NetSocket::~NetSocket() { closeConnection(); }

NetSocket::NetSocket(NetSocket&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), lastError_(other.lastError_) {}

NetSocket& NetSocket::operator=(NetSocket&& other) noexcept {
    if (this != &other) {
        closeConnection();
        handle_ = std::exchange(other.handle_, -1);
        lastError_ = other.lastError_;
    }
    return *this;
}

bool NetSocket::fail(int error) {
    lastError_ = error;
    return false;
}

bool NetSocket::makeSocket(bool datagram) {
    closeConnection();
    // SOCK_CLOEXEC keeps the handle out of any program that the process executes.
    handle_ = ::socket(AF_INET, (datagram ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    if (handle_ < 0) return fail(errno);
    return true;
}

bool NetSocket::bindLocal(int port, const std::string& address, bool useAddress) {
    uint32_t ip = htonl(INADDR_ANY);
    if (useAddress) {
        in_addr a{};
        if (inet_pton(AF_INET, address.c_str(), &a) != 1) return fail(EINVAL);
        ip = a.s_addr;
    }
    const sockaddr_in a = ipv4Address(ip, port);
    if (::bind(handle_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return fail(errno);
    return true;
}

bool NetSocket::connectHost(const std::string& host, int port, int seconds) {
    uint32_t ip = 0;
    if (!resolveIpv4(host, ip)) return fail(EINVAL);
    const sockaddr_in a = ipv4Address(ip, port);
    if (::connect(handle_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) return true;
    // EINPROGRESS or EWOULDBLOCK means the connection is still being made, and the wait for
    // writability decides the result.
    if (errno != EINPROGRESS && errno != EWOULDBLOCK) return fail(errno);
    return waitFor(true, seconds) == 1;
}

int NetSocket::closeConnection() {
    if (handle_ < 0) return 0;
    // handle_ becomes -1 before the close, so a second call, such as the destructor's, returns 0
    // and closes nothing.
    const int result = ::close(std::exchange(handle_, -1));
    return result;
}

int NetSocket::waitFor(bool writable, int seconds) {
    if (handle_ < 0) {
        lastError_ = EBADF;
        return -1;
    }
    pollfd p{handle_, static_cast<short>(writable ? POLLOUT : POLLIN), 0};
    for (;;) {
        const int n = ::poll(&p, 1, millis(seconds));
        // A poll interrupted by a signal starts again with the full time-out.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) lastError_ = errno;
        // Folds poll's count into 1 for ready, 0 for a time-out and -1 for an error.
        return n < 0 ? -1 : n > 0 ? 1 : 0;
    }
}

int NetSocket::sendAll(const std::string& data, int seconds) {
    if (waitFor(true, seconds) != 1) return -1;
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL makes a send on a closed connection fail with EPIPE instead of raising
        // SIGPIPE; partial sends loop until every byte is out.
        const ssize_t n = ::send(handle_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 1) {
            // A send of 0 bytes leaves lastError_ at 0, so only a negative result carries an
            // errno.
            lastError_ = n < 0 ? errno : 0;
            return 0;
        }
        sent += static_cast<std::size_t>(n);
    }
    return static_cast<int>(sent);
}

bool NetSocket::receiveSome(std::string& data, int seconds) {
    data.clear();
    if (waitFor(false, seconds) != 1) return false;
    char buffer[kMaxRead];
    // Only one recv is made, and true is returned even when the peer closed or recv failed;
    // callers tell these apart by an empty `data` and lastError().
    const ssize_t n = ::recv(handle_, buffer, sizeof buffer, 0);
    if (n < 0) lastError_ = errno;
    if (n > 0) data.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

// waitFor gives 0 on a time-out, and that counts as true here; only -1 gives false.
bool NetSocket::waitReadable(int seconds) { return waitFor(false, seconds) >= 0; }

bool NetSocket::startListening() {
    if (::listen(handle_, 5) != 0) return fail(errno);
    return true;
}

bool NetSocket::acceptClient(NetSocket& client) {
    // The client's earlier handle is closed only after accept4 succeeds, and the peer's address is
    // not kept.
    const int h = ::accept4(handle_, nullptr, nullptr, SOCK_CLOEXEC);
    if (h < 0) return fail(errno);
    client.closeConnection();
    client.handle_ = h;
    return true;
}

int NetSocket::sendDatagram(const std::string& data, const std::string& host, int port) {
    uint32_t ip = 0;
    // A host that does not resolve gives 0 rather than -1, with lastError_ set to EINVAL.
    if (!resolveIpv4(host, ip)) {
        lastError_ = EINVAL;
        return 0;
    }
    const sockaddr_in a = ipv4Address(ip, port);
    const ssize_t n = ::sendto(handle_, data.data(), data.size(), MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr*>(&a), sizeof a);
    if (n < 0) lastError_ = errno;
    return static_cast<int>(n);
}

std::string NetSocket::receiveDatagram(std::string& fromAddress, int& fromPort, int seconds) {
    // On a time-out, fromAddress and fromPort keep their values, which is what the caller in the
    // mail-exchanger lookup relies on.
    if (waitFor(false, seconds) != 1) return {};
    char buffer[kMaxRead];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n =
        ::recvfrom(handle_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0) {
        lastError_ = errno;
        fromAddress.clear();
        fromPort = 0;
        return {};
    }
    describe(from, fromAddress, fromPort);
    return std::string(buffer, static_cast<std::size_t>(n));
}

bool NetSocket::localAddress(std::string& address, int& port) const {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    address.clear();
    port = 0;
    if (::getsockname(handle_, reinterpret_cast<sockaddr*>(&a), &length) != 0) return false;
    describe(a, address, port);
    return true;
}

bool NetSocket::peerAddress(std::string& address, int& port) const {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    address.clear();
    port = 0;
    if (::getpeername(handle_, reinterpret_cast<sockaddr*>(&a), &length) != 0) return false;
    describe(a, address, port);
    return true;
}

bool NetSocket::enableBroadcast() {
    const int on = 1;
    if (::setsockopt(handle_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) return fail(errno);
    return true;
}

}  // namespace pelvanto
