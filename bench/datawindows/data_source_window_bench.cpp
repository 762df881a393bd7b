// Opening the data-source window on a stored source of 100,000 and 1,000,000
// records: the window is usable (first grid page shown) when the constructor
// returns. Target for the text file: under 50 ms, the same at both sizes (its
// records are counted on a thread the window stops when it closes).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "core/program.h"
#include "datawindows/data_source_window.h"
#include "datawindows/preview_model.h"
#include "platform/prompts.h"

namespace pelvanto {
namespace {

// QTemporaryDir deletes its folder and everything in it when destroyed, so files made through
// file() last as long as the Scratch that holds them, which here is the whole benchmark function
// with all its iterations.
struct Scratch {
    QTemporaryDir dir;
    std::string file(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
};

// Scripted prompts stand in for any prompt the window raises, for as long as the guard lives. Each
// iteration builds the window and destroys it at the end of the loop body, so the constructor and
// the destructor are both timed.
void openWindow(benchmark::State& state, const SourceEditValues& values) {
    ScriptedPrompts prompts;
    PromptsGuard guard(prompts);
    for (auto _ : state) {
        DataSourceWindow window("数据源1", "", values.kind, values);
        benchmark::DoNotOptimize(window.preview().rowCount());
        // A preview with no rows marks the run as an error, so a window that opened on nothing
        // cannot pass for a fast one.
        if (window.preview().rowCount() == 0) state.SkipWithError("the preview stayed empty");
    }
}

void BM_OpenOnTextSource(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    Scratch scratch;
    const std::string path = scratch.file("big.txt");
    {
        std::ofstream out(path, std::ios::binary);
        // Three comma-separated fields per record, ended by CRLF, which binary mode writes as it
        // is: for i = 2 the line is "R2,品名2,6\r\n".
        for (int i = 1; i <= records; ++i) out << "R" << i << ",品名" << i << "," << i * 3 << "\r\n";
    }
    SourceEditValues v;
    v.kind = 1;
    v.connected = true;
    v.location = path;
    v.textLayout = 3;
    v.delimiter = ",";
    // The last record is set to the number of lines written.
    v.lastRecord = records;
    openWindow(state, v);
}
BENCHMARK(BM_OpenOnTextSource)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_OpenOnSqliteTable(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    Scratch scratch;
    const std::string path = scratch.file("big.db");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // A recursive CTE counts i from 1 up to records and inserts one row per value: ('G1', 1),
    // ('G2', 2) and so on.
    sqlite3_exec(db,
                 ("CREATE TABLE goods (code TEXT, qty INTEGER);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                  std::to_string(records) + ") INSERT INTO goods SELECT 'G' || i, i FROM n;")
                     .c_str(),
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    SourceEditValues v;
    v.kind = 10;
    v.connected = true;
    // The location is a connection string that names the SQLite driver and the database file just
    // filled.
    v.location = "Driver={SQLite3};Database=" + path + ";";
    v.fieldNames = "code,qty";
    openWindow(state, v);
}
BENCHMARK(BM_OpenOnSqliteTable)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Needs the server of scripts/test-services and the mariadb client.
void BM_OpenOnMariaDbTable(benchmark::State& state) {
    // An unset variable becomes an empty string, so the checks below treat unset and empty the
    // same way.
    auto env = [](const char* n) -> std::string {
        const char* v = std::getenv(n);
        return v ? v : "";
    };
    const std::string host = env("PELVANTO_TEST_MYSQL_HOST"), database = env("PELVANTO_TEST_MYSQL_DATABASE");
    const std::string user = env("PELVANTO_TEST_MYSQL_USER"), password = env("PELVANTO_TEST_MYSQL_PASSWORD");
    const std::string port = env("PELVANTO_TEST_MYSQL_PORT");
    // Only the host, the database and the user are required; the password and the port may stay
    // empty.
    if (host.empty() || database.empty() || user.empty()) {
        state.SkipWithError("no MariaDB test server (scripts/test-services)");
        return;
    }
    const std::string socket = env("PELVANTO_TEST_MYSQL_SOCKET");
    QProcess client;
    // The filling client logs in as root through the socket, not as the test user. --no-defaults
    // keeps option files out of it.
    client.start("mariadb", {"--no-defaults", "-S", QString::fromStdString(socket), "-uroot",
                             QString::fromStdString(database)});
    client.write(
        "DROP TABLE IF EXISTS bench_goods; CREATE TABLE bench_goods (code VARCHAR(16), qty INT);"
        "INSERT INTO bench_goods SELECT CONCAT('G', seq), seq FROM seq_1_to_100000;");
    // Closing stdin ends the script, so the client can run it and exit.
    client.closeWriteChannel();
    // An empty socket, no finish within 60 s, or a nonzero exit code all skip the benchmark before
    // any window opens.
    if (socket.empty() || !client.waitForFinished(60000) || client.exitCode() != 0) {
        state.SkipWithError("could not fill the table");
        return;
    }
    SourceEditValues v;
    v.kind = 2;
    v.connected = true;
    v.location = host;
    v.databaseName = database;
    v.userName = user;
    v.password = password;
    v.port = port;
    v.query = "select * from `bench_goods`";
    v.fieldNames = "code,qty";
    openWindow(state, v);
    // The tests share the server's database: leave it as it was.
    QProcess drop;
    // This runs after every iteration has finished, and it passes its statement with -e instead of
    // through stdin.
    drop.start("mariadb", {"--no-defaults", "-S", QString::fromStdString(socket), "-uroot",
                           QString::fromStdString(database), "-e", "DROP TABLE IF EXISTS bench_goods"});
    drop.waitForFinished(60000);
}
// Listed only where the test server runs: without it there is nothing to measure.
const bool kMariaDbListed = [] {
    // Registration happens during static initialisation, and only when the host variable exists.
    // The function itself still checks the database and the user.
    if (!std::getenv("PELVANTO_TEST_MYSQL_HOST")) return false;
    benchmark::RegisterBenchmark("BM_OpenOnMariaDbTable", BM_OpenOnMariaDbTable)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace pelvanto
