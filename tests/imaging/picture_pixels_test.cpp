/*
 * Checks the per-pixel operations: colour maps against a table of one-pixel results, the
 * three-by-three filters, the mosaic of three-by-three blocks, and doubling in size. Pictures come
 * from the fixtures, whose pixelAt returns blue, green and red in that order, so channel 0 is blue
 * and channel 2 is red. Operations that keep the size must leave the 54 header bytes and any
 * padding exactly as they were.
 */
#include <gtest/gtest.h>

#include "imaging/picture_blocks.h"
#include "imaging/picture_colours.h"
#include "imaging/picture_filters.h"
#include "picture_fixtures.h"

namespace pelvanto {
namespace {

using test::Bgr;
using test::pictureOf;
using test::pixelAt;
using test::uniformPicture;

using Operation = std::optional<PictureBytes> (*)(const PictureBytes&);

TEST(PictureColours, PixelTable) {
    struct Case {
        const char* what;
        std::function<std::optional<PictureBytes>(const PictureBytes&)> op;
        Bgr in, out;
    };
    // Grey is the mean of the three channels, cut down, so 61 ÷ 3 gives 20. Channel choice 3, 2 or
    // 1 keeps only red, green or blue and puts that mean in it, so pure red gives 255 ÷ 3 = 85.
    // Brightness choice 1 adds 10 and choice 2 takes 10 away, clipped to 0..255.
    const Case cases[] = {
        {"grey", greyscalePicture, {10, 20, 31}, {20, 20, 20}},
        {"grey rounds down", greyscalePicture, {255, 255, 254}, {254, 254, 254}},
        {"invert", invertPicture, {0, 100, 255}, {255, 155, 0}},
        {"red only", [](auto& p) { return singleColourPicture(p, 3); }, {30, 60, 90}, {0, 0, 60}},
        {"red of pure red", [](auto& p) { return singleColourPicture(p, 3); }, {0, 0, 255}, {0, 0, 85}},
        {"green only", [](auto& p) { return singleColourPicture(p, 2); }, {30, 60, 90}, {0, 60, 0}},
        {"blue only", [](auto& p) { return singleColourPicture(p, 1); }, {40, 40, 40}, {40, 0, 0}},
        {"brighter", [](auto& p) { return adjustPictureBrightness(p, 1); }, {250, 0, 245}, {255, 10, 255}},
        {"darker", [](auto& p) { return adjustPictureBrightness(p, 2); }, {5, 10, 200}, {0, 0, 190}},
    };
    for (const Case& c : cases) {
        const auto out = c.op(uniformPicture(1, 1, c.in));
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(pixelAt(*out, 0, 0), c.out) << c.what;
    }
    // Channel choice 4 and brightness choice 0 are refused.
    EXPECT_FALSE(singleColourPicture(uniformPicture(1, 1, {}), 4));
    EXPECT_FALSE(adjustPictureBrightness(uniformPicture(1, 1, {}), 0));
    // Clipped values stay clipped: up on 250, then down, gives 245.
    const auto up = adjustPictureBrightness(uniformPicture(1, 1, {250, 250, 250}), 1);
    EXPECT_EQ(pixelAt(*adjustPictureBrightness(*up, 2), 0, 0), (Bgr{245, 245, 245}));
}

TEST(PictureColours, KeepHeaderAndPaddingAsTheyAre) {
    const Operation ops[] = {greyscalePicture, invertPicture, softenPicture,
                             sharpenPicture,   embossPicture, mosaicPicture};
    for (int width : {1, 2, 3, 4, 5}) {
        PictureBytes in = test::numberedPicture(width, 4);
        // Padding is filled with 0x5A so that an operation which rewrote or zeroed it would show.
        test::fillPadding(in, 0x5A);
        for (Operation op : ops) {
            const auto out = op(in);
            ASSERT_TRUE(out);
            ASSERT_EQ(out->size(), in.size());
            EXPECT_TRUE(std::equal(in.begin(), in.begin() + 54, out->begin()));
            const EditorLayout l = *editorLayout(in);
            for (int r = 0; r < 4; ++r)
                for (std::size_t i = width * 3u; i < l.stride; ++i)
                    EXPECT_EQ((*out)[l.rowStart(r) + i], 0x5A);
        }
        // Inverting twice restores every byte.
        EXPECT_EQ(*invertPicture(*invertPicture(in)), in) << width;
    }
}

TEST(PictureFilters, SoftenSpreadsOnePixel) {
    const PictureBytes in = pictureOf(5, 5, [](int x, int r) {
        return x == 2 && r == 2 ? Bgr{255, 255, 255} : Bgr{0, 0, 0};
    });
    const auto out = softenPicture(in);
    for (int r = 0; r < 5; ++r)
        for (int x = 0; x < 5; ++x) {
            const bool inner = x >= 1 && x <= 3 && r >= 1 && r <= 3;
            // Each of the nine inner pixels has the bright centre in its three-by-three block, so
            // each gets 255 ÷ 9 = 28.
            EXPECT_EQ(pixelAt(*out, x, r)[0], inner ? 28 : 0) << x << "," << r;
        }
    // Pictures 1 or 2 high or wide do not change.
    for (auto [w, h] : {std::pair{1, 5}, {2, 5}, {5, 1}, {5, 2}}) {
        const PictureBytes small = test::numberedPicture(w, h);
        EXPECT_EQ(*softenPicture(small), small);
        EXPECT_EQ(*sharpenPicture(small), small);
    }
}

TEST(PictureFilters, SharpenAndEmbossValues) {
    struct Case {
        int a, b, sharpened, embossed;
    };
    // sharpen: b is the lower-left neighbour; emboss: b is the upper-right one.
    const Case cases[] = {{100, 50, 125, 178}, {50, 100, 25, 78}, {51, 100, 27, 79},
                          {250, 0, 255, 255},  {0, 255, 0, 127},  {255, 0, 255, 255},
                          {10, 250, 0, 112},   {0, 128, 0, 0},    {0, 129, 0, 1}};
    // The table fits sharpen as a + (a - b) ÷ 2, truncated toward zero and clipped to 0..255, so
    // 51 and 100 give 51 - 24 = 27. It fits emboss as |a - b + 128| clipped at 255, so 0 and 129
    // give 1, and 0 and 255 give 127.
    for (const Case& c : cases) {
        const auto a = static_cast<std::uint8_t>(c.a), b = static_cast<std::uint8_t>(c.b);
        // Sharpen reads pixel (1, 1) against (0, 0) of a 3 × 3 picture.
        const PictureBytes s = pictureOf(3, 3, [&](int x, int r) {
            return x == 1 && r == 1 ? Bgr{a, a, a} : Bgr{b, b, b};
        });
        EXPECT_EQ(pixelAt(*sharpenPicture(s), 1, 1)[0], c.sharpened) << c.a << " " << c.b;
        // Emboss reads (0, 0) against (1, 1) of a 2 × 2 picture and changes nothing else.
        const PictureBytes e = pictureOf(2, 2, [&](int x, int r) {
            return x == 0 && r == 0 ? Bgr{a, a, a} : Bgr{b, b, b};
        });
        const auto out = embossPicture(e);
        // Only the red channel of the embossed pixel is read.
        EXPECT_EQ(pixelAt(*out, 0, 0)[2], c.embossed) << c.a << " " << c.b;
        EXPECT_EQ(pixelAt(*out, 1, 0), pixelAt(e, 1, 0));
        EXPECT_EQ(pixelAt(*out, 0, 1), pixelAt(e, 0, 1));
    }
}

TEST(PictureFilters, EmbossOfAUniformPicture) {
    const auto out = embossPicture(uniformPicture(4, 3, {9, 99, 199}));
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 4; ++x) {
            // With no change across the picture a - b is 0, so every embossed pixel becomes 128.
            // The last stored row and the last column keep their colour.
            const bool kept = r == 2 || x == 3;
            const Bgr expected = kept ? Bgr{9, 99, 199} : Bgr{128, 128, 128};
            EXPECT_EQ(pixelAt(*out, x, r), expected) << x << "," << r;
        }
    const PictureBytes line = test::numberedPicture(1, 4);
    // A single column is left as it was.
    EXPECT_EQ(*embossPicture(line), line);
}

TEST(PictureBlocks, MosaicFillsWholeBlocksOnly) {
    const PictureBytes in = test::numberedPicture(10, 10);
    const auto out = mosaicPicture(in);
    for (int r = 0; r < 10; ++r)
        for (int x = 0; x < 10; ++x) {
            // Ten is three whole blocks of three with one left over, so row 9 and column 9 stay as
            // they were.
            if (r == 9 || x == 9) {
                EXPECT_EQ(pixelAt(*out, x, r), pixelAt(in, x, r));
                continue;
            }
            int sum[3] = {};
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx)
                    for (int k = 0; k < 3; ++k) sum[k] += pixelAt(in, x / 3 * 3 + dx, r / 3 * 3 + dy)[k];
            // Every pixel of a block gets the block's channel sums divided by 9, cut down.
            EXPECT_EQ(pixelAt(*out, x, r),
                      (Bgr{std::uint8_t(sum[0] / 9), std::uint8_t(sum[1] / 9), std::uint8_t(sum[2] / 9)}));
        }
    const PictureBytes narrow = test::numberedPicture(2, 5);
    // Two columns hold no whole block, so nothing changes.
    EXPECT_EQ(*mosaicPicture(narrow), narrow);
    const auto one = mosaicPicture(pictureOf(3, 3, [](int x, int r) {
        return Bgr{static_cast<std::uint8_t>(x == 2 && r == 0 ? 255 : 0), 0, 0};
    }));
    // One 255 in a block gives 255 ÷ 9 = 28 across the whole block.
    EXPECT_EQ(pixelAt(*one, 1, 1)[0], 28);
}

