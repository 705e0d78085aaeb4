/*
 * Pins down the ToolMgr helpers and the Util shortcuts for sprites and text. Time, lerp and colour
 * rules are tables: a struct holds the input with the expected result, a parameterised test runs
 * once per row, and PrintTo names the row when it fails. Random ranges, rotation and the UI calls
 * have tests of their own. The random rules and the resources are reached through static calls and
 * so outlast a test, which is why the tests that set them reset them at the end.
 */
#include "game/foundation/ToolMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// In this table containZero changes the text only at exactly 0 seconds: false gives dashes, true
// gives 00:00. The 0.5 row expects 00:00 with the flag off, so the zero check has to look at the
// seconds before the fraction is dropped.
struct TimeCase {
    float seconds;
    bool containZero;
    const char* text;
};
// Names the case in test listings and failure messages.
void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.seconds << " s" << (c.containZero ? " with zeros" : "");
}

class ToolMgrTimeDesc : public testing::TestWithParam<TimeCase> {};

TEST_P(ToolMgrTimeDesc, WritesMinutesAndSeconds) {
    ToolMgr tools;
    EXPECT_EQ(tools.GetTimeDesc(GetParam().seconds, GetParam().containZero), GetParam().text)
        << GetParam().seconds;
}

// Fractions are cut, not rounded: 75.9 becomes 75 s, 1 * 60 + 15, so 01:15. Minutes never roll
// over into hours: 3725 is 62 * 60 + 5, and 6000 needs a third minute digit.
INSTANTIATE_TEST_SUITE_P(Cases, ToolMgrTimeDesc,
                         testing::Values(TimeCase{0.0f, false, "--:--"}, TimeCase{0.0f, true, "00:00"},
                                         TimeCase{0.5f, false, "00:00"}, TimeCase{5.0f, false, "00:05"},
                                         TimeCase{75.9f, false, "01:15"}, TimeCase{599.99f, false, "09:59"},
                                         TimeCase{600.0f, false, "10:00"}, TimeCase{3725.0f, true, "62:05"},
                                         TimeCase{6000.0f, false, "100:00"},
                                         // A clock set back must not show minus signs in a timer.
                                         TimeCase{-75.0f, false, "00:00"}, TimeCase{-0.5f, true, "00:00"}));

struct LerpCase {
    int a;
    int b;
    float t;
    int result;
};
// Names the case in test listings and failure messages.
void PrintTo(const LerpCase& c, std::ostream* os) {
    *os << c.a << " to " << c.b << " at " << c.t;
}

class ToolMgrLerp : public testing::TestWithParam<LerpCase> {};

TEST_P(ToolMgrLerp, ClampsTAndTruncatesTowardZero) {
    const LerpCase& c = GetParam();
    EXPECT_EQ(ToolMgr().Lerp(c.a, c.b, c.t), c.result) << c.a << ".." << c.b << " at " << c.t;
}

// The offset from a is what gets truncated, not the final sum: -10 to 10 at 0.26 gives an offset
// of 5.2, cut to 5, so -5, where cutting the sum -4.8 would give -4. The span of four billion does
// not fit a 32-bit int, so the difference needs a wider type. A NaN t counts as 0 and gives a.
INSTANTIATE_TEST_SUITE_P(Cases, ToolMgrLerp,
                         testing::Values(LerpCase{0, 10, 0.55f, 5}, LerpCase{0, 10, 1.2f, 10},
                                         LerpCase{0, 10, 1.0f, 10}, LerpCase{0, 10, 0.0f, 0},
                                         LerpCase{0, 10, -0.5f, 0}, LerpCase{0, 3, 0.999f, 2},
                                         // Downward spans truncate toward zero, i.e. toward a.
                                         LerpCase{10, 0, 0.55f, 5}, LerpCase{-10, 10, 0.26f, -5},
                                         LerpCase{-2000000000, 2000000000, 0.5f, 0},
                                         LerpCase{4, 9, std::nanf(""), 4}));

