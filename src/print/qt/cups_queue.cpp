#include "print/qt/cups_queue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "print/qt/cups_library.h"
#include "print/qt/cups_server.h"

namespace pelvanto {

namespace {

// The follow asks often at first, as a short job is done in a moment, then
// less often.
constexpr auto kFirstPoll = std::chrono::milliseconds(50);
constexpr auto kLongestPoll = std::chrono::milliseconds(500);

struct DestsDeleter {
    int count;
    void operator()(cups_dest_t* d) const { libcups().cupsFreeDests(count, d); }
};
struct DestDeleter {
    void operator()(cups_dest_t* d) const { libcups().cupsFreeDests(1, d); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* i) const { libcups().cupsFreeDestInfo(i); }
};
struct IppDeleter {
    void operator()(ipp_t* i) const { libcups().ippDelete(i); }
};
using DestsPtr = std::unique_ptr<cups_dest_t, DestsDeleter>;
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;
using InfoPtr = std::unique_ptr<cups_dinfo_t, InfoDeleter>;
using IppPtr = std::unique_ptr<ipp_t, IppDeleter>;

std::string lastCupsError() {
    const CupsLibrary& cups = libcups();
    const char* text = cups.cupsLastErrorString();
    return text && *text ? std::string(text) : std::string(cups.ippErrorString(cups.cupsLastError()));
}

bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_CONFLICTING; }

// A call that failed on the way to the server or back (no answer, a broken
// connection) rather than by the server's answer. One that failed while
// CUPS's last status still tells of success broke on the way too: libcups
// does not always say so (a document written to a server that went away).
bool noAnswer(const CupsServerLink& link) {
    const ipp_status_t status = libcups().cupsLastError();
    return link.timedOut() || !failed(status) || status == IPP_STATUS_ERROR_INTERNAL ||
           status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

// What a failed call says: the server not answering, or CUPS's own words.
CupsText callFailure(const CupsServerLink& link) {
    return noAnswer(link) ? serverNotAnswering(link.failure()) : verbatim(lastCupsError());
}

// A list in each language: "A, B".
CupsText listed(const CupsText& list, const CupsText& next) {
    if (list.text.empty()) return next;
    return packText("LabTriPubTriCups18", "%1, %2", "%1、%2", {list, next});
}

CupsText printerNamed(const std::string& queue) { return verbatim(queue); }

CupsText doesNotExist(const std::string& queue) {
    return packText("LabTriPubTriCups7", "the printer \"%1\" does not exist", "打印机“%1”不存在",
                    {printerNamed(queue)});
}

struct Connection {
    CupsServerLink link;
    InfoPtr info;
    std::string resource = "/";
};

// Connects `c` to the server; false, with the reason, when it does not answer.
bool reach(Connection& c, CupsText& reason) {
    CupsText why;
    if (c.link.connect(CupsClock::now() + std::chrono::seconds(kCupsAnswerSeconds), why)) return true;
    reason = serverNotAnswering(why);
    return false;
}

// The named queue as the server describes it (with the user's options), or
// the reason there is none. The server's list is asked for on the run's own
// connection: libcups's lookup of one name falls back to asking on a
// connection of its own, which waits for a silent server without end.
DestPtr namedDest(Connection& c, const std::string& queue, CupsText& reason) {
    cups_dest_t* list = nullptr;
    const int count = libcups().cupsGetDests2(c.link.ask(), &list);
    const ipp_status_t status = libcups().cupsLastError();
    DestsPtr dests(list, DestsDeleter{count});
    if (const cups_dest_t* found = libcups().cupsGetDest(queue.c_str(), nullptr, count, list)) {
        cups_dest_t* copy = nullptr;
        libcups().cupsCopyDest(const_cast<cups_dest_t*>(found), 0, &copy);
        if (copy) return DestPtr(copy);
    }
    if (c.link.timedOut() || (count == 0 && failed(status) && status != IPP_STATUS_ERROR_NOT_FOUND))
        reason = noAnswer(c.link)
                     ? serverNotAnswering(c.link.failure())
                     : packText("LabTriPubTriCups8", "the printer \"%1\" cannot be used (%2)",
                                "打印机“%1”无法使用（%2）", {printerNamed(queue), verbatim(lastCupsError())});
    else
        reason = doesNotExist(queue);
    return nullptr;
}

// What the queue takes, asked of the server that holds it (not of the
// printer behind it).
bool readDestInfo(Connection& c, cups_dest_t* dest, CupsText& reason) {
    c.info.reset(libcups().cupsCopyDestInfo(c.link.ask(), dest));
    if (c.info) return true;
    reason = noAnswer(c.link)
                 ? serverNotAnswering(c.link.failure())
                 : packText("LabTriPubTriCups9", "the printer \"%1\" does not say what it takes (%2)",
                            "打印机“%1”没有说明它接受的纸张（%2）",
                            {printerNamed(dest->name), verbatim(lastCupsError())});
    return false;
}

const char* option(const cups_dest_t* dest, const char* name) {
    return libcups().cupsGetOption(name, dest->num_options, dest->options);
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
    const CupsLibrary& cups = libcups();
    bool hasMin = false, hasMax = false;
    if (ipp_attribute_t* media = cups.cupsFindDestSupported(c.link.ask(), dest, c.info.get(), CUPS_MEDIA)) {
        for (int i = 0; i < cups.ippGetCount(media); ++i) {
            const char* name = cups.ippGetString(media, i, nullptr);
            const pwg_media_t* pwg = name ? cups.pwgMediaForPWG(name) : nullptr;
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
        const int count = libcups().cupsGetDestMediaCount(c.link.ask(), dest, c.info.get(), flags);
        for (int i = 0; i < count; ++i) {
            cups_size_t size{};
            if (libcups().cupsGetDestMediaByIndex(c.link.ask(), dest, c.info.get(), i, flags, &size))
                sizes.push_back(size);
        }
    }
    return sizes;
}

// The sizes the queue offers: its fixed sizes, then its custom range.
CupsText offeredSizes(Connection& c, cups_dest_t* dest) {
    constexpr size_t kNamedAtMost = 12;
    std::vector<std::string> sizes;
    for (const cups_size_t& size : fixedSizes(c, dest)) {
        const std::string text = describePageSize(size.width, size.length);
        if (std::find(sizes.begin(), sizes.end(), text) == sizes.end()) sizes.push_back(text);
    }
    std::sort(sizes.begin(), sizes.end(), [](const std::string& a, const std::string& b) {
        return std::atof(a.c_str()) < std::atof(b.c_str());
    });
    CupsText text;
    for (size_t i = 0; i < sizes.size() && i < kNamedAtMost; ++i) text = listed(text, verbatim(sizes[i]));
    if (sizes.size() > kNamedAtMost)
        text = packText("LabTriPubTriCups15", "%1 and %2 more", "%1 以及另外 %2 种",
                        {text, verbatim(std::to_string(sizes.size() - kNamedAtMost))});
    cups_size_t minimum{}, maximum{};
    if (customRange(c, dest, minimum, maximum))
        text = listed(text,
                      packText("LabTriPubTriCups16", "custom sizes from %1 to %2", "从 %1 到 %2 的自定义尺寸",
                               {verbatim(describePageSize(minimum.width, minimum.length)),
                                verbatim(describePageSize(maximum.width, maximum.length))}));
    return text.text.empty() ? packText("LabTriPubTriCups17", "no size", "没有任何尺寸") : text;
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
    if (!libcups().pwgFormatSizeName(name, sizeof name, "custom", nullptr, width, length, nullptr))
        return std::nullopt;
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
    for (int i = 0; attribute && i < libcups().ippGetCount(attribute); ++i)
        if (const char* value = libcups().ippGetString(attribute, i, nullptr); value && *value)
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

// The server has until `by` to answer.
Asked readJobState(Connection& c, const char* printerUri, int job, JobState& state,
                   CupsClock::time_point by) {
    const CupsLibrary& cups = libcups();
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri);
    cups.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                      cups.cupsUser());
    static const char* const wanted[] = {"job-state", "job-state-reasons", "job-printer-state-message",
                                         "job-state-message"};
    cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr,
                       wanted);
    IppPtr response(cups.cupsDoRequest(c.link.askBy(by), request, c.resource.c_str()));
    const ipp_status_t status = cups.cupsLastError();
    // A server that lost the job says so; any other failure is asked again.
    if (status == IPP_STATUS_ERROR_NOT_FOUND) return Asked::Unknown;
    if (!response || failed(status)) return Asked::NoAnswer;
    if (ipp_attribute_t* a = cups.ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM))
        state.state = static_cast<ipp_jstate_t>(cups.ippGetInteger(a, 0));
    state.reasons = joined(cups.ippFindAttribute(response.get(), "job-state-reasons", IPP_TAG_KEYWORD));
    state.message = joined(cups.ippFindAttribute(response.get(), "job-printer-state-message", IPP_TAG_TEXT));
    if (state.message.empty())
        state.message = joined(cups.ippFindAttribute(response.get(), "job-state-message", IPP_TAG_TEXT));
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
    const CupsLibrary& cups = libcups();
    PrinterState p;
    std::string fallback;
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                      printerUri(dest, fallback));
    static const char* const wanted[] = {"printer-state", "printer-state-reasons", "printer-state-message"};
    cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                       wanted);
    IppPtr response(cups.cupsDoRequest(c.link.ask(), request, "/"));
    if (!response || failed(cups.cupsLastError())) return p;
    if (ipp_attribute_t* a = cups.ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        p.state = static_cast<ipp_pstate_t>(cups.ippGetInteger(a, 0));
    p.reasons = joined(cups.ippFindAttribute(response.get(), "printer-state-reasons", IPP_TAG_KEYWORD));
    p.message = joined(cups.ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT));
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

