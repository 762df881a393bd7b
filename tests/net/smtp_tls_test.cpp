// The whole send on loopback: our DNS stand-in names 127.0.0.1 as the
// exchanger, and a Python SMTP sink with STARTTLS and a certificate made here
// receives the mail, trusted through the CA setting.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "net/dns_reply_builder.h"
#include "net/feedback_mail.h"
#include "net/udp_responder.h"

namespace pelvanto {
namespace {

bool makeCertificate(const QString& dir) {
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                              "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                              dir + "/key.pem", "-out", dir + "/cert.pem"});
    return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
}

class FeedbackSendOverTls : public ::testing::Test {
  protected:
    void SetUp() override {
        // Missing tools skip the test instead of failing it.
        if (QStandardPaths::findExecutable("python3").isEmpty() ||
            QStandardPaths::findExecutable("openssl").isEmpty())
            GTEST_SKIP() << "python3 or openssl missing";
        ASSERT_TRUE(makeCertificate(dir.path()));
        sink.start("python3", {PELVANTO_SOURCE_DIR "/tests/net/smtp_tls_sink.py", dir.path() + "/cert.pem",
                               dir.path() + "/key.pem", dir.path() + "/got.json"});
        // The sink writes its listening port as its first output line. Becoming readable is the
        // readiness signal, and `smtpPort` is parsed from that line.
        ASSERT_TRUE(sink.waitForReadyRead(20000));
        settings.smtpPort = sink.readLine().trimmed().toInt();
        ASSERT_GT(settings.smtpPort, 0);
        settings.supportAddress = "help@ab.cd";
        settings.supportName = "Support";
        settings.dnsServers = {"127.0.0.1"};
        settings.dnsPort = dns.port();
        settings.dnsWaitSeconds = 2;
        // SMTP gets a longer wait than DNS, covering the TLS handshake with the Python sink.
        settings.smtpWaitSeconds = 20;
    }
    void TearDown() override {
        // The sink is killed only if it has not exited within 20 seconds. When a test already
        // called `session()`, the process has ended.
        if (sink.state() != QProcess::NotRunning && !sink.waitForFinished(20000)) sink.kill();
    }
    // What the sink received, once its session ended.
    QJsonObject session() {
        // Waiting for the process to exit lets the sink finish writing got.json. A missing file
        // gives an empty object, so the checks fail instead of crashing.
        sink.waitForFinished(20000);
        QFile got(dir.path() + "/got.json");
        if (!got.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(got.readAll()).object();
    }

    QTemporaryDir dir;
    QProcess sink;
    // Members are built in declaration order, so `dns` is bound and its port known before `SetUp`
    // reads it.
    test::UdpResponder dns{"127.0.0.1", 0, [](const std::string& q) {
                               return std::vector<std::string>{test::mxReply(q, {{10, "127.0.0.1"}})};
                           }};
    FeedbackMailSettings settings;
};

TEST_F(FeedbackSendOverTls, EnvelopeHeadersAndBodyArriveAsComposed) {
    // Naming the generated certificate as the CA is what lets verification of the sink's
    // certificate succeed.
    settings.caFile = (dir.path() + "/cert.pem").toStdString();
    const FeedbackForm form{"张三", "zs@localhost", "姓名:张三\r\n电话:1"};
    int lastStep = 0;
    // The callback keeps only the latest step; 7 is expected as the final one.
    const FeedbackResult r = sendFeedbackMail(form, settings, [&](int step) { lastStep = step; });
    // The session is read before the checks so that the sink has finished.
    const QJsonObject got = session();
    EXPECT_TRUE(r.sent()) << r.message;
    EXPECT_EQ(r.message, "邮件发送成功！");
    EXPECT_EQ(lastStep, 7);

    EXPECT_TRUE(got["tls"].toBool());
    QStringList commands;
    for (const auto& c : got["commands"].toArray()) commands << c.toString();
    EXPECT_TRUE(commands.contains("MAIL FROM:<zs@localhost>")) << commands.join(" | ").toStdString();
    EXPECT_TRUE(commands.contains("RCPT TO:<help@ab.cd>")) << commands.join(" | ").toStdString();
    const std::string data = got["data"].toString().toStdString();
    // Display names are sent as base64 UTF-8 encoded words while the addresses stay plain.
    EXPECT_NE(data.find("From: =?UTF-8?B?5byg5LiJ?= <zs@localhost>\r\n"), std::string::npos) << data;
    EXPECT_NE(data.find("To: =?UTF-8?B?U3VwcG9ydA==?= <help@ab.cd>\r\n"), std::string::npos);
    EXPECT_NE(data.find("Content-Type: text/plain; charset=GB2312\r\n"), std::string::npos);
    // The body starts after the first blank line. It is base64-decoded and compared byte for byte
    // with a fixed sequence.
    const std::string body = data.substr(data.find("\r\n\r\n") + 4);
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(body)).toStdString(),
              std::string("\xD0\xD5\xC3\xFB:\xD5\xC5\xC8\xFD\r\n\xB5\xE7\xBB\xB0:1"));
}

TEST_F(FeedbackSendOverTls, AnUntrustedCertificateStopsTheMailBeforeTheEnvelope) {
    // No CA setting: the test's own certificate is not trusted.
    const FeedbackResult r = sendFeedbackMail({"Me", "me@localhost", "body"}, settings);
    // Without `caFile` the certificate is not trusted, and the result is `NetworkFailed`.
    EXPECT_EQ(r.outcome, FeedbackResult::Outcome::NetworkFailed);
    const QJsonObject got = session();
    // No MAIL command and no data reached the sink, so the envelope was never sent.
    for (const auto& c : got["commands"].toArray())
        EXPECT_FALSE(c.toString().startsWith("MAIL")) << c.toString().toStdString();
    EXPECT_EQ(got["data"].toString(), "");
}

}  // namespace
}  // namespace pelvanto
