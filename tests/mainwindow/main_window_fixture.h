/*
 * Runs each test against the real designer window in its own temporary program folder, with
 * prompts answered by a script. SetUp points PELVANTO_HOME at a fresh temporary folder, resets the
 * program, the command table and the hooks, then installs the prompts guard. TearDown destroys the
 * window and the guard, resets the same state, restores the previous PELVANTO_HOME or unsets it,
 * and deletes the folder. start builds the window through the designer's own start-up, shows it at
 * 1024×700, makes it active and lets pending events run.
 */
#pragma once
// The real main window on the offscreen platform, started as the designer
// starts it, in a program folder of its own and with scripted prompts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/program.h"
#include "mainwindow/command_table.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_hooks.h"
#include "mainwindow/main_window_startup.h"
#include "platform/prompts.h"

namespace pelvanto::test {

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* home = std::getenv("PELVANTO_HOME")) savedHome_ = home;
        char pattern[] = "/tmp/pelvanto-mainwindow-XXXXXX";
        // mkdtemp rewrites the XXXXXX part of the local buffer in place, and folder_ copies the
        // result before the buffer goes out of scope.
        folder_ = mkdtemp(pattern);
        ::setenv("PELVANTO_HOME", folder_.c_str(), 1);
        resetProgram();
        resetCommandTable();
        mainWindowHooks() = {};
        guard_ = std::make_unique<PromptsGuard>(prompts_);
    }
    void TearDown() override {
        window_.reset();
        guard_.reset();
        resetProgram();
        resetCommandTable();
        mainWindowHooks() = {};
        if (savedHome_.empty())
            ::unsetenv("PELVANTO_HOME");
        else
            ::setenv("PELVANTO_HOME", savedHome_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    MainWindow& start(const std::vector<std::string>& args = {}) {
        window_ = startDesigner(args);
        window_->showNormal();
        window_->resize(1024, 700);
        QApplication::setActiveWindow(window_.get());
        settle();
        return *window_;
    }
    static void settle() {
        // Three passes let events posted while earlier events are handled also run.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // Runs a menu item as a click on it would.
    void trigger(const std::string& path) {
        QAction* item = window_->menuItem(path);
        ASSERT_NE(item, nullptr) << path;
        item->trigger();
    }
    bool enabled(const std::string& path) {
        QAction* item = window_->menuItem(path);
        // An unknown path gives false rather than failing, unlike trigger.
        return item && item->isEnabled();
    }

    MainWindow& w() { return *window_; }
    const std::string& folder() const { return folder_; }

    ScriptedPrompts prompts_;
    std::unique_ptr<MainWindow> window_;

  private:
    std::unique_ptr<PromptsGuard> guard_;
    std::string folder_;
    std::string savedHome_;
};

}  // namespace pelvanto::test
