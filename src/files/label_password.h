#pragma once
// The label password as a label file keeps it: never the password itself but
// a salted Argon2id verifier (libsodium's crypto_pwhash_str form,
// "$argon2id$v=19$m=...,t=...,p=...$salt$hash"). An empty text still means
// that the label has no password.
//
// A header text that is not a verifier with this program's own cost
// parameters is taken as a password kept in the clear, as files written
// before verifiers were used hold it; it is compared byte for byte. Such a
// text is never passed to the hashing code, so a file cannot make the reader
// spend unbounded memory or time on a forged verifier.
#include <optional>
#include <string>
#include <string_view>

namespace pelvanto {

// True when `stored` is a verifier made by makeLabelPasswordVerifier.
bool isLabelPasswordVerifier(std::string_view stored);

// A new verifier (fresh random salt) for `password`; std::nullopt when the
// hashing fails (it needs some tens of megabytes of memory).
std::optional<std::string> makeLabelPasswordVerifier(std::string_view password);

// The text that the label file stores for the label password `field` holds:
// "" for none, the field itself when it already is a verifier, else a new
// verifier of it. std::nullopt when a verifier cannot be made (the writer
// then fails rather than store the password in the clear).
std::optional<std::string> storedLabelPassword(std::string_view field);

// True when `answer` is the password that `stored` stands for (a verifier,
// or a password kept in the clear). An empty `stored` matches nothing.
bool labelPasswordMatches(std::string_view stored, std::string_view answer);

}  // namespace pelvanto
