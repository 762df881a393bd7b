// Fetching the values of a print run from a text source and from an SQLite
// database through ODBC: 10,000 labels from sources of 10,000 and 100,000
// records, 1,000 labels from a source of 1,000. Each iteration is one run: the
// connection starts a run and every label's value is fetched in turn; the
// per_label counter is the time of one label.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <fstream>
#include <map>

#include "core/records.h"
#include "data/record_values.h"
#include "data/source_connection.h"

namespace pelvanto {
namespace {

constexpr int kLabels = 10000;

QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

std::string textFile(int records) {
    static std::map<int, std::string> made;
    if (made.count(records)) return made[records];
    const std::string path = scratch().path().toStdString() + "/records" + std::to_string(records) + ".txt";
    std::ofstream out(path, std::ios::binary);
    for (int i = 1; i <= records; ++i) out << "P" << i << ",名称" << i << "," << i * 3 << "\r\n";
    return made[records] = path;
}

std::string sqliteFile(int records) {
    static std::map<int, std::string> made;
    if (made.count(records)) return made[records];
    const std::string path = scratch().path().toStdString() + "/records" + std::to_string(records) + ".db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE items (code TEXT, name TEXT, qty INTEGER); BEGIN;", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO items VALUES (?, ?, ?)", -1, &st, nullptr);
    for (int i = 1; i <= records; ++i) {
        const std::string code = "P" + std::to_string(i), name = "名称" + std::to_string(i);
        sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, i * 3);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return made[records] = path;
}

void runLabels(benchmark::State& state, const DataSourceObject& source, const char* field) {
    SourceConnection connection;
    std::size_t filled = 0;
    const int labels = std::min(kLabels, source.lastRecord);
    for (auto _ : state) {
        connection.startRun();
        for (int n = 1; n <= labels; ++n) {
            std::string v = fetchDataSourceValue("", source, connection, field, n);
            filled += !v.empty();
            benchmark::DoNotOptimize(v);
        }
    }
    if (filled == 0) state.SkipWithError("no value was read");
    state.SetItemsProcessed(state.iterations() * labels);
    state.counters["per_label"] =
        benchmark::Counter(static_cast<double>(state.iterations() * labels),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TextSource(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    DataSourceObject s;
    s.kind = 1;
    s.server = textFile(records);
    s.delimiterOption = 3;
    s.delimiterText = ",";
    s.firstRecord = 1;
    s.lastRecord = records;
    runLabels(state, s, "字段2");
}

void BM_SqliteOdbcSource(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    DataSourceObject s;
    s.kind = 10;
    // The keys a label may give an SQLite source: the driver and the database.
    s.server = "Driver={SQLite3};Database=" + sqliteFile(records) + ";";
    s.tableName = "select * from \"items\"";
    s.firstRecord = 1;
    s.lastRecord = records;
    runLabels(state, s, "name");
}

BENCHMARK(BM_TextSource)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOdbcSource)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvanto
