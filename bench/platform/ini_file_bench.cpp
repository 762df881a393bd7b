// Reading one setting: every setting is read from the file when it is used,
// so this is paid on each use.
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

}  // namespace
}  // namespace pelvanto
