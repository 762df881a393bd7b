#pragma once
// The feedback form sent as an e-mail to the support address: the form check,
// the message, the mail-exchanger look-up and the SMTP hand-over (libcurl,
// STARTTLS required, the server's certificate checked). The feedback window
// collects the form and shows the result's message.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/mail_settings.h"

namespace pelvanto {

struct FeedbackForm {
    std::string senderName;     // "*姓名(或单位名):", required
    std::string senderAddress;  // "*邮件:", required
    std::string body;           // the composed mail content (composeFeedbackBody)
};

struct FeedbackResult {
    enum class Outcome {
        Sent,
        NameMissing,     // focus the name box
        AddressInvalid,  // focus the e-mail box
        NetworkFailed,   // no exchanger found, or the SMTP hand-over failed
    };
    Outcome outcome = Outcome::NetworkFailed;
    std::string message;  // the text to show, translated
    bool sent() const { return outcome == Outcome::Sent; }
};

// Each caption immediately followed by its control's text, the lines joined
// by CR LF with none after the last.
std::string composeFeedbackBody(const std::vector<std::pair<std::string, std::string>>& lines);

// True for one plain address local@domain: no blanks, control characters,
// angle brackets, quotes, commas or a second at sign, a domain of letters,
// digits, '-' and '.'.
bool isPlainMailAddress(const std::string& address);

// True for a host name that may stand in an smtp:// address.
bool isPlainHostName(const std::string& host);

// The whole message: headers (the display names and subject as encoded
// words) and the body in base64, in GB2312 when it fits, else UTF-8.
std::string composeMailMessage(const FeedbackForm& form, const FeedbackMailSettings& settings,
                               const std::string& subject);

// Checks the form, finds the exchangers and hands the message to the first
// that takes it. `progress` is told each step done (1 to 7; 7 when the mail
// was sent).
FeedbackResult sendFeedbackMail(const FeedbackForm& form,
                                const FeedbackMailSettings& settings = readFeedbackMailSettings(),
                                const std::function<void(int step)>& progress = {});

// The SMTP hand-over alone: true when `host` accepted the message.
bool sendMailOverSmtp(const std::string& host, const FeedbackForm& form, const FeedbackMailSettings& settings,
                      const std::string& message, std::string* error = nullptr);

}  // namespace pelvanto