// `head` with the words CUPS gave for it.
CupsText withWords(const CupsText& head, const std::string& words) { return withWhy(head, verbatim(words)); }

// Follows a job by its id: asks CUPS for its state until CUPS has decided
// what becomes of it, it waits in the queue for a reason CUPS gives, or
// kCupsFollowSeconds have passed. A server that stops answering is reached
// again until it has said nothing for kCupsReconnectSeconds: a question it
// let pass unanswered for that long (a stopped or hung server) ends the
// follow at once.
CupsJobOutcome followJob(Connection& c, cups_dest_t* dest, int job) {
    using Clock = CupsClock;
    std::string fallback;
    const char* uri = printerUri(dest, fallback);
    CupsJobOutcome outcome;
    outcome.job = std::string(dest->name) + "-" + std::to_string(job);
    const CupsText jobName = verbatim(outcome.job);
    const CupsText queue = printerNamed(dest->name);
    auto ended = [&](CupsJobOutcome::Kind kind, const CupsText& reason) {
        outcome.kind = kind;
        outcome.reason = reason;
        return outcome;
    };
    // The server said nothing for the time it is given: CUPS may still print the job.
    auto unanswered = [&](const CupsText& why) {
        return ended(
            CupsJobOutcome::Kind::Unknown,
            packText("LabTriPubTriCups23", "CUPS holds the job %1 and its outcome is unknown: %2 after %3 s",
                     "CUPS 保留着作业 %1，其结果未知：%2，已过 %3 秒",
                     {jobName, serverNotAnswering(why), verbatim(std::to_string(kCupsReconnectSeconds))}));
    };
    const CupsText followed = verbatim(std::to_string(kCupsFollowSeconds));
    const Clock::time_point started = Clock::now();
    auto poll = kFirstPoll;
    while (true) {
        JobState s;
        Asked asked = readJobState(c, uri, job, s, Clock::now() + std::chrono::seconds(kCupsAnswerSeconds));
        // A server restarted or briefly away: reached again, the job asked for by its id.
        CupsText why = asked == Asked::NoAnswer ? c.link.failure() : CupsText{};
        const Clock::time_point until =
            c.link.timedOut() ? Clock::now() : Clock::now() + std::chrono::seconds(kCupsReconnectSeconds);
        while (asked == Asked::NoAnswer && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            // The last attempt's reason stands once the time is up.
            if (Clock::now() >= until || !c.link.connect(until, why)) continue;
            asked = readJobState(c, uri, job, s, until);
            if (asked == Asked::NoAnswer) why = c.link.failure();
        }
        if (asked == Asked::NoAnswer) return unanswered(why);
        if (asked == Asked::Unknown)
            return ended(CupsJobOutcome::Kind::Unknown,
                         packText("LabTriPubTriCups24",
                                  "CUPS took the job %1 and its outcome is unknown: the server no longer "
                                  "tells of it (%2)",
                                  "CUPS 接收了作业 %1，其结果未知：服务器不再报告它（%2）",
                                  {jobName, verbatim(lastCupsError())}));
        const std::string told = !s.message.empty() ? s.message : toldReasons(s.reasons);
        switch (s.state) {
            case IPP_JSTATE_COMPLETED:
                return ended(CupsJobOutcome::Kind::Printed, {});
            case IPP_JSTATE_CANCELED:
                return ended(CupsJobOutcome::Kind::Failed,
                             withWords(packText("LabTriPubTriCups25", "CUPS cancelled the job %1",
                                                "CUPS 取消了作业 %1", {jobName}),
                                       told));
            case IPP_JSTATE_ABORTED:
                return ended(CupsJobOutcome::Kind::Failed,
                             withWords(packText("LabTriPubTriCups26", "CUPS aborted the job %1",
                                                "CUPS 中止了作业 %1", {jobName}),
                                       told));
            case IPP_JSTATE_STOPPED: {
                // A stopped job never prints by itself.
                const std::string printer = printerStateMessage(c, dest);
                return ended(CupsJobOutcome::Kind::Failed,
                             withWords(packText("LabTriPubTriCups27", "CUPS stopped the job %1",
                                                "CUPS 停止了作业 %1", {jobName}),
                                       !s.message.empty() ? s.message
                                       : !printer.empty() ? printer
                                                          : told));
            }
            case IPP_JSTATE_HELD:
                return ended(
                    CupsJobOutcome::Kind::Waiting,
                    withWords(packText("LabTriPubTriCups28", "the job %1 is held in the queue \"%2\"",
                                       "作业 %1 被保留在队列“%2”中", {jobName, queue}),
                              told));
            default: {
                const PrinterState p = readPrinterState(c, dest);
                // A server that went quiet while telling of the printer has
                // not answered: what it said of the job before is no outcome.
                if (c.link.timedOut()) return unanswered(c.link.failure());
                const std::string printerWhy = !p.message.empty() ? p.message : toldReasons(p.reasons);
                if (p.state == IPP_PSTATE_STOPPED || hasReason(s.reasons, "printer-stopped"))
                    return ended(
                        CupsJobOutcome::Kind::Waiting,
                        withWords(packText("LabTriPubTriCups29",
                                           "the job %1 waits in the queue \"%2\": the printer is stopped",
                                           "作业 %1 在队列“%2”中等待：打印机已停止", {jobName, queue}),
                                  printerWhy));
                if (hasReason(p.reasons, "offline"))
                    return ended(
                        CupsJobOutcome::Kind::Waiting,
                        withWords(packText("LabTriPubTriCups30",
                                           "the job %1 waits in the queue \"%2\": the printer is offline",
                                           "作业 %1 在队列“%2”中等待：打印机离线", {jobName, queue}),
                                  printerWhy));
                break;
            }
        }
        if (Clock::now() - started >= std::chrono::seconds(kCupsFollowSeconds)) {
            if (s.state == IPP_JSTATE_PROCESSING)
                return ended(
                    CupsJobOutcome::Kind::Printing,
                    told.empty()
                        ? packText("LabTriPubTriCups31",
                                   "CUPS is still printing the job %1 after %2 s; its end is not followed",
                                   "CUPS 在 %2 秒后仍在打印作业 %1；之后的结果不再跟踪", {jobName, followed})
                        : packText(
                              "LabTriPubTriCups32",
                              "CUPS is still printing the job %1 after %2 s (%3); its end is not followed",
                              "CUPS 在 %2 秒后仍在打印作业 %1（%3）；之后的结果不再跟踪",
                              {jobName, followed, verbatim(told)}));
            return ended(
                CupsJobOutcome::Kind::Waiting,
                withWords(packText("LabTriPubTriCups33", "the job %1 waits in the queue \"%2\" after %3 s",
                                   "作业 %1 在 %3 秒后仍在队列“%2”中等待", {jobName, queue, followed}),
                          told));
        }
        std::this_thread::sleep_for(poll);
        poll = std::min<std::chrono::milliseconds>(poll * 2, kLongestPoll);
    }
}

