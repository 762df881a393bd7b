// The built program's command-line print over sources it must refuse: a
// dBase file whose header counts more records than it holds is refused
// before any label, with the reason in the program's own lines and nothing
// else on standard error (shapelib's messages included), and an EDB source
// without SQLCipher says what the loader said.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <sstream>
#include <string>

#include "../data_test_support.h"
#include "core/object_types.h"
#include "data/edb_file.h"
#include "files/label_file_writer.h"
#include "samples/sample_labels.h"

namespace pelvanto {
namespace {

using test::ScratchFolder;

const char* const kProgram = PELVANTO_PROGRAM_DIR "/pelvanto";

void putLittleEndian(std::string& bytes, std::size_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// One character field CODE of 4 bytes, `held` records after a header that
// counts `counted`.
std::string dbaseBytes(uint32_t counted, int held) {
    std::string bytes(65, '\0');
    bytes[0] = 0x03;
    putLittleEndian(bytes, 4, counted, 4);
    putLittleEndian(bytes, 8, 65, 2);
    putLittleEndian(bytes, 10, 5, 2);
    bytes.replace(32, 4, "CODE");
    bytes[32 + 11] = 'C';
    bytes[32 + 16] = 4;
    bytes[64] = 0x0d;
    for (int r = 1; r <= held; ++r) bytes += " C00" + std::to_string(r % 10);
    return bytes + '\x1a';
}

// A label of `labels` labels whose barcode and text show field `field`.
LabelDocument boundLabel(int kind, const std::string& server, const std::string& query,
                         const std::string& field, int labels) {
    LabelDocument doc = textSourceLabel("unused.txt", 1, labels);
    DataSourceObject& s = doc.dataSources.at(0);
    s.kind = kind;
    s.server = server;
    s.tableName = query;
    doc.barcodes.at(0).reservedText = doc.texts.at(0).reservedText = field;
    return doc;
}

struct Printed {
    int exitCode = -1;
    std::string standardError;
    bool pdf = false;
};

Printed printLabel(const ScratchFolder& folder, const LabelDocument& label,
                   const std::string& libraries = {}) {
    const std::string file = folder.file("bound.kvx");
    const std::string pdf = folder.file("printed.pdf");
    std::filesystem::remove(pdf);
    EXPECT_TRUE(writeLabelFile(label, file));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PELVANTO_HOME", QString::fromStdString(folder.file("home")));
    environment.insert("PELVANTO_PRINT_TO", QString::fromStdString(pdf));
    environment.insert("PELVANTO_SPLASH_MS", "0");
    static const ScratchFolder runtime;  // a folder of the user's own: Qt says nothing of its own
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path()));
    if (!libraries.empty()) environment.insert("LD_LIBRARY_PATH", QString::fromStdString(libraries));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(kProgram, {"pp/", QString::fromStdString(file)});
    EXPECT_TRUE(program.waitForFinished(-1));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    const std::string said = program.readAllStandardError().toStdString();
    static int runs = 0;
    ::testing::Test::RecordProperty("standardError" + std::to_string(++runs), said);
    return {program.exitCode(), said, std::filesystem::exists(pdf)};
}

// Every line on standard error is one of the program's own.
void expectOnlyProgramLines(const std::string& said) {
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("pelvanto: ", 0), 0u) << line;
}

TEST(RefusedSources, ADbaseHeaderThatCountsMoreThanTheFileHoldsStopsThePrintAtOnce) {
    ScratchFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        int labels;
        std::string reason;
    };
    const Case cases[] = {
        {"lying.dbf", dbaseBytes(2'000'000'000, 2), 3, "的文件头说它有 2000000000 条记录，文件里只有 2 条。"},
        {"cut.dbf", dbaseBytes(5, 3), 5, "的文件头说它有 5 条记录，文件里只有 3 条。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string table = folder.write(c.name, c.bytes);
        const Printed printed =
            printLabel(folder, boundLabel(DataSourceKind::DBase, table,
                                          "select * from [" + std::string(c.name) + "]", "CODE", c.labels));
        EXPECT_NE(printed.exitCode, 0) << printed.standardError;
        EXPECT_FALSE(printed.pdf);
        EXPECT_NE(printed.standardError.find("“" + table + "”" + c.reason), std::string::npos)
            << printed.standardError;
        EXPECT_EQ(printed.standardError.find("DBF file"), std::string::npos) << printed.standardError;
        expectOnlyProgramLines(printed.standardError);
    }
    // The file that holds what it counts prints, and says nothing.
    const std::string whole = folder.write("whole.dbf", dbaseBytes(3, 3));
    const Printed printed =
        printLabel(folder, boundLabel(DataSourceKind::DBase, whole, "select * from [whole.dbf]", "CODE", 3));
    EXPECT_EQ(printed.exitCode, 0) << printed.standardError;
    EXPECT_TRUE(printed.pdf);
    EXPECT_EQ(printed.standardError, "");
}

// Every EDB file is read with SQLCipher, enciphered or not: without it the
// source says what the loader said, not that a password is wrong.
TEST(RefusedSources, AnEdbSourceWithoutSqlcipherSaysWhatTheLoaderSaid) {
    ScratchFolder folder;
    const std::string edb = folder.file("goods.edb");
    ASSERT_TRUE(writeEdbFile(edb, "", EdbTable{"goods", {"code"}, {{"A1"}, {"A2"}}}));
    ScratchFolder libraries;
    const std::string fake = libraries.write("libsqlcipher.so.0", "not a library");
    const Printed printed =
        printLabel(folder, boundLabel(DataSourceKind::Edb, edb, "", "code", 2), libraries.path());
    EXPECT_EQ(printed.exitCode, 1) << printed.standardError;
    EXPECT_FALSE(printed.pdf);
    EXPECT_NE(printed.standardError.find("：" + fake + ": "), std::string::npos) << printed.standardError;
    EXPECT_EQ(printed.standardError.find("密码"), std::string::npos) << printed.standardError;
    expectOnlyProgramLines(printed.standardError);
    // With it, the same file prints.
    const Printed withLibrary = printLabel(folder, boundLabel(DataSourceKind::Edb, edb, "", "code", 2));
    EXPECT_EQ(withLibrary.exitCode, 0) << withLibrary.standardError;
    EXPECT_TRUE(withLibrary.pdf);
}

}  // namespace
}  // namespace pelvanto
