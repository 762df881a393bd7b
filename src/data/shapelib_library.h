#pragma once
// libshp (shapelib), loaded when a dBase file is first read instead of when
// the program starts. The header gives the types and constants; each
// function is taken from the library typed as the header declares it, so
// every call is still checked by the compiler. Nothing reaches the library
// but through this table.
#include <shapefil.h>

#include "platform/system_library.h"

namespace pelvanto {

// Every libshp function the program calls.
#define PV_SHAPELIB_FUNCTIONS(X) \
    X(DBFClose)                  \
    X(DBFGetFieldCount)          \
    X(DBFGetFieldInfo)           \
    X(DBFGetRecordCount)         \
    X(DBFIsAttributeNULL)        \
    X(DBFIsRecordDeleted)        \
    X(DBFOpenLL)                 \
    X(DBFReadStringAttribute)    \
    X(SASetupDefaultHooks)

struct ShapelibLibrary {
    static constexpr const char* kFile = "libshp.so.2";
    PV_SYSTEM_LIBRARY_ROUTINES(PV_SHAPELIB_FUNCTIONS)
};

}  // namespace pelvanto