TEST(ToolMgr, RangeWithMaxIncludesBothEnds) {
    engine::FakeRandom fake;
    // Scripted draws come out in the order they were pushed, so the expectations below must keep
    // the same order.
    fake.PushRange(1, 6, 1);
    fake.PushRange(1, 6, 6);
    // The largest 32-bit draw must land on the upper end, 6, and not step past it to 7. The second
    // one is queued for the range 1 to 1, which has to give 1 whatever is drawn.
    fake.Push(0xffffffffu);
    fake.Push(0xffffffffu);
    engine::Random::InstallRules(&fake);
    ToolMgr tools;
    EXPECT_EQ(tools.RangeWithMax(1, 6), 1);
    EXPECT_EQ(tools.RangeWithMax(1, 6), 6);
    EXPECT_EQ(tools.RangeWithMax(1, 6), 6);
    EXPECT_EQ(tools.RangeWithMax(1, 1), 1);
    // The fake lives on this stack frame, so the static hook must let go of it before the test
    // returns. The checks above are EXPECT and not ASSERT, so a failure still reaches this line.
    engine::Random::InstallRules(nullptr);
}

TEST(ToolMgr, RangeWithMaxOfOneValueAlwaysGivesIt) {
    // A fixed seed makes the same draws on each run, so the check for all three values below
    // cannot fail by chance now and then.
    engine::SeededRandom seeded(7);
    engine::Random::InstallRules(&seeded);
    ToolMgr tools;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(tools.RangeWithMax(1, 1));
    EXPECT_EQ(seen, std::set<int>{1});
    for (int i = 0; i < 200; ++i)
        seen.insert(tools.RangeWithMax(1, 3));
    // The set still holds the 1 from the first loop, so the second loop has to add 2 and 3 and
    // nothing outside the range.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    engine::Random::InstallRules(nullptr);
}

struct ColorCase {
    const char* text;
    engine::Color color;
};
// Names the case in test listings and failure messages.
void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ToolMgrHexToColor : public testing::TestWithParam<ColorCase> {};

TEST_P(ToolMgrHexToColor, ParsesHexFormsAndNames) {
    // Opened before the parse, so that an accepted text which still logs an error fails the test.
    engine::LogCapture capture;
    const engine::Color c = ToolMgr().HexToColor(GetParam().text);
    const engine::Color& want = GetParam().color;
    // Channels are compared one by one with float tolerance, because a byte divided by 255 is
    // rarely exact.
    EXPECT_FLOAT_EQ(c.r, want.r) << GetParam().text;
    EXPECT_FLOAT_EQ(c.g, want.g) << GetParam().text;
    EXPECT_FLOAT_EQ(c.b, want.b) << GetParam().text;
    EXPECT_FLOAT_EQ(c.a, want.a) << GetParam().text;
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

// Short forms double each digit: #f80 means ff, 88, 00, so green is 136 / 255, about 0.533.
constexpr float k88 = 0x88 / 255.0f;

// Three and six digits give alpha 1, while four and eight digits carry their own alpha last. Names
// are accepted in mixed case, as Grey shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolMgrHexToColor,
    testing::Values(ColorCase{"#FF0000", {1, 0, 0, 1}}, ColorCase{"#00ff0080", {0, 1, 0, 0x80 / 255.0f}},
                    ColorCase{"#f80", {1, k88, 0, 1}}, ColorCase{"#f808", {1, k88, 0, k88}},
                    ColorCase{"#11223344", {0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x44 / 255.0f}},
                    ColorCase{"red", {1, 0, 0, 1}},
                    ColorCase{"Grey", {0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1}},
                    ColorCase{"darkblue", {0, 0, 0xa0 / 255.0f, 1}},
                    ColorCase{"orange", {1, 0xa5 / 255.0f, 0, 1}}, ColorCase{"clear", {0, 0, 0, 0}}));

// The texts cover wrong digit counts (0, 2, 5 and 7), a letter that is no hex digit, digits
// without the # sign, a name with one, and an unknown name.
TEST(ToolMgr, BadColourTextIsLoggedAndGivesTransparentBlack) {
    ToolMgr tools;
    for (const char* text :
         {"", "#", "#12", "#12345", "#1234567", "#GG0000", "FF0000", "#red", "notacolor"}) {
        // A new capture for each text keeps the error of an earlier one from satisfying the check.
        engine::LogCapture capture;
        // The fallback equals the valid colour named clear, so callers can tell a failure from
        // that name only by the log.
        EXPECT_EQ(tools.HexToColor(text), (engine::Color{0, 0, 0, 0})) << text;
        EXPECT_TRUE(
            capture.Contains(engine::LogLevel::Error, std::string("Hex ") + text + " To Color Failed!"))
            << text;
    }
}

