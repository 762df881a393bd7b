#pragma once
// A small IPv4 socket over POSIX sockets for TCP and UDP, as the feedback
// e-mail's mail-exchanger query needs it. Every operation reports failure by
// its result and leaves the error code to lastError(); none shows a message.
// Addresses are dotted IPv4 texts, ports are in host byte order.
//
// A socket owns its handle: it cannot be copied (no double close), only
// moved, and destroying it closes the handle.
#include <cstdint>
#include <string>

namespace pelvanto {

class NetSocket {
  public:
    NetSocket() = default;
    ~NetSocket();
    NetSocket(const NetSocket&) = delete;
    NetSocket& operator=(const NetSocket&) = delete;
    NetSocket(NetSocket&& other) noexcept;
    NetSocket& operator=(NetSocket&& other) noexcept;

    // A datagram (UDP) or stream (TCP) socket; true when it was made.
    bool makeSocket(bool datagram);
    // Binds to `port` on `address` (a dotted IPv4 text) with useAddress, else
    // on any local address. A text that is no dotted address fails with
    // EINVAL.
    bool bindLocal(int port, const std::string& address = {}, bool useAddress = false);
    // Connects to a dotted address or a host name (its first IPv4 address),
    // waiting up to `seconds` for a connection in progress.
    bool connectHost(const std::string& host, int port, int seconds = 15);
    // Closes the handle; the close call's result, 0 when nothing was open.
    int closeConnection();

    // Waits up to `seconds` for the socket to be writable (-1 when it is
    // not), then sends all of `data`: the count sent, 0 when a send stalls.
    int sendAll(const std::string& data, int seconds = 15);
    // Waits up to `seconds` for data and reads at most 8191 bytes into
    // `data`; false when nothing became readable.
    bool receiveSome(std::string& data, int seconds = 15);
    // Waits up to `seconds` until readable; true unless the wait itself
    // failed (a plain time-out is true too).
    bool waitReadable(int seconds = 1);

    bool startListening();
    // Accepts one connection into `client`.
    bool acceptClient(NetSocket& client);

    // One datagram to `host` (dotted or a name) and `port`: the count the
    // system reports, -1 on error.
    int sendDatagram(const std::string& data, const std::string& host, int port);
    // Waits up to `seconds` for one datagram of at most 8191 bytes. Without
    // one, no bytes and the sender left untouched; on an error no bytes and
    // an empty sender.
    std::string receiveDatagram(std::string& fromAddress, int& fromPort, int seconds = 15);

    bool localAddress(std::string& address, int& port) const;
    bool peerAddress(std::string& address, int& port) const;
    bool enableBroadcast();

    int lastError() const { return lastError_; }
    int handle() const { return handle_; }
    bool isOpen() const { return handle_ >= 0; }

  private:
    // Waits for readable (or writable) up to `seconds`: 1 ready, 0 time-out,
    // -1 error.
    int waitFor(bool writable, int seconds);
    bool fail(int error);

    int handle_ = -1;
    int lastError_ = 0;
};

// The IPv4 address of a dotted text or a host name's first IPv4 address;
// false when neither works.
bool resolveIpv4(const std::string& host, uint32_t& addressInNetworkOrder);

}  // namespace pelvanto
