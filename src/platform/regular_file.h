#pragma once
// The one check of a file named to be read as data (a data source's file, a
// workbook, a picture): only a regular file is opened. A FIFO, a device or a
// folder in its place is told apart by its status before it is opened, so it
// is never read or waited on (a FIFO without a writer would hold the open, a
// device may never end).
#include <string>

namespace pelvanto {

enum class FileAtPath { Regular, Missing, NotRegular, Unreadable };

// What stands at the path (a symbolic link followed), without opening it.
FileAtPath fileAtPath(const std::string& path);

// The file opened read-only, when it is a regular file: opened without
// blocking and without becoming a controlling terminal, its status checked
// again on the open descriptor (a file swapped meanwhile), then blocking
// again. -1 otherwise, with what stands there in `found`.
int openRegularFile(const std::string& path, FileAtPath* found = nullptr);

}  // namespace pelvanto
