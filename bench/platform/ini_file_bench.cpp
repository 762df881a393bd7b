// Reading one setting: the file is kept while it stays as it was on disk, so
// this is one stat and a look-up; also in a file of 200,000 sections and in
// one of two 16 MiB values, which the program reads key by key at start-up.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "platform/ini_file.h"

namespace pelvanto {
namespace {

void BM_ReadOneSetting(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/Pvsystem.ini";
    {
        std::ofstream out(path);
        for (const char* section : {"Systemset", "Editset", "Otherset", "PrintSetting", "Newlabel"}) {
            out << "[" << section << "]\n";
            for (int i = 0; i < 12; ++i) out << "key" << i << "=" << i * 1000 << "\n";
        }
        out << "[Recent file list]\n";
        for (int i = 1; i <= 8; ++i) out << i << "=/home/user/labels/label" << i << ".kvx\n";
    }
    const IniFile ini(path);
    for (auto _ : state) benchmark::DoNotOptimize(ini.read("Newlabel", "key11", "0"));
}
BENCHMARK(BM_ReadOneSetting);

// A read of the last section's key; arg 0: 200,000 sections, 1: two values of 16 MiB.
void BM_ReadOneSettingOfALargeFile(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/Pvsystem.ini";
    {
        std::ofstream out(path);
        if (state.range(0) == 0) {
            for (int i = 0; i < 200000; ++i) out << "[S" << i << "]\nk=" << i << "\n";
        } else {
            const std::string big(16 << 20, '9');
            out << "[Otherset]\nlanguage=" << big << "\n[Systemset]\npagecolor=" << big << "\n";
        }
        out << "[Newlabel]\nkey11=11\n";
    }
    const IniFile ini(path);
    for (auto _ : state) benchmark::DoNotOptimize(ini.read("Newlabel", "key11", "0"));
}
BENCHMARK(BM_ReadOneSettingOfALargeFile)->Arg(0)->Arg(1);

}  // namespace
}  // namespace pelvanto
