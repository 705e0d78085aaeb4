#include "engine/render/gl/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every text glyph half an em wide, emoji a whole em; "AV" kerns a tenth of an em closer. The text font
// lacks pictographs and has the heart (U+2764) in black and white, as DejaVu does.
class FakeMetrics final : public FontMetrics {
public:
    bool HasTextGlyph(char32_t cp) const override { return cp < 0x2000 || cp == 0x2764; }
    bool HasEmojiGlyph(char32_t cp) const override {
        return cp >= 0x1F000 || cp == 0x2764 || cp == 0x20E3 || (cp >= '0' && cp <= '9') || cp == '#';
    }
    float Advance(char32_t) const override { return 0.5f; }
    float Kerning(char32_t a, char32_t b) const override { return a == 'A' && b == 'V' ? -0.1f : 0.0f; }
    float EmojiAdvance(std::string_view) const override { return 1.0f; }
    float Ascent() const override { return 0.8f; }
    float Descent() const override { return -0.2f; }
    float LineHeight() const override { return 1.25f; }
};

struct ClusterCase {
    const char* what;
    std::string text;
    std::vector<std::pair<std::string, bool>> clusters;  // text and whether it is emoji
};
// Names the case in test listings and failure messages.
void PrintTo(const ClusterCase& c, std::ostream* os) {
    *os << c.what;
}

class Clusters : public ::testing::TestWithParam<ClusterCase> {};

TEST_P(Clusters, EmojiSequencesStayWholeAndPlainTextSplitsByCodePoint) {
    const ClusterCase& c = GetParam();
    FakeMetrics metrics;
    std::vector<TextCluster> out;
    SplitClusters(c.text, metrics, out);
    std::vector<std::pair<std::string, bool>> got;
    for (const TextCluster& k : out)
        got.emplace_back(c.text.substr(k.begin, k.end - k.begin), k.emoji);
    EXPECT_EQ(got, c.clusters) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Clusters,
    ::testing::Values(
        ClusterCase{"plain", "Ab", {{"A", false}, {"b", false}}},
        ClusterCase{"an emoji the text font lacks", "x\U0001FA99", {{"x", false}, {"\U0001FA99", true}}},
        ClusterCase{"a family joined by zero-width joiners",
                    "\U0001F468\u200D\U0001F469\u200D\U0001F467!",
                    {{"\U0001F468\u200D\U0001F469\u200D\U0001F467", true}, {"!", false}}},
        ClusterCase{"a skin tone", "\U0001F44D\U0001F3FD", {{"\U0001F44D\U0001F3FD", true}}},
        ClusterCase{"a flag is a pair",
                    "\U0001F1EB\U0001F1F7\U0001F1E9",
                    {{"\U0001F1EB\U0001F1F7", true}, {"\U0001F1E9", true}}},
        ClusterCase{"a keycap", "1\uFE0F\u20E3 1", {{"1\uFE0F\u20E3", true}, {" ", false}, {"1", false}}},
        ClusterCase{"emoji presentation asked of a text glyph",
                    "\u2764\uFE0F\u2764",
                    {{"\u2764\uFE0F", true}, {"\u2764", false}}},
        // Without a text glyph the emoji is drawn all the same; the selector itself draws nothing.
        ClusterCase{"text presentation asked of an emoji", "\U0001F600\uFE0E", {{"\U0001F600", true}}},
        ClusterCase{
            "line breaks stay, control characters go", "a\n\rb", {{"a", false}, {"\n", false}, {"b", false}}},
        ClusterCase{"a stray joiner is dropped", "\u200Da", {{"a", false}}}));

TEST(TextLayout, MeasuresTheWidestLineAndEveryLineHeightWithKerning) {
    FakeMetrics metrics;
    EXPECT_EQ(MeasureText("", 20, metrics), glm::vec2(0.0f, 25.0f));
    EXPECT_EQ(MeasureText("abcd", 20, metrics), glm::vec2(40.0f, 25.0f));
    EXPECT_EQ(MeasureText("ab\nabcdef\n", 10, metrics), glm::vec2(30.0f, 37.5f));
    EXPECT_FLOAT_EQ(MeasureText("AV", 10, metrics).x, 9.0f);
    EXPECT_FLOAT_EQ(MeasureText("a\U0001FA99", 10, metrics).x, 15.0f);
}

