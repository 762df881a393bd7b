#pragma once
// The screens drawn in a program folder of the test's own: a copy of the
// build's, its packs installed as the program is; the program's state, the
// screen inspector and PELVANTO_HOME are left as they were found.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "core/program.h"
#include "mainwindow/command_table.h"
#include "mainwindow/main_window_hooks.h"
#include "mainwindow/screen_shots.h"
#include "platform/program_home.h"
#include "windows/screen_check.h"

namespace pelvanto::test {

class ScreensFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* home = std::getenv("PELVANTO_HOME")) savedHome_ = home;
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(copyProgramFolder(PELVANTO_PROGRAM_DIR, home_.path()));
        ::setenv("PELVANTO_HOME", qPrintable(home_.path()), 1);
        setInstalledProgramFolder(PELVANTO_PROGRAM_DIR);
    }
    void TearDown() override {
        setInstalledProgramFolder({});
        setScreenInspector({});
        resetProgram();
        resetCommandTable();
        mainWindowHooks() = {};
        if (savedHome_.empty())
            ::unsetenv("PELVANTO_HOME");
        else
            ::setenv("PELVANTO_HOME", savedHome_.c_str(), 1);
    }

  private:
    QTemporaryDir home_;
    std::string savedHome_;
};

}  // namespace pelvanto::test
