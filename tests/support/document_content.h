#pragma once
// A label document as the user sees its content, for comparing the steps of
// an edit: no selection, no current kind.
#include "core/document_records.h"

namespace pelvanto::test {

inline LabelDocument contentOf(LabelDocument document) {
    document.currentType = 0;
    forEachList(document, [](auto& list) {
        for (auto& object : list) object.selected = false;
    });
    return document;
}

}  // namespace pelvanto::test
