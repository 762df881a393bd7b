/*
 * Gives the program folder from PELVANTO_HOME when it is set, else from the folder of this library
 * as found through dladdr; paths to installed files always use the library's folder.
 */
#include "outside/program_folder.h"

#include <dlfcn.h>

#include <cstdlib>

namespace pelvanto::outside {

std::string programFolder() {
    if (const char* home = std::getenv("PELVANTO_HOME"); home && *home) {
        std::string folder = home;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    }
    return libraryFolder();
}

std::string libraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) && info.dli_fname) {
        std::string path = info.dli_fname;
        const auto slash = path.rfind('/');
        // A library at the root gives "/"; a path with no slash, or a failed dladdr, gives ".".
        if (slash != std::string::npos) return slash == 0 ? std::string("/") : path.substr(0, slash);
    }
    return ".";
}

std::string programFile(const std::string& name) { return libraryFolder() + "/" + name; }

}  // namespace pelvanto::outside
