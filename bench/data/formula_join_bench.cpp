// A content formula whose SQL item joins the million rows a query may return.
// BM_FormulaJoinsMillionRows: one label's value after the first (the rows are
// read once a run, so this is the join); BM_FormulaReadsMillionRows: the first
// label of a run, which also runs the query and reads its rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "core/records.h"
#include "data/content_formulas.h"
#include "data/source_connection.h"

namespace pelvanto {
namespace {

constexpr int kRows = 1'000'000;

std::string millionRowDatabase(const QTemporaryDir& dir) {
    const std::string path = dir.path().toStdString() + "/rows.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 ("CREATE TABLE t (code TEXT);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                  std::to_string(kRows) + ") INSERT INTO t SELECT 'C' || i FROM n;")
                     .c_str(),
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

void runFormula(benchmark::State& state, bool newRunEachTime) {
    QTemporaryDir dir;
    const std::string formula =
        "Driver={SQLite3};Database=" + millionRowDatabase(dir) + ";||S+D||select code from t@+#+,";
    const std::vector<DataSourceObject> sources;
    SourceConnection connection;
    connection.startRun();
    std::size_t length = 0;
    if (!newRunEachTime) evaluateContentFormula("", sources, connection, formula, 1);
    for (auto _ : state) {
        if (newRunEachTime) connection.startRun();
        const std::string value = evaluateContentFormula("", sources, connection, formula, 1);
        length = value.size();
        benchmark::DoNotOptimize(value.data());
    }
    if (length < static_cast<std::size_t>(kRows)) state.SkipWithError("the rows were not joined");
    state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_FormulaJoinsMillionRows(benchmark::State& state) { runFormula(state, false); }
BENCHMARK(BM_FormulaJoinsMillionRows)->Unit(benchmark::kMillisecond);

void BM_FormulaReadsMillionRows(benchmark::State& state) { runFormula(state, true); }
BENCHMARK(BM_FormulaReadsMillionRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvanto
