// libcups is loaded when a run first talks to CUPS, through its table of
// routines.
#include "print/qt/cups_library.h"

#include "support/system_library_tables.h"

namespace pelvanto::test {
namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(CupsLibrary, SystemLibraryTable, testing::Types<pelvanto::CupsLibrary>);

}  // namespace
}  // namespace pelvanto::test
