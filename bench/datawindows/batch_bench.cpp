// The batch data grid at 100,000 rows: a generated series, and its export
// as text, a workbook sheet and a database table. Target: the series under
// 30 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "datawindows/batch/batch_exchange.h"
#include "datawindows/batch/batch_series.h"

namespace pelvanto {
namespace {

BatchGrid generated(int rows) {
    BatchSeriesSettings s;
    s.dataType = 0;
    s.start = "100000";
    s.quantity = rows;
    s.prefix = "SN";
    BatchGrid grid;
    resetBatchGrid(grid);
    fillBatchSeries(grid, s, 2, 1);
    return grid;
}

void BM_Generate100k(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(generated(100000));
}
BENCHMARK(BM_Generate100k)->Unit(benchmark::kMillisecond);

void BM_ExportText100k(benchmark::State& state) {
    QTemporaryDir dir;
    const BatchGrid grid = generated(100000);
    const std::string path = dir.filePath("out.txt").toStdString();
    for (auto _ : state) benchmark::DoNotOptimize(writeBatchText(path, grid, ","));
}
BENCHMARK(BM_ExportText100k)->Unit(benchmark::kMillisecond);

// A sheet holds 65535 data rows below its header row.
void BM_ExportWorkbookFullSheet(benchmark::State& state) {
    QTemporaryDir dir;
    const BatchGrid grid = generated(65535);
    const std::string path = dir.filePath("out.xls").toStdString();
    for (auto _ : state) benchmark::DoNotOptimize(writeBatchWorkbook(path, grid, "Sheet1"));
}
BENCHMARK(BM_ExportWorkbookFullSheet)->Unit(benchmark::kMillisecond);

void BM_ExportDatabase100k(benchmark::State& state) {
    QTemporaryDir dir;
    const BatchGrid grid = generated(100000);
    const std::string path = dir.filePath("out.mdb").toStdString();
    for (auto _ : state) benchmark::DoNotOptimize(writeBatchDatabase(path, grid, "Table1"));
}
BENCHMARK(BM_ExportDatabase100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvanto
