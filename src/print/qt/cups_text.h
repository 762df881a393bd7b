#pragma once
// What a run tells of a CUPS server, queue or job: in English for standard
// error, and the same through the packs in the interface language for the
// designer's message boxes.
#include <string>
#include <vector>

namespace pelvanto {

struct CupsText {
    std::string text;   // for standard error
    std::string shown;  // in the interface language
};

// A name, a size or CUPS's own words: the same in every language.
CupsText verbatim(const std::string& words);

// The pack's text of `key` (module 7, window 70; `simplified` without the
// pack) with its marks filled by the values' shown texts, beside `english`
// filled by their texts.
CupsText packText(const char* key, const char* english, const char* simplified,
                  const std::vector<CupsText>& values = {});

// "HEAD: WHY" in each language; `head` alone when `why` is empty.
CupsText withWhy(const CupsText& head, const CupsText& why);

}  // namespace pelvanto
