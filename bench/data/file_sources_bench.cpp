// Three labels from a dBase file and from an EDB file of 20 MB and of 200 MB:
// a run reads the records it prints, through a cursor, so the time of an
// iteration and the memory it takes stay as they are when the file grows
// tenfold. Each iteration is one run (a fresh connection, the source opened,
// three labels' values read). Counters: peak_MiB, the process's peak
// resident memory during the runs (its high-water mark is reset first), and
// file_MB. Target: both flat in the file's size, the peak under 200 MB.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "core/records.h"
#include "data/edb_file.h"
#include "data/record_values.h"
#include "data/source_connection.h"

namespace pelvanto {
namespace {

QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

// The process's peak resident memory, in MiB, since the last reset.
double peakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void putLittleEndian(std::string& bytes, std::size_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// A dBase file of about `megabytes` MB: CODE C(16), NAME C(67), records of
// 84 bytes.
std::string dbaseFile(int megabytes) {
    static std::map<int, std::string> made;
    if (made.count(megabytes)) return made[megabytes];
    const uint32_t records = static_cast<uint32_t>(megabytes * 1'000'000LL / 84);
    std::string header(32 + 2 * 32 + 1, '\0');
    header[0] = 0x03;
    putLittleEndian(header, 4, records, 4);
    putLittleEndian(header, 8, static_cast<uint32_t>(header.size()), 2);
    putLittleEndian(header, 10, 84, 2);
    const char* names[] = {"CODE", "NAME"};
    const int widths[] = {16, 67};
    for (int f = 0; f < 2; ++f) {
        header.replace(32 + 32 * f, std::string(names[f]).size(), names[f]);
        header[32 + 32 * f + 11] = 'C';
        header[32 + 32 * f + 16] = static_cast<char>(widths[f]);
    }
    header.back() = 0x0d;
    const std::string path = scratch().path().toStdString() + "/goods" + std::to_string(megabytes) + ".dbf";
    std::ofstream out(path, std::ios::binary);
    out << header;
    std::string chunk;
    for (uint32_t r = 1; r <= records; ++r) {
        char record[85];
        std::snprintf(record, sizeof record, " %-16.16s%-67.67s", ("C" + std::to_string(r)).c_str(),
                      ("goods item number " + std::to_string(r)).c_str());
        chunk.append(record, 84);
        if (chunk.size() > (1 << 20)) {
            out << chunk;
            chunk.clear();
        }
    }
    out << chunk << '\x1a';
    return made[megabytes] = path;
}

// An EDB file (unenciphered: an SQLite database) of about `megabytes` MB.
std::string edbFile(int megabytes) {
    static std::map<int, std::string> made;
    if (made.count(megabytes)) return made[megabytes];
    const std::string path = scratch().path().toStdString() + "/goods" + std::to_string(megabytes) + ".edb";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string rows = std::to_string(megabytes * 1'000'000LL / 110);
    const std::string sql =
        "CREATE TABLE goods (code TEXT, name TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        rows + ") INSERT INTO goods SELECT 'C' || i, printf('goods item number %090d', i) FROM n;";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return made[megabytes] = path;
}

void runThreeLabels(benchmark::State& state, const DataSourceObject& source, const char* field) {
    resetPeak();
    for (auto _ : state) {
        SourceConnection run;
        run.startRun();
        for (int label = 1; label <= 3; ++label) {
            std::string failure;
            const std::string value = fetchDataSourceValue("", source, run, field, label, &failure);
            if (value != "C" + std::to_string(label)) {
                state.SkipWithError(("label " + std::to_string(label) + ": " + value + failure).c_str());
                return;
            }
        }
        closeAllEdbDatabases();
    }
    state.counters["peak_MiB"] = peakMiB();
    state.counters["file_MB"] = static_cast<double>(state.range(0));
}

void BM_ThreeLabelsFromDbase(benchmark::State& state) {
    DataSourceObject s;
    s.kind = DataSourceKind::DBase;
    s.connected = true;
    s.server = dbaseFile(static_cast<int>(state.range(0)));
    s.tableName = "select * from [goods" + std::to_string(state.range(0)) + ".dbf]";
    s.firstRecord = 1;
    s.lastRecord = 1'000'000;
    runThreeLabels(state, s, "CODE");
}
BENCHMARK(BM_ThreeLabelsFromDbase)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ThreeLabelsFromEdb(benchmark::State& state) {
    DataSourceObject s;
    s.kind = DataSourceKind::Edb;
    s.connected = true;
    s.server = edbFile(static_cast<int>(state.range(0)));
    s.firstRecord = 1;
    s.lastRecord = 1'000'000;
    runThreeLabels(state, s, "code");
}
BENCHMARK(BM_ThreeLabelsFromEdb)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvanto
