#pragma once
// The checks every table of a system library loaded at its first use
// passes (instantiated for each table by the tests of its folder): a file
// that cannot be loaded, or one that lacks a function the program calls,
// gives no table at all (never one with some functions missing) and the
// loader's words for why; the system's own library gives every function.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/system_library.h"

namespace pelvanto::test {

template <class Table>
class SystemLibraryTable : public testing::Test {};
TYPED_TEST_SUITE_P(SystemLibraryTable);

// How many of the table's functions are set (a table holds only pointers).
template <class Table>
std::size_t functionsSet(const Table& table) {
    void* pointers[sizeof(Table) / sizeof(void*)];
    std::memcpy(pointers, &table, sizeof pointers);
    std::size_t set = 0;
    for (void* p : pointers) set += p != nullptr;
    return set;
}

TYPED_TEST_P(SystemLibraryTable, AFileThatCannotServeGivesNoFunctionAndSaysWhy) {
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
TYPED_TEST_P(SystemLibraryTable, TheSystemsLibraryGivesEveryFunction) {
    ASSERT_NE(systemLibrary<TypeParam>(), nullptr) << systemLibraryFailure<TypeParam>();
    EXPECT_EQ(functionsSet(*systemLibrary<TypeParam>()), sizeof(TypeParam) / sizeof(void*));
}

REGISTER_TYPED_TEST_SUITE_P(SystemLibraryTable, AFileThatCannotServeGivesNoFunctionAndSaysWhy,
                            TheSystemsLibraryGivesEveryFunction);

}  // namespace pelvanto::test
