// Writing and reading label files: round trips, the origin move, the failure
// table, the label password and the label tip.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>

#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "files/label_password.h"
#include "label_file_test_support.h"
#include "platform/codepage.h"

namespace pelvanto::test {
namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file's content with exactly these bytes, truncating any longer old content.
void putFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

using LabelFileReadWrite = LabelFileTest;

TEST_F(LabelFileReadWrite, EveryObjectKindRoundTrips) {
    // This is the same origin and rulers that sampleDocument holds, so reading moves no object and
    // the read document can equal the written one.
    setOrigin(0, 0, -100, -100);
    const LabelDocument written = sampleDocument();
    const std::string file = path("all.kvx");
    ASSERT_TRUE(writeLabelFile(written, file));

    LabelDocument read;
    read.barcodes.resize(5);  // replaced, not appended to
    ASSERT_TRUE(readLabelFile(file, read));
    // The sample has no password and its tip flag is off, so reading it shows no prompt.
    EXPECT_TRUE(prompts_.shown().empty());

    LabelDocument expected = written;
    // The reader sets filePath to the path it read from, so that is the only field of the expected
    // info that differs from what was written.
    expected.info.filePath = file;
    EXPECT_EQ(read.info, expected.info);
    EXPECT_EQ(read.printLayout, expected.printLayout);
    EXPECT_EQ(read.page, expected.page);
    EXPECT_EQ(read.barcodes, expected.barcodes);
    EXPECT_EQ(read.curves, expected.curves);
    EXPECT_EQ(read.texts, expected.texts);
    EXPECT_EQ(read.pictures, expected.pictures);
    EXPECT_EQ(read.guideLines, expected.guideLines);
    // The per-part checks above show which part differs; this whole-document comparison also
    // covers the parts they leave out.
    EXPECT_TRUE(read == expected);
    // Point lists: empty, odd and whole ones come back as written.
    EXPECT_TRUE(read.curves[0].points.empty());
    EXPECT_EQ(read.curves[1].points, (PointList{1.5f, 2.5f, 3.5f}));
    // Filler puts a NUL at offset 5 of each 300-byte block, so getting the full size back shows
    // the bytes are not cut at a NUL.
    EXPECT_EQ(read.pictures[0].pictureData.size(), 300u);
    EXPECT_TRUE(read.pictures[1].pictureData.empty());
}

TEST_F(LabelFileReadWrite, ChineseTextsAreStoredAsGbkBytes) {
    LabelDocument doc;
    doc.info.workName = "条形码标";
    const std::string file = path("gbk.kvx");
    ASSERT_TRUE(writeLabelFile(doc, file));
    const std::string content = plainContent(file);
    // The expected bytes start past the signature and marker values. Nine bytes are compared so
    // that the NUL after the eight text bytes is checked too.
    const std::size_t at = 8 + 4 + labelFileMarkerBytes().size() + 4;
    EXPECT_EQ(content.substr(at, 9), std::string("\xCC\xF5\xD0\xCE\xC2\xEB\xB1\xEA", 8) + '\0');
}

TEST_F(LabelFileReadWrite, ReadingMovesObjectsToTheOriginOfTheSettings) {
    LabelDocument doc;
    // The file is written with design origin (10, 20). Reading it with the default origin (0, 0)
    // shifts every x by -10 and every y by -20.
    doc.page.designAreaX = 10;
    doc.page.designAreaY = 20;
    doc.page.rulerMinX = -50;
    doc.page.rulerMinY = -60;
    BarcodeObject barcode;
    barcode.x1 = 15.5f, barcode.y1 = 25.0f, barcode.x2 = 40.0f, barcode.y2 = 45.0f;
    barcode.width = 24.5f, barcode.height = 20.0f;
    doc.barcodes.push_back(barcode);
    CurveObject curve;
    curve.x1 = 11, curve.y1 = 21, curve.x2 = 31, curve.y2 = 41;
    curve.points = {12.0f, 22.0f, 30.0f, 40.0f};
    doc.curves.push_back(curve);
    doc.info.filePath = "/elsewhere/old.kvx";
    const std::string file = path("moved.kvx");
    ASSERT_TRUE(writeLabelFile(doc, file));

    // No settings file: origin (0, 0), rulers -100.
    LabelDocument read;
    ASSERT_TRUE(readLabelFile(file, read));
    EXPECT_EQ(read.info.filePath, file);
    EXPECT_EQ(read.page.designAreaX, 0);
    EXPECT_EQ(read.page.designAreaY, 0);
    EXPECT_EQ(read.page.rulerMinX, -100);
    EXPECT_EQ(read.page.rulerMinY, -100);
    // 15.5 - 10 + 0 = 5.5 and 25 - 20 = 5; sizes such as width are not shifted.
    EXPECT_FLOAT_EQ(read.barcodes[0].x1, 5.5f);
    EXPECT_FLOAT_EQ(read.barcodes[0].y1, 5.0f);
    EXPECT_FLOAT_EQ(read.barcodes[0].x2, 30.0f);
    EXPECT_FLOAT_EQ(read.barcodes[0].width, 24.5f);
    // Point values alternate x and y: 12-10, 22-20, 30-10, 40-20.
    EXPECT_EQ(read.curves[0].points, (PointList{2.0f, 2.0f, 20.0f, 20.0f}));

    // Settings that are no numbers, or have fractions, truncate toward zero.
    writeSetting("Systemset", "labelwist", "7.9");
    writeSetting("Systemset", "labelhist", "abc");
    writeSetting("Systemset", "rulewimi", "-3.7");
    // Reading the same file again into the same target picks up the new settings.
    ASSERT_TRUE(readLabelFile(file, read));
    // labelwist 7.9 becomes 7, so x1 is 15.5 - 10 + 7 = 12.5. labelhist "abc" counts as 0, and
    // rulewimi -3.7 becomes -3.
    EXPECT_EQ(read.page.designAreaX, 7);
    EXPECT_EQ(read.page.designAreaY, 0);
    EXPECT_EQ(read.page.rulerMinX, -3);
    EXPECT_FLOAT_EQ(read.barcodes[0].x1, 12.5f);
}

// A barcode, a rectangle, a text and a data source (the lists' order) on the
// layers of a case: the reader leaves each object on a layer of its own,
// 1 ... 4, in the order the file's layers give, its sequence number the same.
TEST_F(LabelFileReadWrite, DamagedLayerNumbersAreNumberedInTheFilesOrder) {
    // Each row gives the layers and sequence numbers written to the four objects and the numbers
    // expected after reading.
    struct Case {
        const char* what;
        int32_t layerCount;
        std::array<int32_t, 4> layers, sequences, numbered;
    };
    // The expected numbers rank the objects by their written layer, with ties kept in list order.
    // Layers 2, 2, 1, 3 put the text first, the barcode second, the rectangle third and the data
    // source fourth, giving 2, 3, 1, 4. Layers 0, -5, 1, 3 give 2, 1, 3, 4.
    const Case cases[] = {
        {"as the designer writes them", 4, {2, 4, 1, 3}, {2, 4, 1, 3}, {2, 4, 1, 3}},
        {"a layer count of 0", 0, {2, 4, 1, 3}, {2, 4, 1, 3}, {2, 4, 1, 3}},
        {"a layer count above the objects", 9, {2, 4, 1, 3}, {2, 4, 1, 3}, {2, 4, 1, 3}},
        {"a layer above the count", 4, {2, 9, 1, 3}, {2, 9, 1, 3}, {2, 4, 1, 3}},
        {"two objects on one layer", 4, {2, 2, 1, 3}, {2, 2, 1, 3}, {2, 3, 1, 4}},
        {"layers 0 and below", 4, {0, -5, 1, 3}, {0, -5, 1, 3}, {2, 1, 3, 4}},
        {"every layer 0", 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 3, 4}},
        {"a sequence number apart from its layer", 4, {2, 4, 1, 3}, {2, 4, 1, 0}, {2, 4, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelDocument doc;
        doc.page.layerCount = c.layerCount;
        doc.barcodes.resize(1);
        doc.rectangles.resize(1);
        doc.texts.resize(1);
        doc.dataSources.resize(1);
        // k runs over the four objects across the lists in forEachObjectList's order, matching the
        // columns of the case arrays.
        size_t k = 0;
        forEachObjectList(doc, [&](auto& list) {
            for (auto& o : list) {
                o.layer = c.layers[k];
                o.sequenceNumber = c.sequences[k];
                ++k;
            }
        });
        const std::string file = path("layers.kvx");
        // Every case writes to the same file name, replacing the previous case's file.
        ASSERT_TRUE(writeLabelFile(doc, file));
        LabelDocument read;
        ASSERT_TRUE(readLabelFile(file, read));
        // Whatever count was written, the count read back is the number of objects, 4.
        EXPECT_EQ(read.page.layerCount, 4);
        std::vector<int32_t> layers, sequences;
        forEachObjectList(read, [&](const auto& list) {
            for (const auto& o : list) {
                layers.push_back(o.layer);
                sequences.push_back(o.sequenceNumber);
            }
        });
        const std::vector<int32_t> numbered(c.numbered.begin(), c.numbered.end());
        EXPECT_EQ(layers, numbered);
        // Sequence numbers come back equal to the layers even where the case wrote a different
        // sequence number.
        EXPECT_EQ(sequences, numbered);
    }
}

TEST_F(LabelFileReadWrite, WritingReplacesTheOldFileAndNeverChangesTheDocument) {
    const std::string file = path("replace.kvx");
    // The larger document is written first, so writing the shorter one over it must not leave the
    // old tail readable.
    const LabelDocument big = sampleDocument();
    ASSERT_TRUE(writeLabelFile(big, file));
    LabelDocument small;
    small.info.workName = "small";
    const LabelDocument before = small;
    ASSERT_TRUE(writeLabelFile(small, file));
    // Writing leaves the passed document equal to the copy taken before the write.
    EXPECT_TRUE(small == before);
    LabelDocument read;
    ASSERT_TRUE(readLabelFile(file, read));
    EXPECT_EQ(read.info.workName, "small");
    // No object of the larger document survives the replacement.
    EXPECT_EQ(objectCount(read), 0);
}

TEST_F(LabelFileReadWrite, AFailedWriteLeavesTheOldFile) {
    // A path into a missing folder fails, and so does an empty path.
    EXPECT_FALSE(writeLabelFile(LabelDocument{}, path("no/such/folder/x.kvx")));
    EXPECT_FALSE(writeLabelFile(LabelDocument{}, ""));

    const std::string file = path("keep.kvx");
    LabelDocument doc;
    doc.info.workName = "kept";
    ASSERT_TRUE(writeLabelFile(doc, file));
    // Kept to compare byte for byte after the refused write.
    const std::string old = fileBytes(file);
    // Writing into a folder without write rights fails before anything is
    // touched (root ignores rights, so only check when they hold).
    std::filesystem::permissions(dir_,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The check runs only when the folder really refuses writing, because access reports it
    // writable for root.
    if (::access(dir_.c_str(), W_OK) != 0) {
        EXPECT_FALSE(writeLabelFile(sampleDocument(), file));
        EXPECT_EQ(fileBytes(file), old);
    }
    // Full owner rights are restored so TearDown can remove the folder.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
}

TEST_F(LabelFileReadWrite, SaveWithBackupKeepsTheOldFileAsBak) {
    const std::string file = path("box.kvx");
    const std::string backup = file + ".bak";
    LabelDocument first;
    first.info.workName = "first";
    LabelDocument second;
    second.info.workName = "second";
    LabelDocument third;
    third.info.workName = "third";

    // No file yet: no backup.
    ASSERT_TRUE(saveLabelWithBackup(first, file, true));
    // The first save has no existing file to back up.
    EXPECT_FALSE(std::filesystem::exists(backup));

    // This save copies the existing file to box.kvx.bak before replacing it.
    ASSERT_TRUE(saveLabelWithBackup(second, file, true));
    LabelDocument read;
    ASSERT_TRUE(readLabelFile(backup, read));
    EXPECT_EQ(read.info.workName, "first");
    ASSERT_TRUE(readLabelFile(file, read));
    EXPECT_EQ(read.info.workName, "second");

    // The older backup is replaced by the newer one.
    ASSERT_TRUE(saveLabelWithBackup(third, file, true));
    ASSERT_TRUE(readLabelFile(backup, read));
    EXPECT_EQ(read.info.workName, "second");

    // Without the setting the backup is left alone.
    ASSERT_TRUE(saveLabelWithBackup(first, file, false));
    ASSERT_TRUE(readLabelFile(backup, read));
    EXPECT_EQ(read.info.workName, "second");
    // No stray temporary files beside them.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        (void)entry;
        ++files;
    }
    // Only the label and its backup are in the folder.
    EXPECT_EQ(files, 2);
}

// ---- the failure table -------------------------------------------------------

// The number of values before the group of the first object of list `list`
// in a document with one object in every list (and no point values).
std::size_t valuesBeforeList(const LabelDocument& doc, int list) {
    // Two values for the signature and marker, plus the 84 header values; the "cut after the
    // header" case stops at this same total.
    std::size_t n = 2 + 84;
    int index = 0;
    bool done = false;
    forEachList(doc, [&](const auto& objects) {
        using Object = typename std::decay_t<decltype(objects)>::value_type;
        // forEachList offers no early exit, so the lists after the target are skipped here
        // instead.
        if (done) return;
        // The target list's own count is included in the total.
        n += 1;  // the count
        if (index++ == list) {
            done = true;
            return;
        }
        for (const auto& object : objects) {
            // Each object adds one value per field of its group walk. Objects with points also add
            // the point count and one value per point.
            n += groupSignature<Object>().size();
            if constexpr (kHasPoints<Object>) n += 1 + object.points.size();
        }
    });
    return n;
}

LabelDocument oneOfEach() {
    LabelDocument doc = sampleDocument();
    // Every list of the sample is non-empty, so after this each holds exactly one object, which is
    // what valuesBeforeList's arithmetic assumes.
    forEachList(doc, [](auto& list) { list.resize(1); });
    return doc;
}

TEST_F(LabelFileReadWrite, DamagedFilesAreRefused) {
    struct Case {
        std::string name;
        FaultyWriter writer;
    };
    std::vector<Case> cases;
    {
        // w is reset to a default writer before each case, so every case carries exactly one
        // fault.
        FaultyWriter w;
        w.signature = "Kelvorx";
        cases.push_back({"wrong signature", w});
        w = {};
        w.signature = "Kelvor";
        cases.push_back({"short signature", w});
        w = {};
        w.marker += 'x';
        cases.push_back({"marker one byte longer", w});
        w = {};
        // Flips the lowest bit of the marker's last byte; the length stays the same.
        w.marker.back() ^= 1;
        cases.push_back({"marker with one byte changed", w});
        w = {};
        w.strength = 8;
        cases.push_back({"wrong strength", w});
        w = {};
        w.password = "another password";
        cases.push_back({"wrong password", w});
        w = {};
        // 2 + 40 stops partway through the 84 header values.
        w.stopAfter = 2 + 40;
        cases.push_back({"cut inside the header", w});
        w = {};
        w.stopAfter = 2 + 84;
        cases.push_back({"cut after the header", w});
    }
    const LabelDocument doc = oneOfEach();
    // Lists 0 to 13 run from barcodes to guide lines, as FaultyWriter numbers them.
    for (int list = 0; list < 14; ++list) {
        FaultyWriter w;
        // The stop lands past this list's count, one more value, and five values of its first
        // object's group.
        w.stopAfter = valuesBeforeList(doc, list) + 1 + 5;  // five values into the group
        cases.push_back({"cut inside group of list " + std::to_string(list), w});
        // The count cases reuse w, but with no stop limit, so the whole file is written with only
        // this list's count replaced.
        w.countList = list;
        w.stopAfter = std::numeric_limits<std::size_t>::max();
        w.countValue = -1;
        cases.push_back({"negative count in list " + std::to_string(list), w});
        w.countValue = 0x7fffffff;
        cases.push_back({"huge count in list " + std::to_string(list), w});
        // Each list holds a single object, so a count of 20 asks for more objects than the rest of
        // the file contains.
        w.countValue = 20;
        cases.push_back({"count larger than the file holds in list " + std::to_string(list), w});
    }
    {
        // Cut inside a point list: the curve's count says 6 floats.
        FaultyWriter w;
        LabelDocument d = doc;
        d.curves[0].points = {1, 2, 3, 4, 5, 6};
        w.stopAfter = valuesBeforeList(d, 2) + 1 + 31 + 1 + 3;
        // Stopping early is not a write failure: the file is closed with what was written, so
        // write still reports success.
        ASSERT_TRUE(w.write(d, path("points.kvx")));
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path("bad.kvx");
        // Each case overwrites bad.kvx with its own damaged file.
        ASSERT_TRUE(c.writer.write(doc, file));
        LabelDocument target;
        target.info.filePath = "previous.kvx";
        EXPECT_FALSE(readLabelFile(file, target));
        // A refused read leaves the target untouched, including its filePath.
        EXPECT_EQ(target.info.filePath, "previous.kvx");
    }
    LabelDocument target;
    EXPECT_FALSE(readLabelFile(path("points.kvx"), target));
    // None of these refusals shows a prompt.
    EXPECT_TRUE(prompts_.shown().empty());

    // The file as a whole: the cut file still reads up to the cut.
    FaultyWriter good;
    // The fault-free FaultyWriter makes a file the reader accepts, so each refusal above comes
    // from its one fault alone.
    ASSERT_TRUE(good.write(doc, path("good.kvx")));
    EXPECT_TRUE(readLabelFile(path("good.kvx"), target));
}

TEST_F(LabelFileReadWrite, ForeignAndDamagedBytesAreRefused) {
    const std::string file = path("label.kvx");
    ASSERT_TRUE(writeLabelFile(sampleDocument(), file));
    const std::string good = fileBytes(file);
    LabelDocument target;

    // An empty file, foreign text, a missing path and a folder path are each refused.
    putFileBytes(path("empty.kvx"), "");
    EXPECT_FALSE(readLabelFile(path("empty.kvx"), target));
    putFileBytes(path("text.kvx"), "Kelvorn is not a label file\n");
    EXPECT_FALSE(readLabelFile(path("text.kvx"), target));
    EXPECT_FALSE(readLabelFile(path("missing.kvx"), target));
    EXPECT_FALSE(readLabelFile(dir_.string(), target));

    // Flipping bit 0x20 at the first byte, byte 10, the middle byte or the last byte must each
    // make the read fail.
    for (std::size_t at : {std::size_t{0}, std::size_t{10}, good.size() / 2, good.size() - 1}) {
        std::string flipped = good;
        flipped[at] ^= 0x20;
        putFileBytes(path("flipped.kvx"), flipped);
        EXPECT_FALSE(readLabelFile(path("flipped.kvx"), target)) << at;
    }
    // Cutting the file to 5 bytes, to half its size, or to one byte short is each refused.
    for (std::size_t length : {std::size_t{5}, good.size() / 2, good.size() - 1}) {
        putFileBytes(path("cut.kvx"), good.substr(0, length));
        EXPECT_FALSE(readLabelFile(path("cut.kvx"), target)) << length;
    }
    EXPECT_TRUE(prompts_.shown().empty());
    // The undamaged original still reads after all these refusals.
    EXPECT_TRUE(readLabelFile(file, target));
}

TEST_F(LabelFileReadWrite, AFileLargerThanALabelMayBeIsRefusedUnread) {
    // A good label's bytes, then (sparse, costing no disk) up to 1 GiB: the
    // prefix is valid, the size is not.
    const std::string file = path("large.kvx");
    ASSERT_TRUE(writeLabelFile(sampleDocument(), file));
    // One size is 64 bytes over TypedValueFile::kMaxContentSize and one is far over it; both are
    // refused even though the start of the file is valid.
    for (const std::uintmax_t size :
         {std::uintmax_t{TypedValueFile::kMaxContentSize} + 64, std::uintmax_t{1} << 30}) {
        std::filesystem::resize_file(file, size);
        LabelDocument target;
        EXPECT_FALSE(readLabelFile(file, target)) << size;
    }
    EXPECT_TRUE(prompts_.shown().empty());
}

// ---- the label password ------------------------------------------------------

class LabelPasswordFile : public LabelFileTest {
  protected:
    // With raw set, FaultyWriter stores the password text as it stands. Otherwise writeLabelFile
    // writes the file, and it stores a verifier.
    std::string writeProtected(const std::string& password, bool raw = false) {
        LabelDocument doc = oneOfEach();
        doc.info.labelPassword = password;
        const std::string file = path("protected.kvx");
        FaultyWriter w;
        w.rawPassword = raw;
        // EXPECT rather than ASSERT, so a failed write is reported but the path is still returned.
        EXPECT_TRUE(raw ? w.write(doc, file) : writeLabelFile(doc, file));
        return file;
    }
    // Every prompt shown must be a hidden text input with an empty default. The titles are
    // returned in the order they were shown.
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const auto& shown : prompts_.shown()) {
            EXPECT_EQ(shown.kind, ScriptedPrompts::Kind::Input);
            EXPECT_TRUE(shown.hidden);
            EXPECT_EQ(shown.text, "");
            out.push_back(shown.title);
        }
        return out;
    }
};

