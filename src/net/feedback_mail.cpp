/*
 * Sends the user's feedback form as an e-mail straight to the mail exchangers of the support
 * address. sendFeedbackMail checks the sender's name and address, composes the whole message once
 * and looks up the exchangers. It then offers the message to each exchanger over SMTP in turn
 * until one accepts, reporting progress steps along the way. The body is plain text in base64, in
 * GB2312 when the body fits that charset and in UTF-8 otherwise; names and subject go as encoded
 * words. libcurl is loaded at the first send, and a send requires TLS with verified certificates.
 */
#include "net/feedback_mail.h"

#include <curl/curl.h>
#include <iconv.h>
#include <netdb.h>
#include <sodium.h>

#include <QDateTime>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "core/translation.h"
#include "net/mail_exchanger.h"
#include "platform/process_info.h"
#include "platform/system_library.h"

namespace pelvanto {

namespace {

// libcurl is loaded at the first send, not when the program starts: it and
// what it pulls in (TLS, SSH, LDAP, Kerberos and more) would cost every
// start, and most never send feedback. Each function is taken typed as the
// header declares it, so the compiler still checks every call.
#define PV_CURL_FUNCTIONS(X) \
    X(curl_easy_init)        \
    X(curl_easy_cleanup)     \
    X(curl_easy_setopt)      \
    X(curl_easy_perform)     \
    X(curl_easy_strerror)    \
    X(curl_slist_append)     \
    X(curl_slist_free_all)

// Members named after each listed function are what sendMailOverSmtp calls through, as
// lib.curl_easy_init and so on.
struct CurlLibrary {
    static constexpr const char* kFile = "libcurl.so.4";
    PV_SYSTEM_LIBRARY_ROUTINES(PV_CURL_FUNCTIONS)
};

std::string base64(std::string_view bytes) {
    if (bytes.empty()) return {};
    // The encoded length libsodium reports includes a terminating zero byte, which the resize
    // below removes.
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::strlen(out.c_str()));
    return out;
}

// The text in `charset`, or nothing when a character does not fit.
std::optional<std::string> convertStrict(const std::string& utf8, const char* charset) {
    iconv_t cd = iconv_open(charset, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // An output that would not fit this buffer is reported as a failure as well.
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* to = out.data();
    size_t toLeft = out.size();
    const size_t r = iconv(cd, &in, &inLeft, &to, &toLeft);
    iconv_close(cd);
    // Either an unconvertible character or input left unread means the charset cannot carry the
    // text.
    if (r == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
    out.resize(out.size() - toLeft);
    return out;
}

// Printable text for a header: control characters become blanks, so no typed
// text can end a header line.
std::string headerSafe(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}

// RFC 2047 encoded words in UTF-8, split between characters so each stays
// within the 75-character limit.
std::string encodedWords(const std::string& utf8) {
    std::string out;
    std::size_t start = 0;
    while (start < utf8.size()) {
        // 45 bytes become 60 base64 characters; with the 12 of "=?UTF-8?B?" and "?=" that makes
        // 72, within 75.
        std::size_t end = std::min(utf8.size(), start + 45);
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
        // Later words go on folded header lines: a CRLF followed by a blank.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + base64(std::string_view(utf8).substr(start, end - start)) + "?=";
        start = end;
    }
    return out;
}

std::string mailbox(const std::string& name, const std::string& address) {
    const std::string safe = headerSafe(name);
    // With no name left to show, only the address in angle brackets is written.
    return safe.empty() ? "<" + address + ">" : encodedWords(safe) + " <" + address + ">";
}

std::string wrappedBase64(const std::string& bytes) {
    const std::string encoded = base64(bytes);
    std::string out;
    // Lines of at most 76 characters, each ending in CRLF, as MIME base64 requires.
    for (std::size_t i = 0; i < encoded.size(); i += 76) out += encoded.substr(i, 76) + "\r\n";
    return out;
}

bool domainResolves(const std::string& domain) {
    addrinfo* found = nullptr;
    // The domain resolves when getaddrinfo succeeds with at least one result.
    const bool ok = getaddrinfo(domain.c_str(), nullptr, nullptr, &found) == 0 && found;
    if (found) freeaddrinfo(found);
    return ok;
}

std::string text(const char* key, const char* fallback) { return translateText(3, 30, key, fallback); }

std::string mailSubject() {
    std::string subject = text("OthInfoUserFaWiInfo2", "Subject: Pelvanto 用户反馈表");
    // The text carries the header's own name; the header is written once.
    if (subject.rfind("Subject:", 0) == 0) subject.erase(0, 8);
    // Leading blanks are dropped after the header name; a subject of blanks alone becomes empty,
    // since the start is capped at the size.
    return std::string(subject.begin() + std::min(subject.find_first_not_of(' '), subject.size()),
                       subject.end());
}

// The upload position in the composed message, kept between read callbacks.
struct MessageReader {
    const std::string& message;
    std::size_t at = 0;
};

size_t readMessage(char* buffer, size_t size, size_t count, void* userdata) {
    auto* reader = static_cast<MessageReader*>(userdata);
    // Copies at most what libcurl asks for; returning 0 once everything is read ends the upload.
    const size_t n = std::min(size * count, reader->message.size() - reader->at);
    std::memcpy(buffer, reader->message.data() + reader->at, n);
    reader->at += n;
    return n;
}

FeedbackResult result(FeedbackResult::Outcome outcome, std::string message) {
    return FeedbackResult{outcome, std::move(message)};
}

}  // namespace

std::string composeFeedbackBody(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::string body;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // CRLF goes between lines, none after the last; each line is its label followed by its
        // value.
        if (i) body += "\r\n";
        body += lines[i].first + lines[i].second;
    }
    return body;
}

bool isPlainMailAddress(const std::string& address) {
    const auto at = address.find('@');
    // At least one character before and after the first at sign, and at most 254 characters in
    // all.
    if (at == std::string::npos || at == 0 || at + 1 >= address.size() || address.size() > 254) return false;
    for (std::size_t i = 0; i < at; ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        // The local part must be printable ASCII without blanks or the listed special characters,
        // so quoted and bracketed forms are refused.
        if (c <= 0x20 || c >= 0x7F || std::strchr("<>()[]\\,;:\"@", c)) return false;
    }
    return isPlainHostName(address.substr(at + 1));
}

bool isPlainHostName(const std::string& host) {
    // At most 253 characters, not starting with a dot or a hyphen; letters, digits, hyphens, dots
    // and underscores only.
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
    });
}

