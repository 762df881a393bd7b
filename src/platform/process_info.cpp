#include "platform/process_info.h"

#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/program_home.h"

namespace pelvanto {

bool pinToFirstProcessor() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    // The first processor the process may run on, which is not always CPU 0
    // inside a container or under taskset.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            return sched_setaffinity(0, sizeof one, &one) == 0;
        }
    }
    return false;
}

void keepFreedMemoryForReuse() {
    // 32 MiB is the largest mmap threshold glibc takes; setting it also
    // stops glibc from moving the thresholds by itself.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    backHeapWithHugePages();
}

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

char* alignedUp(char* at) {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    return reinterpret_cast<char*>((address + kHugePage - 1) & ~(kHugePage - 1));
}

}  // namespace

void backHeapWithHugePages() {
    // The heap grows by this much at a time; the first such part is grown
    // here, before anything uses it.
    constexpr std::size_t kReach = std::size_t{128} << 20;
    const std::size_t left = mallinfo2().keepcost;  // what is free at the heap's top
    if (left >= (std::size_t{16} << 20)) return;
    mallopt(M_TOP_PAD, static_cast<int>(kReach));
    char* const before = static_cast<char*>(sbrk(0));
    // The first block takes what is left at the top, so the second makes
    // the heap grow, by the pad.
    void* rest = left > 256 ? std::malloc(left - 256) : nullptr;
    void* grown = std::malloc(4096);
    char* const end = static_cast<char*>(sbrk(0));
    // Only a heap that grew here is marked: its new part holds nothing yet.
    if (grown != nullptr && before != reinterpret_cast<char*>(-1) && end >= before + kReach) {
        char* const from = alignedUp(static_cast<char*>(grown));
        if (end > from) madvise(from, static_cast<std::size_t>(end - from) & ~(kHugePage - 1), MADV_HUGEPAGE);
    }
    std::free(grown);
    std::free(rest);
}

std::string computerName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

namespace {

// $PELVANTO_HOME made absolute against the working folder the first time the
// value is seen, and remembered: the program folder stays the same folder
// whatever the working folder becomes later.
std::string absoluteProgramFolder(const std::string& home) {
    static std::mutex guard;
    static std::map<std::string, std::string> seen;
    const std::lock_guard<std::mutex> lock(guard);
    if (const auto found = seen.find(home); found != seen.end()) return found->second;
    std::error_code error;
    std::string folder = std::filesystem::absolute(home, error).lexically_normal().string();
    if (error) folder = home;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return seen.emplace(home, folder).first->second;
}

}  // namespace

std::string programFolder() {
    // Absolute, so files and libraries are found whatever the working folder is.
    if (const char* home = std::getenv("PELVANTO_HOME"); home && *home) return absoluteProgramFolder(home);
    return installedProgramFolder();
}

std::string programFilePath(std::string_view name) {
    std::string path = programFolder();
    if (path.empty() || path.back() != '/') path += '/';
    while (!name.empty() && (name.front() == '/' || name.front() == '\\')) name.remove_prefix(1);
    // Names inside the program folder are written the Windows way in places
    // ("\Object\barcodeob\"); they are the program's own, never a user's.
    for (char c : name) path += c == '\\' ? '/' : c;
    return path;
}

void letPendingEventsRun() {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void useOffscreenWithoutScreen() {
    auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return !value || !*value;
    };
    if (unset("QT_QPA_PLATFORM") && unset("DISPLAY") && unset("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace pelvanto
