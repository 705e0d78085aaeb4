/*
 * Checks a packer that places rectangles on a page with padding around them, and reports when one
 * no longer fits. The tests keep their own copies of the returned rectangles, then compare them
 * with each other and with the page edges. Growing must respect earlier placements, while a reset
 * gives the whole page back.
 */
#include "engine/render/gl/RectPacker.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace engine {
namespace {

// Whether two rectangles keep at least `gap` pixels between them.
bool Apart(const PackedRect& a, const PackedRect& b, int gap) {
    // A gap along one axis is enough, so any of the four sides may provide it.
    return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
           b.y + b.height + gap <= a.y;
}

// Padding is also owed at the page's edges, not only between neighbours.
void ExpectInsideWithPadding(const PackedRect& r, int width, int height, int padding) {
    EXPECT_GE(r.x, padding);
    EXPECT_GE(r.y, padding);
    EXPECT_LE(r.x + r.width + padding, width);
    EXPECT_LE(r.y + r.height + padding, height);
}

TEST(RectPacker, GlyphsOfMixedSizesNeverOverlapAndKeepTheirPaddingUntilThePageIsFull) {
    RectPacker packer(256, 256, 2);
    // A fixed seed repeats the same glyphs on each run with a given standard library, so a failure
    // can be reproduced.
    std::mt19937 random(7);
    // Glyphs of a few font sizes: widths vary freely, heights cluster around each size.
    std::uniform_int_distribution<int> width(3, 30);
    std::uniform_int_distribution<int> font(0, 3);
    std::uniform_int_distribution<int> ink(-3, 0);
    std::vector<PackedRect> placed;
    for (int i = 0; i < 2000; ++i) {
        // Heights fall into four bands: 9 to 12, 17 to 20, 25 to 28 and 33 to 36.
        auto r = packer.Insert(width(random), 12 + 8 * font(random) + ink(random));
        if (!r) break;
        placed.push_back(*r);
    }
    // Guards the pair checks below, which would pass without testing anything if hardly any glyphs
    // had been placed.
    ASSERT_GT(placed.size(), 40u);
    EXPECT_GT(packer.Occupancy(), 0.6f);  // shelves of similar heights pack tightly
    for (size_t i = 0; i < placed.size(); ++i) {
        ExpectInsideWithPadding(placed[i], 256, 256, 2);
        for (size_t j = i + 1; j < placed.size(); ++j)
            ASSERT_TRUE(Apart(placed[i], placed[j], 2)) << i << " and " << j;
    }
}

TEST(RectPacker, AFullPageRefusesUntilItGrowsAndGrowingKeepsWhatWasPlaced) {
    RectPacker packer(64, 64, 1);
    std::vector<PackedRect> placed;
    while (auto r = packer.Insert(20, 20))
        placed.push_back(*r);
    ASSERT_EQ(placed.size(), 9u);  // three rows of three: 3 * 21 + 1 = 64
    packer.Grow(128, 128);
    std::vector<PackedRect> more;
    while (auto r = packer.Insert(20, 20))
        more.push_back(*r);
    // Six rows need 6 * 21 + 1 = 127 of the 128 pixels. Reaching 36 takes 27 new squares, so the
    // packer has to use the added room both beside and beyond the old page.
    EXPECT_EQ(placed.size() + more.size(), 36u);  // six by six in the grown page
    for (const PackedRect& a : placed) {
        for (const PackedRect& b : more)
            ASSERT_TRUE(Apart(a, b, 1));
    }
    for (const PackedRect& r : more)
        ExpectInsideWithPadding(r, 128, 128, 1);
}

TEST(RectPacker, RefusesWhatCannotFitAndStartsOverWhenReset) {
    RectPacker packer(32, 32, 1);
    EXPECT_FALSE(packer.Insert(31, 4));  // no room for the padding on both sides
    EXPECT_FALSE(packer.Insert(4, 40));
    // 30 plus padding on both sides is exactly 32. It also shows that the two refused requests
    // took up no room.
    ASSERT_TRUE(packer.Insert(30, 30));
    EXPECT_FALSE(packer.Insert(2, 2));
    packer.Reset();
    EXPECT_FLOAT_EQ(packer.Occupancy(), 0.0f);
    auto again = packer.Insert(30, 30);
    ASSERT_TRUE(again);
    // The first place on a fresh page is its corner, moved in by the padding of 1.
    EXPECT_EQ(again->x, 1);
    EXPECT_EQ(again->y, 1);
}

TEST(RectPacker, EmptyPicturesTakeNoRoom) {
    RectPacker packer(16, 16, 1);
    for (int i = 0; i < 100; ++i) {
        auto r = packer.Insert(0, 5);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->width, 0);
    }
    // 14 + 2 * 1 fills the page exactly, so this fits only if the hundred empty inserts used
    // nothing, padding included.
    EXPECT_TRUE(packer.Insert(14, 14));
}

}  // namespace
}  // namespace engine
