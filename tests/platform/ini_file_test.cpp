/*
 * Checks IniFile reads, verbatim reads, writes, removals and batched changes against a
 * Pvsystem.ini in a temporary folder, plus the program-wide setting helpers. The fixture writes
 * and reads the file's raw bytes, so a check can compare the exact layout a write leaves, CR/LF
 * line ends included. The counters settingsWriteCount and settingsFileReadCount show how often the
 * file was rewritten or read from disk. These counters back the checks on batched writes and on
 * keeping the parsed file between reads.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace pelvanto {
namespace {

class IniFileTest : public ::testing::Test {
  protected:
    // Each test has its own temporary folder, made with the fixture and removed with it, so tests
    // never share a settings file.
    std::string path() const { return dir.path().toStdString() + "/Pvsystem.ini"; }

    // The stream is a temporary, so the text is flushed and closed before the next statement reads
    // it; binary mode keeps "\r\n" as written.
    void put(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }

    std::string contents() const {
        std::ifstream in(path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    QTemporaryDir dir;
};

// The file is still missing at the first read and is created only afterwards, so the same object
// must notice a file that appeared after it was made.
TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault) {
    IniFile ini(path());
    EXPECT_EQ(ini.read("Systemset", "pagecolor", "8421504"), "8421504");
    put("[Systemset]\npagecolor=1\n");
    EXPECT_EQ(ini.read("Systemset", "linecolor", "16711680"), "16711680");
    EXPECT_EQ(ini.read("Editset", "pagecolor", "x"), "x");
    EXPECT_EQ(ini.read("Systemset", "pagecolor", "x"), "1");
}

TEST_F(IniFileTest, VerbatimReadKeepsBlanksAndQuotesSoOnlyAnExactOneIsOne) {
    struct Case {
        const char* stored;
        const char* verbatim;
    };
    // A verbatim read keeps blanks and quotes inside the value but drops the line's trailing CR
    // ("1 \r\n" gives "1 "); blanks before the key and the key's letter case do not matter.
    const Case cases[] = {
        {"ynchk=1\n", "1"},         {"ynchk= 1\n", " 1"}, {"ynchk=01\n", "01"}, {"ynchk=1 \r\n", "1 "},
        {"ynchk=\"1\"\n", "\"1\""}, {"ynchk=\n", ""},     {"  YNCHK=1\n", "1"}, {"other=1\n", "dflt"},
    };
    IniFile ini(path());
    for (const Case& c : cases) {
        put(std::string("[Verchk]\n") + c.stored);
        EXPECT_EQ(ini.readVerbatim("Verchk", "ynchk", "dflt"), c.verbatim) << c.stored;
    }
    // What a write stores, the verbatim read gives back.
    ASSERT_TRUE(ini.write("Verchk", "ynchk", " 1"));
    EXPECT_EQ(ini.readVerbatim("Verchk", "ynchk", "1"), " 1");
}

TEST_F(IniFileTest, NamesMatchWithoutCaseAndMayHoldBlanks) {
    // Unlike readVerbatim, read trims blanks around names and values and drops the surrounding
    // quotes, so "\"/labels/b c.kvx\"" reads as /labels/b c.kvx.
    put("; comment\n[SYSTEMSET]\n  PageColor = 255  \n[Recent file list]\n1=/labels/a.kvx\n2 = \"/labels/b "
        "c.kvx\"\n");
    IniFile ini(path());
    EXPECT_EQ(ini.read("Systemset", "pagecolor", ""), "255");
    EXPECT_EQ(ini.read("recent FILE list", "1", ""), "/labels/a.kvx");
    EXPECT_EQ(ini.read("Recent file list", "2", ""), "/labels/b c.kvx");
    EXPECT_EQ(ini.read("Recent file list", "3", "none"), "none");
    // A key of another section is not found across the section border.
    EXPECT_EQ(ini.read("Recent file list", "pagecolor", "d"), "d");
}

TEST_F(IniFileTest, WritingOneKeyKeepsEveryOtherLine) {
    const std::string before =
        "; settings\r\n[Systemset]\r\nPageColor=1\r\nlinecolor = 2 ; note\r\n\r\n[Editset]\r\nondotim=10\r\n";
    put(before);
    IniFile ini(path());
    ASSERT_TRUE(ini.write("systemset", "pagecolor", "16777215"));
    EXPECT_EQ(contents(),
              "; settings\r\n[Systemset]\r\nPageColor=16777215\r\nlinecolor = 2 ; "
              "note\r\n\r\n[Editset]\r\nondotim=10\r\n");

    // A new key goes to the end of its section, before the blank separator.
    ASSERT_TRUE(ini.write("Systemset", "ruleunits", "0"));
    EXPECT_EQ(contents(),
              "; settings\r\n[Systemset]\r\nPageColor=16777215\r\nlinecolor = 2 ; note\r\nruleunits=0\r\n\r\n"
              "[Editset]\r\nondotim=10\r\n");

    // A new section goes to the end of the file.
    ASSERT_TRUE(ini.write("Recent file list", "1", "/tmp/标签.kvx"));
    EXPECT_EQ(ini.read("recent file list", "1", ""), "/tmp/标签.kvx");
    EXPECT_EQ(ini.read("Editset", "ondotim", ""), "10");
    EXPECT_NE(contents().find("[Recent file list]\r\n1=/tmp/标签.kvx\r\n"), std::string::npos);
}

TEST_F(IniFileTest, WritingCreatesTheFileAndRemovingKeepsTheRest) {
    IniFile ini(path());
    ASSERT_TRUE(ini.write("Loginpass", "Loginwin", "1"));
    ASSERT_TRUE(ini.write("Verchk", "ynchk", "0"));
    // A file the writer creates itself gets plain "\n" line ends.
    EXPECT_EQ(contents(), "[Loginpass]\nLoginwin=1\n[Verchk]\nynchk=0\n");
    ASSERT_TRUE(ini.remove("LOGINPASS", "loginwin"));
    // Removing the last key leaves its section header in place.
    EXPECT_EQ(contents(), "[Loginpass]\n[Verchk]\nynchk=0\n");
    // Removing a key that is not there still counts as success.
    EXPECT_TRUE(ini.remove("Loginpass", "absent"));
    EXPECT_EQ(ini.read("Loginpass", "Loginwin", "default"), "default");
}

// A change of several keys (the recent-file list) is one rewrite of the
// file, and none when the file already holds it; one refused change refuses
// them all.
TEST_F(IniFileTest, SeveralChangesAreOneWrite) {
    put("[Recent file list]\n1=/a.kvx\n2=/b.kvx\n3=/c.kvx\n[Verchk]\nynchk=1\n");
    IniFile ini(path());
    // A change of std::nullopt removes the key, here key 4, which is absent. Key 5 is new and goes
    // to the end of its section, before [Verchk].
    const std::vector<SettingChange> changes = {{"Recent file list", "1", "/c.kvx"},
                                                {"Recent file list", "2", "/a.kvx"},
                                                {"Recent file list", "3", "/b.kvx"},
                                                {"Recent file list", "4", std::nullopt},
                                                {"Recent file list", "5", "/d.kvx"}};
    const uint64_t before = settingsWriteCount();
    ASSERT_TRUE(ini.change(changes));
    EXPECT_EQ(settingsWriteCount(), before + 1);
    EXPECT_EQ(contents(), "[Recent file list]\n1=/c.kvx\n2=/a.kvx\n3=/b.kvx\n5=/d.kvx\n[Verchk]\nynchk=1\n");
    // The second identical batch finds every value already in place, so the write counter does not
    // move.
    ASSERT_TRUE(ini.change(changes));
    EXPECT_EQ(settingsWriteCount(), before + 1);
    // The line break in the second change refuses the whole batch, so the valid first change to
    // ynchk is not stored either.
    EXPECT_FALSE(ini.change({{"Verchk", "ynchk", "0"}, {"Verchk", "bad", "line\nbreak"}}));
    EXPECT_EQ(ini.read("Verchk", "ynchk", ""), "1");
    EXPECT_EQ(settingsWriteCount(), before + 1);
}

TEST_F(IniFileTest, ValuesWithLineBreaksAndBadNamesAreRefused) {
    put("[Otherset]\nlanguage=0\n");
    IniFile ini(path());
    // A value holding CR or LF could start a new section such as [Loginpass]; such values are
    // refused, as are names containing ']' or '=', and an empty section.
    EXPECT_FALSE(ini.write("Otherset", "language", "1\r\n[Loginpass]\r\nLoginwin=0"));
    EXPECT_FALSE(ini.write("Otherset", "language", "1\n"));
    EXPECT_FALSE(ini.write("Other]set", "language", "1"));
    EXPECT_FALSE(ini.write("Otherset", "lang=uage", "1"));
    EXPECT_FALSE(ini.write("", "language", "1"));
    EXPECT_EQ(contents(), "[Otherset]\nlanguage=0\n");
    // "=" inside a value is fine.
    ASSERT_TRUE(ini.write("Otherset", "language", "a=b"));
    EXPECT_EQ(ini.read("Otherset", "language", ""), "a=b");
}

TEST_F(IniFileTest, FileWithoutFinalNewlineGetsOneWhenExtended) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"[Newlabel]\npaperwi=210.00", "[Newlabel]\npaperwi=210.00\npaperhi=297.00\n"},
        // A last line that already ends in CR keeps its value as it was.
        {"[Newlabel]\r\npaperwi=210.00\r", "[Newlabel]\r\npaperwi=210.00\r\npaperhi=297.00\r\n"},
    };
    IniFile ini(path());
    for (const Case& c : cases) {
        put(c.before);
        // The new key starts on a line of its own: a newline is added after the last value first,
        // using the file's own line end.
        ASSERT_TRUE(ini.write("Newlabel", "paperhi", "297.00"));
        EXPECT_EQ(contents(), c.after) << c.before;
        // The old last value reads back without the CR that ended the second file.
        EXPECT_EQ(ini.readVerbatim("Newlabel", "paperwi", ""), "210.00");
    }
}

TEST_F(IniFileTest, ByteOrderMarkIsReadPastAndKept) {
    // The key before any section header belongs to no section, so it does not answer for
    // [Otherset]; the byte order mark is kept when the file is rewritten.
    put("\xEF\xBB\xBFlanguage=9\n[Otherset]\nlanguage=2\n");
    IniFile ini(path());
    EXPECT_EQ(ini.read("Otherset", "language", ""), "2");
    ASSERT_TRUE(ini.write("Otherset", "language", "1"));
    EXPECT_EQ(contents(), "\xEF\xBB\xBFlanguage=9\n[Otherset]\nlanguage=1\n");
    put("\xEF\xBB\xBF[Otherset]\nlanguage=2\n");
    EXPECT_EQ(ini.read("otherset", "language", ""), "2");
}

TEST_F(IniFileTest, AFifoInTheFilesPlaceGivesDefaultsAndIsNotWritten) {
    ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    IniFile ini(path());
    EXPECT_EQ(ini.read("Systemset", "ruleunits", "1"), "1");
    EXPECT_FALSE(ini.write("Systemset", "ruleunits", "0"));
}

TEST_F(IniFileTest, ALargeFileIsReadAgainOnceItChanges) {
    // Above the size from which the parsed file is kept between reads.
    const std::string filler(std::size_t{512} << 10, 'x');
    put("[A]\nfill=" + filler + "\nk=1\n");
    IniFile ini(path());
    EXPECT_EQ(ini.read("A", "k", ""), "1");
    EXPECT_EQ(ini.read("A", "fill", "").size(), filler.size());
    ASSERT_TRUE(ini.write("A", "k", "2"));
    EXPECT_EQ(ini.read("A", "k", ""), "2");
    // The path stays the same while the content changes, so the kept copy must be checked against
    // the file on disk.
    put("[A]\nfill=" + filler + "\nk=33\n");  // rewritten in place
    EXPECT_EQ(ini.read("A", "k", ""), "33");
}

// Reads until the file is kept between reads: one changed just before it was
// read is read again until that change lies further back than a change
// without new file times could.
bool readUntilKept(const IniFile& ini) {
    // The loop gives up after 30 seconds of wall time and returns false, which fails the ASSERT at
    // the call.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        (void)ini.read("A", "k", "");
        // Two reads back to back: if the second leaves the disk-read counter unchanged, the parsed
        // file is being reused.
        const uint64_t before = settingsFileReadCount();
        (void)ini.read("A", "k", "");
        if (settingsFileReadCount() == before) return true;
    }
    return false;
}

TEST_F(IniFileTest, TheFileIsReadOnceAndAgainWhenItChangedOnDisk) {
    put("[A]\nk=1\n[B]\nother=x\n");
    IniFile ini(path());
    ASSERT_TRUE(readUntilKept(ini));
    uint64_t reads = settingsFileReadCount();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(ini.read("A", "k", ""), "1");
        EXPECT_EQ(ini.read("b", "OTHER", ""), "x");
        EXPECT_EQ(ini.read("B", "missing", "d"), "d");
    }
    // Sixty reads across two sections, with case-folded names and a missing key, cause no disk
    // read once the file is kept.
    EXPECT_EQ(settingsFileReadCount(), reads);

    // Our own write is kept as written, and the file holds it.
    ASSERT_TRUE(ini.write("A", "k", "22"));
    reads = settingsFileReadCount();
    EXPECT_EQ(ini.read("A", "k", ""), "22");
    EXPECT_EQ(ini.read("B", "other", ""), "x");
    // The object's own write updates its kept copy, so reading back costs no disk read.
    EXPECT_EQ(settingsFileReadCount(), reads);
    EXPECT_EQ(contents(), "[A]\nk=22\n[B]\nother=x\n");

    // Another program's changes: the file replaced by one of the same size,
    // written in place with another size and with the same size, removed.
    {
        const std::string other = dir.path().toStdString() + "/other.ini";
        std::ofstream(other, std::ios::binary) << "[A]\nk=33\n[B]\nother=x\n";
        // rename swaps in a different file of the same size, so neither path nor size alone shows
        // the change.
        ASSERT_EQ(::rename(other.c_str(), path().c_str()), 0);
    }
    EXPECT_EQ(ini.read("A", "k", ""), "33");
    put("[A]\nk=4444\n");
    EXPECT_EQ(ini.read("A", "k", ""), "4444");
    EXPECT_EQ(ini.read("B", "other", "gone"), "gone");
    // Same size as the previous content and written in place, so change detection must not rest on
    // size alone.
    put("[A]\nk=5555\n");
    EXPECT_EQ(ini.read("A", "k", ""), "5555");
    ASSERT_EQ(::unlink(path().c_str()), 0);
    EXPECT_EQ(ini.read("A", "k", "none"), "none");
    // A write after another program's change keeps that change.
    put("[A]\nk=6\n[C]\nc=1\n");
    ASSERT_TRUE(ini.write("A", "k", "7"));
    // The write starts from the file as it now is on disk, so section [C], added outside the
    // object, survives.
    EXPECT_EQ(contents(), "[A]\nk=7\n[C]\nc=1\n");
}

TEST_F(IniFileTest, MissingFolderFailsTheWrite) {
    IniFile ini(dir.path().toStdString() + "/missing/Pvsystem.ini");
    // The missing folder is not created; the write just fails.
    EXPECT_FALSE(ini.write("Systemset", "pagecolor", "1"));
}

TEST_F(IniFileTest, ProgramSettingsLiveInTheProgramFolder) {
    const char* old = std::getenv("PELVANTO_HOME");
    const std::string saved = old ? old : "";
    ::setenv("PELVANTO_HOME", dir.path().toUtf8().constData(), 1);
    // The settings file is Pvsystem.ini directly in the folder named by PELVANTO_HOME.
    EXPECT_EQ(settingsFilePath(), path());
    EXPECT_EQ(readSettingInt("Editset", "ondotim", "10"), 10);
    ASSERT_TRUE(writeSetting("Editset", "ondotim", "2.9"));
    // The stored text "2.9" reads as 2 because readSettingInt truncates, while readSettingNumber
    // keeps 2.9.
    EXPECT_EQ(readSettingInt("Editset", "ondotim", "10"), 2);
    EXPECT_DOUBLE_EQ(readSettingNumber("Editset", "ondotim", "10"), 2.9);
    ASSERT_TRUE(writeSetting("Editset", "ondotim", "many"));
    // Text with no leading number reads as 0, not as the default; only a missing key gives the
    // default, as after the removal.
    EXPECT_EQ(readSettingInt("Editset", "ondotim", 10), 0);
    ASSERT_TRUE(removeSetting("Editset", "ondotim"));
    EXPECT_EQ(readSettingInt("Editset", "ondotim", 10), 10);
    if (old)
        ::setenv("PELVANTO_HOME", saved.c_str(), 1);
    else
        ::unsetenv("PELVANTO_HOME");
}

}  // namespace
}  // namespace pelvanto
