#pragma once
// A cap on the test process's address space for the life of a block: an
// allocation beyond it fails (and the test with it) instead of filling the
// machine. The cap is the process's size when the block starts plus `extra`
// bytes; the limit before it comes back when the block ends.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <fstream>

namespace pelvanto::test {

class MemoryCap {
  public:
    explicit MemoryCap(std::size_t extraBytes) {
        ::getrlimit(RLIMIT_AS, &before_);
        rlimit cap = before_;
        const rlim_t wanted = static_cast<rlim_t>(processBytes() + extraBytes);
        cap.rlim_cur = before_.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, before_.rlim_max);
        active_ = ::setrlimit(RLIMIT_AS, &cap) == 0;
    }
    ~MemoryCap() { ::setrlimit(RLIMIT_AS, &before_); }
    MemoryCap(const MemoryCap&) = delete;
    MemoryCap& operator=(const MemoryCap&) = delete;
    bool active() const { return active_; }

    // The process's address space now, in bytes.
    static std::size_t processBytes() {
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    }

  private:
    rlimit before_{};
    bool active_ = false;
};

}  // namespace pelvanto::test
