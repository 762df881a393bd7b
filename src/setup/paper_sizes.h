#pragma once
// The paper kinds offered for a sheet of labels: the index is the paper type
// stored in the settings ("patype") and in a label's print layout.
#include <array>

namespace pelvanto {

struct PaperKind {
    const char* name;
    const char* size;  // "width*height" in millimetres; empty for the custom size
};

inline constexpr std::array<PaperKind, 17> kPaperKinds = {{{"Letter", "215.90*279.40"},
                                                           {"Tabloid", "279.40*431.80"},
                                                           {"Ledger", "431.80*279.40"},
                                                           {"Legal", "215.90*355.60"},
                                                           {"A3", "297.00*420.00"},
                                                           {"A4", "210.00*297.00"},
                                                           {"A5", "148.00*210.00"},
                                                           {"B4 (JIS)", "257.00*364.00"},
                                                           {"B5 (JIS)", "182.00*257.00"},
                                                           {"B4 (ISO)", "250.00*353.00"},
                                                           {"Folio", "215.90*330.20"},
                                                           {"Quarto", "215.00*275.00"},
                                                           {"Envelope", "110.00*230.00"},
                                                           {"US Std Fanfold", "377.80*279.40"},
                                                           {"German Std Fanfold", "215.90*304.80"},
                                                           {"Japanese Postcard", "100.00*148.00"},
                                                           {"自定义", ""}}};
inline constexpr int kA4Paper = 5;
inline constexpr int kCustomPaper = 16;

}  // namespace pelvanto