TEST_F(LabelPasswordFile, ThePasswordIsStoredAsAVerifier) {
    const std::string file = writeProtected("Geheim密码");
    const std::string content = plainContent(file);
    // The password text does not appear in the plain content, but an argon2id verifier string
    // does.
    EXPECT_EQ(content.find("Geheim"), std::string::npos);
    EXPECT_NE(content.find("$argon2id$"), std::string::npos);

    prompts_.answerInput("Geheim密码");
    LabelDocument read;
    ASSERT_TRUE(readLabelFile(file, read));
    // The read document holds the verifier, not the password that was typed.
    EXPECT_TRUE(isLabelPasswordVerifier(read.info.labelPassword));
    EXPECT_TRUE(labelPasswordMatches(read.info.labelPassword, "Geheim密码"));

    // Saving the label read keeps its verifier as it stands.
    ASSERT_TRUE(writeLabelFile(read, path("again.kvx")));
    // The verifier that was read is written back unchanged, rather than a freshly salted one.
    EXPECT_NE(plainContent(path("again.kvx")).find(read.info.labelPassword), std::string::npos);
}

TEST_F(LabelPasswordFile, AnswersToThePasswordQuestion) {
    const std::string first = "Pelvanto:(请输入标签密码)";
    const std::string two = "Pelvanto:(您还有 2 次输入机会)";
    const std::string one = "Pelvanto:(您还有 1 次输入机会)";
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> answers;
        bool loads;
        std::vector<std::string> captions;
    };
    // There are at most three tries, and each caption after a wrong answer gives the tries left.
    // "secret " and "SECRET" are refused, so the match is exact, including case and trailing
    // spaces.
    const std::vector<Case> cases = {
        {"cancel at once", {std::nullopt}, false, {first}},
        {"wrong then cancel", {"x", std::nullopt}, false, {first, two}},
        {"three wrong answers", {"x", "secret ", "SECRET"}, false, {first, two, one}},
        {"right at the third", {"x", "y", "secret"}, true, {first, two, one}},
        {"right at once", {"secret"}, true, {first}},
    };
    // The same answers are tried against a file holding a verifier and one holding the password in
    // clear text.
    for (bool raw : {false, true}) {
        const std::string file = writeProtected("secret", raw);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (raw ? " (kept in the clear)" : ""));
            prompts_.clear();
            for (const auto& a : c.answers) prompts_.answerInput(a);
            LabelDocument read;
            EXPECT_EQ(readLabelFile(file, read), c.loads);
            EXPECT_EQ(captions(), c.captions);
            // When the password is refused the document is not loaded, so it has no barcodes.
            EXPECT_EQ(read.barcodes.size(), c.loads ? 1u : 0u);
        }
    }
}

