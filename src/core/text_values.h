#pragma once
// Values put into a translated text: the packs hold a message once with
// {1}, {2}, ... where the values stand, as each language orders them.
#include <initializer_list>
#include <string>
#include <string_view>

namespace pelvanto {

// `text` with every {n} replaced by the n-th value (from 1); a {n} without
// a value stays as it is. Values are not searched again.
std::string fillTextValues(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace pelvanto
