// A MariaDB source's TLS settings reach the connection its rows are read on
// (libmariadb's, beside the ODBC one): that connection speaks TLS exactly as
// the source asks, checks the server's certificate when asked, and a setting
// it cannot carry keeps the source from opening, never reads it in the
// clear. Each case asks the server what it says of the session the rows come
// on (its Ssl_version and Ssl_cipher).
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "data/connection_texts.h"
#include "data/mariadb_library.h"
#include "data/mariadb_rows.h"
#include "data/source_connection.h"
#include "data_test_support.h"

namespace pelvanto {
namespace {

using test::env;
using test::hasDriver;
using test::ScratchFolder;
using test::UserDataSources;

// The test MariaDB of scripts/test-services with its certificates (the
// folder of PELVANTO_TEST_MARIADB_CA holds the rest), or nullopt.
struct TlsServer {
    std::string host, port, user, password, database;
    std::string certs;  // the folder with a trailing "/"
    std::string file(const char* name) const { return certs + name; }
    std::string firstLine(const char* name) const {
        std::ifstream in(file(name));
        std::string line;
        std::getline(in, line);
        return line;
    }
};

std::optional<TlsServer> tlsServer() {
    const char* ca = env("PELVANTO_TEST_MARIADB_CA");
    if (!ca || !env("PELVANTO_TEST_MYSQL_HOST") || !env("PELVANTO_TEST_MYSQL_PORT") ||
        !env("PELVANTO_TEST_MYSQL_USER") || !env("PELVANTO_TEST_MYSQL_PASSWORD") ||
        !env("PELVANTO_TEST_MYSQL_DATABASE"))
        return std::nullopt;
    const std::string caPath = ca;
    return TlsServer{env("PELVANTO_TEST_MYSQL_HOST"),     env("PELVANTO_TEST_MYSQL_PORT"),
                     env("PELVANTO_TEST_MYSQL_USER"),     env("PELVANTO_TEST_MYSQL_PASSWORD"),
                     env("PELVANTO_TEST_MYSQL_DATABASE"), caPath.substr(0, caPath.rfind('/') + 1)};
}

// "version cipher" of the session, as the server reports it: " " in the clear.
constexpr const char* kSessionTls =
    "select concat((select variable_value from information_schema.session_status "
    "where variable_name = 'Ssl_version'), ' ', (select variable_value from "
    "information_schema.session_status where variable_name = 'Ssl_cipher')) as tls";

std::string sessionTls(MariaDbQueries& queries) {
    std::string why;
    std::unique_ptr<RowCursor> cursor = queries.openCursor(kSessionTls, 2, why);
    if (!cursor) return "query failed: " + why;
    std::vector<std::string> row;
    if (!cursor->next(row) || row.size() != 1) return "no row: " + cursor->failure();
    return row[0];
}

std::string sessionTls(SourceConnection& c) {
    const std::optional<QueryResult> rows = c.runQuery(kSessionTls);
    if (!rows) return "query failed: " + c.lastError();
    if (rows->rows.size() != 1 || rows->rows[0].size() != 1) return "not one value";
    return rows->rows[0][0];
}

// How a case ends: the session's TLS version (and, when given, its cipher),
// or the open refused with a reason holding `refusal`.
struct Outcome {
    const char* version = nullptr;  // "": in the clear
    const char* cipher = nullptr;
    const char* refusal = nullptr;
};

void expectOutcome(const std::string& tls, const Outcome& want, const std::string& what) {
    const std::string version = tls.substr(0, tls.find(' '));
    const std::string cipher = tls.find(' ') == std::string::npos ? "" : tls.substr(tls.find(' ') + 1);
    if (*want.version) {
        EXPECT_EQ(version, want.version) << what << ": " << tls;
        EXPECT_FALSE(cipher.empty()) << what << ": " << tls;
    } else {
        EXPECT_EQ(tls, " ") << what;
    }
    if (want.cipher) {
        EXPECT_EQ(cipher, want.cipher) << what;
    }
}

// The settings of a connection text, on the program's own connection (the
// address read from the text as the open reads it).
TEST(MariaDbTls, TheSourcesTlsSettingsAreTheConnectionsOwn) {
    const std::optional<TlsServer> s = tlsServer();
    if (!s)
        GTEST_SKIP()
            << "no MariaDB test server with TLS (scripts/test-services sets PELVANTO_TEST_MARIADB_CA)";
    if (!systemLibrary<MariaDbLibrary>()) GTEST_SKIP() << systemLibraryFailure<MariaDbLibrary>();
    const std::string ca = "SSLCA=" + s->file("ca.pem") + ";";
    const std::string clientCert =
        "SSLCERT=" + s->file("client.pem") + ";SSLKEY=" + s->file("client-key.pem") + ";";
    const std::string keyPass = s->firstLine("client-key.pass");
    const std::string fingerprint = s->firstLine("server.sha1");
    ASSERT_EQ(fingerprint.size(), 40u);
    struct Case {
        const char* what;
        std::string keys;
        const char* user;  // nullptr: the test's login
        Outcome outcome;
    };
    const Case cases[] = {
        // libmariadb's default here: no TLS unless asked (the ODBC driver's too).
        {"no TLS keys", "", nullptr, {""}},
        {"enforced and checked", "FORCETLS=1;SSLVERIFY=1;" + ca, nullptr, {"TLSv1.3"}},
        {"enforced, no authority", "FORCETLS=1;", nullptr, {"TLSv1.3"}},
        {"an authority alone asks for TLS", ca, nullptr, {"TLSv1.3"}},
        {"checked against an authority that signed nothing",
         "SSLVERIFY=1;SSLCA=" + s->file("other-ca.pem") + ";",
         nullptr,
         {nullptr, nullptr, "certificate"}},
        {"checked against the system's authorities",
         "SSLVERIFY=1;",
         nullptr,
         {nullptr, nullptr, "certificate"}},
        {"a version by name", ca + "TLSVERSION=TLSv1.2;", nullptr, {"TLSv1.2"}},
        {"versions by name, any case", ca + "TLSVERSION=tlsv1.1, TLSv1.2;", nullptr, {"TLSv1.2"}},
        {"a version as the driver's bits", ca + "TLSVERSION=2;", nullptr, {"TLSv1.2"}},
        {"the newest version as bits", ca + "TLSVERSION=4;", nullptr, {"TLSv1.3"}},
        {"a version without an authority", "TLSVERSION=TLSv1.2;", nullptr, {"TLSv1.2"}},
        {"a version the server refuses", ca + "TLSVERSION=TLSv1.1;", nullptr, {nullptr, nullptr, "TLS"}},
        {"a cipher",
         ca + "TLSVERSION=TLSv1.2;SSLCIPHER=ECDHE-ECDSA-AES128-GCM-SHA256;",
         nullptr,
         {"TLSv1.2", "ECDHE-ECDSA-AES128-GCM-SHA256"}},
        {"the server's fingerprint", "TLSPEERFP=" + fingerprint + ";", nullptr, {"TLSv1.3"}},
        {"another fingerprint",
         "TLSPEERFP=" + std::string(40, '0') + ";",
         nullptr,
         {nullptr, nullptr, "ingerprint"}},
        {"a login that takes a client certificate, with it",
         ca + clientCert + "TLSKEYPWD=" + keyPass + ";",
         "pelvanto_cert",
         {"TLSv1.3"}},
        {"the same login without it", ca, "pelvanto_cert", {nullptr, nullptr, "Access denied"}},
        {"the client key's wrong passphrase",
         ca + clientCert + "TLSKEYPWD=wrong;",
         "pelvanto_cert",
         {nullptr, nullptr, "TLS"}},
        // What the driver would read as off where its owner meant on, and
        // versions it would pass over: refused, never read in the clear.
        {"FORCETLS as a word",
         "FORCETLS=yes;",
         nullptr,
         {nullptr, nullptr, "无法使用数据源的 TLS 设置 FORCETLS"}},
        {"SSLVERIFY as a word",
         ca + "SSLVERIFY=true;",
         nullptr,
         {nullptr, nullptr, "无法使用数据源的 TLS 设置 SSLVERIFY"}},
        {"a version no driver speaks",
         ca + "TLSVERSION=TLSv1.0;",
         nullptr,
         {nullptr, nullptr, "无法使用数据源的 TLS 设置 TLSVERSION"}},
        {"bits past the versions",
         ca + "TLSVERSION=8;",
         nullptr,
         {nullptr, nullptr, "无法使用数据源的 TLS 设置 TLSVERSION"}},
    };
    for (const Case& c : cases) {
        const std::string text = "DRIVER={MariaDB Unicode};SERVER=" + s->host + ";PORT=" + s->port +
                                 ";DATABASE=" + s->database + ";UID=" + (c.user ? c.user : s->user.c_str()) +
                                 ";PWD=" + odbcAttributeValue(s->password) + ";" + c.keys;
        std::string why;
        std::unique_ptr<MariaDbQueries> queries = MariaDbQueries::open(mariaDbAddressOf(text), why);
        if (c.outcome.refusal) {
            EXPECT_EQ(queries, nullptr) << c.what << ": " << (queries ? sessionTls(*queries) : "");
            EXPECT_NE(why.find(c.outcome.refusal), std::string::npos) << c.what << ": " << why;
            continue;
        }
        ASSERT_NE(queries, nullptr) << c.what << ": " << why;
        expectOutcome(sessionTls(*queries), c.outcome, c.what);
    }
}

// A source named by its data source name alone: the DSN's TLS settings reach
// the program's connection as the driver's; a check that fails refuses the
// open, and nothing is read.
TEST(MariaDbTls, AUserDataSourcesTlsSettingsReachTheProgramsConnection) {
    const std::optional<TlsServer> s = tlsServer();
    if (!s)
        GTEST_SKIP()
            << "no MariaDB test server with TLS (scripts/test-services sets PELVANTO_TEST_MARIADB_CA)";
    if (!hasDriver("MariaDB Unicode")) GTEST_SKIP() << "the MariaDB ODBC driver is not registered";
    struct Case {
        const char* what;
        std::string settings;  // lines of the data source
        Outcome outcome;
    };
    const Case cases[] = {
        {"no TLS settings", "", {""}},
        {"enforced and checked", "ForceTls=1\nSslVerify=1\nSslCa=" + s->file("ca.pem") + "\n", {"TLSv1.3"}},
        {"a version", "SSLCA=" + s->file("ca.pem") + "\nTLSVERSION=TLSv1.2\n", {"TLSv1.2"}},
        {"the server's fingerprint", "TLSPEERFP=" + s->firstLine("server.sha1") + "\n", {"TLSv1.3"}},
        {"checked against an authority that signed nothing",
         "SSLVERIFY=1\nSSLCA=" + s->file("other-ca.pem") + "\n",
         {nullptr, nullptr, "certificate"}},
        // The driver connects in the clear: the program's connection does not.
        {"FORCETLS as a word", "FORCETLS=yes\n", {nullptr, nullptr, "无法使用数据源的 TLS 设置 FORCETLS"}},
        // The driver passes over a version alone and logs in in the clear:
        // the source does not open.
        {"a version alone",
         "TLSVERSION=TLSv1.2\n",
         {nullptr, nullptr, "数据源要求使用 TLS，但它的连接没有加密"}},
    };
    // One file for all (unixODBC keeps what it read of a file for a while).
    std::string entries;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        entries += "[pvtls" + std::to_string(i) + "]\nDriver=MariaDB Unicode\nServer=" + s->host +
                   "\nPort=" + s->port + "\nDatabase=" + s->database + "\nUser=" + s->user +
                   "\nPassword=" + s->password + "\n" + cases[i].settings;
    ScratchFolder folder;
    UserDataSources names(folder, entries);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SourceConnection source;
        const bool opened = source.open("DSN=pvtls" + std::to_string(i) + ";");
        if (c.outcome.refusal) {
            EXPECT_FALSE(opened) << c.what << ": " << sessionTls(source);
            EXPECT_NE(source.lastError().find(c.outcome.refusal), std::string::npos)
                << c.what << ": " << source.lastError();
            EXPECT_EQ(source.runQuery("select 1"), std::nullopt) << c.what;
            continue;
        }
        ASSERT_TRUE(opened) << c.what << ": " << source.lastError();
        expectOutcome(sessionTls(source), c.outcome, c.what);
    }
}

}  // namespace
}  // namespace pelvanto