CupsHandOverWatch& handOverWatch() {
    static CupsHandOverWatch watch;
    return watch;
}

// Asks the server to cancel the job; true once it has, or has no such job
// left to cancel.
bool cancelJob(CupsServerLink& link, cups_dest_t* dest, int job) {
    const ipp_status_t status = libcups().cupsCancelDestJob(link.ask(), dest, job);
    return !failed(status) || status == IPP_STATUS_ERROR_NOT_FOUND;
}

// A job CUPS created but did not get whole: cancelled, so no job without its
// document stays in the queue. The connection it was created on may be
// broken (a server killed while it took the document), so the cancel goes on
// a fresh one, and a server that does not take the connection is reached
// again until it has said nothing for kCupsReconnectSeconds; a server that
// let its time to answer pass (hung, stopped) is not waited for again.
// Cancelled, the run failed with `why` and says so. A job that stays with
// the document on its way (`cause` given: what broke the hand-over) is
// CUPS's: a stopped server that goes on reads what it was sent and may
// print every label, so the outcome is unknown, never a failure that would
// have the labels printed twice. One that stays without any of its document
// cannot print: the run failed, and names it.
CupsJobOutcome withdrawJob(const Connection& c, cups_dest_t* dest, int job, const std::string& jobName,
                           const CupsText& why, const std::optional<CupsText>& cause) {
    bool cancelled = false;
    if (!c.link.timedOut()) {
        const CupsClock::time_point until = CupsClock::now() + std::chrono::seconds(kCupsReconnectSeconds);
        CupsServerLink fresh;
        CupsText unreached;
        while (CupsClock::now() < until) {
            if (fresh.connect(until, unreached)) {
                cancelled = cancelJob(fresh, dest, job);
                // Cancelled, refused by CUPS's answer, or let pass unanswered.
                if (cancelled || fresh.timedOut() || !noAnswer(fresh)) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }
    CupsJobOutcome outcome;
    outcome.job = jobName;
    if (cancelled) {
        outcome.reason = packText("LabTriPubTriCups37", "%1; the job %2 was cancelled", "%1；作业 %2 已取消",
                                  {why, verbatim(jobName)});
        return outcome;
    }
    if (!cause) {
        outcome.reason =
            packText("LabTriPubTriCups38", "%1; the job %2 stays in the queue \"%3\"",
                     "%1；作业 %2 留在队列“%3”中", {why, verbatim(jobName), printerNamed(dest->name)});
        return outcome;
    }
    outcome.kind = CupsJobOutcome::Kind::Unknown;
    outcome.reason = packText("LabTriPubTriCups39",
                              "CUPS holds the job %1 and its outcome is unknown: %2; look at the queue "
                              "\"%3\" before printing again",
                              "CUPS 保留着作业 %1，其结果未知：%2；再次打印前请先查看队列“%3”",
                              {verbatim(jobName), *cause, printerNamed(dest->name)});
    return outcome;
}

}  // namespace

std::string describePageSize(int width, int length) {
    return millimetres(width) + " x " + millimetres(length) + " mm";
}

DefaultCupsQueue findDefaultCupsQueue() {
    DefaultCupsQueue result;
    Connection c;
    CupsText why;
    if (!c.link.connect(CupsClock::now() + std::chrono::seconds(kCupsAnswerSeconds), why)) {
        if (printerSetUp()) {
            result.kind = DefaultCupsQueue::Kind::Unreachable;
            result.reason = packText(
                "LabTriPubTriCups6", "a printer is set up, but the CUPS server %1 does not answer (%2)",
                "已设置打印机，但 CUPS 服务器 %1 没有应答（%2）", {verbatim(cupsServerName()), why});
        }
        return result;
    }
    cups_dest_t* list = nullptr;
    const int count = libcups().cupsGetDests2(c.link.ask(), &list);
    const ipp_status_t status = libcups().cupsLastError();
    DestsPtr dests(list, DestsDeleter{count});
    if (c.link.timedOut() || (count == 0 && failed(status) && status != IPP_STATUS_ERROR_NOT_FOUND)) {
        result.kind = DefaultCupsQueue::Kind::Unreachable;
        // A server that accepts the connection but does not answer: the
        // printer set up is as unreachable as behind a refused connection.
        result.reason = noAnswer(c.link)
                            ? packText("LabTriPubTriCups6",
                                       "a printer is set up, but the CUPS server %1 does not answer (%2)",
                                       "已设置打印机，但 CUPS 服务器 %1 没有应答（%2）",
                                       {verbatim(cupsServerName()), c.link.failure()})
                            : serverNotAnswering(verbatim(lastCupsError()));
        return result;
    }
    // A queue named for the user must be there.
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const char* named = std::getenv(variable);
        if (!named || !*named) continue;
        const std::string name(named);
        const size_t slash = name.find('/');
        const std::string instance = slash == std::string::npos ? std::string() : name.substr(slash + 1);
        if (libcups().cupsGetDest(name.substr(0, slash).c_str(),
                                  instance.empty() ? nullptr : instance.c_str(), count, list))
            break;
        result.kind = DefaultCupsQueue::Kind::NoDefault;
        result.reason = packText("LabTriPubTriCups10", "the printer \"%1\" (named by %2) does not exist",
                                 "打印机“%1”（由 %2 指定）不存在", {verbatim(named), verbatim(variable)});
        return result;
    }
    if (cups_dest_t* d = libcups().cupsGetDest(nullptr, nullptr, count, list)) {
        result.kind = DefaultCupsQueue::Kind::Queue;
        result.name = d->name;
        return result;
    }
    if (count > 0) {
        CupsText names;
        for (int i = 0; i < count; ++i)
            names = listed(names, packText("LabTriPubTriCups19", "\"%1\"", "“%1”", {verbatim(list[i].name)}));
        result.kind = DefaultCupsQueue::Kind::NoDefault;
        result.reason = packText("LabTriPubTriCups11", "no default printer is set (printers: %1)",
                                 "没有设置默认打印机（打印机：%1）", {names});
    }
    return result;
}

