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

namespace {

// The part of the heap backHeapWithHugePages marked.
struct MarkedHeap {
    char* start = nullptr;
    std::size_t bytes = 0;
};
MarkedHeap& markedHeap() {
    static MarkedHeap marked;
    return marked;
}

// Grows the heap at once by 128 MiB and marks that part for huge pages, and
// has the heap grow by as much each later time. Every 4 KiB page of the heap
// was a fault of its own: some 3,600 faults at start-up, a third of the
// time to the shown window, and a walk over a large label's records waited
// on finding each page. Memory not yet used is not taken.
void backHeapWithHugePages() {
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
        adviseHugePages(grown, static_cast<std::size_t>(end - static_cast<char*>(grown)));
        markedHeap() = {static_cast<char*>(grown), static_cast<std::size_t>(end - static_cast<char*>(grown))};
    }
    std::free(grown);
    std::free(rest);
}

}  // namespace

void keepFreedMemoryForReuse() {
    // 32 MiB is the largest mmap threshold glibc takes; setting it also
    // stops glibc from moving the thresholds by itself.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    backHeapWithHugePages();
}

void stopHugePagesForNewHeap() {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    MarkedHeap& marked = markedHeap();
    if (marked.bytes == 0) return;
    const auto from = reinterpret_cast<std::uintptr_t>(marked.start);
    const std::uintptr_t first = (from + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (from + marked.bytes) & ~(kHugePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_NOHUGEPAGE);
    marked = {};
}

void adviseHugePages(void* start, std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const auto from = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (from + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (from + bytes) & ~(kHugePage - 1);
    // Only a hint: without huge pages the memory is as it was.
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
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
