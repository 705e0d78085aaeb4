/*
 * Checks when the open and close hooks run for each animation type, where a window starts, passes
 * and ends, and what happens when one animation interrupts another. Settings builds the window's
 * JSON, the manager opens or closes the window, and Run advances time to points inside or beyond
 * the 0.4 second tween. Two parameterised fixtures cover the types, one for the timing of the
 * hooks and one for position, scale and alpha. The plain fixture covers interruptions, where a
 * killed tween must not run its hook later or leave its values behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Time.h"
#include "unit/game/ui/WindowTestBed.h"

namespace ui_test {
namespace {

// Must equal the animTime written in Settings, as each waiting time below is derived from it.
constexpr float kAnimTime = 0.4f;
// These two positions are repeated as numbers in Settings, so change them together. They differ in
// y alone, which is why the halfway checks look only at y.
const glm::vec3 kDefaultPos{0.0f, -1280.0f, 0.0f};
const glm::vec3 kOpenPos{0.0f, 40.0f, 0.0f};

// Puts both types in as quoted JSON names, so callers pass a name such as Scale and not a number.
std::string Settings(const std::string& open, const std::string& close) {
    return R"({"openAnimType": ")" + open + R"(", "closeAnimType": ")" + close +
           R"(", "animTime": 0.4, "defaultPos": [0, -1280, 0], "openPos": [0, 40, 0]})";
}

// tweened tells whether the type takes time. None and Custom finish inside the call, so their hook
// has run by the time it returns.
struct AnimCase {
    const char* type;
    bool tweened;
};
// Names the case in test listings and failure messages.
void PrintTo(const AnimCase& c, std::ostream* os) {
    *os << c.type;
}

// The game is paused throughout: window animations run on real time.
class WindowAnimationTest : public WindowTest, public ::testing::WithParamInterface<AnimCase> {
protected:
    // With a scale of zero, a tween driven by game time would never advance, and the checks after
    // the full duration would fail.
    WindowAnimationTest() { engine::Time::SetTimeScale(0.0f); }
};

TEST_P(WindowAnimationTest, OnOpenRunsInsideTheOpenCallOnlyWithoutATweenAndOtherwiseWhenItEnds) {
    AddWindow("AlphaWindow", Settings(GetParam().type, "None"));
    Mgr().OpenWindow<AlphaWindow>();
    AlphaWindow& alpha = *AlphaWindow::Instance();
    EXPECT_EQ(alpha.open, GetParam().tweened ? 0 : 1);
    // At 0.2 of 0.4 seconds a tween is still running. The next wait brings the total to 0.45, just
    // beyond its end.
    Run(kAnimTime * 0.5f);
    EXPECT_EQ(alpha.open, GetParam().tweened ? 0 : 1);
    Run(kAnimTime * 0.5f + 0.05f);
    EXPECT_EQ(alpha.open, 1);
    EXPECT_FALSE(alpha.tweener.IsActive());
    EXPECT_EQ(alpha.transform().localPosition(), kOpenPos);
    EXPECT_EQ(ScaleOf(alpha), 1.0f);
    EXPECT_EQ(Alpha(alpha), 1.0f);
    // Custom reports that it is not implemented and then opens like None. The std::string makes
    // this a comparison of text rather than of pointers.
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "未实现"), GetParam().type == std::string("Custom"));
}

TEST_P(WindowAnimationTest, TheWindowStaysVisibleUntilOnCloseRunsAtTheEndOfItsCloseTween) {
    // Opening with None leaves the window fully open at once, so the close can follow without any
    // waiting.
    AddWindow("AlphaWindow", Settings("None", GetParam().type));
    Mgr().OpenWindow<AlphaWindow>();
    AlphaWindow& alpha = *AlphaWindow::Instance();
    Mgr().CloseWindow<AlphaWindow>();
    EXPECT_FALSE(alpha.hasOpen);
    EXPECT_EQ(alpha.close, GetParam().tweened ? 0 : 1);
    // Visibility is tied to the hook: a window without a tween is hidden before the call returns,
    // one with a tween is still shown.
    EXPECT_EQ(Shown(alpha), GetParam().tweened);
    Run(kAnimTime * 0.5f);
    EXPECT_EQ(Shown(alpha), GetParam().tweened);
    Run(kAnimTime * 0.5f + 0.05f);
    EXPECT_EQ(alpha.close, 1);
    EXPECT_FALSE(Shown(alpha));
}

// The last argument turns the type into the test's name suffix. GoogleTest allows no spaces or
// punctuation there, so keep the type names plain.
INSTANTIATE_TEST_SUITE_P(Types, WindowAnimationTest,
                         ::testing::Values(AnimCase{"None", false}, AnimCase{"Position", true},
                                           AnimCase{"Scale", true}, AnimCase{"Alpha", true},
                                           AnimCase{"ScaleAndAlpha", true}, AnimCase{"Custom", false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.type); });

// Where each tweened type starts its opening from, which is also where its closing ends.
struct RestCase {
    const char* type;
    glm::vec3 pos;
    float scale;
    float alpha;
};
// Names the case in test listings and failure messages.
void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.type;
}

// Accepts any value strictly between the ends, so the easing curve can change without breaking the
// test. A property that the type does not animate has equal ends and must not move at all:
// Position keeps a scale of exactly 1.
void ExpectOnTheWay(float now, float from, float to) {
    if (from == to) {
        EXPECT_EQ(now, to);
    } else {
        EXPECT_GT(now, std::min(from, to));
        EXPECT_LT(now, std::max(from, to));
    }
}

class WindowRestTest : public WindowTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(WindowRestTest, TheOpeningStartsFromTheRestAndTheClosingEndsThere) {
    const RestCase& rest = GetParam();
    AddWindow("AlphaWindow", Settings(rest.type, rest.type));
    Mgr().OpenWindow<AlphaWindow>();
    AlphaWindow& alpha = *AlphaWindow::Instance();
    // Checked before any time runs: the rest values must be set inside the open call, or the
    // window would show at full size for a frame.
    EXPECT_EQ(alpha.transform().localPosition(), rest.pos);
    EXPECT_EQ(ScaleOf(alpha), rest.scale);
    EXPECT_EQ(Alpha(alpha), rest.alpha);
    Run(kAnimTime * 0.5f);
    ExpectOnTheWay(alpha.transform().localPosition().y, rest.pos.y, kOpenPos.y);
    ExpectOnTheWay(ScaleOf(alpha), rest.scale, 1.0f);
    ExpectOnTheWay(Alpha(alpha), rest.alpha, 1.0f);

    // Brings the opening to 0.6 seconds in total, so it has ended and the close starts from the
    // open values.
    Run(kAnimTime);
    Mgr().CloseWindow<AlphaWindow>();
    Run(kAnimTime * 0.5f);
    ExpectOnTheWay(alpha.transform().localPosition().y, kOpenPos.y, rest.pos.y);
    ExpectOnTheWay(ScaleOf(alpha), 1.0f, rest.scale);
    ExpectOnTheWay(Alpha(alpha), 1.0f, rest.alpha);
    Run(kAnimTime);
    EXPECT_EQ(alpha.transform().localPosition(), rest.pos);
    EXPECT_EQ(ScaleOf(alpha), rest.scale);
    EXPECT_EQ(Alpha(alpha), rest.alpha);
}

INSTANTIATE_TEST_SUITE_P(Types, WindowRestTest,
                         ::testing::Values(RestCase{"Position", kDefaultPos, 1.0f, 1.0f},
                                           RestCase{"Scale", kOpenPos, 0.0f, 1.0f},
                                           RestCase{"Alpha", kOpenPos, 1.0f, 0.0f},
                                           RestCase{"ScaleAndAlpha", kOpenPos, 0.0f, 0.0f}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.type); });

class WindowTweenTest : public WindowTest {};

TEST_F(WindowTweenTest, OpeningDuringTheCloseAnimationKillsTheClose) {
    AddWindow("AlphaWindow", Settings("Scale", "Scale"));
    Mgr().OpenWindow<AlphaWindow>();
    AlphaWindow& alpha = *AlphaWindow::Instance();
    Run(kAnimTime + 0.05f);
    Mgr().CloseWindow<AlphaWindow>();
    Run(kAnimTime * 0.5f);
    Mgr().OpenWindow<AlphaWindow>();
    EXPECT_TRUE(alpha.hasOpen);
    Run(kAnimTime * 2.0f);
    // The close had 0.2 seconds left and would have ended during the last wait, so a zero here
    // shows that it was killed. The two OnOpen calls are one for each opening.
    EXPECT_EQ(alpha.close, 0);
    EXPECT_EQ(alpha.open, 2);
    EXPECT_TRUE(Shown(alpha));
    EXPECT_EQ(ScaleOf(alpha), 1.0f);
}

// The close type is None, so OnClose runs at once. If the opening tween lived on, it would end
// within the following 0.8 seconds and raise open to 1.
TEST_F(WindowTweenTest, ClosingDuringTheOpenAnimationKillsTheOpen) {
    AddWindow("AlphaWindow", Settings("Position", "None"));
    Mgr().OpenWindow<AlphaWindow>();
    AlphaWindow& alpha = *AlphaWindow::Instance();
    Run(kAnimTime * 0.5f);
    Mgr().CloseWindow<AlphaWindow>();
    Run(kAnimTime * 2.0f);
    EXPECT_EQ(alpha.open, 0);
    EXPECT_EQ(alpha.close, 1);
    EXPECT_FALSE(Shown(alpha));
}

// The closing fades, but the opening animates scale alone. Alpha therefore has to be reset when
// the window reopens, as no tween would bring it back.
TEST_F(WindowTweenTest, AnInterruptedFadeOutDoesNotFadeTheReopenedWindow) {
    AddWindow("AlphaWindow", Settings("Scale", "ScaleAndAlpha"));
    Mgr().OpenWindow<AlphaWindow>();
    AlphaWindow& alpha = *AlphaWindow::Instance();
    Run(kAnimTime + 0.05f);
    Mgr().CloseWindow<AlphaWindow>();
    Run(kAnimTime * 0.5f);
    Mgr().OpenWindow<AlphaWindow>();
    Run(kAnimTime * 2.0f);
    EXPECT_EQ(Alpha(alpha), 1.0f);
    EXPECT_EQ(ScaleOf(alpha), 1.0f);
}

TEST_F(WindowTweenTest, AWindowShrunkByItsCloseOpensAtFullSizeAgain) {
    AddWindow("AlphaWindow", Settings("None", "ScaleAndAlpha"));
    Mgr().OpenWindow<AlphaWindow>();
    AlphaWindow& alpha = *AlphaWindow::Instance();
    Mgr().CloseWindow<AlphaWindow>();
    Run(kAnimTime + 0.05f);
    // Makes sure that the close really left the window shrunk; otherwise the checks below would
    // prove nothing.
    ASSERT_EQ(ScaleOf(alpha), 0.0f);
    Mgr().OpenWindow<AlphaWindow>();
    // None has no tween to restore the values, so the open call itself must do it, and no time
    // runs before these checks.
    EXPECT_EQ(ScaleOf(alpha), 1.0f);
    EXPECT_EQ(Alpha(alpha), 1.0f);
    EXPECT_EQ(alpha.transform().localPosition(), kOpenPos);
}

}  // namespace
}  // namespace ui_test
