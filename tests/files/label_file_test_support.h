#pragma once
// Shared pieces of the label file tests: a private program folder (settings
// file, no translation library), a sample document holding every object kind,
// and a writer that produces label files with chosen faults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/records.h"
#include "files/label_file_format.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/typed_file.h"

namespace pelvanto::test {

// Each test runs in a program folder of its own, so the settings file and the
// (absent) translation library are under the test's control.
class LabelFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() /
               ("pelvanto_files_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const char* old = std::getenv("PELVANTO_HOME");
        hadHome_ = old != nullptr;
        if (old) oldHome_ = old;
        ::setenv("PELVANTO_HOME", dir_.c_str(), 1);
        resetProgram();
        guard_ = std::make_unique<PromptsGuard>(prompts_);
    }
    void TearDown() override {
        guard_.reset();
        resetProgram();
        if (hadHome_)
            ::setenv("PELVANTO_HOME", oldHome_.c_str(), 1);
        else
            ::unsetenv("PELVANTO_HOME");
        std::filesystem::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void setOrigin(int x, int y, int rulerX, int rulerY) {
        writeSetting("Systemset", "labelwist", std::to_string(x));
        writeSetting("Systemset", "labelhist", std::to_string(y));
        writeSetting("Systemset", "rulewimi", std::to_string(rulerX));
        writeSetting("Systemset", "rulehimi", std::to_string(rulerY));
    }

    std::filesystem::path dir_;
    ScriptedPrompts prompts_;

  private:
    bool hadHome_ = false;
    std::string oldHome_;
    std::unique_ptr<PromptsGuard> guard_;
};

// A document with every object kind and every field set to a value of its
// own, with Chinese texts, empty texts, picture bytes (NUL bytes included),
// an empty and an odd point list. Its origin is (0, 0) with rulers -100.
// Its layers are numbered by numberLayersInReverse.
LabelDocument sampleDocument();

// Numbers the objects as the designer numbers a label, each on a layer of
// its own and its sequence number the same, the page's layer count the
// object count, drawn in the reverse of the lists' order: the reader keeps
// such numbers as they are (it numbers others afresh).
void numberLayersInReverse(LabelDocument& doc);

// The plain content of a label file: what the enciphered layer holds.
std::string plainContent(const std::string& path, const std::string& password = labelFilePassword(),
                         int strength = kLabelFileStrength);

// Writes a document like writeLabelFile, with faults on request.
struct FaultyWriter {
    std::string signature = std::string(kLabelFileSignature);
    std::string marker = labelFileMarkerBytes();
    std::string password = labelFilePassword();
    int strength = kLabelFileStrength;
    // Stop after this many values (the signature and the marker count as
    // values, as does every count and point value).
    std::size_t stopAfter = std::numeric_limits<std::size_t>::max();
    // Replace the count of list number `countList` (0 = barcodes ... 13 =
    // guide lines) by `countValue`.
    int countList = -1;
    int32_t countValue = 0;
    // Stored as the label password text as it stands (no verifier).
    bool rawPassword = false;

    bool write(const LabelDocument& document, const std::string& path) const;
};

// The values of one group walk, as type letters: i int, b bool, f float,
// t text, y byte set.
struct TypeSignature {
    std::string letters;
    void operator()(const int32_t&) { letters += 'i'; }
    void operator()(const bool&) { letters += 'b'; }
    void operator()(const float&) { letters += 'f'; }
    void operator()(const std::string&) { letters += 't'; }
    void operator()(const ByteBlock&) { letters += 'y'; }
    void labelPassword(const std::string& s) { (*this)(s); }
};

template <class Record>
std::string groupSignature() {
    TypeSignature signature;
    const Record record{};
    walkObjectGroup(signature, record);
    return signature.letters;
}

}  // namespace pelvanto::test
