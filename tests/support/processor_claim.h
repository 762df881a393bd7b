// A processor of its own for each test process of a parallel run. The program
// pins its main thread to the first processor it may use, so test processes
// that all may use every processor would all land on the first one. Under
// ctest (PELVANTO_TEST_OWN_PROCESSOR set) the process takes the first
// processor of its mask that no other running test holds, by a lock file of
// that processor kept until it ends, and narrows its mask to it; what it
// starts inherits the mask. With every processor held, or a mask of one
// already (ctest's own PROCESSOR_AFFINITY), it changes nothing.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace pelvanto::testing {

inline void claimProcessorOfItsOwn() {
    if (!std::getenv("PELVANTO_TEST_OWN_PROCESSOR")) return;
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (::sched_getaffinity(0, sizeof mask, &mask) != 0 || CPU_COUNT(&mask) < 2) return;
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/pelvanto-test-processors-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &mask)) continue;
        const std::string lock = folder + "/" + std::to_string(cpu);
        // Close-on-exec: a program the test starts must not hold the claim
        // after the test has ended.
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        cpu_set_t own;
        CPU_ZERO(&own);
        CPU_SET(cpu, &own);
        if (::sched_setaffinity(0, sizeof own, &own) != 0) ::close(fd);
        return;  // the descriptor stays open, and the claim with it, until the process ends
    }
}

}  // namespace pelvanto::testing
