#include "print/qt/cups_queue.h"

#include <cups/cups.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace pelvanto {

namespace {

// The follow asks often at first, as a short job is done in a moment, then
// less often.
constexpr auto kFirstPoll = std::chrono::milliseconds(50);
constexpr auto kLongestPoll = std::chrono::milliseconds(500);
constexpr int kConnectTimeoutMs = 30000;

struct DestsDeleter {
    int count;
    void operator()(cups_dest_t* d) const { cupsFreeDests(count, d); }
};
struct DestDeleter {
    void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
struct HttpDeleter {
    void operator()(http_t* h) const { httpClose(h); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* i) const { cupsFreeDestInfo(i); }
};
struct IppDeleter {
    void operator()(ipp_t* i) const { ippDelete(i); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;
using HttpPtr = std::unique_ptr<http_t, HttpDeleter>;
using InfoPtr = std::unique_ptr<cups_dinfo_t, InfoDeleter>;
using IppPtr = std::unique_ptr<ipp_t, IppDeleter>;

std::string lastCupsError() {
    const char* text = cupsLastErrorString();
    return text && *text ? std::string(text) : std::string(ippErrorString(cupsLastError()));
}

bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_CONFLICTING; }

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The server as the user names it: its socket, or host:port.
std::string serverName() {
    const char* server = cupsServer();
    if (!server || !*server) return "localhost:" + std::to_string(ippPort());
    if (server[0] == '/') return server;
    return std::string(server) + ":" + std::to_string(ippPort());
}

std::string notAnswering(const std::string& why) {
    return "the CUPS server " + serverName() + " does not answer (" + why + ")";
}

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

// A printer is set up when one is named for the user, a CUPS server is
// chosen, or the local server has run or has queues;
// only without any of these does a run fall back to a PDF.
bool printerSetUp() {
    for (const char* name : {"LPDEST", "PRINTER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    // A chosen server, whatever its form (host, host:port or socket).
    if (serverChosen()) return true;
    for (const char* socket : {"/run/cups/cups.sock", "/var/run/cups/cups.sock"})
        if (::access(socket, F_OK) == 0) return true;
    return ::access((cupsSettingsFolder() + "/printers.conf").c_str(), F_OK) == 0;
}

std::string describeConnectError(int error) {
    switch (error) {
        case ECONNREFUSED:
            return "connection refused";
        case ENOENT:
            return "no such socket";
        case EINPROGRESS:
        case EAGAIN:
        case ETIMEDOUT:
            return "timed out";
        default:
            return std::strerror(error);
    }
}

// Why the server cannot be reached. libcups keeps the cause of a failed
// connection to itself (it tells "Host is down" for all), so the server's
// addresses are tried once more by hand.
std::string connectFailure(bool timedOut, int timeoutMs) {
    if (timedOut) return "no answer within " + std::to_string(std::max(1, timeoutMs / 1000)) + " s";
    const char* server = cupsServer();
    struct stat status {};
    if (server[0] == '/' && ::stat(server, &status) != 0) return describeConnectError(errno);
    const std::string port = std::to_string(ippPort());
    http_addrlist_t* list = httpAddrGetList(server, AF_UNSPEC, port.c_str());
    if (!list) return lastCupsError();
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
            ::connect(fd, &a->addr.addr, static_cast<socklen_t>(httpAddrLength(&a->addr))) == 0;
        error = connected ? 0 : errno;
        ::close(fd);
        if (connected) break;
    }
    httpAddrFreeList(list);
    return error == 0 ? std::string("it closed the connection") : describeConnectError(error);
}

// A connection to the CUPS server; none, with the reason in `why`, when it
// cannot be reached.
HttpPtr connectServer(std::string& why, int timeoutMs = kConnectTimeoutMs) {
    // Made without connecting, then connected.
    HttpPtr http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr));
    if (!http) {
        why = lastCupsError();
        return nullptr;
    }
    const auto started = std::chrono::steady_clock::now();
    if (httpReconnect2(http.get(), timeoutMs, nullptr) != 0) {
        why = connectFailure(
            std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(timeoutMs - 100),
            timeoutMs);
        return nullptr;
    }
    return http;
}

// The named queue as CUPS describes it, or the reason there is none.
DestPtr namedDest(const std::string& queue, std::string& reason) {
    DestPtr dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr));
    if (dest) return dest;
    // libcups says "not found" for a server it cannot reach too.
    const ipp_status_t status = cupsLastError();
    const std::string error = lastCupsError();
    std::string why;
    if (!connectServer(why))
        reason = notAnswering(why);
    else if (status == IPP_STATUS_ERROR_NOT_FOUND || status == IPP_STATUS_OK)
        reason = "the printer " + quoted(queue) + " does not exist";
    else
        reason = "the printer " + quoted(queue) + " cannot be used (" + error + ")";
    return nullptr;
}

