#include "print/qt/cups_server.h"

#include <strings.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "print/qt/cups_library.h"

namespace pelvanto {

namespace {

// The shortest wait libcups is given: it takes no timeout of 0.
constexpr double kShortestWaitSeconds = 0.01;

// The time left until `deadline`, as libcups's timeout. libcups reads an IPP
// answer waiting for each part at most the connection's timeout without
// asking the timeout routine, and takes a part that is late as a broken
// answer ("Invalid argument"): the timeout is the whole time left, never a
// slice of it (a busy server sends an answer's header and its body apart).
double secondsLeft(CupsClock::time_point deadline) {
    const double left = std::chrono::duration<double>(deadline - CupsClock::now()).count();
    return std::max(left, kShortestWaitSeconds);
}

std::string lastCupsError() {
    const CupsLibrary& cups = libcups();
    const char* text = cups.cupsLastErrorString();
    return text && *text ? std::string(text) : std::string(cups.ippErrorString(cups.cupsLastError()));
}

CupsText timedOutText() { return packText("LabTriPubTriCups2", "timed out", "超时"); }

// The folder of the CUPS client's and server's own settings.
std::string cupsSettingsFolder() {
    const char* root = std::getenv("CUPS_SERVERROOT");
    return root && *root ? std::string(root) : std::string("/etc/cups");
}

// Whether a `ServerName` line names a server in the client settings file.
bool clientFileNamesServer(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "r");
    if (!f) return false;
    bool named = false;
    char line[1024];
    while (!named && std::fgets(line, sizeof line, f)) {
        const char* p = line;
        while (*p == ' ' || *p == '\t') ++p;
        named = strncasecmp(p, "ServerName", 10) == 0 && (p[10] == ' ' || p[10] == '\t');
    }
    std::fclose(f);
    return named;
}

// A server the user or the machine chose: CUPS_SERVER, or a `ServerName` of
// the client settings. Without one libcups falls back to "localhost", which
// by itself says nothing about printers.
bool serverChosen() {
    if (const char* value = std::getenv("CUPS_SERVER"); value && *value) return true;
    if (const char* home = std::getenv("HOME"); home && *home)
        if (clientFileNamesServer(std::string(home) + "/.cups/client.conf")) return true;
    return clientFileNamesServer(cupsSettingsFolder() + "/client.conf");
}

CupsText describeConnectError(int error) {
    switch (error) {
        case ECONNREFUSED:
            return packText("LabTriPubTriCups3", "connection refused", "连接被拒绝");
        case ENOENT:
            return packText("LabTriPubTriCups4", "no such socket", "没有这个套接字");
        case EINPROGRESS:
        case EAGAIN:
        case ETIMEDOUT:
            return timedOutText();
        default:
            return verbatim(std::strerror(error));
    }
}

CupsText closedTheConnection() {
    return packText("LabTriPubTriCups5", "it closed the connection", "它关闭了连接");
}

// Why the server cannot be reached. libcups keeps the cause of a failed
// connection to itself (it tells "Host is down" for all), so the server's
// addresses are tried once more by hand.
CupsText connectFailure() {
    const CupsLibrary& cups = libcups();
    const char* server = cups.cupsServer();
    struct stat status {};
    if (server[0] == '/' && ::stat(server, &status) != 0) return describeConnectError(errno);
    const std::string port = std::to_string(cups.ippPort());
    http_addrlist_t* list = cups.httpAddrGetList(server, AF_UNSPEC, port.c_str());
    if (!list) return verbatim(lastCupsError());
    int error = EHOSTDOWN;
    for (http_addrlist_t* a = list; a; a = a->next) {
        const int fd = ::socket(a->addr.addr.sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            error = errno;
            continue;
        }
        const timeval limit{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        const bool connected =
            ::connect(fd, &a->addr.addr, static_cast<socklen_t>(cups.httpAddrLength(&a->addr))) == 0;
        error = connected ? 0 : errno;
        ::close(fd);
        if (connected) break;
    }
    cups.httpAddrFreeList(list);
    return error == 0 ? closedTheConnection() : describeConnectError(error);
}

}  // namespace

CupsServerLink::~CupsServerLink() { close(); }

void CupsServerLink::close() {
    if (http_) libcups().httpClose(http_);
    http_ = nullptr;
}

int CupsServerLink::keepWaiting(http_t* http, void* data) {
    auto* link = static_cast<CupsServerLink*>(data);
    if (CupsClock::now() < link->deadline_) {
        // Woken before the deadline: the next wait lasts what is left.
        link->waitUntilDeadline(http);
        return 1;
    }
    link->timedOut_ = true;
    // Every further wait of the same call (libcups asks again, or reads on)
    // ends at once.
    link->waitUntilDeadline(http);
    return 0;
}

void CupsServerLink::waitUntilDeadline(http_t* http) {
    libcups().httpSetTimeout(http, timedOut_ ? kShortestWaitSeconds : secondsLeft(deadline_),
                             &CupsServerLink::keepWaiting, this);
}

bool CupsServerLink::connect(CupsClock::time_point deadline, CupsText& why) {
    close();
    timedOut_ = false;
    deadline_ = deadline;
    // Without libcups no server is reached: the loader's words say why.
    if (!systemLibrary<CupsLibrary>()) {
        why = verbatim(systemLibraryFailure<CupsLibrary>());
        return false;
    }
    const CupsLibrary& cups = libcups();
    // Made without connecting, then connected within what is left of the time.
    http_ = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(), 1,
                              0, nullptr);
    if (!http_) {
        why = verbatim(lastCupsError());
        return false;
    }
    waitUntilDeadline(http_);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - CupsClock::now());
    if (left.count() <= 0) {
        timedOut_ = true;
        why = timedOutText();
        close();
        return false;
    }
    const CupsClock::time_point started = CupsClock::now();
    if (cups.httpReconnect2(http_, static_cast<int>(left.count()), nullptr) != 0) {
        // Timed out only when the attempt waited until the time was up: a
        // refusal comes back at once, and is told as one.
        constexpr auto kAtOnce = std::chrono::milliseconds(50);
        const CupsClock::time_point now = CupsClock::now();
        const bool usedUp = now >= deadline - kAtOnce && now - started >= kAtOnce;
        why = usedUp ? timedOutText() : connectFailure();
        close();
        return false;
    }
    return true;
}

