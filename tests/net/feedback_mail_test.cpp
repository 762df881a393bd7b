/*
 * Tests the feedback mail without outside servers: the body built from caption and text pairs, the
 * check that a sender gives one plain address, the composed message's headers and body charset,
 * and sendFeedbackMail's form checks and its refusal to send through a server that lacks STARTTLS.
 * The last test takes DNS from a UdpResponder answering with mxReply and SMTP from a
 * PlainSmtpSink, both on loopback. header and decodedBody read a composed message back for the
 * checks.
 */
#include "net/feedback_mail.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include "net/dns_reply_builder.h"
#include "net/smtp_sink.h"
#include "net/udp_responder.h"

namespace pelvanto {
namespace {

std::string header(const std::string& message, const std::string& name) {
    // Searching for a CRLF before the name matches a header only at the start of a line; for From
    // the value begins 2 + 4 + 2 = 8 characters after the match and runs to the next CRLF.
    const auto at = message.find("\r\n" + name + ": ");
    if (at == std::string::npos) return {};
    const auto start = at + name.size() + 4;
    return message.substr(start, message.find("\r\n", start) - start);
}

std::string decodedBody(const std::string& message) {
    // The body is everything after the first blank line, decoded from base64.
    const std::string body = message.substr(message.find("\r\n\r\n") + 4);
    return QByteArray::fromBase64(QByteArray::fromStdString(body)).toStdString();
}

TEST(FeedbackBody, CaptionsAndTextsOneLineEachWithoutAFinalBreak) {
    // An empty text still gives its caption; lines are joined with CRLF, none follows the last,
    // and no pairs give an empty body.
    EXPECT_EQ(composeFeedbackBody({{"电话:", "123"}, {"传真:", ""}, {"*邮件:", "a@b.c"}}),
              "电话:123\r\n传真:\r\n*邮件:a@b.c");
    EXPECT_EQ(composeFeedbackBody({}), "");
}

TEST(FeedbackAddress, OnePlainAddressOnly) {
    struct Case {
        const char* address;
        bool plain;
    };
    // Accepted: a local part with dots and a plus, a domain with digits and hyphens, or a
    // one-label domain. Refused: an empty side, CR or LF, angle brackets, a list, a second at
    // sign, blanks or tabs, a slash, or a label starting with a hyphen.
    const Case cases[] = {
        {"me@ab.cd", true},
        {"first.last+tag@mail-1.ab.cd", true},
        {"me@localhost", true},
        {"", false},
        {"me", false},
        {"@ab.cd", false},
        {"me@", false},
        {"me@ab.cd\r\nRCPT TO:<x@y.z>", false},
        {"me@ab.cd>", false},
        {"<me@ab.cd>", false},
        {"me@ab.cd, you@ab.cd", false},
        {"a@b@ab.cd", false},
        {"me @ab.cd", false},
        {"me@ab/cd", false},
        {"me@-ab.cd", false},
        {"m\te@ab.cd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPlainMailAddress(c.address), c.plain) << c.address;
}

TEST(FeedbackMessage, EncodedNamesNoInjectedHeadersAndTheBodyInItsCharset) {
    FeedbackMailSettings settings;
    settings.supportAddress = "help@ab.cd";
    settings.supportName = "支持";
    // The name carries a CRLF and a Bcc line; the message must gain no Bcc header, and the name
    // travels as a base64 encoded word in From.
    FeedbackForm form{"张三\r\nBcc: all@ab.cd", "zs@ab.cd", "姓名:张三\r\n电话:1"};
    const std::string m = composeMailMessage(form, settings, "Pelvanto 用户反馈表");
    EXPECT_EQ(m.find("\r\nBcc:"), std::string::npos);
    const std::string from = header(m, "From");
    // rfind from position 0 tests whether From starts with the encoded-word prefix.
    EXPECT_EQ(from.rfind("=?UTF-8?B?", 0), 0u) << from;
    EXPECT_NE(from.find("<zs@ab.cd>"), std::string::npos);
    EXPECT_NE(header(m, "To").find("<help@ab.cd>"), std::string::npos);
    EXPECT_EQ(header(m, "Content-Type"), "text/plain; charset=GB2312");
    EXPECT_EQ(header(m, "X-Priority"), "3");
    // The body fits GB2312, so it is converted to those bytes before base64, and decoding gives
    // exactly them back.
    EXPECT_EQ(decodedBody(m), std::string("\xD0\xD5\xC3\xFB:\xD5\xC5\xC8\xFD\r\n\xB5\xE7\xBB\xB0:1"));

    form.body = "繁體 😀";  // not in GB2312: sent in UTF-8, nothing lost
    const std::string utf8 = composeMailMessage(form, settings, "s");
    EXPECT_EQ(header(utf8, "Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(decodedBody(utf8), form.body);
}

TEST(FeedbackSend, FormErrorsNameTheBoxToFocus) {
    using Outcome = FeedbackResult::Outcome;
    FeedbackMailSettings settings;
    settings.dnsServers = {"127.0.0.1"};
    settings.dnsPort = 9;  // nothing is sent for a form error
    const struct {
        FeedbackForm form;
        Outcome outcome;
    } cases[] = {
        {{"", "me@localhost", "b"}, Outcome::NameMissing},
        {{"Me", "", "b"}, Outcome::AddressInvalid},
        {{"Me", "no-at-sign", "b"}, Outcome::AddressInvalid},
        {{"Me", "me@localhost\r\nDATA", "b"}, Outcome::AddressInvalid},
    };
    // Every form error shows the same message; only the outcome tells which box is wrong.
    for (const auto& c : cases) {
        const FeedbackResult r = sendFeedbackMail(c.form, settings);
        EXPECT_EQ(r.outcome, c.outcome) << c.form.senderAddress;
        EXPECT_EQ(r.message, "请正确输入姓名和邮件地址！");
    }
}

TEST(FeedbackSend, AServerWithoutStartTlsGetsNoMailAndTheUserIsTold) {
    test::PlainSmtpSink smtp;
    test::UdpResponder dns("127.0.0.1", 0, [](const std::string& q) {
        return std::vector<std::string>{test::mxReply(q, {{10, "127.0.0.1"}})};
    });
    FeedbackMailSettings settings;
    settings.supportAddress = "help@ab.cd";
    settings.dnsServers = {"127.0.0.1"};
    // The responder was given port 0 and reports the port it took through port().
    settings.dnsPort = dns.port();
    settings.dnsWaitSeconds = 2;
    settings.smtpPort = smtp.port();
    settings.smtpWaitSeconds = 5;
    std::vector<int> steps;
    const FeedbackResult r =
        sendFeedbackMail({"Me", "me@localhost", "body"}, settings, [&](int step) { steps.push_back(step); });
    EXPECT_EQ(r.outcome, FeedbackResult::Outcome::NetworkFailed);
    EXPECT_EQ(r.message, "网络连接失败，邮件发送不成功！");
    // Step 7 never comes, so the send stops before its last stage and reports a network failure.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const std::vector<std::string> commands = smtp.commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().rfind("EHLO ", 0), 0u);  // it did connect and greet
    // No envelope or DATA command may reach a server that offered no STARTTLS, so none of the mail
    // goes out unencrypted.
    for (const std::string& line : commands) {
        EXPECT_NE(line.rfind("MAIL", 0), 0u) << line;
        EXPECT_NE(line.rfind("RCPT", 0), 0u) << line;
        EXPECT_NE(line.rfind("DATA", 0), 0u) << line;
    }
}

}  // namespace
}  // namespace pelvanto