struct AnchorCase {
    TextAnchor anchor;
    float firstX;    // pen x of the first glyph
    float baseline;  // of the only line
};
// Names the case in test listings and failure messages.
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << "anchor " << static_cast<int>(c.anchor);
}

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, PlacesTheLineInItsRectangleByTheAnchor) {
    const AnchorCase& c = GetParam();
    FakeMetrics metrics;
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextCluster> scratch;
    // "abcd" at 20: 40 wide, a line 25 tall whose glyph box (ascent 16 + descent 4) sits in its middle,
    // so the baseline is 2.5 + 16 below the line's top. The rectangle: x 0..100, y 0..50.
    const std::vector<TextRun> runs{{"abcd", {0, 0, 0, 1}}};
    LayOutText(runs, 20.0f, {{0, 0}, {100, 50}}, c.anchor, metrics, glyphs, scratch);
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(glyphs[0].x, c.firstX);
    EXPECT_FLOAT_EQ(glyphs[3].x, c.firstX + 30.0f);
    EXPECT_FLOAT_EQ(glyphs[0].baseline, c.baseline);
}

INSTANTIATE_TEST_SUITE_P(AllNine, Anchors,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0.0f, 31.5f},
                                           AnchorCase{TextAnchor::UpperCenter, 30.0f, 31.5f},
                                           AnchorCase{TextAnchor::UpperRight, 60.0f, 31.5f},
                                           AnchorCase{TextAnchor::MiddleLeft, 0.0f, 19.0f},
                                           AnchorCase{TextAnchor::MiddleCenter, 30.0f, 19.0f},
                                           AnchorCase{TextAnchor::MiddleRight, 60.0f, 19.0f},
                                           AnchorCase{TextAnchor::LowerLeft, 0.0f, 6.5f},
                                           AnchorCase{TextAnchor::LowerCenter, 30.0f, 6.5f},
                                           AnchorCase{TextAnchor::LowerRight, 60.0f, 6.5f}));

TEST(TextLayout, ColouredRunsFlowOnOneLineAndLinesAlignOnTheirOwn) {
    FakeMetrics metrics;
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextCluster> scratch;
    const std::vector<TextRun> runs{{"ab", {1, 0, 0, 1}}, {"c\nd", {0, 0, 1, 1}}};
    LayOutText(runs, 10.0f, {{0, 0}, {100, 100}}, TextAnchor::MiddleCenter, metrics, glyphs, scratch);
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[1].run, 0u);
    EXPECT_EQ(glyphs[2].run, 1u);
    EXPECT_FLOAT_EQ(glyphs[2].x, glyphs[1].x + 5.0f);  // the run changes, the line goes on
    EXPECT_FLOAT_EQ(glyphs[0].x, 42.5f);               // "abc" is 15 wide, centred
    EXPECT_FLOAT_EQ(glyphs[3].x, 47.5f);               // "d" is 5 wide, centred on its own
    EXPECT_FLOAT_EQ(glyphs[0].baseline - glyphs[3].baseline, 12.5f);
}

TEST(TextLayout, GlyphSizesComeInFewBuckets) {
    EXPECT_EQ(GlyphBucket(20.4f), 20);
    EXPECT_EQ(GlyphBucket(48.0f), 48);
    EXPECT_EQ(GlyphBucket(49.0f), 48);
    EXPECT_EQ(GlyphBucket(63.0f), 64);
    EXPECT_EQ(GlyphBucket(101.0f), 104);
    EXPECT_EQ(GlyphBucket(5000.0f), 192);
    EXPECT_EQ(GlyphBucket(0.2f), 1);
    EXPECT_EQ(GlyphBucket(-3.0f), 1);
}

}  // namespace
}  // namespace engine
