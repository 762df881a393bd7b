/*
 * Checks the editor's geometric operations on small fixture pictures: quarter turns and mirrors,
 * turns by any angle, scaling by percent, horizontal and vertical skews, and results written into
 * reused storage. Each test reads sizes back from the header fields and compares pixels through
 * pixelAt, whose row index is the stored row, so expected positions are given in stored rows. The
 * Operation pointer type lets a table of cases name the operations themselves. Pairs of operations
 * are checked to undo each other byte for byte.
 */
#include <gtest/gtest.h>

#include "imaging/editor_picture.h"
#include "imaging/picture_stretch.h"
#include "imaging/picture_turns.h"
#include "picture_fixtures.h"

namespace pelvanto {
namespace {

using test::Bgr;
using test::fillPadding;
using test::numberedPicture;
using test::pixelAt;

using Operation = std::optional<PictureBytes> (*)(const PictureBytes&);

TEST(PictureTurns, QuarterTurnOfThreeByFive) {
    const PictureBytes in = numberedPicture(3, 5);
    const auto out = rotatePicture90(in);
    ASSERT_TRUE(out);
    // Five pixels across take 15 bytes, padded to 16. Three rows make 48 bytes of image and 54 +
    // 48 = 102 in all.
    EXPECT_EQ(out->size(), 102u);
    EXPECT_EQ(readInt32(*out, PictureField::FileSize), 102);
    EXPECT_EQ(readInt32(*out, PictureField::ImageSize), 48);
    EXPECT_EQ(readInt32(*out, PictureField::Width), 5);
    EXPECT_EQ(readInt32(*out, PictureField::Height), 3);
    // The left column read bottom-up becomes the top row read left to right.
    for (int j = 0; j < 5; ++j) EXPECT_EQ(pixelAt(*out, j, 2), pixelAt(in, 0, j)) << j;
    // out(j, i) = in(W - 1 - i, j), everywhere; padding 0.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j) EXPECT_EQ(pixelAt(*out, j, i), pixelAt(in, 2 - i, j));
    // Byte 15 of each 16-byte row is its one padding byte.
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*out)[54 + i * 16 + 15], 0);

    // The 270-degree turn must undo the 90-degree one pixel for pixel.
    const auto back = rotatePicture270(*out);
    ASSERT_TRUE(back);
    for (int r = 0; r < 5; ++r)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(pixelAt(*back, x, r), pixelAt(in, x, r));
}

TEST(PictureTurns, PairsGiveTheInputBackPaddingIncluded) {
    struct Case {
        const char* what;
        Operation first, second;
    };
    const Case cases[] = {
        {"90 then 270", rotatePicture90, rotatePicture270},
        {"270 then 90", rotatePicture270, rotatePicture90},
        {"180 twice", rotatePicture180, rotatePicture180},
        {"top-bottom twice", mirrorPictureTopBottom, mirrorPictureTopBottom},
        {"left-right twice", mirrorPictureLeftRight, mirrorPictureLeftRight},
    };
    // Widths 1, 2, 3 and 5 give rows with 1, 2, 3 and 1 padding bytes, so every padding length is
    // tried.
    for (int width : {1, 2, 3, 5}) {
        const PictureBytes in = numberedPicture(width, 4);  // zero padding, as the editor's pictures have
        for (const Case& c : cases) {
            const auto once = c.first(in);
            ASSERT_TRUE(once) << c.what;
            // A single column mirrored left to right is itself, so the change check is skipped for
            // width 1.
            if (width > 1) {
                EXPECT_NE(*once, in) << c.what << " " << width;
            }
            const auto twice = c.second(*once);
            ASSERT_TRUE(twice) << c.what;
            EXPECT_EQ(*twice, in) << c.what << " width " << width;
        }
    }
}

TEST(PictureTurns, MirrorsSwapTheRightAxes) {
    PictureBytes in = numberedPicture(3, 2);
    fillPadding(in, 0xAB);
    const auto topBottom = mirrorPictureTopBottom(in);
    const auto leftRight = mirrorPictureLeftRight(in);
    EXPECT_EQ(pixelAt(*topBottom, 0, 0), pixelAt(in, 0, 1));
    EXPECT_EQ(pixelAt(*leftRight, 0, 0), pixelAt(in, 2, 0));
    // Three pixels take bytes 0 to 8 of a row, so offset 9 is its first padding byte.
    EXPECT_EQ((*topBottom)[54 + 9], 0xAB);  // whole rows with their padding
    EXPECT_EQ((*leftRight)[54 + 9], 0);     // rebuilt rows, zero padding
}

