// The feedback mail end to end with real servers on loopback: dnsmasq answers
// the mail-exchanger query and an aiosmtpd sink, which insists on STARTTLS
// with a certificate made here, takes the mail. Both listen on 127.0.0.1 at
// free high ports; neither forwards anywhere.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "net/feedback_mail.h"

namespace pelvanto {
namespace {

// Searches the sbin directories first, which a user's PATH may lack, and then PATH itself; an
// empty result makes SetUp skip.
QString findDnsmasq() {
    const QString inSbin = QStandardPaths::findExecutable("dnsmasq", {"/usr/sbin", "/sbin"});
    return inSbin.isEmpty() ? QStandardPaths::findExecutable("dnsmasq") : inSbin;
}

// A Python that has aiosmtpd: the system's first, as the package installs it there.
QString findPythonWithAiosmtpd() {
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess probe;
        probe.start(python, {"-c", "import aiosmtpd"});
        // A probe that fails to start, is still running after 20 s, crashes or exits non-zero
        // counts as lacking aiosmtpd, and the next candidate is tried.
        if (probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return python;
    }
    // Empty when neither Python can import aiosmtpd, which makes SetUp skip.
    return {};
}

// A UDP port on 127.0.0.1 that nothing uses at the moment.
int freeUdpPort() {
    // Binding to port 0 lets the kernel choose a free port, which getsockname then reports; the
    // socket is closed before returning, so that dnsmasq can bind the same port. If the socket
    // cannot be made, bind fails and 0 is returned, which startDnsmasq asserts against.
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0;
    ::close(s);
    return ok ? ntohs(a.sin_port) : 0;
}

bool makeCertificate(const QString& dir) {
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                              "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                              dir + "/key.pem", "-out", dir + "/cert.pem"});
    // False on a failed start, a 60 s timeout or a non-zero exit.
    return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
}

// The message without its Date line, which depends on the second it was made.
std::string withoutDate(std::string message) {
    const auto at = message.find("Date: ");
    // Erases from Date: through its CRLF: with the match at 40 and the CRLF at 75, 75 + 2 - 40 =
    // 37 characters go. Only the first Date line is removed.
    if (at != std::string::npos) message.erase(at, message.find("\r\n", at) + 2 - at);
    return message;
}

// Starts a dnsmasq and an SMTP sink for each test and fills settings so that sendFeedbackMail
// resolves through the one and delivers to the other; TearDown stops both.
class FeedbackOverLoopbackServers : public ::testing::Test {
  protected:
    // Skips before anything is started when a tool is missing; the certificate is made before the
    // sink starts, because the sink is handed its files.
    void SetUp() override {
        const QString dnsmasqProgram = findDnsmasq();
        const QString python = findPythonWithAiosmtpd();
        if (dnsmasqProgram.isEmpty())
            GTEST_SKIP() << "dnsmasq is not installed (Debian package dnsmasq-base)";
        if (python.isEmpty()) GTEST_SKIP() << "aiosmtpd is not installed (Debian package python3-aiosmtpd)";
        if (QStandardPaths::findExecutable("openssl").isEmpty()) GTEST_SKIP() << "openssl is not installed";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(makeCertificate(dir.path()));
        startDnsmasq(dnsmasqProgram);
        sink.start(python, {PELVANTO_SOURCE_DIR "/tests/net/aiosmtpd_sink.py", dir.path() + "/cert.pem",
                            dir.path() + "/key.pem", dir.path() + "/got.json"});
        // The sink prints its listening port as its first line, so readable output both shows that
        // it started and gives the port; on a timeout its standard error is printed.
        ASSERT_TRUE(sink.waitForReadyRead(20000)) << sink.readAllStandardError().toStdString();
        settings.smtpPort = sink.readLine().trimmed().toInt();
        ASSERT_GT(settings.smtpPort, 0);
        settings.supportAddress = "help@ab.cd";
        settings.supportName = "Support";
        // Only the local dnsmasq is asked, on the port startDnsmasq chose, and caFile points at
        // the certificate the sink presents.
        settings.dnsServers = {"127.0.0.1"};
        settings.dnsWaitSeconds = 3;
        settings.smtpWaitSeconds = 20;
        settings.caFile = (dir.path() + "/cert.pem").toStdString();
    }
    void TearDown() override {
        // A server that is still running is asked to terminate and is killed if it has not ended
        // within 10 s; the sink may already have ended in received().
        for (QProcess* p : {&sink, &dnsmasq}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(10000)) p->kill();
        }
    }
    // dnsmasq for ab.cd only: two exchangers, the preferred one unreachable.
    void startDnsmasq(const QString& program) {
        settings.dnsPort = freeUdpPort();
        ASSERT_GT(settings.dnsPort, 0);
        dnsmasq.setProcessChannelMode(QProcess::MergedChannels);
        dnsmasq.start(program,
                      {"--keep-in-foreground", "--conf-file=/dev/null", "--no-resolv", "--no-hosts",
                       "--no-poll", "--bind-interfaces", "--listen-address=127.0.0.1",
                       "--port=" + QString::number(settings.dnsPort), "--pid-file=", "--log-facility=-",
                       "--mx-host=ab.cd,127.0.0.2,5", "--mx-host=ab.cd,127.0.0.1,10"});
        QByteArray log;
        const QDeadlineTimer deadline(20000);
        // Reads output until a line with started appears or 20 s have passed in all; the shared
        // deadline stops each repeated wait from getting the full time again.
        while (!log.contains("started") && dnsmasq.waitForReadyRead(deadline.remainingTime()))
            log += dnsmasq.readAll();
        ASSERT_TRUE(log.contains("started")) << log.toStdString();
    }
    // What the sink received, once it has ended.
    QJsonObject received() {
        // got.json is read only after the sink has ended or 40 s have passed; an unreadable file
        // gives an empty object, so the checks on it fail.
        sink.waitForFinished(40000);
        QFile got(dir.path() + "/got.json");
        if (!got.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(got.readAll()).object();
    }

    QTemporaryDir dir;
    QProcess dnsmasq;
    QProcess sink;
    FeedbackMailSettings settings;
};

// Expects all seven steps in order and a success even though the first exchanger fails, then
// compares the delivered bytes, less the Date line, with a fresh composeMailMessage of the same
// form.
TEST_F(FeedbackOverLoopbackServers, TheMailArrivesAsComposedThroughTheReachableExchanger) {
    FeedbackForm form{
        "张三", "zs@localhost",
        composeFeedbackBody({{"*姓名(或单位名):", "张三"}, {"电话:", "010-1234"}, {"主页:", ""}})};
    std::vector<int> steps;
    const FeedbackResult r = sendFeedbackMail(form, settings, [&](int step) { steps.push_back(step); });
    EXPECT_TRUE(r.sent()) << r.message;
    EXPECT_EQ(r.message, "邮件发送成功！");
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    const QJsonObject got = received();
    // The sink's record holds whether TLS was on, the envelope sender and recipients, and the
    // message data in base64.
    EXPECT_TRUE(got["tls"].toBool());
    EXPECT_EQ(got["mailFrom"].toString(), "zs@localhost");
    EXPECT_EQ(got["rcptTos"].toArray(), QJsonArray{"help@ab.cd"});
    const std::string data = QByteArray::fromBase64(got["data"].toString().toLatin1()).toStdString();
    EXPECT_EQ(withoutDate(data), withoutDate(composeMailMessage(form, settings, "Pelvanto 用户反馈表")));
    // The body's Chinese text fits GB2312, so the message declares that charset.
    EXPECT_NE(data.find("Content-Type: text/plain; charset=GB2312\r\n"), std::string::npos) << data;
}

TEST_F(FeedbackOverLoopbackServers, ADomainTheNameServerDoesNotKnowEndsInTheNetworkMessage) {
    // dnsmasq serves only ab.cd, so no exchanger is found for unknown.cd and the send ends as
    // NetworkFailed with the network message.
    settings.supportAddress = "help@unknown.cd";
    const FeedbackResult r = sendFeedbackMail({"Me", "me@localhost", "body"}, settings);
    EXPECT_EQ(r.outcome, FeedbackResult::Outcome::NetworkFailed);
    EXPECT_EQ(r.message, "网络连接失败，邮件发送不成功！");
}

}  // namespace
}  // namespace pelvanto
