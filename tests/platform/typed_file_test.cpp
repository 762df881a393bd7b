/*
 * Tests TypedValueFile, a file of typed values guarded by a password and a strength number. A
 * writer is made with create, fed ints, floats, texts, byte arrays and bools in order, and nothing
 * replaces the target until close. A reader opens the file only with the same password and
 * strength, then reads the values back in the same order; a read that fails changes neither its
 * target nor the read position. The fixture supplies paths in a temporary folder, raw byte access
 * for damaging files, and a sample file. The last test covers where the passwords come from.
 */
#include "platform/typed_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/ini_file.h"

namespace pelvanto {
namespace {

const std::string kPassword = "Qoxit&4826pz梅Wen#Dulas岳@Fenwickle*rug";

class TypedFileTest : public ::testing::Test {
  protected:
    // Paths are taken under the fixture's temporary folder, so every file the tests make is
    // removed with it.
    std::string file(const char* name = "label.kvx") const { return dir.path().toStdString() + "/" + name; }

    std::string bytesOf(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    void putBytes(const std::string& path, const std::string& bytes) const {
        // trunc matters: writing a shorter prefix over a longer file must leave only that prefix.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Writes a small label-like file and returns its path.
    std::string writeSample(const char* name = "label.kvx", int strength = 7) const {
        TypedValueFile f;
        EXPECT_TRUE(f.create(file(name), kPassword, strength));
        EXPECT_TRUE(f.writeValues(std::string("Kelvorn"), std::vector<uint8_t>{1, 2, 3}));
        EXPECT_TRUE(f.writeValues(int32_t{10000000}, std::string("新标签1"), true, 210.0f));
        EXPECT_TRUE(f.close());
        return file(name);
    }

    bool opens(const std::string& path, const std::string& password = kPassword, int strength = 7) const {
        TypedValueFile f;
        return f.openForReading(path, password, strength);
    }

    // Files in the folder, so tests can tell that no temporary file is left.
    QStringList entries() const {
        // Hidden is included so a leftover temporary file whose name starts with a dot would still
        // be counted.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

TEST_F(TypedFileTest, EveryTypedValueRoundTrips) {
    const std::vector<int32_t> ints = {
        0, 1, -1, -123456, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    std::vector<float> floats = {0.0f,
                                 -0.0f,
                                 1.5f,
                                 -3.25e-3f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::max()};
    float quietNan;
    // A quiet NaN with a payload; comparing bits checks that the payload survives, not merely that
    // the value is a NaN.
    const uint32_t nanBits = 0x7fc12345;
    std::memcpy(&quietNan, &nanBits, 4);
    floats.push_back(quietNan);
    // The texts cover empty, CJK, four-byte UTF-8 and one longer than 65535 bytes.
    const std::vector<std::string> texts = {"", "Kelvorn", "条码 ABC 新标签", std::string(70000, 'x'), "😀"};
    std::vector<uint8_t> allBytes(256);
    for (int i = 0; i < 256; ++i) allBytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
    // Byte arrays holding zeros must survive whole, unlike texts, which end at their first zero
    // byte in the layout tested below.
    const std::vector<std::vector<uint8_t>> byteSets = {{}, {0}, {0, 0, 0}, allBytes};

    TypedValueFile out;
    ASSERT_TRUE(out.create(file(), kPassword, 7));
    for (int32_t v : ints) ASSERT_TRUE(out.writeInt(v));
    for (float v : floats) ASSERT_TRUE(out.writeFloat(v));
    for (const auto& v : texts) ASSERT_TRUE(out.writeText(v));
    for (const auto& v : byteSets) ASSERT_TRUE(out.writeBytes(v));
    ASSERT_TRUE(out.writeValues(true, false));
    ASSERT_TRUE(out.close());

    TypedValueFile in;
    ASSERT_TRUE(in.openForReading(file(), kPassword, 7));
    for (int32_t v : ints) {
        // Every target is preset to a value other than the expected one, so a read that set
        // nothing would show.
        int32_t r = 7;
        ASSERT_TRUE(in.readInt(r));
        EXPECT_EQ(r, v);
    }
    for (float v : floats) {
        float r = 7;
        ASSERT_TRUE(in.readFloat(r));
        // Bits are compared, because == would treat -0.0 as equal to 0.0 and a NaN as unequal to
        // itself.
        EXPECT_EQ(bitsOf(r), bitsOf(v));
    }
    for (const auto& v : texts) {
        std::string r = "old";
        ASSERT_TRUE(in.readText(r));
        EXPECT_EQ(r, v);
    }
    for (const auto& v : byteSets) {
        std::vector<uint8_t> r = {9};
        ASSERT_TRUE(in.readBytes(r));
        EXPECT_EQ(r, v);
    }
    bool t = false, f = true;
    ASSERT_TRUE(in.readValues(t, f));
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
    // All content was consumed. A read past the end fails and leaves its target at 5.
    EXPECT_EQ(in.remaining(), 0u);
    int32_t beyond = 5;
    EXPECT_FALSE(in.readInt(beyond));
    EXPECT_EQ(beyond, 5);
}

TEST_F(TypedFileTest, ContentLayoutStartsWithTheFirstTextsBytes) {
    TypedValueFile out;
    ASSERT_TRUE(out.create(file(), kPassword, 7));
    ASSERT_TRUE(out.writeValues(std::string("AB"), std::vector<uint8_t>{1, 2}, int32_t{-2}, 1.0f, true));
    ASSERT_TRUE(out.close());

    TypedValueFile in;
    ASSERT_TRUE(in.openForReading(file(), kPassword, 7));
    std::string raw;
    ASSERT_TRUE(in.readRaw(in.remaining(), raw));
    // Worked layout of the 21 bytes. "AB" is written with a closing zero and no length. The byte
    // array is a four-byte little-endian count 2, then its bytes. -2 is written as fe ff ff ff and
    // 1.0f as 00 00 80 3f, both little-endian. true is a four-byte 1.
    const std::string expected(
        "AB\0"
        "\x02\0\0\0"
        "\x01\x02"
        "\xfe\xff\xff\xff"
        "\0\0\x80\x3f"
        "\x01\0\0\0",
        21);
    EXPECT_EQ(raw, expected);

    in.rewind();
    ASSERT_TRUE(in.readRaw(2, raw));
    EXPECT_EQ(raw, "AB");
    // Asking for 100 bytes with 19 left fails and leaves the position at 2.
    EXPECT_FALSE(in.readRaw(100, raw));  // more than remains: position unchanged
    std::string text;
    // rewind returns to the start of the content, so the first text can be read again as a text.
    in.rewind();
    ASSERT_TRUE(in.readText(text));
    EXPECT_EQ(text, "AB");
}

TEST_F(TypedFileTest, OpenFailsCleanly) {
    const std::string good = writeSample();
    const std::string bytes = bytesOf(good);
    ASSERT_TRUE(opens(good));

    EXPECT_FALSE(opens(good, kPassword + "x")) << "wrong password";
    EXPECT_FALSE(opens(good, "")) << "empty password";
    EXPECT_FALSE(opens(good, kPassword, 9)) << "wrong strength";
    EXPECT_FALSE(opens(file("absent.kvx"))) << "missing file";
    EXPECT_FALSE(opens(dir.path().toStdString())) << "a folder";

    const std::string cut = file("cut.kvx");
    // Every prefix listed, from empty up to one byte short of the whole file, must be refused, and
    // so must one extra byte.
    for (std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{8}, std::size_t{32},
                               std::size_t{47}, std::size_t{48}, bytes.size() / 2, bytes.size() - 1}) {
        putBytes(cut, bytes.substr(0, length));
        EXPECT_FALSE(opens(cut)) << "cut at " << length;
    }
    putBytes(cut, bytes + "x");
    EXPECT_FALSE(opens(cut)) << "a byte appended";

    // A one-bit change at each offset listed, from the first byte to the last, must be refused.
    for (std::size_t at : {std::size_t{0}, std::size_t{4}, std::size_t{6}, std::size_t{10}, std::size_t{40},
                           bytes.size() / 2, bytes.size() - 1}) {
        std::string flipped = bytes;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
        putBytes(cut, flipped);
        EXPECT_FALSE(opens(cut)) << "flipped byte " << at;
    }

    putBytes(cut, std::string(200, '\0'));
    EXPECT_FALSE(opens(cut)) << "not a typed-value file";

    const std::string fifo = file("fifo.kvx");
    // Opening the FIFO must return false without blocking, since no writer ever opens the other
    // end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(opens(fifo)) << "a FIFO neither hangs nor opens";
}

TEST_F(TypedFileTest, CountsLargerThanTheFileFailWithoutTouchingTheTarget) {
    TypedValueFile out;
    ASSERT_TRUE(out.create(file(), kPassword, 7));
    // -1 read as a count is 0xffffffff. 100 is more than the 8 bytes that follow. The last value
    // has four nonzero bytes and no zero after them.
    ASSERT_TRUE(out.writeValues(int32_t{-1}, int32_t{100}, int32_t{0x41414141}));
    ASSERT_TRUE(out.close());

    TypedValueFile in;
    ASSERT_TRUE(in.openForReading(file(), kPassword, 7));
    std::vector<uint8_t> bytes = {7, 7};
    // The failed read leaves both the target and the position unchanged, so the next readInt takes
    // the same -1.
    EXPECT_FALSE(in.readBytes(bytes)) << "a length of 4 GB";
    EXPECT_EQ(bytes, (std::vector<uint8_t>{7, 7}));
    int32_t skip = 0;
    ASSERT_TRUE(in.readInt(skip));
    EXPECT_FALSE(in.readBytes(bytes)) << "a length of 100 with 8 bytes left";
    ASSERT_TRUE(in.readInt(skip));
    std::string text = "kept";
    // A text runs to a zero byte; none follows, so the read fails and "kept" stays.
    EXPECT_FALSE(in.readText(text)) << "a text without its end";
    EXPECT_EQ(text, "kept");
    float f = 0;
    EXPECT_TRUE(in.readFloat(f)) << "the failed read left the position where it was";
    // Those same four bytes read back as a float; after that nothing remains, so a second float
    // fails.
    EXPECT_FALSE(in.readFloat(f));
}

TEST_F(TypedFileTest, ReadingAndWritingNeedTheRightMode) {
    TypedValueFile f;
    int32_t v = 0;
    std::string raw;
    // A file never opened refuses reads and writes, yet close still reports success.
    EXPECT_FALSE(f.readInt(v));
    EXPECT_FALSE(f.readRaw(0, raw));
    EXPECT_FALSE(f.writeInt(1));
    EXPECT_TRUE(f.close());
    ASSERT_TRUE(f.create(file(), kPassword, 7));
    // A file being written cannot be read.
    EXPECT_FALSE(f.readInt(v));
    ASSERT_TRUE(f.close());
    ASSERT_TRUE(f.openForReading(file(), kPassword, 7));
    EXPECT_FALSE(f.writeInt(1));
    // create followed at once by close makes a file that opens with zero bytes of content.
    EXPECT_EQ(f.remaining(), 0u);  // an empty content is a valid file
}

TEST_F(TypedFileTest, ASaveNeverLeavesAHalfWrittenFile) {
    const std::string path = writeSample();
    const std::string original = bytesOf(path);

    {
        // The save is abandoned because close was never called; the file on disk keeps the
        // sample's bytes.
        TypedValueFile abandoned;
        ASSERT_TRUE(abandoned.create(path, kPassword, 7));
        ASSERT_TRUE(abandoned.writeText("half"));
        // Going out of scope without close() abandons the save.
    }
    EXPECT_EQ(bytesOf(path), original);

    TypedValueFile discarded;
    ASSERT_TRUE(discarded.create(path, kPassword, 7));
    ASSERT_TRUE(discarded.writeText("half"));
    discarded.discard();
    EXPECT_EQ(bytesOf(path), original);
    // discard keeps the original and leaves no temporary file beside it, Hidden files included.
    EXPECT_EQ(entries(), QStringList{"label.kvx"}) << "no temporary file is left";

    TypedValueFile replaced;
    ASSERT_TRUE(replaced.create(path, kPassword, 7));
    ASSERT_TRUE(replaced.writeText("new"));
    // Only close replaces the target; the file reopens holding just the new text.
    ASSERT_TRUE(replaced.close());
    TypedValueFile in;
    ASSERT_TRUE(in.openForReading(path, kPassword, 7));
    std::string text;
    ASSERT_TRUE(in.readText(text));
    EXPECT_EQ(text, "new");
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(entries(), QStringList{"label.kvx"});
}

TEST_F(TypedFileTest, CreateFailsWhereNoFileCanBeWritten) {
    // A missing parent folder, a folder itself and an empty path each make create fail.
    EXPECT_FALSE(TypedValueFile().create(file("missing/label.kvx"), kPassword, 7));
    EXPECT_FALSE(TypedValueFile().create(dir.path().toStdString(), kPassword, 7));
    EXPECT_FALSE(TypedValueFile().create("", kPassword, 7));
}

TEST_F(TypedFileTest, CreateRefusesAReadOnlyFile) {
    // Root writes past file modes, so a read-only file would not make create fail.
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    const std::string path = writeSample();
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(TypedValueFile().create(path, kPassword, 7));
    ::chmod(path.c_str(), 0644);
}

TEST_F(TypedFileTest, FilePasswordsAreSettingsWithBuiltInDefaults) {
    const char* old = std::getenv("PELVANTO_HOME");
    const std::string saved = old ? old : "";
    ::setenv("PELVANTO_HOME", dir.path().toUtf8().constData(), 1);
    // With no setting written, both passwords have built-in defaults, and the label one equals
    // kPassword used above.
    EXPECT_EQ(filePassword(FilePassword::LabelFiles), kPassword);
    EXPECT_EQ(filePassword(FilePassword::LoginFile), "entry@qorvast-tib@marzipans");
    ASSERT_TRUE(writeSetting("Filepass", "loginfile", "site-specific"));
    // A loginfile entry under Filepass overrides only the login file password; label files keep
    // their default.
    EXPECT_EQ(filePassword(FilePassword::LoginFile), "site-specific");
    EXPECT_EQ(filePassword(FilePassword::LabelFiles), kPassword);
    if (old)
        ::setenv("PELVANTO_HOME", saved.c_str(), 1);
    else
        ::unsetenv("PELVANTO_HOME");
}

}  // namespace
}  // namespace pelvanto
