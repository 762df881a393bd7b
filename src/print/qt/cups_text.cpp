/*
 * Builds CupsText pairs, with English for standard error and the interface language for display,
 * filling each template's marks from the matching half of every value.
 */
#include "print/qt/cups_text.h"

#include "core/translation.h"

namespace pelvanto {

CupsText verbatim(const std::string& words) { return {words, words}; }

CupsText packText(const char* key, const char* english, const char* simplified,
                  const std::vector<CupsText>& values) {
    std::vector<std::string> texts, shown;
    for (const CupsText& v : values) {
        texts.push_back(v.text);
        shown.push_back(v.shown);
    }
    // English values fill the English template, shown values the translated one.
    return {fillTextMarks(english, texts), fillTextMarks(translateText(7, 70, key, simplified), shown)};
}

CupsText withWhy(const CupsText& head, const CupsText& why) {
    // An empty reason returns the head alone, with no trailing colon.
    if (why.text.empty() && why.shown.empty()) return head;
    return packText("LabTriPubTriCups13", "%1: %2", "%1：%2", {head, why});
}

}  // namespace pelvanto
