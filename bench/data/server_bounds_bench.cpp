// Three labels from a MariaDB table of 20,000,000 rows whose stored query
// gives itself LIMIT 20000000, and from a PostgreSQL series of as many rows,
// each through a connection text that names the driver (Arg 0) and through
// a user data source name alone (Arg 1); a formula item over 1 KB MariaDB
// rows with a LIMIT of 100,000,000, which the value bound refuses. Each
// reports the peak resident memory the case itself reached (peak_rss_MB,
// the kernel's high-water mark, reset when the case starts): the same
// through either road, and flat in the table's rows. Needs the servers of
// scripts/test-services; listed only where they run.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/records.h"
#include "data/connection_texts.h"
#include "data/content_formulas.h"
#include "data/record_values.h"
#include "data/source_connection.h"

namespace pelvanto {
namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Resets the kernel's high-water mark of the process's resident memory.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double peakMb() {
    long kb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) kb = std::atol(line.c_str() + 6);
    return static_cast<double>(kb) / 1024.0;
}

// The test's user data source names of both servers, in an ODBCINI of the
// benchmark's own.
void nameTheServers() {
    static QTemporaryDir dir;
    static const bool written = [] {
        const std::string path = dir.path().toStdString() + "/odbc.ini";
        std::ofstream out(path);
        out << "[pvbenchmaria]\nDriver=MariaDB Unicode\nServer=" << env("PELVANTO_TEST_MYSQL_HOST")
            << "\nPort=" << env("PELVANTO_TEST_MYSQL_PORT") << "\nDatabase=pelvanto_bench"
            << "\nUser=" << env("PELVANTO_TEST_MYSQL_USER")
            << "\nPassword=" << env("PELVANTO_TEST_MYSQL_PASSWORD")
            << "\n[pvbenchpg]\nDriver=PostgreSQL Unicode\nServername=" << env("PELVANTO_TEST_PG_HOST")
            << "\nPort=" << env("PELVANTO_TEST_PG_PORT") << "\nDatabase=" << env("PELVANTO_TEST_PG_DATABASE")
            << "\nUsername=" << env("PELVANTO_TEST_PG_USER")
            << "\nPassword=" << env("PELVANTO_TEST_PG_PASSWORD") << "\n";
        setenv("ODBCINI", path.c_str(), 1);
        return true;
    }();
    (void)written;
}

// A table of 20,000,000 rows in a database of the benchmark's own (the
// tests share the test database), made once per server.
bool mariaDbTable() {
    static const bool made = [] {
        QProcess client;
        client.start("mariadb", {"--no-defaults", "-S",
                                 QString::fromStdString(env("PELVANTO_TEST_MYSQL_SOCKET")), "-uroot", "-N"});
        const std::string grant =
            "GRANT ALL ON pelvanto_bench.* TO '" + env("PELVANTO_TEST_MYSQL_USER") + "'@'";
        client.write(("CREATE DATABASE IF NOT EXISTS pelvanto_bench;" + grant + "127.0.0.1';" + grant +
                      "localhost'; USE pelvanto_bench;")
                         .c_str());
        client.write(
            "CREATE TABLE IF NOT EXISTS bench_rows (n INT PRIMARY KEY, name VARCHAR(24)) ENGINE=MyISAM;"
            "INSERT INTO bench_rows SELECT seq, CONCAT('item ', seq) FROM seq_1_to_20000000 "
            "WHERE (SELECT COUNT(*) FROM bench_rows) = 0;"
            "SELECT COUNT(*) FROM bench_rows;");
        client.closeWriteChannel();
        const bool finished = client.waitForFinished(600000);
        const QByteArray count = client.readAllStandardOutput().trimmed();
        if (finished && client.exitCode() == 0 && count == "20000000") return true;
        // Why, for whoever reads the run.
        std::fprintf(stderr, "the benchmark's table: %s, exit %d, count \"%s\", %s\n",
                     finished ? "finished" : "did not finish", client.exitCode(), count.constData(),
                     client.readAllStandardError().trimmed().constData());
        return false;
    }();
    return made;
}

