#pragma once
// A bounded walk of a folder tree that users fill (the component library):
// the files with one extension and the subfolders, each folder's files first
// (by name), then each subfolder followed at once by its own contents. Links
// to folders are left out (one into the walked folder names a folder shown
// where it lies; one out of it, to "." or to "/", is no part of it), a folder
// already entered by another path (mounted inside itself) is not entered
// again; depth and the number of entries are bounded, and the walk says when
// it stopped at a bound. Only regular files count as files.
#include <QString>
#include <cstddef>
#include <vector>

namespace pelvanto {

struct FolderWalkLimits {
    int maxDepth = 32;                // subfolders below the walked folder
    std::size_t maxEntries = 200000;  // files and subfolders together
};

struct FolderWalkEntry {
    QString name;         // the file's name without ".extension", or the folder's name
    bool folder = false;  //
    int depth = 1;        // 1 for what lies in the walked folder itself
};

struct FolderWalk {
    std::vector<FolderWalkEntry> entries;  // in the order told above
    bool tooDeep = false;                  // a folder below maxDepth was left out
    bool tooMany = false;                  // the walk stopped at maxEntries
};

// The walk of `folder` for files ending in "." + `extension`. A missing or
// unreadable folder gives no entries.
FolderWalk walkFolder(const QString& folder, const QString& extension, const FolderWalkLimits& limits = {});

}  // namespace pelvanto
