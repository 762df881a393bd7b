#include "platform/system_library.h"

#include <dlfcn.h>

namespace pelvanto {

namespace {

// What the loader said of the last call, else `fallback`.
std::string loaderWords(const std::string& fallback) {
    const char* words = dlerror();
    return words && *words ? std::string(words) : fallback;
}

}  // namespace

SystemLibraryBinder::SystemLibraryBinder(const char* file) : file_(file) {
    // A library loaded already (Qt's printer dialog loads libcups) is the
    // one taken, so both share its settings.
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) why_ = loaderWords(file_ + " cannot be loaded");
}

SystemLibraryBinder::~SystemLibraryBinder() {
    if (!finished_ && handle_) dlclose(handle_);
}

void* SystemLibraryBinder::find(const char* name) {
    if (!handle_ || !why_.empty()) return nullptr;
    dlerror();
    void* found = dlsym(handle_, name);
    if (!found) why_ = loaderWords(file_ + ": no " + name);
    return found;
}

bool SystemLibraryBinder::finish(std::string& why) {
    finished_ = true;
    if (handle_ && why_.empty()) return true;
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
    why = why_;
    return false;
}

}  // namespace pelvanto
