#pragma once
// Texts of the auxiliary dialog library: module 4, windows 40 (common texts),
// 41 (object alias), 42 (export separator) and 43 (login password).
#include <string>

namespace pelvanto {

inline constexpr int kLabelaidModule = 4;
inline constexpr int kLabelaidCommonWindow = 40;

// A common text of window 40 by its key, with the built-in text as default.
std::string labelaidText(const std::string& key, const std::string& defaultText);

// The common button captions.
std::string okCaption();
std::string cancelCaption();
std::string helpCaption();

}  // namespace pelvanto
