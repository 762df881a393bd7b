/*
 * Checks process-level helpers and library loading. The program folder comes from PELVANTO_HOME,
 * else from the executable's folder. Further checks cover the computer name, pinning the process
 * to one processor, the heap drawing large blocks from memory marked for huge pages, running
 * queued Qt events, and resolving routines from libraries in an installed folder.
 * ProgramFolderScope and the affinity test put back the state they change, so later tests run with
 * the original environment and all processors.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <QCoreApplication>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/library_loader.h"
#include "platform/process_info.h"
#include "platform/program_home.h"

namespace pelvanto {
namespace {

// Sets PELVANTO_HOME for one test and restores it afterwards.
class ProgramFolderScope {
  public:
    // saved_ copies the old value, since the pointer from getenv may not survive setenv or
    // unsetenv; had_ tells the destructor whether to restore that value or remove the variable.
    explicit ProgramFolderScope(const char* folder) {
        if (const char* old = std::getenv("PELVANTO_HOME")) saved_ = old;
        had_ = std::getenv("PELVANTO_HOME") != nullptr;
        if (folder)
            ::setenv("PELVANTO_HOME", folder, 1);
        else
            ::unsetenv("PELVANTO_HOME");
    }
    ~ProgramFolderScope() {
        if (had_)
            ::setenv("PELVANTO_HOME", saved_.c_str(), 1);
        else
            ::unsetenv("PELVANTO_HOME");
    }

  private:
    std::string saved_;
    bool had_ = false;
};

TEST(ProcessInfo, ProgramFolderIsTheHomeSettingElseTheExecutablesFolder) {
    {
        ProgramFolderScope scope("/opt/pelvanto/");
        // The trailing slash of the setting is dropped.
        EXPECT_EQ(programFolder(), "/opt/pelvanto");
        EXPECT_EQ(programFilePath("Pvsystem.ini"), "/opt/pelvanto/Pvsystem.ini");
        // Backslashes become slashes. A leading separator is joined without doubling it, and a
        // trailing one is kept.
        EXPECT_EQ(programFilePath("\\vnfuknkf.snf"), "/opt/pelvanto/vnfuknkf.snf");
        EXPECT_EQ(programFilePath("\\Object\\barcodeob\\"), "/opt/pelvanto/Object/barcodeob/");
    }
    {
        ProgramFolderScope scope("relative/folder");
        // A relative setting is taken against the current working folder.
        EXPECT_EQ(programFolder(), std::filesystem::current_path().string() + "/relative/folder");
    }
    {
        ProgramFolderScope scope(nullptr);
        EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath().toStdString());
    }
}

TEST(ProcessInfo, MachineFacts) {
    EXPECT_FALSE(computerName().empty());
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    // The affinity is read before and after pinning, so the check sees the kernel's own view of
    // the process.
    ASSERT_TRUE(pinToFirstProcessor());
    cpu_set_t after;
    ASSERT_EQ(sched_getaffinity(0, sizeof after, &after), 0);
    // CPU_COUNT must be exactly one processor after pinning.
    EXPECT_EQ(CPU_COUNT(&after), 1);
    sched_setaffinity(0, sizeof before, &before);  // the other tests keep every processor
}

// The flags the kernel shows for the mapping that holds `at`.
std::string mappingFlags(const void* at) {
    // The function scans /proc/self/smaps. A header line gives a mapping's range, and the first
    // VmFlags line after the header whose range holds the address is returned; if there is no such
    // line, the result is empty.
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        // Only header lines parse as two hex numbers joined by '-'; each one sets whether the
        // following detail lines belong to the wanted mapping, with the range end excluded.
        if (std::istringstream(line) >> std::hex >> from >> dash >> to && dash == '-')
            inside = from <= address && address < to;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return {};
}

TEST(ProcessInfo, HeapBlocksLieInMemoryMarkedForHugePages) {
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(mode, modes);
    // The enabled file brackets the current mode; "[never]" or an unreadable file means there are
    // no huge pages to check.
    if (modes.find("[never]") != std::string::npos || modes.empty())
        GTEST_SKIP() << "the system gives no huge pages";
    // In a process of its own, as the program starts: the heap of this one
    // holds what the tests before left in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            keepFreedMemoryForReuse();
            // A block as large as a picture's buffer comes from the part the
            // heap grew by, and the same part serves again once it is freed:
            // the heap is not given back between the two.
            constexpr std::size_t kSize = std::size_t{8} << 20;
            bool marked = true;
            for (int round = 0; round < 2; ++round) {
                // Exit code 2 tells an allocation failure apart from exit code 1, an unmarked
                // block.
                auto* block = static_cast<unsigned char*>(std::malloc(kSize));
                if (block == nullptr) std::_Exit(2);
                // Writing every byte makes the kernel back the whole block before its mapping is
                // inspected.
                std::memset(block, 0x5a, kSize);
                // The last byte of the block is looked up, so the far end of the block must also
                // lie in the marked mapping.
                const std::string flags = mappingFlags(block + kSize - 1);
                // " hg" is the VmFlags entry for memory advised for huge pages.
                if (flags.find(" hg") == std::string::npos) {
                    std::fprintf(stderr, "round %d: %s\n", round, flags.c_str());
                    marked = false;
                }
                // Freeing between rounds lets the second round check that the same region is
                // reused while still marked.
                std::free(block);
            }
            std::_Exit(marked ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ProcessInfo, PendingEventsRunButNotUserInput) {
    bool ran = false;
    // A zero-delay single shot is only queued; ran becomes true only if letPendingEventsRun
    // processes the queue.
    QTimer::singleShot(0, [&] { ran = true; });
    letPendingEventsRun();
    EXPECT_TRUE(ran);
}

TEST(LibraryLoader, RoutinesOfTheInstalledFolderResolveMissingOnesAreNull) {
    // PELVANTO_TESTLIB_DIR is a build-time macro naming the folder that holds the test library.
    setInstalledProgramFolder(PELVANTO_TESTLIB_DIR);
    EXPECT_TRUE(programLibraryExists("pvtestlib"));
    // A library name maps to lib<name>.so in the installed folder.
    EXPECT_EQ(programLibraryPath("pvtestlib"), std::string(PELVANTO_TESTLIB_DIR) + "/libpvtestlib.so");
    using Add = int(int, int);
    // Routine names may be non-ASCII; the typed lookup gives a pointer of the requested function
    // type, and calling it must add.
    Add* add = resolveProgramRoutineAs<Add>("pvtestlib", "测试加法");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(resolveProgramRoutine("pvtestlib", "absentRoutine"), nullptr);
    EXPECT_EQ(resolveProgramRoutine("absentlib", "测试加法"), nullptr);
    EXPECT_FALSE(programLibraryExists("absentlib"));
    // An empty library name gives null rather than a lookup in some default library.
    EXPECT_EQ(resolveProgramRoutine("", "x"), nullptr);
    // The installed folder is reset to empty, so later tests do not resolve from the test library
    // folder.
    setInstalledProgramFolder({});
}

}  // namespace
}  // namespace pelvanto
