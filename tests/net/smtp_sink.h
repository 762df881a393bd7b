/*
 * Serves exactly one SMTP connection on a thread started by the constructor. The constructor binds
 * a listener to an ephemeral loopback port before that thread starts. The thread appends each
 * CRLF-terminated line to `commands_`, and `commands()` joins it first, so the list is read only
 * after the session has ended. No mutex guards the list; the join is the only synchronisation
 * between the two threads.
 */
#pragma once
// A plain SMTP stand-in on 127.0.0.1 for the tests: it greets, answers EHLO
// without offering STARTTLS, refuses STARTTLS, and records every command
// line it was sent, so a test can see what a client let through.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pelvanto::test {

class PlainSmtpSink {
  public:
    // Binding port 0 lets the kernel choose a free port. `getsockname` reads it back, so `port()`
    // is valid as soon as the constructor returns.
    PlainSmtpSink() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t length = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
        ::listen(listener_, 1);
        // The thread starts last, after `listener_` and `port_` are set.
        thread_ = std::thread([this] { serveOne(); });
    }
    // The listener is closed only after the join, so `serveOne` never polls a closed descriptor.
    // If no client ever connects, destruction waits out the 10-second poll.
    ~PlainSmtpSink() {
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }
    // Waits for the session to end, then gives its command lines.
    std::vector<std::string> commands() {
        // `commands_` is written only by the session thread. Joining first ensures every line it
        // wrote is visible here.
        if (thread_.joinable()) thread_.join();
        return commands_;
    }

  private:
    void serveOne() {
        pollfd p{listener_, POLLIN, 0};
        // If no client connects within 10 seconds, the session ends with no commands recorded.
        if (::poll(&p, 1, 10000) != 1) return;
        const int client = ::accept(listener_, nullptr, nullptr);
        say(client, "220 sink ESMTP\r\n");
        std::string pending;
        char buffer[1024];
        for (;;) {
            pollfd c{client, POLLIN, 0};
            if (::poll(&c, 1, 10000) != 1) break;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(n));
            // A trailing partial line stays in `pending` until a later `recv` completes it. For
            // example, "EHLO x\r\nST" records "EHLO x" and keeps "ST".
            for (auto end = pending.find("\r\n"); end != std::string::npos; end = pending.find("\r\n")) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                commands_.push_back(line);
                // `rfind(prefix, 0) == 0` is a prefix test. Every other line, STARTTLS and MAIL
                // included, gets 502.
                if (line.rfind("EHLO", 0) == 0)
                    say(client, "250-sink\r\n250 SIZE 100000\r\n");
                else if (line.rfind("QUIT", 0) == 0) {
                    // The sink returns right after QUIT, so lines that followed QUIT in the same
                    // buffer are never recorded.
                    say(client, "221 bye\r\n");
                    ::close(client);
                    return;
                } else
                    say(client, "502 not here\r\n");
            }
        }
        ::close(client);
    }
    // `MSG_NOSIGNAL` makes a send to a client that already hung up fail with an error instead of
    // raising SIGPIPE in the test process.
    static void say(int fd, const std::string& text) { ::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

    int listener_ = -1;
    int port_ = 0;
    std::vector<std::string> commands_;
    std::thread thread_;
};

}  // namespace pelvanto::test