http_t* CupsServerLink::ask() { return askBy(CupsClock::now() + std::chrono::seconds(kCupsAnswerSeconds)); }

http_t* CupsServerLink::askBy(CupsClock::time_point deadline) {
    if (!timedOut_) deadline_ = deadline;
    if (http_) waitUntilDeadline(http_);
    return http_;
}

CupsText CupsServerLink::failure() const {
    if (timedOut_) return timedOutText();
    if (!systemLibrary<CupsLibrary>()) return verbatim(systemLibraryFailure<CupsLibrary>());
    const ipp_status_t status = libcups().cupsLastError();
    // A connection that broke: libcups tells it with whatever errno was
    // left (often "Success"), or leaves the status of the call before (a
    // success), so the connection's own error is told.
    if (status <= IPP_STATUS_OK_CONFLICTING || status == IPP_STATUS_ERROR_INTERNAL ||
        status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
        const int error = http_ ? libcups().httpError(http_) : 0;
        if (error == EPIPE || error == ECONNRESET || error == 0) return closedTheConnection();
        return describeConnectError(error);
    }
    return verbatim(lastCupsError());
}

std::string cupsServerName() {
    const CupsLibrary* cups = systemLibrary<CupsLibrary>();
    // Without libcups to say whom it would ask: the server the user chose,
    // else the local one.
    if (!cups) {
        const char* chosen = std::getenv("CUPS_SERVER");
        return chosen && *chosen ? std::string(chosen) : std::string("localhost");
    }
    const char* server = cups->cupsServer();
    if (!server || !*server) return "localhost:" + std::to_string(cups->ippPort());
    if (server[0] == '/') return server;
    return std::string(server) + ":" + std::to_string(cups->ippPort());
}

CupsText serverNotAnswering(const CupsText& why) {
    return packText("LabTriPubTriCups1", "the CUPS server %1 does not answer (%2)",
                    "CUPS 服务器 %1 没有应答（%2）", {verbatim(cupsServerName()), why});
}

bool printerSetUp() {
    for (const char* name : {"LPDEST", "PRINTER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    // A chosen server, whatever its form (host, host:port or socket).
    if (serverChosen()) return true;
    for (const char* socket : {"/run/cups/cups.sock", "/var/run/cups/cups.sock"})
        if (::access(socket, F_OK) == 0) return true;
    return ::access((cupsSettingsFolder() + "/printers.conf").c_str(), F_OK) == 0;
}

}  // namespace pelvanto
