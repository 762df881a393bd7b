#pragma once
// The login password file "vnfuknkf.snf" in the program folder: an
// enciphered typed-value file (strength 6) holding the signature "QXWTNB",
// the marker bytes, a filler text and, in place of the password, a salted
// Argon2id verifier of it (empty: no password is set).
#include <string>

namespace pelvanto {

inline constexpr const char* kLoginPasswordFileName = "vnfuknkf.snf";
inline constexpr int kLoginFileStrength = 6;

std::string loginPasswordFilePath();

enum class LoginFileStatus { Good, Missing, Damaged };

struct LoginFileCheck {
    LoginFileStatus status = LoginFileStatus::Missing;
    std::string verifier;  // the stored verifier; empty when no password is set
    bool hasPassword() const { return !verifier.empty(); }
};

// Reads and checks the file: signature, the four values, the marker.
LoginFileCheck checkLoginPasswordFile(const std::string& path = loginPasswordFilePath());

// The message for a failed check: "系统文件丢失，请重新安装程序！" or
// "系统文件错误，请联系我们！" (translated).
std::string loginFileFailureMessage(LoginFileStatus status);

// True when `typed` is the password the verifier stands for; an empty
// verifier matches only the empty text.
bool loginPasswordMatches(const std::string& verifier, const std::string& typed);

// Rewrites the file with the verifier of `password` (the empty password
// removes it); false when the file could not be written (the old file stays).
bool writeLoginPasswordFile(const std::string& password, const std::string& path = loginPasswordFilePath());

// The file as an installation puts it in place: no password.
bool writeInstalledLoginPasswordFile(const std::string& path = loginPasswordFilePath());

}  // namespace pelvanto