struct Connection {
    HttpPtr http;
    InfoPtr info;
    std::string resource;
};

// A connection to the server that holds the queue (not to the printer
// behind it), with what the queue takes.
bool connect(cups_dest_t* dest, Connection& c, std::string& reason) {
    std::string why;
    c.http = connectServer(why);
    if (!c.http) {
        reason = notAnswering(why);
        return false;
    }
    c.resource = "/";
    c.info.reset(cupsCopyDestInfo(c.http.get(), dest));
    if (!c.info) {
        reason =
            "the printer " + quoted(dest->name) + " does not say what it takes (" + lastCupsError() + ")";
        return false;
    }
    return true;
}

const char* option(const cups_dest_t* dest, const char* name) {
    return cupsGetOption(name, dest->num_options, dest->options);
}

std::string millimetres(int hundredths) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// A queue's sizes come in whole points (a driver's) or hundredths of a
// millimetre (an IPP printer's): a page within half a point of a fixed size
// is that size. A custom range is kept as the queue gives it, but for the
// hundredth its bounds lose when points become millimetres.
constexpr int kHalfPoint = 18;
constexpr int kRoundingOfPoints = 1;

bool near(int a, int b) { return std::abs(a - b) <= kHalfPoint; }

bool within(int value, int minimum, int maximum) {
    return value >= minimum - kRoundingOfPoints && value <= maximum + kRoundingOfPoints;
}

// The custom sizes the queue takes, from its "custom_min_" and
// "custom_max_" media; false when it takes none.
bool customRange(Connection& c, cups_dest_t* dest, cups_size_t& minimum, cups_size_t& maximum) {
    bool hasMin = false, hasMax = false;
    if (ipp_attribute_t* media = cupsFindDestSupported(c.http.get(), dest, c.info.get(), CUPS_MEDIA)) {
        for (int i = 0; i < ippGetCount(media); ++i) {
            const char* name = ippGetString(media, i, nullptr);
            const pwg_media_t* pwg = name ? pwgMediaForPWG(name) : nullptr;
            if (!pwg) continue;
            cups_size_t* into = nullptr;
            if (std::strncmp(name, "custom_min_", 11) == 0) into = &minimum, hasMin = true;
            if (std::strncmp(name, "custom_max_", 11) == 0) into = &maximum, hasMax = true;
            if (into) into->width = pwg->width, into->length = pwg->length;
        }
    }
    return hasMin && hasMax;
}

// The queue's fixed sizes, borderless ones first.
std::vector<cups_size_t> fixedSizes(Connection& c, cups_dest_t* dest) {
    std::vector<cups_size_t> sizes;
    for (const unsigned flags : {CUPS_MEDIA_FLAGS_BORDERLESS, CUPS_MEDIA_FLAGS_DEFAULT}) {
        const int count = cupsGetDestMediaCount(c.http.get(), dest, c.info.get(), flags);
        for (int i = 0; i < count; ++i) {
            cups_size_t size{};
            if (cupsGetDestMediaByIndex(c.http.get(), dest, c.info.get(), i, flags, &size))
                sizes.push_back(size);
        }
    }
    return sizes;
}

