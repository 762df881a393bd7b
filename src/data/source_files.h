#pragma once
// Why a file named as a data source's file (dBase, Excel, Access, EDB) is not
// read: every reader looks at it through openRegularFile (platform), so a
// FIFO, a device or a folder in its place is refused before it is opened.
#include <string>
#include <string_view>

namespace pelvanto {

// Empty when `path` is a regular file; else why not, naming it as `shown`.
std::string sourceFileRefusal(const std::string& path, std::string_view shown);

// Why the file cannot be read: not found, not a regular file, or not
// readable, naming it as `shown`.
std::string sourceFileReason(const std::string& path, std::string_view shown);

}  // namespace pelvanto
