#pragma once
// Files the kernel makes up rather than stores: what lies under /proc, /sys
// and /dev (the process's environment, its memory, the devices). A path that
// a label or a file brings in must never read them.

#include <string>

namespace pelvanto {

// True when the file `fd`, opened from `path`, is one of them: its own path
// (as the kernel resolved it, links followed; without /proc the path made
// absolute) lies under /proc, /sys or /dev, or its file system is procfs or
// sysfs wherever it is mounted. True as well when the path cannot be told.
bool isSystemTreeFile(int fd, const std::string& path);

}  // namespace pelvanto