// The sizes the queue offers: its fixed sizes, then its custom range.
std::string offeredSizes(Connection& c, cups_dest_t* dest) {
    constexpr size_t kNamedAtMost = 12;
    std::vector<std::string> sizes;
    for (const cups_size_t& size : fixedSizes(c, dest)) {
        const std::string text = describePageSize(size.width, size.length);
        if (std::find(sizes.begin(), sizes.end(), text) == sizes.end()) sizes.push_back(text);
    }
    std::sort(sizes.begin(), sizes.end(), [](const std::string& a, const std::string& b) {
        return std::atof(a.c_str()) < std::atof(b.c_str());
    });
    std::string text;
    for (size_t i = 0; i < sizes.size() && i < kNamedAtMost; ++i)
        text += (text.empty() ? "" : ", ") + sizes[i];
    if (sizes.size() > kNamedAtMost) text += " and " + std::to_string(sizes.size() - kNamedAtMost) + " more";
    cups_size_t minimum{}, maximum{};
    if (customRange(c, dest, minimum, maximum))
        text += (text.empty() ? "" : ", ") + std::string("custom sizes from ") +
                describePageSize(minimum.width, minimum.length) + " to " +
                describePageSize(maximum.width, maximum.length);
    return text.empty() ? std::string("no size") : text;
}

// The queue's media for a page of width x length: a fixed size of that
// size, else a custom size when the queue's range holds it.
std::optional<CupsMedia> findMedia(Connection& c, cups_dest_t* dest, int width, int length) {
    for (const cups_size_t& size : fixedSizes(c, dest))
        if (near(size.width, width) && near(size.length, length))
            return CupsMedia{size.media, size.width, size.length, false};
    cups_size_t minimum{}, maximum{};
    if (!customRange(c, dest, minimum, maximum) || !within(width, minimum.width, maximum.width) ||
        !within(length, minimum.length, maximum.length))
        return std::nullopt;
    char name[128];
    if (!pwgFormatSizeName(name, sizeof name, "custom", nullptr, width, length, nullptr)) return std::nullopt;
    return CupsMedia{name, width, length, true};
}

// Whether the queue says nothing of its media (a raw queue): neither a
// size nor a range.
bool reportsNoSizes(Connection& c, cups_dest_t* dest) {
    cups_size_t minimum{}, maximum{};
    return fixedSizes(c, dest).empty() && !customRange(c, dest, minimum, maximum);
}

std::string joined(ipp_attribute_t* attribute) {
    std::string text;
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i)
        if (const char* value = ippGetString(attribute, i, nullptr); value && *value)
            text += (text.empty() ? "" : ", ") + std::string(value);
    return text;
}

struct JobState {
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    std::string reasons;
    std::string message;
};

// What asking for a job's state came to.
enum class Asked { Answered, NoAnswer, Unknown };

Asked readJobState(Connection& c, const char* printerUri, int job, JobState& state) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"job-state", "job-state-reasons", "job-printer-state-message",
                                         "job-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    IppPtr response(cupsDoRequest(c.http.get(), request, c.resource.c_str()));
    const ipp_status_t status = cupsLastError();
    // A server that lost the job says so; any other failure is asked again.
    if (status == IPP_STATUS_ERROR_NOT_FOUND) return Asked::Unknown;
    if (!response || failed(status)) return Asked::NoAnswer;
    if (ipp_attribute_t* a = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM))
        state.state = static_cast<ipp_jstate_t>(ippGetInteger(a, 0));
    state.reasons = joined(ippFindAttribute(response.get(), "job-state-reasons", IPP_TAG_KEYWORD));
    state.message = joined(ippFindAttribute(response.get(), "job-printer-state-message", IPP_TAG_TEXT));
    if (state.message.empty())
        state.message = joined(ippFindAttribute(response.get(), "job-state-message", IPP_TAG_TEXT));
    return Asked::Answered;
}

const char* printerUri(const cups_dest_t* dest, std::string& fallback) {
    if (const char* uri = option(dest, "printer-uri-supported")) return uri;
    fallback = "ipp://localhost/printers/" + std::string(dest->name);
    return fallback.c_str();
}

struct PrinterState {
    ipp_pstate_t state = IPP_PSTATE_IDLE;
    std::string reasons;
    std::string message;
};

// The queue's state, and why it is as it is (the reason given to
// cupsreject or cupsdisable, or what its printer last said).
PrinterState readPrinterState(Connection& c, cups_dest_t* dest) {
    PrinterState p;
    std::string fallback;
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(dest, fallback));
    static const char* const wanted[] = {"printer-state", "printer-state-reasons", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    IppPtr response(cupsDoRequest(c.http.get(), request, "/"));
    if (!response || failed(cupsLastError())) return p;
    if (ipp_attribute_t* a = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        p.state = static_cast<ipp_pstate_t>(ippGetInteger(a, 0));
    p.reasons = joined(ippFindAttribute(response.get(), "printer-state-reasons", IPP_TAG_KEYWORD));
    p.message = joined(ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT));
    return p;
}

