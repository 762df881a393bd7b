#pragma once
// The connection a run talks to its CUPS server on. Every wait for the
// server ends at a deadline: a server that accepts a connection and then
// says nothing (a hung cupsd, a printer's raw port named as the server) is
// given up on with "timed out", never waited for without end.
#include <chrono>
#include <string>

#include "print/qt/cups_text.h"

typedef struct _http_s http_t;

namespace pelvanto {

using CupsClock = std::chrono::steady_clock;

// How long the server has to answer one call of the run (to connect, to
// answer a request, to take the next part of the job's file).
inline constexpr int kCupsAnswerSeconds = 30;

class CupsServerLink {
  public:
    CupsServerLink() = default;
    ~CupsServerLink();
    CupsServerLink(const CupsServerLink&) = delete;
    CupsServerLink& operator=(const CupsServerLink&) = delete;

    // Connects to the server (a connection held before is closed); false,
    // with the reason in `why`, when it cannot be reached by `deadline` or
    // libcups cannot be loaded (cups_library.h).
    bool connect(CupsClock::time_point deadline, CupsText& why);
    bool connected() const { return http_ != nullptr; }

    // The connection for one more call, which the server has
    // kCupsAnswerSeconds to answer; once it failed to answer in time, every
    // further call fails at once. Never null after connect() succeeded.
    http_t* ask();
    // The same for a call the server must answer by `deadline`.
    http_t* askBy(CupsClock::time_point deadline);
    bool timedOut() const { return timedOut_; }

    // Why the last call failed: "timed out" when the server did not answer
    // in time, else what the connection or CUPS said.
    CupsText failure() const;

  private:
    static int keepWaiting(http_t* http, void* link);
    // Gives `http` the time left to the deadline as its timeout (a moment
    // once the server let its time pass).
    void waitUntilDeadline(http_t* http);
    void close();

    http_t* http_ = nullptr;
    CupsClock::time_point deadline_{};
    bool timedOut_ = false;
};

// The server as the user names it: its socket, or host:port.
std::string cupsServerName();

// "the CUPS server S does not answer (WHY)".
CupsText serverNotAnswering(const CupsText& why);

// Whether a printer is set up for the user: a queue named for the user, a
// chosen server, or a local server that has run or has queues.
bool printerSetUp();

}  // namespace pelvanto
