// libcups is loaded when a run first talks to CUPS: a file that cannot be
// loaded, or one that lacks a function a run calls, gives no table at all
// (never one with some functions missing) and the loader's words for why.
#include "print/qt/cups_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelvanto {
namespace {

std::vector<std::string> functionsSet(const CupsLibrary& library) {
    std::vector<std::string> set;
#define PV_CUPS_SET(name) \
    if (library.name) set.push_back(#name);
    PV_CUPS_FUNCTIONS(PV_CUPS_SET)
#undef PV_CUPS_SET
    return set;
}

TEST(CupsLibrary, AFileThatCannotServeGivesNoFunctionAndSaysWhy) {
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        {"libpelvanto-no-such-cups.so.2", "libpelvanto-no-such-cups.so.2: cannot open shared object file"},
        // The C library loads, and holds none of CUPS's functions.
        {"libc.so.6", "libc.so.6: undefined symbol: cups"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CupsLibrary library;
        std::string why;
        EXPECT_FALSE(loadSystemLibrary(c.file, library, why));
        EXPECT_EQ(functionsSet(library), std::vector<std::string>{});
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace pelvanto