std::string printerStateMessage(Connection& c, cups_dest_t* dest) {
    return readPrinterState(c, dest).message;
}

bool hasReason(const std::string& reasons, const char* reason) {
    const std::string r(reason);
    for (size_t at = reasons.find(r); at != std::string::npos; at = reasons.find(r, at + 1)) {
        const bool starts = at == 0 || reasons[at - 1] == ' ' || reasons[at - 1] == ',';
        const size_t end = at + r.size();
        const bool ends = end == reasons.size() || reasons[end] == ',' || reasons[end] == '-';
        if (starts && ends) return true;
    }
    return false;
}

// The reasons worth telling: all but the ones that only say the job is at work.
std::string toldReasons(const std::string& reasons) {
    std::string told;
    size_t start = 0;
    while (start <= reasons.size()) {
        size_t end = reasons.find(", ", start);
        if (end == std::string::npos) end = reasons.size();
        const std::string r = reasons.substr(start, end - start);
        if (!r.empty() && r != "none" && r != "job-printing" && r != "job-incoming" && r != "job-queued" &&
            r != "processing-to-stop-point")
            told += (told.empty() ? "" : ", ") + r;
        start = end + 2;
    }
    return told;
}

std::string withWhy(const std::string& text, const std::string& why) {
    return why.empty() ? text : text + ": " + why;
}

// Follows a job by its id: asks CUPS for its state until CUPS has decided
// what becomes of it, it waits in the queue for a reason CUPS gives, or
// kCupsFollowSeconds have passed; a server that stops answering is reached
// again for kCupsReconnectSeconds.
CupsJobOutcome followJob(Connection& c, cups_dest_t* dest, int job) {
    using Clock = std::chrono::steady_clock;
    std::string fallback;
    const char* uri = printerUri(dest, fallback);
    CupsJobOutcome outcome;
    outcome.job = std::string(dest->name) + "-" + std::to_string(job);
    const std::string jobName = "the job " + outcome.job;
    const std::string queue = quoted(dest->name);
    auto ended = [&](CupsJobOutcome::Kind kind, const std::string& reason) {
        outcome.kind = kind;
        outcome.reason = reason;
        return outcome;
    };
    const Clock::time_point started = Clock::now();
    auto poll = kFirstPoll;
    while (true) {
        JobState s;
        Asked asked = readJobState(c, uri, job, s);
        // A server restarted or briefly away: reached again, the job asked for by its id.
        std::string why = lastCupsError();
        const Clock::time_point until = Clock::now() + std::chrono::seconds(kCupsReconnectSeconds);
        while (asked == Asked::NoAnswer && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            c.http = connectServer(why, std::max<int>(1000, static_cast<int>(left.count())));
            if (!c.http) continue;
            asked = readJobState(c, uri, job, s);
            if (asked == Asked::NoAnswer) why = lastCupsError();
        }
        if (asked == Asked::NoAnswer)
            return ended(CupsJobOutcome::Kind::Unknown,
                         "CUPS holds " + jobName + " and its outcome is unknown: " + notAnswering(why) +
                             " after " + std::to_string(kCupsReconnectSeconds) + " s");
        if (asked == Asked::Unknown)
            return ended(CupsJobOutcome::Kind::Unknown, "CUPS took " + jobName +
                                                            " and its outcome is unknown: the server no "
                                                            "longer tells of it (" +
                                                            lastCupsError() + ")");
        const std::string told = !s.message.empty() ? s.message : toldReasons(s.reasons);
        switch (s.state) {
            case IPP_JSTATE_COMPLETED:
                return ended(CupsJobOutcome::Kind::Printed, {});
            case IPP_JSTATE_CANCELED:
                return ended(CupsJobOutcome::Kind::Failed, withWhy("CUPS cancelled " + jobName, told));
            case IPP_JSTATE_ABORTED:
                return ended(CupsJobOutcome::Kind::Failed, withWhy("CUPS aborted " + jobName, told));
            case IPP_JSTATE_STOPPED: {
                // A stopped job never prints by itself.
                const std::string printer = printerStateMessage(c, dest);
                return ended(CupsJobOutcome::Kind::Failed,
                             withWhy("CUPS stopped " + jobName, !s.message.empty() ? s.message
                                                                : !printer.empty() ? printer
                                                                                   : told));
            }
            case IPP_JSTATE_HELD:
                return ended(CupsJobOutcome::Kind::Waiting,
                             withWhy(jobName + " is held in the queue " + queue, told));
            default: {
                const PrinterState p = readPrinterState(c, dest);
                const std::string printerWhy = !p.message.empty() ? p.message : toldReasons(p.reasons);
                if (p.state == IPP_PSTATE_STOPPED || hasReason(s.reasons, "printer-stopped"))
                    return ended(
                        CupsJobOutcome::Kind::Waiting,
                        withWhy(jobName + " waits in the queue " + queue + ": the printer is stopped",
                                printerWhy));
                if (hasReason(p.reasons, "offline"))
                    return ended(
                        CupsJobOutcome::Kind::Waiting,
                        withWhy(jobName + " waits in the queue " + queue + ": the printer is offline",
                                printerWhy));
                break;
            }
        }
        if (Clock::now() - started >= std::chrono::seconds(kCupsFollowSeconds)) {
            if (s.state == IPP_JSTATE_PROCESSING)
                return ended(CupsJobOutcome::Kind::Printing,
                             "CUPS is still printing " + jobName + " after " +
                                 std::to_string(kCupsFollowSeconds) + " s" +
                                 (told.empty() ? std::string() : " (" + told + ")") +
                                 "; its end is not followed");
            return ended(CupsJobOutcome::Kind::Waiting,
                         withWhy(jobName + " waits in the queue " + queue + " after " +
                                     std::to_string(kCupsFollowSeconds) + " s",
                                 told));
        }
        std::this_thread::sleep_for(poll);
        poll = std::min<std::chrono::milliseconds>(poll * 2, kLongestPoll);
    }
}

}  // namespace

