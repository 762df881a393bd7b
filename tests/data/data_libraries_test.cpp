// The data sources' libraries (libsqlite3, libodbc, libfreexl, libshp) are
// loaded when a source first needs them: a file that cannot be loaded, or
// one that lacks a function the program calls, gives no table at all (never
// one with some functions missing) and the loader's words for why; the
// system's own library gives every function.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/freexl_library.h"
#include "data/odbc_library.h"
#include "data/shapelib_library.h"
#include "data/sqlite_library.h"

namespace pelvanto {
namespace {

template <class Table>
class DataLibrary : public testing::Test {};

using Tables = testing::Types<SqliteLibrary, OdbcLibrary, FreexlLibrary, ShapelibLibrary>;
TYPED_TEST_SUITE(DataLibrary, Tables);

// How many of the table's functions are set (a table holds only pointers).
template <class Table>
std::size_t functionsSet(const Table& table) {
    void* pointers[sizeof(Table) / sizeof(void*)];
    std::memcpy(pointers, &table, sizeof pointers);
    std::size_t set = 0;
    for (void* p : pointers) set += p != nullptr;
    return set;
}

TYPED_TEST(DataLibrary, AFileThatCannotServeGivesNoFunctionAndSaysWhy) {
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        {"libpelvanto-no-such-library.so.1",
         "libpelvanto-no-such-library.so.1: cannot open shared object file"},
        // The C library loads, and holds none of the library's functions.
        {"libc.so.6", "libc.so.6: undefined symbol: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TypeParam table;
        std::string why;
        EXPECT_FALSE(loadSystemLibrary(c.file, table, why));
        EXPECT_EQ(functionsSet(table), 0u);
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

// Every function listed is one the installed library exports (none is a
// macro or an inline function of its header).
TYPED_TEST(DataLibrary, TheSystemsLibraryGivesEveryFunction) {
    EXPECT_NE(systemLibrary<TypeParam>(), nullptr) << systemLibraryFailure<TypeParam>();
}

}  // namespace
}  // namespace pelvanto
