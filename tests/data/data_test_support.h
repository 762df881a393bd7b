#pragma once
// Scratch folders and fixture files for the data-source tests.
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/records.h"

namespace pelvanto::test {

class ScratchFolder {
  public:
    ScratchFolder() { dir_.setAutoRemove(true); }
    // The folder with a trailing "/".
    std::string path() const { return dir_.path().toStdString() + "/"; }
    std::string file(const std::string& name) const { return path() + name; }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(file(name), std::ios::binary);
        out << bytes;
        return file(name);
    }

  private:
    QTemporaryDir dir_;
};

inline DataSourceObject textSource(const std::string& path, int layout = 0,
                                   const std::string& delimiter = "") {
    DataSourceObject s;
    s.kind = 1;
    s.connected = true;
    s.server = path;
    s.delimiterOption = layout;
    s.delimiterText = delimiter;
    s.firstRecord = 1;
    s.lastRecord = 1;
    return s;
}

inline const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

}  // namespace pelvanto::test
