#include "labelaid/login_password_file.h"

#include <sodium.h>

#include <QFileInfo>
#include <vector>

#include "labelaid/labelaid_texts.h"
#include "platform/process_info.h"
#include "platform/typed_file.h"

namespace pelvanto {

namespace {

const char kSignature[] = "QXWTNB";
// "|◇◇qes◇◇|" in GBK.
const std::vector<uint8_t> kMarker = {'|', 0xA1, 0xF3, 0xA1, 0xF3, 'q', 'e',
                                      's', 0xA1, 0xF3, 0xA1, 0xF3, '|'};
const char kFiller[] = "MZ?@.data@@.data@.dataThis program cannot be run in DOS mode.";

// The costs every verifier is written with.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

std::string verifierOf(const std::string& password) {
    if (password.empty()) return {};
    if (sodium_init() < 0) return {};
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), kOpsLimit, kMemLimit) != 0) return {};
    return out;
}

// A well-formed Argon2id verifier with exactly the costs we write: one with
// other costs (which checking an answer would spend, in time and memory, as
// the file asks) is no verifier of ours.
bool isOurVerifier(const std::string& verifier) {
    if (verifier.size() >= crypto_pwhash_STRBYTES || verifier.rfind(crypto_pwhash_STRPREFIX, 0) != 0)
        return false;
    // One lane, as we write it (the memory and passes are checked below).
    const std::size_t lanes = verifier.find(",p=");
    if (lanes == std::string::npos || verifier.compare(lanes, 5, ",p=1$") != 0) return false;
    if (sodium_init() < 0) return false;
    return crypto_pwhash_str_needs_rehash(verifier.c_str(), kOpsLimit, kMemLimit) == 0;
}

bool writeFile(const std::string& path, const std::string& verifier) {
    TypedValueFile file;
    if (!file.create(path, filePassword(FilePassword::LoginFile), kLoginFileStrength)) return false;
    if (!file.writeValues(std::string(kSignature), kMarker, std::string(kFiller), verifier)) {
        file.discard();
        return false;
    }
    return file.close();
}

}  // namespace

std::string loginPasswordFilePath() { return programFilePath(kLoginPasswordFileName); }

LoginFileCheck checkLoginPasswordFile(const std::string& path) {
    LoginFileCheck check;
    if (!QFileInfo(QString::fromStdString(path)).isFile()) return check;
    check.status = LoginFileStatus::Damaged;
    TypedValueFile file;
    if (!file.openForReading(path, filePassword(FilePassword::LoginFile), kLoginFileStrength)) return check;
    std::string signature;
    if (!file.readRaw(6, signature) || signature != kSignature) return check;
    file.rewind();
    std::string first, filler, verifier;
    std::vector<uint8_t> marker;
    if (!file.readValues(first, marker, filler, verifier) || marker != kMarker) return check;
    // The stored value is a verifier of ours or nothing; anything else (another
    // text, forged costs) is no file of ours.
    if (!verifier.empty() && !isOurVerifier(verifier)) return check;
    check.status = LoginFileStatus::Good;
    check.verifier = verifier;
    return check;
}

std::string loginFileFailureMessage(LoginFileStatus status) {
    if (status == LoginFileStatus::Missing)
        return labelaidText("FuzInfoLabFuInfoMode1", "系统文件丢失，请重新安装程序！");
    return labelaidText("FuzInfoLabFuInfoMode2", "系统文件错误，请联系我们！");
}

bool loginPasswordMatches(const std::string& verifier, const std::string& typed) {
    if (verifier.empty()) return typed.empty();
    if (!isOurVerifier(verifier)) return false;
    return crypto_pwhash_str_verify(verifier.c_str(), typed.data(), typed.size()) == 0;
}

bool writeLoginPasswordFile(const std::string& password, const std::string& path) {
    const std::string verifier = verifierOf(password);
    if (!password.empty() && verifier.empty()) return false;
    return writeFile(path, verifier);
}

bool writeInstalledLoginPasswordFile(const std::string& path) { return writeFile(path, {}); }

}  // namespace pelvanto
