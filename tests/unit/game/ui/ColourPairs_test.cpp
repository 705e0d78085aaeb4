// Colours that tell two states apart stay apart for the common colour vision deficiencies: each pair is
// seen through a simulation of protanopia and deuteranopia (full severity, in linear RGB) and must keep a
// clear difference in CIE L*a*b*.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "game/foundation/ToolMgr.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FloorUI.h"
#include "game/ui/views/StatsChart.h"
#include "game/ui/windows/SettingWindow.h"
#include "unit/game/ui/ProgressWindowTestBed.h"

namespace ui_test {
namespace {

using Vec3 = std::array<double, 3>;
using Matrix = std::array<Vec3, 3>;

// Full-severity dichromacy in linear RGB (Machado, Oliveira and Fernandes, 2009).
constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
// A difference anyone notices at a glance; 2.3 is the smallest one seen side by side.
constexpr double kClearDifference = 20.0;

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Vec3 Lab(const engine::Color& colour, const Matrix& vision) {
    const Vec3 rgb{Linear(colour.r), Linear(colour.g), Linear(colour.b)};
    Vec3 seen{};
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(vision[i][0] * rgb[0] + vision[i][1] * rgb[1] + vision[i][2] * rgb[2], 0.0, 1.0);
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.9505;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.089;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Difference(const engine::Color& a, const engine::Color& b, const Matrix& vision) {
    const Vec3 la = Lab(a, vision);
    const Vec3 lb = Lab(b, vision);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

engine::Color Hex(const char* hex) {
    return ToolMgr::Instance().HexToColor(hex);
}

void ExpectApart(const char* pair, const engine::Color& a, const engine::Color& b) {
    const struct {
        const char* name;
        const Matrix& vision;
    } visions[] = {{"normal", kNormal}, {"protanopia", kProtanopia}, {"deuteranopia", kDeuteranopia}};
    for (const auto& v : visions)
        EXPECT_GE(Difference(a, b, v.vision), kClearDifference) << pair << " with " << v.name;
}

TEST(ColourPairs, TheSimulationLosesTheClassicConfusions) {
    // The check itself: a red and a green of like lightness merge for a deuteranope, and a red and a dark
    // olive for a protanope (who sees red darker), while normal vision tells both apart.
    const engine::Color red = Hex("#D05050");
    const engine::Color green = Hex("#50A050");
    const engine::Color olive = Hex("#48481E");
    EXPECT_GE(Difference(red, green, kNormal), kClearDifference);
    EXPECT_LT(Difference(red, green, kDeuteranopia), kClearDifference);
    EXPECT_GE(Difference(red, olive, kNormal), kClearDifference);
    EXPECT_LT(Difference(red, olive, kProtanopia), kClearDifference);
}

TEST(ColourPairs, TheGamesStateColoursStayApart) {
    ExpectApart("a floor's upgrade button, affordable or not", Hex(FloorUI::kCanColor),
                Hex(FloorUI::kCannotColor));
    ExpectApart("the next floor's price, covered or not", Hex(FactoryUI::kUnlockColor),
                Hex(FactoryUI::kShortColor));
    ExpectApart("the build permit, covered or not", Hex(FactoryUI::kBuildColor), Hex(FactoryUI::kShortColor));
    ExpectApart("the chart's two lines", StatsChart::kIncomeColour, StatsChart::kGoldColour);
}

class SettingColoursTest : public ProgressWindowTest {
protected:
    SettingColoursTest() { StartModel(); }
};

TEST_F(SettingColoursTest, ASwitchOnAndOffStaysApartAndSaysItsStateInWords) {
    SettingWindow& settings = Open<SettingWindow>();
    const engine::Color on = settings.sound.face->color();
    EXPECT_EQ(TextOf(settings.sound.label), "ON");
    TapControl(settings.sound.button);
    const engine::Color off = settings.sound.face->color();
    EXPECT_EQ(TextOf(settings.sound.label), "OFF") << "the state is written, not only coloured";
    ExpectApart("a settings switch", on, off);
}

}  // namespace
}  // namespace ui_test