std::string describePageSize(int width, int length) {
    return millimetres(width) + " x " + millimetres(length) + " mm";
}

DefaultCupsQueue findDefaultCupsQueue() {
    DefaultCupsQueue result;
    std::string why;
    HttpPtr http = connectServer(why);
    if (!http) {
        if (printerSetUp()) {
            result.kind = DefaultCupsQueue::Kind::Unreachable;
            result.reason =
                "a printer is set up, but the CUPS server " + serverName() + " does not answer (" + why + ")";
        }
        return result;
    }
    cups_dest_t* list = nullptr;
    const int count = cupsGetDests2(http.get(), &list);
    const ipp_status_t status = cupsLastError();
    std::unique_ptr<cups_dest_t, DestsDeleter> dests(list, DestsDeleter{count});
    if (count == 0 && failed(status) && status != IPP_STATUS_ERROR_NOT_FOUND) {
        result.kind = DefaultCupsQueue::Kind::Unreachable;
        result.reason = notAnswering(lastCupsError());
        return result;
    }
    // A queue named for the user must be there.
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const char* named = std::getenv(variable);
        if (!named || !*named) continue;
        const std::string name(named);
        const size_t slash = name.find('/');
        const std::string instance = slash == std::string::npos ? std::string() : name.substr(slash + 1);
        if (cupsGetDest(name.substr(0, slash).c_str(), instance.empty() ? nullptr : instance.c_str(), count,
                        list))
            break;
        result.kind = DefaultCupsQueue::Kind::NoDefault;
        result.reason = "the printer " + quoted(named) + " (named by " + variable + ") does not exist";
        return result;
    }
    if (cups_dest_t* d = cupsGetDest(nullptr, nullptr, count, list)) {
        result.kind = DefaultCupsQueue::Kind::Queue;
        result.name = d->name;
        return result;
    }
    if (count > 0) {
        std::string names;
        for (int i = 0; i < count; ++i) names += (names.empty() ? "" : ", ") + quoted(list[i].name);
        result.kind = DefaultCupsQueue::Kind::NoDefault;
        result.reason = "no default printer is set (printers: " + names + ")";
    }
    return result;
}

