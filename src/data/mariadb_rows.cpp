#include "data/mariadb_rows.h"

#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

#include "core/translation.h"
#include "data/data_texts.h"
#include "data/driver_map.h"
#include "data/mariadb_library.h"
#include "data/odbc_library.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

// Only called on a connection libmariadb gave: the library is loaded then.
const MariaDbLibrary& libmariadb() { return *systemLibrary<MariaDbLibrary>(); }

std::string serverSays(MYSQL* m) {
    return std::string(libmariadb().mysql_sqlstate(m)) + " " + libmariadb().mysql_error(m);
}

bool run(MYSQL* m, const std::string& sql) {
    return libmariadb().mysql_real_query(m, sql.data(), static_cast<unsigned long>(sql.size())) == 0;
}

// Why a call that began at `started` failed: a server that stopped answering
// (the reply time-out ran out) in the pack's words with the seconds waited,
// else what the server or the client says.
std::string failureSince(MYSQL* m, std::chrono::steady_clock::time_point started) {
    const unsigned int code = libmariadb().mysql_errno(m);
    const long long waited =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    // CR_SERVER_LOST (2013): the read ended without the reply.
    if (code == 2013 && waited >= kServerReplySeconds - 1)
        return fillTextMarks(dataText(7, 70, "LabTriPubTriRefuse11", "服务器在 %1 秒内没有应答。"),
                             {std::to_string(waited)}) +
               " (" + serverSays(m) + ")";
    return serverSays(m);
}

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A flag of the driver's (SSLVERIFY, FORCETLS): on for a number other than
// 0, as the driver reads it; nullopt for a value that is no number, which
// the driver takes for off ("yes", "true") where its owner meant on.
std::optional<bool> tlsFlag(const std::string& value) {
    const std::string v = trimmed(value);
    if (v.empty()) return false;
    if (!allDigits(v)) return std::nullopt;
    return v.find_first_not_of('0') != std::string::npos;
}

// TLSVERSION as libmariadb takes it ("TLSv1.2,TLSv1.3"): the driver's names
// (any letter case, comma-separated) or its bits (1 TLSv1.1, 2 TLSv1.2, 4
// TLSv1.3); nullopt for anything else, which the driver would pass over and
// speak the versions it likes.
std::optional<std::string> tlsVersions(const std::string& value) {
    static const char* const names[] = {"TLSv1.1", "TLSv1.2", "TLSv1.3"};
    const std::string v = trimmed(value);
    unsigned bits = 0;
    if (allDigits(v)) {
        if (v.size() > 1) return std::nullopt;
        bits = static_cast<unsigned>(v[0] - '0');
        if (bits < 1 || bits > 7) return std::nullopt;
    } else {
        std::size_t from = 0;
        while (from <= v.size()) {
            const std::size_t comma = std::min(v.find(',', from), v.size());
            const std::string name = asciiLower(trimmed(v.substr(from, comma - from)));
            unsigned bit = 0;
            for (unsigned i = 0; i < 3; ++i)
                if (name == "tlsv1." + std::to_string(i + 1)) bit = 1u << i;
            if (!bit) return std::nullopt;
            bits |= bit;
            from = comma + 1;
        }
    }
    std::string out;
    for (unsigned i = 0; i < 3; ++i)
        if (bits & (1u << i)) out += (out.empty() ? "" : ",") + std::string(names[i]);
    return out;
}

std::string tlsSettingRefused(const char* key) {
    return fillTextMarks(dataText(7, 70, "LabTriPubTriSource21", "无法使用数据源的 TLS 设置 %1"), {key});
}