TEST(LabelPassword, ForgedVerifiersAreComparedAsPlainText) {
    // A verifier with costs other than ours is never handed to the hashing
    // code (it would allocate what the file asks for).
    const std::string forged = "$argon2id$v=19$m=4194304,t=1000,p=1$c29tZXNhbHQ$aGFzaGhhc2hoYXNoaGFzaGhhc2g";
    // These memory and pass costs differ from the ones in use, so the string is not taken as a
    // verifier.
    EXPECT_FALSE(isLabelPasswordVerifier(forged));
    // Our memory and passes, but 64 lanes.
    EXPECT_FALSE(
        isLabelPasswordVerifier("$argon2id$v=19$m=65536,t=2,p=64$c29tZXNhbHQ$aGFzaGhhc2hoYXNoaGFzaGhhc2g"));
    // A stored value that is not a verifier is compared as text: only the identical string
    // matches.
    EXPECT_FALSE(labelPasswordMatches(forged, "x"));
    EXPECT_TRUE(labelPasswordMatches(forged, forged));
    // An empty stored password matches nothing, not even an empty answer.
    EXPECT_FALSE(labelPasswordMatches("", ""));

    const auto verifier = makeLabelPasswordVerifier("abc");
    ASSERT_TRUE(verifier);
    EXPECT_TRUE(isLabelPasswordVerifier(*verifier));
    EXPECT_NE(*verifier, *makeLabelPasswordVerifier("abc"));  // salted
    // storedLabelPassword returns a verifier unchanged, and an empty password stays empty.
    EXPECT_EQ(*storedLabelPassword(*verifier), *verifier);
    EXPECT_EQ(*storedLabelPassword(""), "");
    EXPECT_FALSE(labelPasswordMatches(*verifier, "abd"));
    EXPECT_TRUE(labelPasswordMatches(*verifier, "abc"));
}

