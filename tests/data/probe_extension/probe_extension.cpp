// An SQLite extension for the tests: loading it creates the file named by
// PELVANTO_PROBE_MARKER, so a test sees whether a label managed to load code.
#include <sqlite3ext.h>

#include <cstdio>
#include <cstdlib>

SQLITE_EXTENSION_INIT1

extern "C" int sqlite3_pvprobe_init(sqlite3*, char**, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    if (const char* marker = std::getenv("PELVANTO_PROBE_MARKER"))
        if (std::FILE* f = std::fopen(marker, "w")) std::fclose(f);
    return SQLITE_OK;
}
