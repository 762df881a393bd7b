// A MySQL server that takes the login and the session and then goes silent
// at the first statement of a label: the statement waits the reply time-out
// (kServerReplySeconds, a little longer than a statement may run) and the
// reason says the server did not answer, and after how long.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "data/connection_texts.h"
#include "data/driver_map.h"
#include "data/source_connection.h"
#include "data_test_support.h"

namespace pelvanto {
namespace {

// A MySQL stand-in of the test's own: it greets every connection (protocol
// 10, the native password plug-in, no TLS), answers the login and every
// statement with an OK packet, and from the statement that holds `silentMark`
// on says nothing on that connection.
class SilentAtTheMark {
  public:
    explicit SilentAtTheMark(std::string silentMark) : mark_(std::move(silentMark)) {
        listener_ = test::listenOnLoopback(port_);
        if (listener_ >= 0) thread_ = std::thread([this] { serve(); });
    }
    ~SilentAtTheMark() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (const Client& c : clients_) ::close(c.fd);
        if (listener_ >= 0) ::close(listener_);
    }
    SilentAtTheMark(const SilentAtTheMark&) = delete;
    SilentAtTheMark& operator=(const SilentAtTheMark&) = delete;

    bool listening() const { return listener_ >= 0; }
    const std::string& port() const { return port_; }
    // How many statements reached the mark (and were never answered).
    int unanswered() const { return unanswered_; }

  private:
    struct Client {
        int fd;
        bool silent = false;
    };

    static std::string packet(const std::string& payload, char number) {
        std::string p = {static_cast<char>(payload.size() & 0xff),
                         static_cast<char>((payload.size() >> 8) & 0xff),
                         static_cast<char>(payload.size() >> 16), number};
        return p + payload;
    }

    static std::string greeting() {
        std::string p;
        p += '\x0a';
        p += std::string("5.5.5-10.11.0-MariaDB") + '\0';
        p += std::string("\x01\x00\x00\x00", 4);
        p += "abcdefgh";
        p += '\0';
        p += std::string("\x0f\xa2", 2);  // long password, connect with db, 4.1 protocol, secure connection
        p += '\x21';
        p += std::string("\x02\x00", 2);
        p += std::string("\x0a\x00", 2);  // multi results, plug-in auth
        p += '\x15';
        p += std::string(10, '\0');
        p += std::string("ijklmnopqrst") + '\0';
        p += std::string("mysql_native_password") + '\0';
        return packet(p, 0);
    }

    void serve() {
        while (!stop_) {
            std::vector<pollfd> watched = {{listener_, POLLIN, 0}};
            for (const Client& c : clients_) watched.push_back({c.fd, POLLIN, 0});
            if (::poll(watched.data(), watched.size(), 100) <= 0) continue;
            if (watched[0].revents & POLLIN) {
                const int fd = ::accept(listener_, nullptr, nullptr);
                if (fd >= 0) {
                    const std::string hello = greeting();
                    (void)!::write(fd, hello.data(), hello.size());
                    clients_.push_back({fd});
                }
            }
            for (std::size_t i = 1; i < watched.size(); ++i) {
                if (!(watched[i].revents & (POLLIN | POLLHUP))) continue;
                Client& c = clients_[i - 1];
                char in[4096];
                const ssize_t got = ::read(c.fd, in, sizeof in);
                if (got <= 0 || c.silent) continue;
                if (std::string_view(in, static_cast<std::size_t>(got)).find(mark_) !=
                    std::string_view::npos) {
                    c.silent = true;
                    ++unanswered_;
                    continue;
                }
                // OK: no rows, no insert id, autocommit, no warnings;
                // numbered after what it answers.
                const std::string ok = packet(std::string("\x00\x00\x00\x02\x00\x00\x00", 7),
                                              static_cast<char>(got >= 4 ? in[3] + 1 : 1));
                (void)!::write(c.fd, ok.data(), ok.size());
            }
        }
    }

    std::string mark_;
    std::string port_;
    int listener_ = -1;
    std::vector<Client> clients_;
    std::atomic<bool> stop_{false};
    std::atomic<int> unanswered_{0};
    std::thread thread_;
};

TEST(ServerReplies, AMySqlServerSilentAtTheFirstStatementIsSaidAsTheSecondsWaited) {
    if (!test::hasDriver("MariaDB Unicode")) GTEST_SKIP() << "the MariaDB ODBC driver is not registered";
    SilentAtTheMark server("pelvanto-silent-mark");
    ASSERT_TRUE(server.listening());
    SourceConnection c;
    ASSERT_TRUE(c.open(mySqlConnectionText("127.0.0.1", "labels", "u", "p", server.port()))) << c.lastError();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(c.runQuery("select 'pelvanto-silent-mark' as name"), std::nullopt);
    const long long waited =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(server.unanswered(), 1);
    const std::string head = "服务器在 ";
    ASSERT_EQ(c.lastError().rfind(head, 0), 0u) << c.lastError();
    EXPECT_NE(c.lastError().find(" 秒内没有应答。"), std::string::npos) << c.lastError();
    const long long said = std::atoll(c.lastError().substr(head.size()).c_str());
    EXPECT_GE(said, kServerReplySeconds - 1) << c.lastError();
    EXPECT_LE(said, waited) << c.lastError();
}

}  // namespace
}  // namespace pelvanto
