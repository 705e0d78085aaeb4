// The comfort windows in a real window: the statistics chart is drawn (both lines show in the plot), the
// keyboard's focus ring shows on the control it focuses, and the Welcome Back window carries its report.
// The pictures stay in the build folder's e2e-artifacts/ for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/E2eTest.h"
#include "e2e/Picture.h"
#include "engine/data/SqliteKeyValueStore.h"

namespace e2e {
namespace {

// Regions of the 9:16 picture (fractions from the top-left), from the statistics window's layout.
constexpr Region kPlot{0.2f, 0.43f, 0.9f, 0.63f};          // the chart's plot, inside its axes
constexpr Region kCloseRing{0.79f, 0.035f, 0.97f, 0.13f};  // around the close button at the top right
constexpr Region kReport{0.1f, 0.82f, 0.9f, 0.97f};        // the away report under the offer

// The chart's income line (#FF8A3D) and gold line (#2E7BEA).
bool IsIncomeLine(Rgb c) {
    return c.r >= 220 && c.g >= 100 && c.g <= 170 && c.b <= 110;
}
bool IsGoldLine(Rgb c) {
    return c.b >= 190 && c.r <= 90 && c.g >= 90 && c.g <= 160;
}
// The focus ring (#FFCA28).
bool IsRing(Rgb c) {
    return c.r >= 230 && c.g >= 180 && c.g <= 225 && c.b <= 90;
}
bool IsDark(Rgb c) {
    return c.r < 110 && c.g < 110 && c.b < 140;
}

class ComfortWindowsTest : public E2eTest {
protected:
    // A day of play whose income grows tenfold every six hours, and a player away for three hours.
    void SeedSave() {
        engine::SqliteKeyValueStore::OpenResult opened = engine::SqliteKeyValueStore::Open(save);
        ASSERT_TRUE(opened.store) << opened.error;
        std::string history;
        for (int m = 1; m <= 24 * 60; m += 10) {
            history += (history.empty() ? "" : ";") + std::to_string(m) + ":" +
                       std::to_string(std::pow(10.0, m / 360.0)) + ":" + std::to_string(1000.0 * m);
        }
        opened.store->SetString("StatHistory", history);
        opened.store->SetInt("StatPlayMinutes", 24 * 60);
        opened.store->SetInt("1_Floor_1", 5);
        opened.store->SetString("OfflineDate",
                                std::to_string(static_cast<long long>(std::time(nullptr)) - 3 * 3600));
        opened.store->Checkpoint();
    }
};

TEST_F(ComfortWindowsTest, TheChartIsDrawnTheFocusRingShowsAndTheReturnIsReported) {
    SeedSave();
    const std::string script =
        "wait 4.5\nscreenshot " + Artifact("away.png") + "\ndump " + Temp("away.json") +
        "\nclose OfflineWindow\nwait 0.5\nopen StatsWindow\nwait 1\nscreenshot " + Artifact("stats.png") +
        "\ndump " + Temp("stats.json") + "\nkey tab\nwait 0.2\n" + "screenshot " + Artifact("focus.png") +
        "\ndump " + Temp("focus.json") + "\nquit\n";
    const test_support::RunResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const nlohmann::json away = Dump("away.json");
    ASSERT_TRUE(away.is_object()) << r.output;
    EXPECT_EQ(away["windows"].back(), "OfflineWindow");
    EXPECT_EQ(away["away"]["countedSeconds"], 300);
    const Picture awayShot(Artifact("away.png"));
    ASSERT_TRUE(awayShot.loaded());
    EXPECT_GT(awayShot.Share(kReport, IsDark), 0.01) << "the report's lines are written under the offer";

    const nlohmann::json stats = Dump("stats.json");
    EXPECT_EQ(stats["stats"]["chart"]["shownMinutes"], 24 * 60);
    const Picture statsShot(Artifact("stats.png"));
    ASSERT_TRUE(statsShot.loaded());
    EXPECT_GT(statsShot.Share(kPlot, IsIncomeLine), 0.003) << "the income line is drawn";
    EXPECT_GT(statsShot.Share(kPlot, IsGoldLine), 0.003) << "the gold line is drawn";
    EXPECT_LT(statsShot.Share(kCloseRing, IsRing), 0.01) << "no ring before a key";

    const nlohmann::json focus = Dump("focus.json");
    EXPECT_EQ(focus["focus"], "UIRoot/ModalCanvas/Win_StatsWindow/Root/BG/btnClose");
    const Picture focusShot(Artifact("focus.png"));
    ASSERT_TRUE(focusShot.loaded());
    EXPECT_GT(focusShot.Share(kCloseRing, IsRing), 0.03) << "the ring frames the focused close button";
}

}  // namespace
}  // namespace e2e
