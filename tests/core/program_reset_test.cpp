/*
 * Checks that resetProgram clears Program's state before running each registered hook, in the
 * order added, and again on every later reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/program.h"

namespace pelvanto {
namespace {

TEST(ProgramReset, FreshStateThenEveryHookInRegistrationOrder) {
    // Static so the captureless hook lambdas can reach them.
    static std::vector<int> calls;
    static bool sawFreshState = false;
    calls.clear();
    program().currentObjectType = 7;
    addProgramResetHook([] {
        calls.push_back(1);
        sawFreshState = program().currentObjectType == 0;
    });
    addProgramResetHook([] { calls.push_back(2); });
    addProgramResetHook(nullptr);  // ignored, never called
    resetProgram();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(sawFreshState);
    resetProgram();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2}));
}

}  // namespace
}  // namespace pelvanto
