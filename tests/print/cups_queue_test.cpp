// A run's talk with a CUPS server that accepts a connection and never
// answers (a hung cupsd, a printer's raw port named as the server): finding
// the queue, checking it and handing the job over each give up within the
// time the server has to answer and say it timed out, in English for
// standard error and through the packs for the designer.
#include "print/qt/cups_queue.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "support/silent_listener.h"

namespace pelvanto {
namespace {

class SilentCupsServer : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(silent_.listening());
        if (const char* value = std::getenv("CUPS_SERVER")) saved_ = value;
        ::setenv("CUPS_SERVER", silent_.server().c_str(), 1);
        cupsSetServer(nullptr);
    }
    void TearDown() override {
        if (saved_.empty())
            ::unsetenv("CUPS_SERVER");
        else
            ::setenv("CUPS_SERVER", saved_.c_str(), 1);
        cupsSetServer(nullptr);
    }

    test::SilentListener silent_;
    std::string saved_;
};

TEST_F(SilentCupsServer, EachCallGivesUpAndSaysItTimedOut) {
    const std::string server = silent_.server();
    const std::string notAnswering = "the CUPS server " + server + " does not answer (timed out)";
    const std::string notAnsweringShown = "CUPS 服务器 " + server + " 没有应答（超时）";
    struct Case {
        const char* step;
        std::function<CupsText()> run;
        std::string says;
        std::string shown;
    };
    const Case cases[] = {
        {"finding the default queue",
         [] {
             const DefaultCupsQueue found = findDefaultCupsQueue();
             EXPECT_EQ(found.kind, DefaultCupsQueue::Kind::Unreachable);
             return found.reason;
         },
         "a printer is set up, but " + notAnswering, "已设置打印机，但 " + notAnsweringShown},
        {"checking the queue",
         [] {
             const CupsQueueCheck check = checkCupsQueue("labels", {9000, 5500});
             EXPECT_FALSE(check.media.has_value());
             return check.reason;
         },
         notAnswering, notAnsweringShown},
        {"handing the job over",
         [] {
             const CupsJobOutcome outcome =
                 submitCupsJob("labels", CupsMedia{{}, 9000, 5500, false, true}, "/dev/null", "label");
             EXPECT_EQ(outcome.kind, CupsJobOutcome::Kind::Failed);
             EXPECT_TRUE(outcome.job.empty());
             return outcome.reason;
         },
         notAnswering, notAnsweringShown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const CupsText reason = c.run();
        EXPECT_EQ(reason.text, c.says);
        EXPECT_EQ(reason.shown, c.shown);
    }
}

}  // namespace
}  // namespace pelvanto
