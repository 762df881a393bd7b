#pragma once
// A print run's talk with CUPS (libcups): which queue the run prints to,
// whether that queue takes the label's page, and the job itself, followed
// until CUPS holds or processes it. Every answer that is not a success
// carries CUPS's reason in plain words.
#include <optional>
#include <string>

namespace pelvanto {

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
    std::string reason;  // why there is no queue (Unreachable, NoDefault)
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
    bool custom = false;  // a custom size within the queue's range
};

// Whether `queue` exists, accepts jobs and takes a page of `page`; the
// media to ask for, or the reason it cannot print the page (which names the
// label's size and the sizes the queue offers).
struct CupsQueueCheck {
    std::optional<CupsMedia> media;
    std::string reason;
};
CupsQueueCheck checkCupsQueue(const std::string& queue, CupsPageSize page);

// Sends the PDF at `pdfPath` to `queue` on `media` and follows the job
// until CUPS holds, processes or has printed it. Empty when it did; else
// the reason (a refused, cancelled or aborted job, or a server that stopped
// answering).
std::string submitCupsJob(const std::string& queue, const CupsMedia& media, const std::string& pdfPath,
                          const std::string& title);

// "90 x 55 mm" for a size in hundredths of a millimetre.
std::string describePageSize(int width, int length);

}  // namespace pelvanto