// ---- the label tip -------------------------------------------------------------

TEST_F(LabelFileReadWrite, TheLabelTipOpensBeforeTheObjectsAreRead) {
    LabelDocument doc = oneOfEach();
    doc.info.showTipOnOpen = true;
    doc.info.workName = "名称";
    doc.info.description = "说明文字";
    int opened = 0;
    // The opener runs during the read, and the dialog texts must already hold the work name and
    // the description.
    setLabelTipOpener([&] {
        ++opened;
        EXPECT_EQ(program().dialogTextArg1, "名称");
        EXPECT_EQ(program().dialogTextArg2, "说明文字");
    });
    const std::string file = path("tip.kvx");
    ASSERT_TRUE(writeLabelFile(doc, file));
    LabelDocument read;
    EXPECT_TRUE(readLabelFile(file, read));
    EXPECT_EQ(opened, 1);

    // Also when the read fails afterwards.
    FaultyWriter cut;
    // The cut falls three values past the barcode count, so the header with the tip flag is
    // complete but the objects are not.
    cut.stopAfter = valuesBeforeList(doc, 0) + 3;
    ASSERT_TRUE(cut.write(doc, file));
    EXPECT_FALSE(readLabelFile(file, read));
    EXPECT_EQ(opened, 2);

    // Without the flag nothing opens.
    doc.info.showTipOnOpen = false;
    ASSERT_TRUE(writeLabelFile(doc, file));
    EXPECT_TRUE(readLabelFile(file, read));
    EXPECT_EQ(opened, 2);
    // The lambda refers to this test's local counter, so it is removed before the test ends.
    setLabelTipOpener(nullptr);
}

}  // namespace
}  // namespace pelvanto::test
