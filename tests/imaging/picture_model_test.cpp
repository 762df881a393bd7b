/*
 * Checks the validation every editor operation relies on: editorLayout accepts a 24-bit picture
 * only when its header agrees with its byte count. Each spoiled copy of a valid picture must be
 * refused both by editorLayout and by a sample of operations. It also checks the size limits and
 * header sums of blankPictureLike.
 */
#include <gtest/gtest.h>

#include "imaging/editor_picture.h"
#include "imaging/picture_blocks.h"
#include "imaging/picture_colours.h"
#include "imaging/picture_filters.h"
#include "imaging/picture_stretch.h"
#include "imaging/picture_turns.h"
#include "picture_fixtures.h"

namespace pelvanto {
namespace {

using test::numberedPicture;

TEST(EditorPicture, LayoutChecksHeaderAgainstBytes) {
    const PictureBytes good = numberedPicture(3, 2);
    ASSERT_TRUE(editorLayout(good));
    // Three pixels take 9 bytes, padded to 12, and two rows make 24 bytes after the 54-byte
    // header.
    EXPECT_EQ(editorLayout(good)->stride, 12u);
    EXPECT_EQ(good.size(), 54u + 24u);

    struct Case {
        const char* what;
        std::function<void(PictureBytes&)> spoil;
    };
    // Each case spoils one thing in a fresh copy: the length, the signature, a size field, the
    // image-size field or the bit count.
    const Case cases[] = {
        {"short", [](PictureBytes& p) { p.pop_back(); }},
        {"long", [](PictureBytes& p) { p.push_back(0); }},
        {"no signature", [](PictureBytes& p) { p[0] = 'X'; }},
        {"width 0", [](PictureBytes& p) { writeInt32(p, PictureField::Width, 0); }},
        {"negative height", [](PictureBytes& p) { writeInt32(p, PictureField::Height, -2); }},
        {"wider than its bytes", [](PictureBytes& p) { writeInt32(p, PictureField::Width, 5); }},
        {"huge width", [](PictureBytes& p) { writeInt32(p, PictureField::Width, 0x7fffffff); }},
        {"image size off", [](PictureBytes& p) { writeInt32(p, PictureField::ImageSize, 20); }},
        {"8 bits", [](PictureBytes& p) { p[PictureField::BitCount] = 8; }},
        {"header only", [](PictureBytes& p) { p.resize(54); }},
    };
    for (const Case& c : cases) {
        PictureBytes p = good;
        c.spoil(p);
        EXPECT_FALSE(editorLayout(p)) << c.what;
        // No operation accepts what the check refuses.
        EXPECT_FALSE(rotatePicture90(p)) << c.what;
        EXPECT_FALSE(rotatePictureByAngle(p, 30)) << c.what;
        EXPECT_FALSE(greyscalePicture(p)) << c.what;
        EXPECT_FALSE(softenPicture(p)) << c.what;
        EXPECT_FALSE(mosaicPicture(p)) << c.what;
        EXPECT_FALSE(halvePictureResolution(p)) << c.what;
        EXPECT_FALSE(scalePicture(p, 100, 100)) << c.what;
        EXPECT_FALSE(skewPictureVertical(p, 10)) << c.what;
    }
    EXPECT_FALSE(editorLayout(PictureBytes{}));
}

TEST(EditorPicture, BlankPictureRefusesEmptyAndHugeSizes) {
    const PictureBytes header = numberedPicture(1, 1);
    // 100000 × 100000 pixels at three bytes each would be 30 gigabytes, and is refused like the
    // empty sizes.
    EXPECT_FALSE(blankPictureLike(header, 0, 5));
    EXPECT_FALSE(blankPictureLike(header, 5, -1));
    EXPECT_FALSE(blankPictureLike(header, 100000, 100000));
    const auto p = blankPictureLike(header, 3, 5);
    ASSERT_TRUE(p);
    // A 3 × 5 blank has rows of 9 bytes padded to 12, so 60 bytes of pixels and 114 in all.
    EXPECT_EQ(p->size(), 54u + 60u);
    EXPECT_EQ(readInt32(*p, PictureField::FileSize), 114);
    EXPECT_EQ(readInt32(*p, PictureField::ImageSize), 60);
}

}  // namespace
}  // namespace pelvanto