TEST(PictureTurns, AnglesOfWholeQuarterTurns) {
    const PictureBytes in = numberedPicture(4, 3);
    struct Case {
        float angle;
        Operation same;
    };
    // Angles are taken modulo a full turn: -270 and 450 act as 90, and -90 acts as 270.
    const Case cases[] = {{90, rotatePicture90},   {-270, rotatePicture90}, {450, rotatePicture90},
                          {-90, rotatePicture270}, {270, rotatePicture270}, {180, rotatePicture180},
                          {-180, rotatePicture180}};
    for (const Case& c : cases) EXPECT_EQ(rotatePictureByAngle(in, c.angle), c.same(in)) << c.angle;
    EXPECT_EQ(rotatePictureByAngle(in, 0), in);
    EXPECT_EQ(rotatePictureByAngle(in, 360), in);
    // An angle with no finite value gives no picture.
    EXPECT_FALSE(rotatePictureByAngle(in, std::numeric_limits<float>::infinity()));
}

TEST(PictureTurns, FreeTurnOfASquare) {
    const PictureBytes in = test::uniformPicture(100, 100, Bgr{200, 100, 50});
    const auto out = rotatePictureByAngle(in, 45);
    ASSERT_TRUE(out);
    // A 100-pixel square turned 45 degrees spans 100 × √2 ≈ 141.4 pixels, giving 141 on each side.
    // Corners outside the turned square are black.
    EXPECT_EQ(readInt32(*out, PictureField::Width), 141);
    EXPECT_EQ(readInt32(*out, PictureField::Height), 141);
    EXPECT_EQ(pixelAt(*out, 0, 0), (Bgr{0, 0, 0}));
    EXPECT_EQ(pixelAt(*out, 140, 140), (Bgr{0, 0, 0}));
    EXPECT_EQ(pixelAt(*out, 70, 70), (Bgr{200, 100, 50}));
    EXPECT_EQ(pixelAt(*out, 70, 2), (Bgr{200, 100, 50}));  // a tip of the turned square
}

TEST(PictureTurns, NearlyAQuarterTurnsTheSameWayAsAQuarter) {
    const PictureBytes in = numberedPicture(40, 30);
    const auto quarter = rotatePicture90(in);
    const auto near = rotatePictureByAngle(in, 89.9f);
    ASSERT_TRUE(near);
    ASSERT_EQ(readInt32(*near, PictureField::Width), 30);
    ASSERT_EQ(readInt32(*near, PictureField::Height), 40);
    // The free turn maps pixel corners, the quarter turn pixels: one row apart.
    int same = 0;
    // Row i of the near turn is compared with row i - 1 of the quarter turn, so row 0 of the near
    // turn is left out.
    for (int i = 1; i < 40; ++i)
        for (int j = 0; j < 30; ++j) same += pixelAt(*near, j, i) == pixelAt(*quarter, j, i - 1);
    // At least 80 % of the 30 × 39 = 1170 compared pixels, that is 936, must match.
    EXPECT_GT(same, 30 * 39 * 8 / 10);
}

TEST(PictureScale, ColumnsAndRowsSampled) {
    const PictureBytes in = numberedPicture(10, 10);
    // 100 % on both axes and 0 % on both return the input unchanged.
    EXPECT_EQ(scalePicture(in, 100, 100), in);
    EXPECT_EQ(scalePicture(in, 0, 0), in);

    const auto half = scalePicture(in, 50, 50);
    ASSERT_TRUE(half);
    // Half of 10 is 5, and each output pixel takes the source pixel at twice its position.
    EXPECT_EQ(readInt32(*half, PictureField::Width), 5);
    for (int r = 0; r < 5; ++r)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(pixelAt(*half, x, r), pixelAt(in, 2 * x, 2 * r));

    const auto wide = scalePicture(in, 150, 100);
    ASSERT_TRUE(wide);
    EXPECT_EQ(readInt32(*wide, PictureField::Width), 15);
    // At 150 %, output column x reads source column ⌊x ÷ 1.5⌋. Column 4 reads ⌊2.67⌋ = 2, and
    // column 5 reads ⌊3.33⌋ = 3.
    const int columns[] = {0, 0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9};
    for (int x = 0; x < 15; ++x) EXPECT_EQ(pixelAt(*wide, x, 3), pixelAt(in, columns[x], 3)) << x;

    // A 100 % copy of a tall picture keeps every row (29 ÷ 100 × 100 < 29 in doubles).
    const PictureBytes tall = numberedPicture(2, 60);
    EXPECT_EQ(scalePicture(tall, 100, 100), tall);
}

TEST(PictureScale, RefusesNoPictureAndHugeOnes) {
    const PictureBytes in = numberedPicture(3, 3);
    EXPECT_FALSE(scalePicture(in, 10, 10));  // ⌊0.3⌋ = 0
    // A negative percent gives no picture, and 2000000000 % of 3 pixels is refused as well.
    EXPECT_FALSE(scalePicture(in, -50, 100));
    EXPECT_FALSE(scalePicture(in, 2000000000, 2000000000));
}