CupsQueueCheck checkCupsQueue(const std::string& queue, CupsPageSize page) {
    CupsQueueCheck check;
    DestPtr dest = namedDest(queue, check.reason);
    if (!dest) return check;
    Connection c;
    if (const char* accepting = option(dest.get(), "printer-is-accepting-jobs");
        accepting && std::strcmp(accepting, "false") == 0) {
        std::string unused;
        c.http = connectServer(unused);
        const std::string why = c.http ? printerStateMessage(c, dest.get()) : std::string();
        check.reason =
            "the printer " + quoted(queue) + " is not accepting jobs" + (why.empty() ? "" : ": " + why);
        return check;
    }
    if (!connect(dest.get(), c, check.reason)) return check;
    if (reportsNoSizes(c, dest.get())) {
        check.media = CupsMedia{{}, page.width, page.length, false, true};
        return check;
    }
    // The page as drawn, else turned a quarter (CUPS turns the page to the media).
    check.media = findMedia(c, dest.get(), page.width, page.length);
    if (!check.media) check.media = findMedia(c, dest.get(), page.length, page.width);
    if (check.media) return check;
    check.reason = "the printer " + quoted(queue) + " does not take the label's page of " +
                   describePageSize(page.width, page.length) + "; it takes " + offeredSizes(c, dest.get());
    return check;
}

CupsJobOutcome submitCupsJob(const std::string& queue, const CupsMedia& media, const std::string& pdfPath,
                             const std::string& title) {
    CupsJobOutcome refused;
    auto fails = [&](const std::string& why) {
        refused.reason = why;
        return refused;
    };
    DestPtr dest = namedDest(queue, refused.reason);
    if (!dest) return refused;
    Connection c;
    if (!connect(dest.get(), c, refused.reason)) return refused;
    cups_option_t* options = nullptr;
    int count = 0;
    if (media.custom) {
        count = cupsAddOption(CUPS_MEDIA, media.name.c_str(), count, &options);
    } else if (!media.unlisted) {
        // The size with its margins, as the queue lists it.
        bool listed = false;
        for (cups_size_t& size : fixedSizes(c, dest.get()))
            if (!listed && media.name == size.media) {
                count = cupsAddDestMediaOptions(c.http.get(), dest.get(), c.info.get(),
                                                CUPS_MEDIA_FLAGS_DEFAULT, &size, count, &options);
                listed = true;
            }
        if (!listed)
            return fails("the printer " + quoted(queue) + " no longer takes " +
                         describePageSize(media.width, media.length));
    }
    // The label is drawn at its size: never scaled to the media.
    count = cupsAddOption("print-scaling", "none", count, &options);
    int job = 0;
    const ipp_status_t created =
        cupsCreateDestJob(c.http.get(), dest.get(), c.info.get(), &job, title.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (failed(created) || job <= 0)
        return fails("CUPS refused the job for " + quoted(queue) + ": " + lastCupsError());

    auto cancel = [&](const std::string& why) {
        cupsCancelDestJob(c.http.get(), dest.get(), job);
        return fails(why);
    };
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(pdfPath.c_str(), "rb"), &std::fclose);
    if (!file) return cancel("the print file " + pdfPath + " cannot be read");
    if (cupsStartDestDocument(c.http.get(), dest.get(), c.info.get(), job, title.c_str(), CUPS_FORMAT_PDF, 0,
                              nullptr, 1) != HTTP_STATUS_CONTINUE)
        return cancel("CUPS refused the job for " + quoted(queue) + ": " + lastCupsError());
    std::vector<char> buffer(65536);
    bool sent = true;
    while (sent) {
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (n == 0) break;
        sent = cupsWriteRequestData(c.http.get(), buffer.data(), n) == HTTP_STATUS_CONTINUE;
    }
    const bool readWhole = !std::ferror(file.get());
    const ipp_status_t finished = cupsFinishDestDocument(c.http.get(), dest.get(), c.info.get());
    if (!sent || failed(finished))
        return cancel("CUPS did not take the job for " + quoted(queue) + ": " + lastCupsError());
    if (!readWhole) return cancel("the print file " + pdfPath + " cannot be read");
    return followJob(c, dest.get(), job);
}

}  // namespace pelvanto
