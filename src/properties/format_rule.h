#pragma once
// The packed data-format rule of a barcode: prefix, suffix and an inserted
// text with their switches, kept as one text in the barcode record and in
// label files. Seven fields joined by "★", "☆", "★", "□", "♀", "♂".
#include <cstdint>
#include <optional>
#include <string>

namespace pelvanto {

// The rule of a new barcode: no prefix or suffix, both encoded, no insertion.
inline constexpr const char* kNewBarcodeFormatRule = "★1☆★1□0♀♂0";

struct BarcodeFormatFields {
    std::optional<std::string> prefix;
    std::optional<int32_t> prefixEncoded;  // list index: 0 no, 1 yes
    std::optional<std::string> suffix;
    std::optional<int32_t> suffixEncoded;
    std::optional<int32_t> insertFromRight;
    std::optional<std::string> insertText;
    std::optional<std::string> insertPosition;  // the text as stored
};

std::string packBarcodeFormatRule(const std::string& prefix, bool prefixEncoded, const std::string& suffix,
                                  bool suffixEncoded, bool insertFromRight, const std::string& insertText,
                                  int32_t insertPosition);

// The fields a rule holds; a field the rule lacks stays empty, so its
// control keeps what it shows.
BarcodeFormatFields unpackBarcodeFormatRule(const std::string& rule);

// The insert position box after its commit: below 0 it reads "0", above
// 1000 "1000"; otherwise the text stays as typed.
std::string clampInsertPosition(const std::string& text);

}  // namespace pelvanto