// Hands the source's TLS settings to the connection before it connects;
// `wanted`: the source asks for TLS (any setting given), so the connection
// must be encrypted. False with the reason when a setting cannot be carried:
// the connection is then not made, never made without it.
bool setTls(MYSQL* m, const MariaDbAddress::Tls& tls, bool& wanted, std::string& why) {
    const MariaDbLibrary& lib = libmariadb();
    wanted = false;
    const struct {
        const char* key;
        const std::string& value;
        mysql_option option;
    } paths[] = {{"SSLKEY", tls.key, MYSQL_OPT_SSL_KEY},
                 {"SSLCERT", tls.cert, MYSQL_OPT_SSL_CERT},
                 {"SSLCA", tls.ca, MYSQL_OPT_SSL_CA},
                 {"SSLCAPATH", tls.caPath, MYSQL_OPT_SSL_CAPATH},
                 {"SSLCIPHER", tls.cipher, MYSQL_OPT_SSL_CIPHER},
                 {"SSLCRL", tls.crl, MYSQL_OPT_SSL_CRL},
                 {"SSLCRLPATH", tls.crlPath, MYSQL_OPT_SSL_CRLPATH},
                 {"TLSPEERFP", tls.peerFp, MARIADB_OPT_TLS_PEER_FP},
                 {"TLSPEERFPLIST", tls.peerFpList, MARIADB_OPT_TLS_PEER_FP_LIST},
                 {"TLSKEYPWD", tls.keyPassword, MARIADB_OPT_TLS_PASSPHRASE}};
    for (const auto& p : paths) {
        if (p.value.empty()) continue;
        if (lib.mysql_options(m, p.option, p.value.c_str()) != 0) {
            why = tlsSettingRefused(p.key);
            return false;
        }
    }
    if (!tls.version.empty()) {
        const std::optional<std::string> versions = tlsVersions(tls.version);
        if (!versions || lib.mysql_options(m, MARIADB_OPT_TLS_VERSION, versions->c_str()) != 0) {
            why = tlsSettingRefused("TLSVERSION");
            return false;
        }
    }
    const std::optional<bool> verify = tlsFlag(tls.verify);
    const std::optional<bool> force = tlsFlag(tls.force);
    if (!verify || !force) {
        why = tlsSettingRefused(!verify ? "SSLVERIFY" : "FORCETLS");
        return false;
    }
    my_bool on = 1;
    if (*verify && lib.mysql_options(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on) != 0) {
        why = tlsSettingRefused("SSLVERIFY");
        return false;
    }
    wanted = asksForTls(tls);
    if (wanted && lib.mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &on) != 0) {
        why = tlsSettingRefused("FORCETLS");
        return false;
    }
    return true;
}

// One connection to the server.
class Link {
  public:
    explicit Link(MYSQL* m) : m_(m) {}
    ~Link() { libmariadb().mysql_close(m_); }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    MYSQL* get() const { return m_; }

  private:
    MYSQL* m_;
};

std::unique_ptr<Link> connectLink(const MariaDbAddress& a, std::string& why) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { libmariadb().mysql_server_init(0, nullptr, nullptr); });
    MYSQL* m = libmariadb().mysql_init(nullptr);
    if (!m) {
        why = dataText(7, 70, "LabTriPubTriSource7", "无法连接数据源");
        return nullptr;
    }
    auto link = std::make_unique<Link>(m);
    // The time-outs of the ODBC connection (driver_map.h); no file of the
    // client's settings is read, and LOAD DATA LOCAL is off: a statement
    // never makes the program send a file of its own.
    unsigned int connectSeconds = kServerConnectSeconds;
    unsigned int replySeconds = kServerReplySeconds;
    unsigned int off = 0;
    unsigned long rowBytes = kMaxMariaDbRowBytes;
    const std::string charset = a.charset.empty() ? "utf8mb4" : a.charset;
    const MariaDbLibrary& lib = libmariadb();
    lib.mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &connectSeconds);
    lib.mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &replySeconds);
    lib.mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &replySeconds);
    lib.mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &off);
    lib.mysql_options(m, MYSQL_OPT_MAX_ALLOWED_PACKET, &rowBytes);
    lib.mysql_options(m, MYSQL_SET_CHARSET_NAME, charset.c_str());
    bool tlsWanted = false;
    if (!setTls(m, a.tls, tlsWanted, why)) return nullptr;
    const auto text = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
    if (!lib.mysql_real_connect(m, text(a.host), a.user.c_str(), a.password.c_str(), text(a.database), a.port,
                                text(a.socket), 0)) {
        why = serverSays(m);
        return nullptr;
    }
    // What the library was asked for is checked on what it made: a source
    // that asks for TLS is never read in the clear.
    if (tlsWanted && !lib.mysql_get_ssl_cipher(m)) {
        why = tlsNotUsedReason();
        return nullptr;
    }
    if (!run(m, "SET SESSION TRANSACTION READ ONLY")) {
        why = dataText(7, 70, "LabTriPubTriSource19", "无法把会话设为只读");
        return nullptr;
    }
    // MySQL names MariaDB's statement time-out otherwise: it may fail.
    run(m, "SET SESSION max_statement_time = " + std::to_string(kQueryTimeoutSeconds));
    return link;
}

}  // namespace

bool asksForTls(const MariaDbAddress::Tls& tls) {
    for (const std::string* given :
         {&tls.key, &tls.cert, &tls.ca, &tls.caPath, &tls.cipher, &tls.crl, &tls.crlPath, &tls.version,
          &tls.peerFp, &tls.peerFpList, &tls.keyPassword})
        if (!given->empty()) return true;
    // A flag that is no number is no "off".
    return tlsFlag(tls.verify) != std::optional<bool>(false) ||
           tlsFlag(tls.force) != std::optional<bool>(false);
}