TEST(PictureBlocks, HalvingDoublesEveryPixel) {
    const auto one = halvePictureResolution(uniformPicture(1, 1, {1, 2, 3}));
    ASSERT_TRUE(one);
    // Each doubled row is the pixel twice, 6 bytes, plus 2 padding bytes. Two such rows make 16
    // bytes, and 54 + 16 = 70.
    const PictureBytes rows = {1, 2, 3, 1, 2, 3, 0, 0, 1, 2, 3, 1, 2, 3, 0, 0};
    EXPECT_EQ(one->size(), 70u);
    EXPECT_EQ(readInt32(*one, PictureField::FileSize), 70);
    EXPECT_EQ(readInt32(*one, PictureField::Width), 2);
    EXPECT_EQ(readInt32(*one, PictureField::Height), 2);
    EXPECT_EQ(readInt32(*one, PictureField::ImageSize), 16);
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), one->begin() + 54));

    // Two pixels become four, 12 bytes with no padding. Three become six, 18 bytes padded to 20.
    EXPECT_EQ(editorLayout(*halvePictureResolution(test::numberedPicture(2, 1)))->stride, 12u);
    PictureBytes three = test::numberedPicture(3, 1);
    writeInt32(three, PictureField::PixelsPerMetreX, 11811);
    const auto out = halvePictureResolution(three);
    EXPECT_EQ(editorLayout(*out)->stride, 20u);
    // The resolution field and the bit count carry over from the input.
    EXPECT_EQ(readInt32(*out, PictureField::PixelsPerMetreX), 11811);
    EXPECT_EQ(readUint16(*out, PictureField::BitCount), 24);
    for (int r = 0; r < 2; ++r)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(pixelAt(*out, x, r), pixelAt(three, x / 2, 0));
    EXPECT_EQ((*out)[54 + 18], 0);
    EXPECT_EQ((*out)[54 + 19], 0);
}

TEST(PictureBlocks, HalvingStopsAtTheCap) {
    auto p = std::optional<PictureBytes>(uniformPicture(1000, 1000, {1, 1, 1}));
    int doublings = 0;
    // The loop stops at the first refusal, and the bound of 10 keeps it finite if no refusal
    // comes.
    while (p && doublings < 10) {
        p = halvePictureResolution(*p);
        if (p) ++doublings;
    }
    EXPECT_EQ(doublings, 3);  // 8000 × 8000 is beyond the cap
}

}  // namespace
}  // namespace pelvanto