DataSourceObject customSource(const std::string& text, const std::string& query) {
    DataSourceObject s;
    s.kind = DataSourceKind::Custom;
    s.connected = true;
    s.server = text;
    s.tableName = query;
    s.firstRecord = 1;
    s.lastRecord = 3;
    return s;
}

void threeLabels(benchmark::State& state, const DataSourceObject& source) {
    resetPeak();
    for (auto _ : state) {
        SourceConnection run;
        run.startRun();
        for (int n = 1; n <= 3; ++n) {
            std::string why;
            if (fetchDataSourceValue("", source, run, "name", n, &why).empty()) {
                state.SkipWithError(("label " + std::to_string(n) + ": " + why).c_str());
                return;
            }
        }
    }
    state.counters["peak_rss_MB"] = peakMb();
}

void BM_MariaDbOwnLimitThreeLabels(benchmark::State& state) {
    if (!mariaDbTable()) {
        state.SkipWithError("the table of 20,000,000 rows could not be made");
        return;
    }
    nameTheServers();
    const std::string text =
        state.range(0) == 0
            ? mySqlConnectionText(env("PELVANTO_TEST_MYSQL_HOST"), "pelvanto_bench",
                                  env("PELVANTO_TEST_MYSQL_USER"), env("PELVANTO_TEST_MYSQL_PASSWORD"),
                                  env("PELVANTO_TEST_MYSQL_PORT"))
            : "DSN=pvbenchmaria;";
    threeLabels(state, customSource(text, "select n, name from bench_rows limit 20000000"));
}

void BM_MariaDbFormulaOverWideRows(benchmark::State& state) {
    if (!mariaDbTable()) {
        state.SkipWithError("the benchmark's database could not be made");
        return;
    }
    nameTheServers();
    resetPeak();
    for (auto _ : state) {
        SourceConnection run;
        run.startRun();
        evaluateContentFormula(
            "", {}, run,
            "DSN=pvbenchmaria;||S+D||select repeat('x', 1000) from seq_1_to_3000000 limit 100000000@++#++",
            1);
        if (run.refusedValue().rfind("公式的 SQL 查询给出的值合计超过 8 MB", 0) != 0) {
            state.SkipWithError(("not refused at the value bound: " + run.refusedValue()).c_str());
            return;
        }
    }
    state.counters["peak_rss_MB"] = peakMb();
}

void BM_PostgreSqlThreeLabels(benchmark::State& state) {
    nameTheServers();
    const std::string text = state.range(0) == 0
                                 ? "Driver={PostgreSQL Unicode};Server=" + env("PELVANTO_TEST_PG_HOST") +
                                       ";Port=" + env("PELVANTO_TEST_PG_PORT") +
                                       ";Database=" + env("PELVANTO_TEST_PG_DATABASE") +
                                       ";UID=" + env("PELVANTO_TEST_PG_USER") +
                                       ";PWD=" + odbcAttributeValue(env("PELVANTO_TEST_PG_PASSWORD")) + ";"
                                 : "DSN=pvbenchpg;";
    threeLabels(state,
                customSource(text, "select n, 'item ' || n as name from generate_series(1, 20000000) as n"));
}

const bool kListed = [] {
    if (!std::getenv("PELVANTO_TEST_MYSQL_SOCKET") || !std::getenv("PELVANTO_TEST_PG_HOST")) return false;
    benchmark::RegisterBenchmark("BM_MariaDbOwnLimitThreeLabels", BM_MariaDbOwnLimitThreeLabels)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MariaDbFormulaOverWideRows", BM_MariaDbFormulaOverWideRows)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PostgreSqlThreeLabels", BM_PostgreSqlThreeLabels)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace pelvanto
