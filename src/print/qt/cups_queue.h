#pragma once
// A print run's talk with CUPS (libcups): which queue the run prints to,
// whether that queue takes the label's page, and the job itself, followed
// until CUPS has decided what becomes of it (or for kCupsFollowSeconds at
// most). Every answer that is not a success carries CUPS's reason in plain
// words, for standard error and in the interface language. Every call to
// the server is bounded (kCupsAnswerSeconds of cups_server.h): a server that
// does not answer fails the run with "timed out".
#include <functional>
#include <optional>
#include <string>

#include "print/qt/cups_text.h"

namespace pelvanto {

// How long a run follows its job at most, and how long it tries to reach a
// server that went away (or stopped answering) while it followed.
inline constexpr int kCupsFollowSeconds = 30;
inline constexpr int kCupsReconnectSeconds = 30;

// The queue a run prints to when nobody chose one.
struct DefaultCupsQueue {
    enum class Kind {
        Queue,        // name holds the default queue
        NoPrinter,    // no printer is set up at all: the run writes a PDF
        Unreachable,  // a printer is set up but its server does not answer
        NoDefault,    // printers exist, none is the default
    };
    Kind kind = Kind::NoPrinter;
    std::string name;
    CupsText reason;  // why there is no queue (Unreachable, NoDefault)
};
DefaultCupsQueue findDefaultCupsQueue();

// A page size in hundredths of a millimetre, width across the page as drawn.
struct CupsPageSize {
    int width = 0;
    int length = 0;
};

// The media a queue is asked for: its name as CUPS gives it.
struct CupsMedia {
    std::string name;
    int width = 0;
    int length = 0;
    bool custom = false;    // a custom size within the queue's range
    bool unlisted = false;  // the queue reports no sizes: the job goes out at the label's page
};

// Whether `queue` exists, accepts jobs and takes a page of `page`; the
// media to ask for, or the reason it cannot print the page (which names the
// label's size and the sizes the queue offers).
struct CupsQueueCheck {
    std::optional<CupsMedia> media;
    CupsText reason;
};
CupsQueueCheck checkCupsQueue(const std::string& queue, CupsPageSize page);

// What became of a job handed to CUPS, as far as the run followed it.
struct CupsJobOutcome {
    enum class Kind {
        Printed,   // CUPS has printed it
        Waiting,   // CUPS keeps it in the queue (held, a stopped queue, a printer offline): it prints later
        Printing,  // still printing when the follow ended
        Failed,    // not taken, or stopped, cancelled or aborted by CUPS
        Unknown,   // CUPS holds it, but its server could not be asked again
    };
    Kind kind = Kind::Failed;
    std::string job;  // "QUEUE-ID", once CUPS took the job
    CupsText reason;  // why it failed, waits or is unknown
};

// Sends the PDF at `pdfPath` to `queue` on `media` and follows the job until
// CUPS has printed, stopped, cancelled or aborted it, keeps it waiting in the
// queue, or kCupsFollowSeconds have passed. A server that stops answering is
// reached again until it has said nothing for kCupsReconnectSeconds, and the
// job followed by its id. A job whose document did not reach CUPS is
// cancelled (on a fresh connection, once the server answers again), and the
// reason says so; one that stays with CUPS after its document went on its
// way (a stopped server that let its time to answer pass) may yet print
// whole: its outcome is Unknown, naming the job and the queue to look at.
CupsJobOutcome submitCupsJob(const std::string& queue, const CupsMedia& media, const std::string& pdfPath,
                             const std::string& title);

// Tests: a routine called with the job's name ("QUEUE-ID") once CUPS has
// created the job and agreed to take its document, before the document goes
// (Starting), and once the document has gone, before CUPS's answer to it is
// read (Sent). Returns the one set before (an empty one: none).
enum class CupsHandOver { Starting, Sent };
using CupsHandOverWatch = std::function<void(CupsHandOver step, const std::string& job)>;
CupsHandOverWatch setCupsHandOverWatch(CupsHandOverWatch watch);

// "90 x 55 mm" for a size in hundredths of a millimetre.
std::string describePageSize(int width, int length);

}  // namespace pelvanto
