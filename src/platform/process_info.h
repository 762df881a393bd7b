#pragma once
// Process and machine facts.
#include <cstddef>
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
// pages that the kernel faults in and zeroes again. It also grows the heap at
// once by 128 MiB, marked for huge pages (adviseHugePages), and has it grow
// by as much each later time. Once, before the application object is made.
void keepFreedMemoryForReuse();

// Lets the heap that keepFreedMemoryForReuse marked for huge pages take
// small pages from now on where it is not written yet (what is written keeps
// its pages). A long print run frees and takes the PDF writer's large
// buffers on every page, and the heap's free parts shift a little with each:
// in huge pages every part it touches anew is 2 MiB resident, so its memory
// grew with the run's length.
void stopHugePagesForNewHeap();

// Asks the kernel to back the whole huge pages (2 MiB) that lie within
// [start, start + bytes) with huge pages, where the system gives them on
// request: memory not yet written then faults in 2 MiB at a time.
void adviseHugePages(void* start, std::size_t bytes);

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
