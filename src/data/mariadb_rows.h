#pragma once
// The queries of a MariaDB or MySQL source, read through libmariadb one row
// at a time (internal to the data folder). MariaDB's ODBC driver holds a
// whole result before its first row, so the program's row bound would give
// way to a query's own LIMIT and bound rows, not bytes; here the rows are
// read as the run takes them, and a read given up on is ended on the server.
#include <memory>
#include <string>

#include "data/source_connection.h"

namespace pelvanto {

// Where a server is and who logs in.
struct MariaDbAddress {
    std::string host;    // empty: the local server
    std::string socket;  // the local server's socket, when given
    unsigned port = 0;   // 0: MariaDB's own
    std::string user;
    std::string password;
    std::string database;
    std::string charset;  // empty: utf8mb4, as the program reads texts

    // The source's TLS settings, as MariaDB's ODBC driver names them and as
    // written (empty: not given). The connection speaks TLS as they ask, or
    // does not open.
    struct Tls {
        std::string key;          // SSLKEY: the client's private key
        std::string cert;         // SSLCERT: the client's certificate
        std::string ca;           // SSLCA: the authorities' certificates, a file
        std::string caPath;       // SSLCAPATH: the same, a folder
        std::string cipher;       // SSLCIPHER: the ciphers allowed
        std::string crl;          // SSLCRL: revoked certificates, a file
        std::string crlPath;      // SSLCRLPATH: the same, a folder
        std::string verify;       // SSLVERIFY: a number, not 0: check the server's certificate and name
        std::string force;        // FORCETLS: a number, not 0: never without TLS
        std::string version;      // TLSVERSION: TLSv1.1, TLSv1.2, TLSv1.3 by name (comma-separated) or
                                  // as the driver's bits (1, 2, 4)
        std::string peerFp;       // TLSPEERFP: the server certificate's fingerprint
        std::string peerFpList;   // TLSPEERFPLIST: a file of allowed fingerprints
        std::string keyPassword;  // TLSKEYPWD: the passphrase of the client's key
    } tls;
};

// The address a connection text of the MySQL kind gives; for a text that
// names a data source name, the data source's settings (its TLS settings
// too), with the text's own keys in place of those.
MariaDbAddress mariaDbAddressOf(const std::string& odbcText);

// Whether the TLS settings ask for TLS: any of them given, or a flag that is
// not 0. Each connection of such a source is then encrypted, or the source
// does not open, with `tlsNotUsedReason()`.
bool asksForTls(const MariaDbAddress::Tls& tls);
std::string tlsNotUsedReason();

// The connections on which one source's queries run, with the session read
// only and the statement time-out of the ODBC connection; one that no result
// holds is kept for the next query.
class MariaDbQueries {
  public:
    // Connects (the loader's words when libmariadb cannot be used); nullptr
    // with the reason in `why`.
    static std::unique_ptr<MariaDbQueries> open(const MariaDbAddress& address, std::string& why);
    ~MariaDbQueries();
    MariaDbQueries(const MariaDbQueries&) = delete;
    MariaDbQueries& operator=(const MariaDbQueries&) = delete;

    // The rows of `sql`, each read from the server when the reader asks for
    // it (values of at most kMaxSourceValueBytes, a row of at most
    // kMaxMariaDbRowBytes); the server is asked for at most `rows` rows
    // (sql_select_limit, which a query's own LIMIT overrides, so the reader's
    // count is the bound). A cursor dropped before its last row drops its
    // connection, which ends the statement on the server at once instead of
    // reading what is left. nullptr with the reason in `why`; a server that
    // goes silent is said as the seconds waited for it.
    std::unique_ptr<RowCursor> openCursor(const std::string& sql, std::size_t rows, std::string& why);

    struct Pool;

  private:
    explicit MariaDbQueries(std::shared_ptr<Pool> pool);
    std::shared_ptr<Pool> pool_;
};

// The most bytes one row of a MariaDB result may bring: the client takes a
// row whole before its values can be looked at.
inline constexpr unsigned long kMaxMariaDbRowBytes = 64ul << 20;

}  // namespace pelvanto
