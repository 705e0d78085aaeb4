// The model's way to the windows: calls without a handler are recorded, installed handlers get them.
#include "game/model/InterfaceHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The hooks are static state shared by the whole test program, so they are reset on both sides of
// a test.
class InterfaceHooksTest : public ::testing::Test {
protected:
    void SetUp() override { InterfaceHooks::Reset(); }
    // Handlers may capture locals of the test body by reference. Those locals are gone by now, so
    // the handlers have to be dropped before anything can call them.
    void TearDown() override { InterfaceHooks::Reset(); }
};

TEST_F(InterfaceHooksTest, WithoutHandlersEveryCallIsRecordedInOrder) {
    InterfaceHooks::OpenOfflineWindow(300);
    // The arguments are filled in before recording: calls[1] holds "Get 36K Cash!", not the
    // pattern.
    InterfaceHooks::ShowTip("Get {0} Cash!", {"36K"});
    InterfaceHooks::ShowTip("Not much diamonds");
    InterfaceHooks::OpenRateWindow();
    InterfaceHooks::ShowStoreRating();

    const auto& calls = InterfaceHooks::Recorded();
    // Asserting the size stops the test before the index accesses below could run past the end.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, InterfaceHooks::Kind::OfflineWindow);
    EXPECT_EQ(calls[0].offTime, 300);
    EXPECT_EQ(calls[1].text, "Get 36K Cash!");
    EXPECT_EQ(calls[2].text, "Not much diamonds");
    EXPECT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::Tip), 2);
    EXPECT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::RateWindow), 1);
    EXPECT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::StoreRating), 1);
    InterfaceHooks::ClearRecorded();
    EXPECT_TRUE(InterfaceHooks::Recorded().empty());
}

TEST_F(InterfaceHooksTest, InstalledHandlersTakeTheirCallsAndTheOthersStillRecord) {
    std::vector<std::string> tips;
    int64_t offline = 0;
    // The order is offline window, rate window, tip, store rating. A null entry leaves that call
    // to the recorder.
    InterfaceHooks::Install({[&](int64_t off) { offline = off; }, nullptr,
                             [&](const std::string& text) { tips.push_back(text); }, nullptr});
    // Installed() gives access to the live set, so one handler can be added without replacing the
    // others.
    InterfaceHooks::Installed().showStoreRating = [&] { tips.push_back("rating"); };

    InterfaceHooks::OpenOfflineWindow(61);
    InterfaceHooks::ShowTip("Get {0} Boost!", {"x2"});
    InterfaceHooks::ShowStoreRating();
    InterfaceHooks::OpenRateWindow();

    EXPECT_EQ(offline, 61);
    EXPECT_EQ(tips, (std::vector<std::string>{"Get x2 Boost!", "rating"}));
    // The rate window is the one call still without a handler, so it alone is recorded.
    ASSERT_EQ(InterfaceHooks::Recorded().size(), 1u);
    EXPECT_EQ(InterfaceHooks::Recorded()[0].kind, InterfaceHooks::Kind::RateWindow);
}

TEST_F(InterfaceHooksTest, ALongRunWithoutWindowsKeepsOnlyTheLatestCalls) {
    for (int i = 0; i < 1500; ++i)
        InterfaceHooks::OpenOfflineWindow(i);
    // Of the calls 0 to 1499 the oldest 500 are dropped, which leaves 500 at the front and 1499 at
    // the back.
    ASSERT_EQ(InterfaceHooks::Recorded().size(), 1000u);
    EXPECT_EQ(InterfaceHooks::Recorded().front().offTime, 500);
    EXPECT_EQ(InterfaceHooks::Recorded().back().offTime, 1499);
}

}  // namespace
