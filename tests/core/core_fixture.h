#pragma once
// A fresh program state and a program folder of its own for every test, so
// tests neither see each other's settings files nor the build's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/program.h"

namespace pelvanto::test {

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* home = std::getenv("PELVANTO_HOME")) savedHome_ = home;
        char pattern[] = "/tmp/pelvanto-core-XXXXXX";
        folder_ = mkdtemp(pattern);
        ::setenv("PELVANTO_HOME", folder_.c_str(), 1);
        resetProgram();
    }
    void TearDown() override {
        resetProgram();
        if (savedHome_.empty())
            ::unsetenv("PELVANTO_HOME");
        else
            ::setenv("PELVANTO_HOME", savedHome_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Writes the settings file of the test's program folder.
    void writeSettings(const std::string& text) { std::ofstream(folder_ + "/Pvsystem.ini") << text; }
    const std::string& folder() const { return folder_; }

    Program& p() { return program(); }

  private:
    std::string folder_;
    std::string savedHome_;
};

}  // namespace pelvanto::test
