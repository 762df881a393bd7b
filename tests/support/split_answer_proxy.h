#pragma once
// A server on loopback that passes every connection on to another server
// and holds back the rest of each of that server's answers for a while once
// the answer's header has gone: a busy server that sends an answer's header
// and its body apart. What the client sends goes on at once.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_listener.h"

namespace pelvanto::test {

class SplitAnswerProxy {
  public:
    // `server` is "127.0.0.1:PORT"; the rest of an answer waits `pause`.
    SplitAnswerProxy(const std::string& server, std::chrono::milliseconds pause) : pause_(pause) {
        const size_t colon = server.rfind(':');
        if (colon == std::string::npos) return;
        target_.sin_family = AF_INET;
        target_.sin_port = htons(static_cast<uint16_t>(std::stoi(server.substr(colon + 1))));
        if (::inet_pton(AF_INET, server.substr(0, colon).c_str(), &target_.sin_addr) != 1) return;
        fd_ = listenOnLoopback(port_);
        if (fd_ < 0) return;
        thread_ = std::thread([this] { serve(); });
    }
    ~SplitAnswerProxy() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (std::thread& t : pairs_) t.join();
        if (fd_ >= 0) ::close(fd_);
    }
    SplitAnswerProxy(const SplitAnswerProxy&) = delete;
    SplitAnswerProxy& operator=(const SplitAnswerProxy&) = delete;

    bool listening() const { return port_ != 0; }
    // "127.0.0.1:PORT", as CUPS_SERVER names it.
    std::string server() const { return "127.0.0.1:" + std::to_string(port_); }
    // How many answers were held back.
    int pauses() const { return pauses_; }

  private:
    void serve() {
        while (!stop_) {
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, 100) <= 0) continue;
            const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (server < 0 ||
                ::connect(server, reinterpret_cast<const sockaddr*>(&target_), sizeof target_) != 0) {
                if (server >= 0) ::close(server);
                ::close(client);
                continue;
            }
            pairs_.emplace_back([this, client, server] { pass(client, server); });
        }
    }

    static bool sendAll(int fd, const char* data, size_t size) {
        while (size > 0) {
            const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n <= 0) return false;
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    // Both ways until either side closes; an answer's rest after its header
    // waits `pause_`.
    void pass(int client, int server) {
        constexpr uint32_t kHeaderEnd = 0x0D0A0D0A;  // "\r\n\r\n"
        uint32_t last = 0;                           // the last four bytes from the server
        bool holdNext = false;
        char buffer[65536];
        while (!stop_) {
            pollfd waits[] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (::poll(waits, 2, 100) <= 0) continue;
            if (waits[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0 || !sendAll(server, buffer, static_cast<size_t>(n))) break;
            }
            if (waits[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::read(server, buffer, sizeof buffer);
                if (n <= 0) break;
                if (holdNext) hold();
                holdNext = false;
                size_t from = 0;
                bool sent = true;
                for (size_t i = 0; sent && i < static_cast<size_t>(n); ++i) {
                    last = (last << 8) | static_cast<unsigned char>(buffer[i]);
                    if (last != kHeaderEnd) continue;
                    sent = sendAll(client, buffer + from, i + 1 - from);
                    from = i + 1;
                    if (from < static_cast<size_t>(n))
                        hold();
                    else
                        holdNext = true;
                }
                if (!sent || !sendAll(client, buffer + from, static_cast<size_t>(n) - from)) break;
            }
        }
        ::close(client);
        ::close(server);
    }

    void hold() {
        ++pauses_;
        std::this_thread::sleep_for(pause_);
    }

    std::chrono::milliseconds pause_;
    sockaddr_in target_{};
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> pauses_{0};
    std::thread thread_;
    std::vector<std::thread> pairs_;  // of the serving thread alone while it runs
};

}  // namespace pelvanto::test