std::string tlsNotUsedReason() {
    return dataText(7, 70, "LabTriPubTriSource22", "数据源要求使用 TLS，但它的连接没有加密");
}

MariaDbAddress mariaDbAddressOf(const std::string& odbcText) {
    const ConnectionAttributes attrs = parseConnectionText(odbcText).value_or(ConnectionAttributes{});
    struct Setting {
        std::string* into;
        std::initializer_list<const char*> keys;
    };
    MariaDbAddress a;
    std::string port;
    const Setting settings[] = {{&a.host, {"SERVER"}},
                                {&port, {"PORT"}},
                                {&a.socket, {"SOCKET"}},
                                {&a.user, {"UID", "USER"}},
                                {&a.password, {"PWD", "PASSWORD"}},
                                {&a.database, {"DATABASE", "DB"}},
                                {&a.charset, {"CHARSET"}},
                                {&a.tls.key, {"SSLKEY"}},
                                {&a.tls.cert, {"SSLCERT"}},
                                {&a.tls.ca, {"SSLCA"}},
                                {&a.tls.caPath, {"SSLCAPATH"}},
                                {&a.tls.cipher, {"SSLCIPHER"}},
                                {&a.tls.crl, {"SSLCRL"}},
                                {&a.tls.crlPath, {"SSLCRLPATH"}},
                                {&a.tls.verify, {"SSLVERIFY"}},
                                {&a.tls.force, {"FORCETLS"}},
                                {&a.tls.version, {"TLSVERSION"}},
                                {&a.tls.peerFp, {"TLSPEERFP"}},
                                {&a.tls.peerFpList, {"TLSPEERFPLIST"}},
                                {&a.tls.keyPassword, {"TLSKEYPWD"}}};
    if (const auto dsn = connectionAttribute(attrs, "DSN"))
        for (const Setting& s : settings)
            for (const char* key : s.keys)
                if (s.into->empty()) *s.into = dataSourceNameSetting(*dsn, key);
    for (const Setting& s : settings)
        for (const char* key : s.keys)
            if (auto v = connectionAttribute(attrs, key)) {
                *s.into = *v;
                break;
            }
    a.port = static_cast<unsigned>(std::max(0, truncToInt32(textToNumber(port))));
    return a;
}

struct MariaDbQueries::Pool {
    MariaDbAddress address;
    std::mutex m;
    std::unique_ptr<Link> idle;

    // A kept connection, or a new one (`fresh`).
    std::unique_ptr<Link> take(std::string& why, bool& fresh) {
        {
            std::lock_guard lock(m);
            fresh = !idle;
            if (idle) return std::move(idle);
        }
        return connectLink(address, why);
    }
    void giveBack(std::unique_ptr<Link> link) {
        std::lock_guard lock(m);
        if (!idle) idle = std::move(link);
    }
};

namespace {

class MariaDbCursor final : public RowCursor {
  public:
    MariaDbCursor(std::weak_ptr<MariaDbQueries::Pool> pool, std::unique_ptr<Link> link)
        : pool_(std::move(pool)), link_(std::move(link)) {}
    ~MariaDbCursor() override { finish(false); }

    enum class Start { Reading, Failed, LinkLost };

    // LinkLost: the connection failed before the query was sent (a kept one
    // the server has closed since).
    Start start(const std::string& sql, std::size_t rows, std::string& why) {
        MYSQL* m = link_->get();
        const MariaDbLibrary& lib = libmariadb();
        auto started = std::chrono::steady_clock::now();
        if (!run(m, "SET SESSION sql_select_limit = " + std::to_string(rows))) {
            why = failureSince(m, started);
            const bool lost = lib.mysql_errno(m) >= 2000;
            link_.reset();
            return lost ? Start::LinkLost : Start::Failed;
        }
        started = std::chrono::steady_clock::now();
        if (lib.mysql_real_query(m, sql.data(), static_cast<unsigned long>(sql.size())) != 0) {
            why = failureSince(m, started);
            // An error the server said (below the client's 2000) leaves the
            // connection as it was.
            finish(lib.mysql_errno(m) < 2000);
            return Start::Failed;
        }
        result_ = lib.mysql_use_result(m);
        if (!result_) {
            why = lib.mysql_field_count(m) == 0
                      ? dataText(7, 70, "LabTriPubTriSource14", "查询没有给出任何列")
                      : failureSince(m, started);
            finish(lib.mysql_errno(m) < 2000);
            return Start::Failed;
        }
        const unsigned int n = lib.mysql_num_fields(result_);
        for (unsigned int i = 0; i < n; ++i) {
            const MYSQL_FIELD* f = lib.mysql_fetch_field_direct(result_, i);
            columns_.emplace_back(f && f->name ? f->name : "");
            kinds_.push_back(!f                                                            ? Kind::Text
                             : f->type == MYSQL_TYPE_FLOAT || f->type == MYSQL_TYPE_DOUBLE ? Kind::Floating
                             : f->type == MYSQL_TYPE_BIT                                   ? Kind::Bits
                                                                                           : Kind::Text);
        }
        return Start::Reading;
    }