CupsQueueCheck checkCupsQueue(const std::string& queue, CupsPageSize page) {
    CupsQueueCheck check;
    Connection c;
    if (!reach(c, check.reason)) return check;
    DestPtr dest = namedDest(c, queue, check.reason);
    if (!dest) return check;
    if (const char* accepting = option(dest.get(), "printer-is-accepting-jobs");
        accepting && std::strcmp(accepting, "false") == 0) {
        check.reason = withWords(packText("LabTriPubTriCups12", "the printer \"%1\" is not accepting jobs",
                                          "打印机“%1”不接受作业", {printerNamed(queue)}),
                                 printerStateMessage(c, dest.get()));
        return check;
    }
    if (!readDestInfo(c, dest.get(), check.reason)) return check;
    // A server that stops answering while it is asked for the sizes would
    // look like a queue that reports none.
    auto unanswered = [&] {
        if (!c.link.timedOut()) return false;
        check.media.reset();
        check.reason = serverNotAnswering(c.link.failure());
        return true;
    };
    if (reportsNoSizes(c, dest.get())) {
        if (unanswered()) return check;
        check.media = CupsMedia{{}, page.width, page.length, false, true};
        return check;
    }
    // The page as drawn, else turned a quarter (CUPS turns the page to the media).
    check.media = findMedia(c, dest.get(), page.width, page.length);
    if (!check.media) check.media = findMedia(c, dest.get(), page.length, page.width);
    if (check.media) return check;
    const CupsText offered = offeredSizes(c, dest.get());
    if (unanswered()) return check;
    check.reason =
        packText("LabTriPubTriCups14", "the printer \"%1\" does not take the label's page of %2; it takes %3",
                 "打印机“%1”不接受标签的页面 %2；它接受 %3",
                 {printerNamed(queue), verbatim(describePageSize(page.width, page.length)), offered});
    return check;
}

