#include "files/label_password.h"

#include <sodium.h>

#include <cstring>

namespace pelvanto {

namespace {

// Small but safe: the interactive limits (64 MiB, 2 passes) keep opening a
// protected label quick while making guessing expensive.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
constexpr std::string_view kVerifierPrefix = crypto_pwhash_STRPREFIX;  // "$argon2id$"

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

bool isLabelPasswordVerifier(std::string_view stored) {
    if (stored.size() >= crypto_pwhash_STRBYTES ||
        stored.substr(0, kVerifierPrefix.size()) != kVerifierPrefix)
        return false;
    // One lane, as we write it (the memory and passes are checked below).
    const std::size_t lanes = stored.find(",p=");
    if (lanes == std::string_view::npos || stored.substr(lanes, 5) != ",p=1$") return false;
    if (!sodiumReady()) return false;
    char text[crypto_pwhash_STRBYTES] = {};
    std::memcpy(text, stored.data(), stored.size());
    // 0 only for a well-formed Argon2id string with exactly our parameters:
    // anything else (other costs, damaged text) is not trusted as a verifier.
    return crypto_pwhash_str_needs_rehash(text, kOpsLimit, kMemLimit) == 0;
}

std::optional<std::string> makeLabelPasswordVerifier(std::string_view password) {
    if (!sodiumReady()) return std::nullopt;
    char out[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(out, password.data(), password.size(), kOpsLimit, kMemLimit) != 0)
        return std::nullopt;
    return std::string(out);
}

std::optional<std::string> storedLabelPassword(std::string_view field) {
    if (field.empty()) return std::string();
    if (isLabelPasswordVerifier(field)) return std::string(field);
    return makeLabelPasswordVerifier(field);
}

bool labelPasswordMatches(std::string_view stored, std::string_view answer) {
    if (stored.empty()) return false;
    if (isLabelPasswordVerifier(stored)) {
        char text[crypto_pwhash_STRBYTES] = {};
        std::memcpy(text, stored.data(), stored.size());
        return crypto_pwhash_str_verify(text, answer.data(), answer.size()) == 0;
    }
    // A password kept in the clear: byte for byte, case-sensitive, untrimmed.
    return stored.size() == answer.size() && sodium_memcmp(stored.data(), answer.data(), stored.size()) == 0;
}

}  // namespace pelvanto