TEST(PictureSkew, HorizontalShiftsPerRow) {
    const PictureBytes in = numberedPicture(10, 10);
    struct Case {
        float angle;
        int shifts[10];
    };
    // At 45 degrees the picture widens by 10, one column per row of height. Row r starts at the
    // listed column, with row 9 at 8. At -45 degrees the rows start from column 10 and move left
    // instead.
    const Case cases[] = {{45, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8}}, {-45, {10, 10, 9, 8, 7, 6, 5, 4, 3, 2}}};
    for (const Case& c : cases) {
        const auto out = skewPictureHorizontal(in, c.angle);
        ASSERT_TRUE(out);
        EXPECT_EQ(readInt32(*out, PictureField::Width), 20);
        EXPECT_EQ(readInt32(*out, PictureField::Height), 10);
        for (int r = 0; r < 10; ++r) {
            for (int x = 0; x < 10; ++x) EXPECT_EQ(pixelAt(*out, c.shifts[r] + x, r), pixelAt(in, x, r));
            if (c.shifts[r] > 0) {
                // The column just left of a shifted row is uncovered and reads black.
                EXPECT_EQ(pixelAt(*out, c.shifts[r] - 1, r), (Bgr{0, 0, 0}));
            }
        }
    }
    // A zero angle returns the input unchanged.
    EXPECT_EQ(skewPictureHorizontal(in, 0), in);
    EXPECT_EQ(skewPictureHorizontal(in, 2), in);  // tan 2° × 10 is below 0.5
}

TEST(PictureSkew, VerticalLiftsPerColumn) {
    const PictureBytes in = numberedPicture(10, 10);
    const auto up = skewPictureVertical(in, 45);
    ASSERT_TRUE(up);
    // The vertical skew keeps the width and doubles the height at 45 degrees, and column x moves
    // up by x rows.
    EXPECT_EQ(readInt32(*up, PictureField::Width), 10);
    EXPECT_EQ(readInt32(*up, PictureField::Height), 20);
    for (int x = 0; x < 10; ++x)
        for (int r = 0; r < 10; ++r) EXPECT_EQ(pixelAt(*up, x, r + x), pixelAt(in, x, r));
    const auto down = skewPictureVertical(in, -45);
    ASSERT_TRUE(down);
    // At -45 degrees, stored row 0 of column x lands at row 10 - x.
    for (int x = 0; x < 10; ++x) EXPECT_EQ(pixelAt(*down, x, 10 - x), pixelAt(in, x, 0)) << x;
}

TEST(PictureSkew, RefusesRightAnglesAndBeyond) {
    const PictureBytes in = numberedPicture(4, 4);
    // Right angles, angles beyond them and a huge angle are refused by both skews.
    for (float a : {90.0f, -90.0f, 135.0f, 1e9f}) {
        EXPECT_FALSE(skewPictureHorizontal(in, a)) << a;
        EXPECT_FALSE(skewPictureVertical(in, a)) << a;
    }
    // Just short of 90 degrees tan is near 573000, so shifting across 100 rows would need tens of
    // millions of columns.
    EXPECT_FALSE(
        skewPictureHorizontal(test::uniformPicture(100, 100, Bgr{1, 2, 3}), 89.9999f));  // beyond the cap
}

}  // namespace
}  // namespace pelvanto

namespace pelvanto {
namespace {

// A result written into the kept storage of an earlier picture reads as one
// written into fresh memory: padding and uncovered pixels are 0, not what the
// earlier picture held, and a picture of another size starts anew.
TEST(PictureStorageReuse, KeptStorageLeavesNothingOfTheEarlierPicture) {
    const PictureBytes in = test::numberedPicture(7, 5);
    const struct {
        const char* name;
        std::optional<PictureBytes> (*operation)(const PictureBytes&);
    } cases[] = {
        {"free turn", [](const PictureBytes& p) { return rotatePictureByAngle(p, 30); }},
        {"skew", [](const PictureBytes& p) { return skewPictureHorizontal(p, 30); }},
        {"scale", [](const PictureBytes& p) { return scalePicture(p, 150, 150); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PictureBytes> fresh = c.operation(in);
        ASSERT_TRUE(fresh);
        // The kept storage is exactly the result's size, 9 bytes larger, or three times larger. It
        // is filled with 0xEE so that any byte left over would show.
        for (const std::size_t size : {fresh->size(), fresh->size() + 9, fresh->size() * 3}) {
            PictureBytes earlier(size, 0xEE);
            keepForReuse(std::move(earlier));
            EXPECT_EQ(c.operation(in), fresh);
        }
    }
}

}  // namespace
}  // namespace pelvanto
