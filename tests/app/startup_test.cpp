// The start window's wait: shortened by PELVANTO_SPLASH_MS, and window events
// go on while it waits.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>

namespace pelvanto {
namespace {

TEST(Startup, SplashWaitFromTheEnvironment) {
    unsetenv("PELVANTO_SPLASH_MS");
    EXPECT_EQ(splashWaitMilliseconds(), 5000);
    setenv("PELVANTO_SPLASH_MS", "250", 1);
    EXPECT_EQ(splashWaitMilliseconds(), 250);
    setenv("PELVANTO_SPLASH_MS", "-3", 1);
    EXPECT_EQ(splashWaitMilliseconds(), 0);
    unsetenv("PELVANTO_SPLASH_MS");
}

TEST(Startup, EventsRunDuringTheWait) {
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    waitLettingEventsThrough(150);
    EXPECT_TRUE(fired);
    EXPECT_GE(clock.elapsed(), 140);
}

}  // namespace
}  // namespace pelvanto
