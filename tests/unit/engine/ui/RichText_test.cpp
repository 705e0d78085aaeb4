/*
 * Checks how colour tags in a text become runs of one colour each, and how a Text component builds
 * on them to pick its font size. The parser is tested alone with a table of cases, the component
 * with real rectangles from the canvas layout. Sizes depend on a measure function and a size
 * factor that all texts share, so tests that change them set them back at the end. Layout has to
 * be updated before a fit is read, because the fit works from the resulting rectangle.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Text.h"
#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::UiTest;

constexpr Color kBase{0.1f, 0.2f, 0.3f, 1.0f};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kHalfBlue{0, 0, 1, 128.0f / 255.0f};

// One input with the runs expected from it. The name also becomes part of the test's name, so it
// must be unique and made of letters, digits and underscores only.
struct TagCase {
    const char* name;
    const char* text;
    std::vector<TextRun> want;
};
// Names the case in test listings and failure messages.
void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.name;
}

class ColorTags : public ::testing::TestWithParam<TagCase> {};

// Comparing whole lists checks the number of runs too, so an unmerged neighbour or an empty extra
// run fails.
TEST_P(ColorTags, SplitIntoColouredRuns) {
    EXPECT_EQ(ParseColorTags(GetParam().text, kBase), GetParam().want);
}

// Colours nest like a stack: a closing tag returns to the colour outside it, and to the base
// colour at the end. A tag that cannot be read, such as one with three hex digits or a letter
// beyond F, stays in the text as typed, and so does its closing tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorTags,
    ::testing::Values(
        TagCase{"PlainText", "Lv 12", {{"Lv 12", kBase}}},
        TagCase{"OneColouredWordInside",
                "Earn <color=#FF0000>+100</color>/s",
                {{"Earn ", kBase}, {"+100", kRed}, {"/s", kBase}}},
        TagCase{"NestedTagsReturnToTheOuterColour",
                "<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
                {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", kBase}}},
        TagCase{"AlphaAndNamesAndAnyCase",
                "<COLOR=#0000FF80>x</Color><color=red>y</color>",
                {{"x", kHalfBlue}, {"y", kRed}}},
        TagCase{"AnOpenColourRunsToTheEnd", "a<color=#00FF00>b", {{"a", kBase}, {"b", kGreen}}},
        TagCase{"NeighbouringRunsOfOneColourMerge",
                "<color=#FF0000>a</color><color=#FF0000>b</color>",
                {{"ab", kRed}}},
        TagCase{"MalformedTagsStayAsText",
                "<color=#GG0000>x</color> <color=#F00>y <b>z</b> 1 < 2",
                {{"<color=#GG0000>x</color> <color=#F00>y <b>z</b> 1 < 2", kBase}}},
        TagCase{"ACloseWithoutAnOpenStaysAsText", "a</color>b", {{"a</color>b", kBase}}},
        TagCase{"AnUnfinishedTagAtTheEndStaysAsText", "a<color=#FF0000", {{"a<color=#FF0000", kBase}}}),
    [](const ::testing::TestParamInfo<TagCase>& caseInfo) { return caseInfo.param.name; });

TEST(ColorTags, StrippingLeavesWhatTheReaderSees) {
    EXPECT_EQ(StripColorTags("Earn <color=#FF0000>+100</color>/s <b>"), "Earn +100/s <b>");
}

TEST_F(UiTest, TextRunsFollowTheTextAndItsColour) {
    Text& text = scene.CreateObject("t").AddComponent<Text>();
    text.SetText("a<color=#FF0000>b</color>");
    EXPECT_EQ(text.runs(), (std::vector<TextRun>{{"a", text.color()}, {"b", kRed}}));
    text.SetColor(kGreen);
    // A new base colour has to rebuild the runs even though the text is unchanged.
    EXPECT_EQ(text.runs().front(), (TextRun{"a", kGreen}));
    text.SetText("c");
    EXPECT_EQ(text.runs(), (std::vector<TextRun>{{"c", kGreen}}));
}

TEST_F(UiTest, BestFitPicksTheLargestSizeThatFitsTheRectangle) {
    Canvas& canvas = MakeCanvas();
    Text& text = Box(canvas, "Label", {0, 0}, {200, 60}).AddComponent<Text>();
    text.SetText("<color=#FF0000>1234567890</color>");  // tags take no room
    text.SetFontSize(99);
    // Without best fit the set size is used as it is, even where it is taller than the box.
    EXPECT_EQ(text.ResolvedFontSize(), 99);
    text.SetBestFit(true);
    text.SetBestFitRange(10, 60);
    UiLayout::Update();
    // Ten narrow characters at half an em each fit 200 wide up to size 40; two lines would need 1.2 em each.
    Text::SetMeasure({});
    EXPECT_EQ(text.ResolvedFontSize(), 40);
    text.SetText("12345\n67890");
    EXPECT_EQ(text.ResolvedFontSize(), 25);  // 2 * 1.2 * 25 = 60
    text.SetText(std::string(200, 'x'));
    EXPECT_EQ(text.ResolvedFontSize(), 10);  // never below the minimum

    // The renderer's own measure replaces the estimate.
    int measured = 0;
    // This measure gives a width of four times the size, whatever the text. In a box 200 wide the
    // largest fit is 200 / 4 = 50, and in one 100 wide it is 25. It counts its calls in a local
    // variable, so it must be removed before the test ends.
    Text::SetMeasure([&measured](std::string_view, int size) {
        ++measured;
        return glm::vec2(size * 4.0f, size);
    });
    EXPECT_EQ(text.ResolvedFontSize(), 50);
    // Drawn every frame, the fit is kept while nothing it depends on changes: range, room, text.
    const int once = measured;
    EXPECT_EQ(text.ResolvedFontSize(), 50);
    EXPECT_EQ(measured, once);
    text.SetBestFitRange(10, 30);
    EXPECT_EQ(text.ResolvedFontSize(), 30);
    text.SetBestFitRange(10, 60);
    text.gameObject().GetComponent<RectTransform>()->SetSizeDelta({100, 60});
    UiLayout::Update();
    EXPECT_EQ(text.ResolvedFontSize(), 25);
    text.SetText("x");
    EXPECT_EQ(text.ResolvedFontSize(), 25);  // the made-up measure ignores the text, but it was asked again
    EXPECT_GT(measured, once + 3);
    Text::SetMeasure({});
}

TEST_F(UiTest, ALargerTextFactorGrowsTextOnlyWhereItFits) {
    Text::SetMeasure({});
    Canvas& canvas = MakeCanvas();
    // Half an em a narrow character: "12345678" at 20 needs 80 x 24.
    Text& roomy = Box(canvas, "Roomy", {0, 0}, {200, 60}).AddComponent<Text>();
    roomy.SetText("12345678");
    roomy.SetFontSize(20);
    // At size 20 the text needs 80 of the 84 units. Size 21 would just fit, yet 20 is expected
    // below: the factor applies in full or not at all.
    Text& tight = Box(canvas, "Tight", {0, 100}, {84, 60}).AddComponent<Text>();
    tight.SetText("12345678");
    tight.SetFontSize(20);
    Text& fitted = Box(canvas, "Fitted", {0, -100}, {200, 60}).AddComponent<Text>();
    fitted.SetText("12345678");
    fitted.SetBestFit(true);
    fitted.SetBestFitRange(10, 30);
    UiLayout::Update();
    EXPECT_EQ(fitted.ResolvedFontSize(), 30);

    Text::SetSizeFactor(1.15f);
    EXPECT_EQ(roomy.ResolvedFontSize(), 23);
    EXPECT_EQ(tight.ResolvedFontSize(), 20) << "92 wide would leave its box";
    // 30 * 1.15 = 34.5, rounded to 35; the text is then 140 wide and 42 high and still fits.
    EXPECT_EQ(fitted.ResolvedFontSize(), 35) << "the largest size grows";
    fitted.SetText("1234567890123");
    // Thirteen characters at size 30 take 13 * 15 = 195 of the 200 units, while size 31 would need
    // 201.5.
    EXPECT_EQ(fitted.ResolvedFontSize(), 30) << "and the text still keeps its box";
    Text::SetSizeFactor(1.0f);
    EXPECT_EQ(roomy.ResolvedFontSize(), 20);
    EXPECT_EQ(fitted.ResolvedFontSize(), 30);
    // Comparisons with NaN are false, so a plain range check could let it through to every text;
    // the factor has to end up as 1.
    Text::SetSizeFactor(std::nanf(""));
    EXPECT_FLOAT_EQ(Text::sizeFactor(), 1.0f);
}

}  // namespace
}  // namespace engine
