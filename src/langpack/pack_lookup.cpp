/*
 * Looks up a key's text in the pack's generated window tables and hands the answer out as a
 * malloc'd copy held in one of a fixed set of slots. findPackWindow and answerFromWindow search
 * kPackWindows and their rows in order, answerFromModule adds a range check on the module, and
 * keepAnswer frees a slot's previous answer before storing the new one.
 */
#include "langpack/pack_lookup.h"

#include <cstdlib>
#include <cstring>

namespace pelvanto::langpack {

namespace {

// This returns null only when malloc fails; keepAnswer turns that null into the empty text.
char* copyText(const char* text) {
    if (!text) text = "";
    const std::size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

// The slots start as null, so the first keepAnswer on a slot frees a null pointer, which does
// nothing.
char* answerSlots[kAnswerSlotCount] = {};

// Unloading the pack releases every answer still held.
__attribute__((destructor)) void releaseAnswerSlots() {
    for (char*& slot : answerSlots) {
        std::free(slot);
        slot = nullptr;
    }
}

}  // namespace

const PackWindow* findPackWindow(int module, int window) {
    for (int i = 0; i < kPackWindowCount; ++i) {
        const PackWindow& table = kPackWindows[i];
        if (table.module == module && table.window == window) return &table;
    }
    return nullptr;
}

char* answerFromWindow(const PackWindow* table, const char* key, const char* defaultText) {
    if (!key) key = "";
    if (table) {
        for (int i = 0; i < table->rowCount; ++i) {
            const PackRow& row = table->rows[i];
            // Equal means the same length and the same bytes.
            if (std::strcmp(row.key, key) != 0) continue;
            // A null row text marks a default-marker row, so the caller's default is copied
            // instead, and the search stops at the first equal key.
            return copyText(row.text ? row.text : defaultText);
        }
    }
    return copyText(defaultText);
}

char* answerFromModule(int module, int window, const char* key, const char* defaultText) {
    if (module < 1 || module > 9) return copyText(defaultText);
    return answerFromWindow(findPackWindow(module, window), key, defaultText);
}

const char* keepAnswer(int slot, char* answer) {
    // An answer that could not be allocated reads as the empty text, never null.
    static char emptyText[1] = {0};
    // With a slot outside 0 to 69 the answer is returned without being stored in any slot.
    if (slot < 0 || slot >= kAnswerSlotCount) return answer ? answer : emptyText;
    std::free(answerSlots[slot]);
    answerSlots[slot] = answer;
    return answer ? answer : emptyText;
}

}  // namespace pelvanto::langpack
