// The camera's rest in a real window: with one and with three floors built, the next floor's offer (its
// heading, its icon and its price) stands whole below the currency bar at two window sizes, and the tower
// still fills the picture down to the bottom panel. The pictures stay in e2e-artifacts/.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "e2e/E2eTest.h"
#include "e2e/Picture.h"
#include "engine/data/SqliteKeyValueStore.h"
#include "support/SignIn.h"

namespace e2e {
namespace {

// Regions of the 9:16 picture (720 x 1280 design, from the top-left).
constexpr Region kOfferHeading{0.28f, 0.15f, 0.58f, 0.205f};  // "NEW FLOOR" / "BUILD FLOOR"
constexpr Region kOfferPrice{0.3f, 0.235f, 0.56f, 0.255f};    // the price pill under it
constexpr Region kBarGap{0.47f, 0.03f, 0.52f, 0.08f};         // between the two pills of the currency bar
constexpr Region kAboveBottom{0.2f, 0.7f, 0.6f, 0.8f};        // just above the bottom panel

bool IsDark(Rgb c) {
    return c.r < 110 && c.g < 110 && c.b < 140;
}
bool IsGrey(Rgb c) {
    return std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 25 && c.r > 120 && c.r < 215;
}

class FramingTest : public E2eTest {
protected:
    // A save with the first `floors` floors of the first factory built and today's sign-in window shown.
    void SeedFloors(int floors) {
        std::filesystem::remove(save);
        engine::SqliteKeyValueStore::OpenResult opened = engine::SqliteKeyValueStore::Open(save);
        ASSERT_TRUE(opened.store) << opened.error;
        for (int id = 1; id <= floors; ++id)
            opened.store->SetInt("1_Floor_" + std::to_string(id), 1);
        test_support::MarkTodaysSignInShown(*opened.store);
        opened.store->Checkpoint();
    }
};

TEST_F(FramingTest, AtRestTheNextFloorsOfferStandsWholeBelowTheCurrencyBar) {
    struct Case {
        int floors;
        const char* size;
    };
    const Case cases[] = {{1, "450x800"}, {3, "450x800"}, {1, "720x1280"}, {3, "720x1280"}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.floors) + "-floors-" + c.size;
        SCOPED_TRACE(name);
        SeedFloors(c.floors);
        const test_support::RunResult r =
            RunScript("wait 4.5\nscreenshot " + Artifact(name + ".png") + "\nquit\n",
                      std::string("--size ") + c.size, name + ".txt");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const Picture shot(Artifact(name + ".png"));
        ASSERT_TRUE(shot.loaded()) << r.output;
        EXPECT_GT(shot.Share(kOfferHeading, IsDark), 0.04) << "the offer's heading below the bar";
        EXPECT_GT(shot.Share(kOfferPrice, IsGrey), 0.3) << "its price pill";
        EXPECT_LT(shot.Share(kBarGap, IsGrey), 0.3) << "no price peeking out between the pills";
        EXPECT_LT(shot.Share(kAboveBottom, IsSky), 0.2) << "the tower, not sky, above the bottom panel";
    }
}

}  // namespace
}  // namespace e2e
