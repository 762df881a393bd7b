// The data sources' libraries (libsqlite3, libodbc and libodbcinst,
// libmariadb, libfreexl, libshp) are loaded when a source first needs them,
// each through its table of routines.
#include "data/freexl_library.h"
#include "data/mariadb_library.h"
#include "data/odbc_library.h"
#include "data/shapelib_library.h"
#include "data/sqlite_library.h"
#include "support/system_library_tables.h"

namespace pelvanto::test {
namespace {

using DataTables = testing::Types<SqliteLibrary, OdbcLibrary, OdbcInstLibrary, MariaDbLibrary, FreexlLibrary,
                                  ShapelibLibrary>;
INSTANTIATE_TYPED_TEST_SUITE_P(DataLibrary, SystemLibraryTable, DataTables);

}  // namespace
}  // namespace pelvanto::test