// Sine and cosine of a right angle are not exact in floats, so results are compared within a small
// margin.
void ExpectNear(glm::vec3 got, glm::vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

// A positive angle turns +x toward +z. For (2, 5, 1) about (1, 9, 1) the offset (1, 0) becomes (0,
// 1) at 90 degrees, giving x 1 and z 2. The point's own y is dropped, even at angle 0.
TEST(ToolMgr, RotPosTurnsInTheXzPlaneAndTakesYFromTheCentre) {
    ToolMgr tools;
    const glm::vec3 centre(1, 9, 1);
    ExpectNear(tools.GetRotPos({2, 5, 1}, centre, 90, true), {1, 9, 2});
    ExpectNear(tools.GetRotPos({2, 5, 1}, centre, 180, true), {0, 9, 1});
    ExpectNear(tools.GetRotPos({1, -3, 3}, centre, 90, true), {-1, 9, 1});
    ExpectNear(tools.GetRotPos({2, 5, 1}, centre, 0, true), {2, 9, 1});
}

// Here a positive angle turns +x toward +y: offset (1, 0) becomes (0, 1) at 90 degrees and (0, -1)
// at -90.
TEST(ToolMgr, RotPosTurnsInTheXyPlaneAndTakesZFromTheCentre) {
    ToolMgr tools;
    const glm::vec3 centre(1, 1, 3);
    ExpectNear(tools.GetRotPos({2, 1, 7}, centre, 90, false), {1, 2, 3});
    ExpectNear(tools.GetRotPos({2, 1, 7}, centre, -90, false), {1, 0, 3});
    ExpectNear(tools.GetRotPos({1, 3, -2}, centre, 90, false), {-1, 1, 3});
}

}  // namespace

#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/Util.h"

namespace {

TEST(ToolMgrSetSprite, SetsTheAtlasSpriteResizesOnRequestAndClearsAMissingOne) {
    engine::Resources::Clear();
    engine::Resources::AddAtlas("Atlas/UI", R"({"sprites": {"coin": {"emoji": "🪙", "size": [96, 80]}}})");
    engine::Scene scene;
    scene.MakeActive();
    engine::GameObject& go = scene.CreateObject("icon");
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({10, 10});
    auto& image = go.AddComponent<engine::Image>();

    // The short form finds the UI atlas without being given its name and leaves the size alone.
    Util::SetSprite(&image, "coin");
    EXPECT_EQ(image.sprite(), "Atlas/UI/coin");
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(10, 10));
    ToolMgr::SetSprite(&image, "coin", "UI", true);
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(96, 80));

    engine::LogCapture log;
    // A missing name empties the sprite instead of keeping the old coin, and logs the atlas and
    // sprite names.
    ToolMgr::SetSprite(&image, "nothing", "UI", true);
    EXPECT_EQ(image.sprite(), "");
    EXPECT_TRUE(log.Contains("setsprite is nullUI/nothing"));
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(96, 80)) << "a missing sprite has no size to take";
    ToolMgr::SetSprite(nullptr, "coin", "UI", true);  // no image: nothing happens
    engine::Resources::Clear();
}

TEST(UtilSetText, FillsThePlaceholdersAndIgnoresAMissingText) {
    engine::Scene scene;
    scene.MakeActive();
    auto& text = scene.CreateObject("label").AddComponent<engine::Text>();
    Util::SetText(&text, "Lv {0}", {3});
    EXPECT_EQ(text.text(), "Lv 3");
    // A whole double is printed without decimals or exponent, so 100000.0 reads 100000.
    Util::SetText(&text, "Get {0} Cash! {1}", {100000.0, "now"});
    EXPECT_EQ(text.text(), "Get 100000 Cash! now");
    Util::SetText(&text, "Not much diamonds");
    EXPECT_EQ(text.text(), "Not much diamonds");
    Util::SetText(nullptr, "ignored", {1});
}

}  // namespace
