#pragma once
// The constant text tables inside a language pack. The generator writes them
// from the master table for one language; the lookup walks them.

namespace pelvanto::langpack {

struct PackRow {
    const char* key;
    const char* text;  // null for a row that answers with the caller's default
};

struct PackWindow {
    int module;
    int window;
    const PackRow* rows;  // in table order: the first equal key decides
    int rowCount;
};

// Every window table of the pack, in table order (written by the generator).
extern const PackWindow kPackWindows[];
extern const int kPackWindowCount;

}  // namespace pelvanto::langpack
