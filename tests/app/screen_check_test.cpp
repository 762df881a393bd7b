// The designer needs a screen; the command-line print forms run without one.
#include "app/screen_check.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

namespace pelvanto {
namespace {

TEST(ScreenCheck, OnlyTheDesignerWithoutAScreenIsRefused) {
    const ScreenEnvironment none;
    struct Case {
        std::vector<std::string> args;
        ScreenEnvironment screen;
        bool refused;
    } cases[] = {
        {{}, none, true},
        {{"label.kvx"}, none, true},
        {{"bd/", "label.kvx"}, none, true},
        {{"PP/", "label.kvx"}, none, true},
        {{"pp/", "label.kvx"}, none, false},
        {{"zd/", "label.kvx", "条形码1//A"}, none, false},
        {{"pp/"}, none, false},  // a wrong count is the print form's own usage message
        {{}, {":0", "", ""}, false},
        {{"label.kvx"}, {"", "wayland-0", ""}, false},
        {{}, {"", "", "offscreen"}, false},
    };
    for (const Case& c : cases) {
        const std::string message = missingScreenMessage(c.args, c.screen);
        EXPECT_EQ(!message.empty(), c.refused) << (c.args.empty() ? "(no argument)" : c.args[0]);
        if (c.refused) {
            EXPECT_NE(message.find("needs a screen"), std::string::npos);
        }
    }
}

TEST(ScreenCheck, DesignerWithoutAScreenEndsAtOnce) {
    for (const QStringList& args : {QStringList{}, QStringList{"bd/", "label.kvx"}}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
        p.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        p.start(PELVANTO_PROGRAM_DIR "/pelvanto", args);
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_LT(clock.elapsed(), 5000) << "no start window, no wait";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(p.exitCode(), 0);
        EXPECT_TRUE(p.readAllStandardError().contains("needs a screen"));
    }
}

}  // namespace
}  // namespace pelvanto
