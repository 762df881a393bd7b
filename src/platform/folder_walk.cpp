#include "platform/folder_walk.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>
#include <utility>

namespace pelvanto {

namespace {

bool regularFile(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

class Walker {
  public:
    Walker(const QString& root, const QString& extension, const FolderWalkLimits& limits)
        : root_(root), ending_("." + extension), limits_(limits) {}

    bool start() { return enter(root_); }

    void scan(const QDir& dir, int depth) {
        for (const QFileInfo& file : dir.entryInfoList({"*" + ending_}, QDir::Files, QDir::Name)) {
            // A link counts when it names a regular file (never a device).
            if (file.isSymLink() && !regularFile(file.absoluteFilePath())) continue;
            if (!room()) return;
            const QString name = file.fileName();
            walk.entries.push_back({name.left(name.size() - ending_.size()), false, depth});
        }
        for (const QString& category : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString path = dir.filePath(category);
            // A link to a folder is not followed: one inside the walked
            // folder names a folder shown where it lies, one outside names
            // no part of it.
            if (QFileInfo(path).isSymLink() || !enter(path)) continue;
            if (!room()) return;
            walk.entries.push_back({category, true, depth});
            const QDir inner(path);
            if (depth >= limits_.maxDepth) {
                if (!inner.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot)) walk.tooDeep = true;
                continue;
            }
            scan(inner, depth + 1);
            if (walk.tooMany) return;
        }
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
        if (::stat(QFile::encodeName(canonical).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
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
    if (walker.start()) walker.scan(QDir(folder), 1);
    return std::move(walker.walk);
}

}  // namespace pelvanto