CupsJobOutcome submitCupsJob(const std::string& queue, const CupsMedia& media, const std::string& pdfPath,
                             const std::string& title) {
    CupsJobOutcome refused;
    auto fails = [&](const CupsText& why) {
        refused.reason = why;
        return refused;
    };
    Connection c;
    if (!reach(c, refused.reason)) return refused;
    DestPtr dest = namedDest(c, queue, refused.reason);
    if (!dest) return refused;
    if (!readDestInfo(c, dest.get(), refused.reason)) return refused;
    const CupsText printer = printerNamed(queue);
    cups_option_t* options = nullptr;
    int count = 0;
    if (media.custom) {
        count = libcups().cupsAddOption(CUPS_MEDIA, media.name.c_str(), count, &options);
    } else if (!media.unlisted) {
        // The size with its margins, as the queue lists it.
        bool listed = false;
        for (cups_size_t& size : fixedSizes(c, dest.get()))
            if (!listed && media.name == size.media) {
                count = libcups().cupsAddDestMediaOptions(c.link.ask(), dest.get(), c.info.get(),
                                                          CUPS_MEDIA_FLAGS_DEFAULT, &size, count, &options);
                listed = true;
            }
        if (c.link.timedOut()) return fails(serverNotAnswering(c.link.failure()));
        if (!listed)
            return fails(packText("LabTriPubTriCups20", "the printer \"%1\" no longer takes %2",
                                  "打印机“%1”不再接受 %2",
                                  {printer, verbatim(describePageSize(media.width, media.length))}));
    }
    // The label is drawn at its size: never scaled to the media.
    count = libcups().cupsAddOption("print-scaling", "none", count, &options);
    int job = 0;
    const ipp_status_t created = libcups().cupsCreateDestJob(c.link.ask(), dest.get(), c.info.get(), &job,
                                                             title.c_str(), count, options);
    libcups().cupsFreeOptions(count, options);
    auto refusedBy = [&] {
        return packText("LabTriPubTriCups21", "CUPS refused the job for \"%1\": %2",
                        "CUPS 拒绝了打印机“%1”的作业：%2", {printer, callFailure(c.link)});
    };
    if (failed(created) || job <= 0) return fails(refusedBy());

    const std::string jobName = std::string(dest->name) + "-" + std::to_string(job);
    auto cancel = [&](const CupsText& why, const std::optional<CupsText>& cause = std::nullopt) {
        return withdrawJob(c, dest.get(), job, jobName, why, cause);
    };
    const CupsText unreadable = packText("LabTriPubTriCups22", "the print file %1 cannot be read",
                                         "无法读取打印文件 %1", {verbatim(pdfPath)});
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(pdfPath.c_str(), "rb"), &std::fclose);
    if (!file) return cancel(unreadable);
    if (libcups().cupsStartDestDocument(c.link.ask(), dest.get(), c.info.get(), job, title.c_str(),
                                        CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE)
        return cancel(refusedBy());
    if (handOverWatch()) handOverWatch()(CupsHandOver::Starting, jobName);
    // Each part of the file is given its own time: a large job is not cut
    // short, a server that stops taking it is.
    std::vector<char> buffer(65536);
    bool sent = true;
    while (sent) {
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (n == 0) break;
        sent = libcups().cupsWriteRequestData(c.link.ask(), buffer.data(), n) == HTTP_STATUS_CONTINUE;
    }
    const bool readWhole = !std::ferror(file.get());
    if (handOverWatch() && sent) handOverWatch()(CupsHandOver::Sent, jobName);
    const ipp_status_t finished = libcups().cupsFinishDestDocument(c.link.ask(), dest.get(), c.info.get());
    // An answer that never came (a server gone once the document was on its
    // way) leaves CUPS's status as it was: only an answer read whole is a
    // taken document.
    const bool answered = libcups().httpGetStatus(c.link.ask()) == HTTP_STATUS_OK;
    if (!sent || !answered || failed(finished))
        return cancel(packText("LabTriPubTriCups34", "CUPS did not take the job for \"%1\": %2",
                               "CUPS 没有接收打印机“%1”的作业：%2", {printer, callFailure(c.link)}),
                      callFailure(c.link));
    if (!readWhole) return cancel(unreadable, unreadable);
    return followJob(c, dest.get(), job);
}

CupsHandOverWatch setCupsHandOverWatch(CupsHandOverWatch watch) {
    std::swap(handOverWatch(), watch);
    return watch;
}

}  // namespace pelvanto