std::string composeMailMessage(const FeedbackForm& form, const FeedbackMailSettings& settings,
                               const std::string& subject) {
    const auto gb2312 = convertStrict(form.body, "GB2312");
    // GB2312 is chosen only if the whole body converts; otherwise the body goes as it came, in
    // UTF-8.
    const std::string charset = gb2312 ? "GB2312" : "UTF-8";
    // The header date is the local time at composition, in RFC 2822 form.
    const std::string date = QDateTime::currentDateTime().toString(Qt::RFC2822Date).toStdString();
    std::string m;
    m += "Date: " + date + "\r\n";
    m += "From: " + mailbox(form.senderName, form.senderAddress) + "\r\n";
    m += "To: " + mailbox(settings.supportName, settings.supportAddress) + "\r\n";
    m += "Subject: " + encodedWords(headerSafe(subject)) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=" + charset + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "X-Priority: 3\r\n";
    m += "\r\n";
    m += wrappedBase64(gb2312 ? *gb2312 : form.body);
    return m;
}

bool sendMailOverSmtp(const std::string& host, const FeedbackForm& form, const FeedbackMailSettings& settings,
                      const std::string& message, std::string* error) {
    // Only plain names reach the URL and the envelope, so no CR, LF or other separator from them
    // enters the SMTP dialogue.
    if (!isPlainHostName(host) || !isPlainMailAddress(form.senderAddress) ||
        !isPlainMailAddress(settings.supportAddress))
        return false;
    const CurlLibrary* loaded = systemLibrary<CurlLibrary>();
    if (!loaded) {
        // Only a library failure fills error; a failed check above or a failed init returns false
        // with error untouched.
        if (error) *error = systemLibraryFailure<CurlLibrary>();
        return false;
    }
    const CurlLibrary& lib = *loaded;
    std::unique_ptr<CURL, decltype(lib.curl_easy_cleanup)> handle(lib.curl_easy_init(),
                                                                  lib.curl_easy_cleanup);
    if (!handle) return false;
    std::string greeting = computerName();
    // The URL's path is the name libcurl sends in its greeting; a machine name that is not plain
    // is replaced by localhost.
    if (!isPlainHostName(greeting)) greeting = "localhost";
    const std::string url = "smtp://" + host + ":" + std::to_string(settings.smtpPort) + "/" + greeting;
    const std::string from = "<" + form.senderAddress + ">";
    std::unique_ptr<curl_slist, decltype(lib.curl_slist_free_all)> recipients(
        lib.curl_slist_append(nullptr, ("<" + settings.supportAddress + ">").c_str()),
        lib.curl_slist_free_all);
    MessageReader reader{message};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = handle.get();
    const auto setopt = lib.curl_easy_setopt;
    setopt(c, CURLOPT_URL, url.c_str());
    setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    // The transfer fails unless the server takes up TLS; both the peer certificate and the host
    // name are verified.
    setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) setopt(c, CURLOPT_CAINFO, settings.caFile.c_str());
    setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    setopt(c, CURLOPT_READFUNCTION, readMessage);
    setopt(c, CURLOPT_READDATA, &reader);
    setopt(c, CURLOPT_UPLOAD, 1L);
    // Keeps libcurl from using signals for its timeouts.
    setopt(c, CURLOPT_NOSIGNAL, 1L);
    setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(settings.smtpWaitSeconds));
    // The same number of seconds bounds both the connection and the whole transfer.
    setopt(c, CURLOPT_TIMEOUT, static_cast<long>(settings.smtpWaitSeconds));
    setopt(c, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = lib.curl_easy_perform(c);
    // libcurl's detailed error text is preferred, else the generic text for the code.
    if (code != CURLE_OK && error) *error = *errorText ? errorText : lib.curl_easy_strerror(code);
    return code == CURLE_OK;
}