    const std::vector<std::string>& columns() const override { return columns_; }

    bool next(std::vector<std::string>& row) override {
        if (!result_) return false;
        const MariaDbLibrary& lib = libmariadb();
        MYSQL* m = link_->get();
        ++fetched_;
        const auto started = std::chrono::steady_clock::now();
        MYSQL_ROW values = lib.mysql_fetch_row(result_);
        if (!values) {
            if (lib.mysql_errno(m) != 0) {
                failure_ = fillTextMarks(dataText(7, 70, "LabTriPubTriSource16", "读取第 %1 行失败：%2"),
                                         {std::to_string(fetched_), failureSince(m, started)});
                finish(false);
            } else {
                finish(true);
            }
            return false;
        }
        const unsigned long* lengths = lib.mysql_fetch_lengths(result_);
        row.clear();
        row.reserve(columns_.size());
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (!values[i]) {
                row.emplace_back();
                continue;
            }
            if (lengths[i] > kMaxSourceValueBytes) {
                // The part is never given as if it were the value.
                failure_ = fillTextMarks(
                    dataText(7, 70, "LabTriPubTriSource17", "第 %2 行“%1”的值超过 %3 MB"),
                    {columns_[i], std::to_string(fetched_), std::to_string(kMaxSourceValueBytes >> 20)});
                row.clear();
                finish(false);
                return false;
            }
            std::string text(values[i], lengths[i]);
            if (kinds_[i] == Kind::Floating && !text.empty()) {
                text = formatNumber(textToNumber(text));
            } else if (kinds_[i] == Kind::Bits) {
                // The bits come as bytes, the highest first.
                unsigned long long number = 0;
                for (unsigned char c : text) number = (number << 8) | c;
                text = std::to_string(number);
            }
            row.push_back(std::move(text));
        }
        return true;
    }

    std::string failure() const override { return failure_; }

  private:
    enum class Kind { Text, Floating, Bits };

    // Frees the result; `whole`: its last row was read, and the connection
    // serves the next query. A result left with rows is ended by dropping
    // its connection: freeing it would read every row the server has left.
    void finish(bool whole) {
        if (!link_) return;
        if (result_) {
            if (!whole) ::shutdown(libmariadb().mysql_get_socket(link_->get()), SHUT_RDWR);
            libmariadb().mysql_free_result(result_);
            result_ = nullptr;
        }
        if (whole)
            if (auto pool = pool_.lock()) return pool->giveBack(std::move(link_));
        link_.reset();
    }

    std::weak_ptr<MariaDbQueries::Pool> pool_;
    std::unique_ptr<Link> link_;
    MYSQL_RES* result_ = nullptr;
    std::vector<std::string> columns_;
    std::vector<Kind> kinds_;
    std::size_t fetched_ = 0;
    std::string failure_;
};

}  // namespace

MariaDbQueries::MariaDbQueries(std::shared_ptr<Pool> pool) : pool_(std::move(pool)) {}
MariaDbQueries::~MariaDbQueries() = default;

std::unique_ptr<MariaDbQueries> MariaDbQueries::open(const MariaDbAddress& address, std::string& why) {
    if (!systemLibrary<MariaDbLibrary>()) {
        why = systemLibraryFailure<MariaDbLibrary>();
        return nullptr;
    }
    auto pool = std::make_shared<Pool>();
    pool->address = address;
    std::unique_ptr<Link> first = connectLink(address, why);
    if (!first) return nullptr;
    pool->idle = std::move(first);
    return std::unique_ptr<MariaDbQueries>(new MariaDbQueries(std::move(pool)));
}

std::unique_ptr<RowCursor> MariaDbQueries::openCursor(const std::string& sql, std::size_t rows,
                                                      std::string& why) {
    // A kept connection the server has closed since (its idle time-out) is
    // replaced once by a new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool fresh = false;
        std::unique_ptr<Link> link = pool_->take(why, fresh);
        if (!link) return nullptr;
        auto cursor = std::make_unique<MariaDbCursor>(pool_, std::move(link));
        const MariaDbCursor::Start started = cursor->start(sql, rows, why);
        if (started == MariaDbCursor::Start::Reading) return cursor;
        if (started == MariaDbCursor::Start::Failed || fresh) return nullptr;
    }
    return nullptr;
}

}  // namespace pelvanto
