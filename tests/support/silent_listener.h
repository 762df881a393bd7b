#pragma once
// A server on loopback that accepts every connection, reads what it is sent
// and never answers: a hung CUPS server, or a printer's raw port named as
// the server. Connections stay open until the listener ends.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_listener.h"

namespace pelvanto::test {

class SilentListener {
  public:
    SilentListener() {
        fd_ = listenOnLoopback(port_);
        if (fd_ < 0) return;
        thread_ = std::thread([this] { serve(); });
    }
    ~SilentListener() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (const int c : connections_) ::close(c);
        if (fd_ >= 0) ::close(fd_);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    bool listening() const { return port_ != 0; }
    // "127.0.0.1:PORT", as CUPS_SERVER names it.
    std::string server() const { return "127.0.0.1:" + std::to_string(port_); }

  private:
    void serve() {
        while (!stop_) {
            std::vector<pollfd> waits{{fd_, POLLIN, 0}};
            for (const int c : connections_) waits.push_back({c, POLLIN, 0});
            if (::poll(waits.data(), waits.size(), 100) <= 0) continue;
            if (waits[0].revents & POLLIN)
                if (const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); c >= 0)
                    connections_.push_back(c);
            char buffer[65536];
            for (size_t i = 1; i < waits.size(); ++i) {
                if (!(waits[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                if (::read(waits[i].fd, buffer, sizeof buffer) > 0) continue;
                // Closed by the client: let go.
                ::close(waits[i].fd);
                connections_.erase(std::find(connections_.begin(), connections_.end(), waits[i].fd));
            }
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> connections_;  // of the serving thread alone while it runs
};

}  // namespace pelvanto::test