FeedbackResult sendFeedbackMail(const FeedbackForm& form, const FeedbackMailSettings& settings,
                                const std::function<void(int)>& progress) {
    using Outcome = FeedbackResult::Outcome;
    const std::string formError = text("OthInfoUserFaWiInfo1", "请正确输入姓名和邮件地址！");
    // Both form failures carry the same message.
    if (form.senderName.empty()) return result(Outcome::NameMissing, formError);
    // The sender's domain must resolve by name lookup, so a domain with no address is refused
    // before anything is sent.
    if (!isPlainMailAddress(form.senderAddress) ||
        !domainResolves(form.senderAddress.substr(form.senderAddress.find('@') + 1)))
        return result(Outcome::AddressInvalid, formError);

    int step = 0;
    // Each step reports its running number, 1 to 7 over a full send, and only when a progress
    // callback is given.
    auto advance = [&](int steps) {
        for (int i = 0; i < steps; ++i)
            if (progress) progress(++step);
    };
    const std::string message = composeMailMessage(form, settings, mailSubject());
    advance(5);  // body, subject and priority, sender, recipient, text body
    const std::string failed = text("OthInfoUserFaWiInfo4", "网络连接失败，邮件发送不成功！");
    std::vector<std::string> hosts;
    // Anything but 1 from lookupMailExchanger, or an empty host list, counts as a network failure.
    if (lookupMailExchanger(settings.supportAddress, hosts, settings) != 1 || hosts.empty())
        return result(Outcome::NetworkFailed, failed);
    advance(1);
    // Exchangers come lowest preference first; one that refuses or cannot be
    // reached passes the mail to the next, as mail servers do.
    const bool handedOver = std::any_of(hosts.begin(), hosts.end(), [&](const std::string& host) {
        return sendMailOverSmtp(host, form, settings, message);
    });
    if (!handedOver) return result(Outcome::NetworkFailed, failed);
    advance(1);
    return result(Outcome::Sent, text("OthInfoUserFaWiInfo3", "邮件发送成功！"));
}

}  // namespace pelvanto
