#pragma once
// libfreexl, loaded when an Excel workbook is first read (as a data source
// or by the batch import) instead of when the program starts. The header
// gives the types and constants; each function is taken from the library
// typed as the header declares it, so every call is still checked by the
// compiler. Nothing reaches the library but through this table.
#include <freexl.h>

#include "platform/system_library.h"

namespace pelvanto {

// Every libfreexl function the program calls.
#define PV_FREEXL_FUNCTIONS(X)        \
    X(freexl_close)                   \
    X(freexl_get_cell_value)          \
    X(freexl_get_info)                \
    X(freexl_get_worksheet_name)      \
    X(freexl_open)                    \
    X(freexl_select_active_worksheet) \
    X(freexl_worksheet_dimensions)

struct FreexlLibrary {
    static constexpr const char* kFile = "libfreexl.so.1";
    PV_SYSTEM_LIBRARY_ROUTINES(PV_FREEXL_FUNCTIONS)
};

}  // namespace pelvanto
