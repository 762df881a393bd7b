#include "platform/folder_walk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <set>
#include <utility>

namespace pelvanto {

namespace {

QByteArray fileName(const QString& path) { return QFile::encodeName(path); }

// What one folder holds that the walk may show, each list sorted by name.
struct Listing {
    std::vector<QString> files;    // regular files (or links to one) with the ending, full names
    std::vector<QString> folders;  // real folders, never links
    bool cut = false;              // more entries than the walk had room for
};

// One pass over the folder with readdir: no name is read twice and no
// picture or file information is made, so a folder of 100,000 entries costs
// little. Hidden names (a leading ".") are left out. At most `room` entries
// are kept.
Listing listFolder(const QString& folder, const QString& ending, std::size_t room) {
    Listing listing;
    DIR* dir = ::opendir(fileName(folder).constData());
    if (!dir) return listing;
    const QByteArray base = fileName(folder) + '/';
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        unsigned char type = entry->d_type;
        const QByteArray path = base + entry->d_name;
        struct stat st {};
        if (type == DT_UNKNOWN) {
            if (::lstat(path.constData(), &st) != 0) continue;
            type = S_ISREG(st.st_mode)   ? DT_REG
                   : S_ISDIR(st.st_mode) ? DT_DIR
                   : S_ISLNK(st.st_mode) ? DT_LNK
                                         : 0;
        }
        const QString name = QFile::decodeName(entry->d_name);
        bool file = type == DT_REG;
        // A link counts when it names a regular file (never a device or a
        // folder: a link to a folder is not followed, see the header).
        if (type == DT_LNK) file = ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
        if (file && !name.endsWith(ending)) continue;
        if (!file && type != DT_DIR) continue;
        if (listing.files.size() + listing.folders.size() >= room) {
            listing.cut = true;
            break;
        }
        (file ? listing.files : listing.folders).push_back(name);
    }
    ::closedir(dir);
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.folders.begin(), listing.folders.end());
    return listing;
}

class Walker {
  public:
    Walker(const QString& root, const QString& extension, const FolderWalkLimits& limits)
        : root_(root), ending_("." + extension), limits_(limits) {}

    bool start() { return enter(root_); }

    void scan(const QString& folder, int depth) {
        const Listing listing = listFolder(folder, ending_, limits_.maxEntries - walk.entries.size());
        for (const QString& file : listing.files)
            walk.entries.push_back({file.left(file.size() - ending_.size()), false, depth});
        for (const QString& category : listing.folders) {
            const QString path = folder + '/' + category;
            if (!enter(path)) continue;
            if (!room()) return;
            walk.entries.push_back({category, true, depth});
            if (depth >= limits_.maxDepth) {
                const Listing below = listFolder(path, ending_, 1);
                if (!below.files.empty() || !below.folders.empty()) walk.tooDeep = true;
                continue;
            }
            scan(path, depth + 1);
            if (walk.tooMany) return;
        }
        if (listing.cut) walk.tooMany = true;
    }

    FolderWalk walk;

  private:
    // Room for one more entry; else the walk ends here.
    bool room() {
        if (walk.entries.size() < limits_.maxEntries) return true;
        walk.tooMany = true;
        return false;
    }

    // A folder is entered when its real place lies inside the walked folder
    // (the walked folder itself, which may be a link, the first time) and it
    // was not entered before by any path (a folder mounted inside itself).
    bool enter(const QString& path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty()) return false;
        if (rootCanonical_.isEmpty()) {
            rootCanonical_ = canonical;
        } else if (canonical != rootCanonical_ &&
                   !canonical.startsWith(rootCanonical_.endsWith('/') ? rootCanonical_
                                                                      : rootCanonical_ + '/')) {
            return false;
        }
        struct stat st {};
        if (::stat(fileName(canonical).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        return seen_.insert({st.st_dev, st.st_ino}).second;
    }

    QString root_;
    QString rootCanonical_;
    QString ending_;
    const FolderWalkLimits& limits_;
    std::set<std::pair<dev_t, ino_t>> seen_;
};

}  // namespace

FolderWalk walkFolder(const QString& folder, const QString& extension, const FolderWalkLimits& limits) {
    Walker walker(folder, extension, limits);
    if (walker.start()) walker.scan(folder, 1);
    return std::move(walker.walk);
}

}  // namespace pelvanto
