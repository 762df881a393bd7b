#pragma once
// Process and machine facts.
#include <string>
#include <string_view>

namespace pelvanto {

// Pins the process to the first processor it may run on; false when the
// system refuses.
bool pinToFirstProcessor();

// Tells the C library to keep freed memory for the next allocation instead
// of giving it back to the kernel at once: blocks up to 32 MiB come from the
// heap, and up to 128 MiB of free heap stay with the process. A print run's
// PDF writer takes and frees two 10 MB buffers on every page, and the picture
// operations a whole picture each; without this every one comes as fresh
// pages that the kernel faults in and zeroes again. Once, before the
// application object is made.
void keepFreedMemoryForReuse();

// Starts the program again, the same executable with the same arguments,
// with the C library told to back its heap with transparent huge pages
// (GLIBC_TUNABLES glibc.malloc.hugetlb=1), where the system offers them.
// A walk over the objects of a large label (100,000 records spread over
// some hundred megabytes) otherwise waits as long on finding each page as on
// reading it. Returns, doing nothing, in a process started with that setting
// (or with the user's own either way), under a memory checker, in a
// privileged process (which would not get the setting) and where the system
// does not run the program again. First thing in main(), before any thread.
void restartWithHugePageHeap(char** argv);

// The GLIBC_TUNABLES value that adds glibc.malloc.hugetlb=1 to `current`
// (nullptr: unset); empty when `current` already sets it, to any value.
std::string tunablesWithHugePageHeap(const char* current);

// The machine's host name.
std::string computerName();

// The program folder, absolute and without a trailing slash: $PELVANTO_HOME
// when set and not empty, else the folder of the running executable. A
// relative $PELVANTO_HOME is made absolute once, against the working folder
// of the first call (start-up), and means that folder from then on.
std::string programFolder();
// programFolder() + "/" + name; leading separators of `name` are dropped and
// backslashes become slashes ("\Object\barcodeob\" gives <folder>/Object/barcodeob/).
std::string programFilePath(std::string_view name);

// Lets queued events run (painting, timers, sockets) but no user input, so a
// long run stays responsive without the user changing things under it.
void letPendingEventsRun();

// Before the application object is made: chooses Qt's offscreen platform when
// none is chosen and there is no X or Wayland display, so the program and its
// tools also run on machines without a screen.
void useOffscreenWithoutScreen();

}  // namespace pelvanto
