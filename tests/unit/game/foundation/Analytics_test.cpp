/*
 * Checks the switch that decides which sink receives analytics events, and the recorder that
 * stands in for a real sink. ScopedAnalytics installs a sink for the length of a block and brings
 * back the previous one at its end, so callers go through Analytics::Current() without knowing who
 * listens. With nothing installed, Current() still returns a usable sink that discards events.
 */
#include "game/foundation/Analytics.h"

#include <gtest/gtest.h>

namespace {

TEST(Analytics, ScopedSinksNestAndWithoutOneEventsAreDropped) {
    // Needs every earlier test in the process to have removed its sink.
    EXPECT_FALSE(Analytics::IsInstalled());
    Analytics::Current().DesignEvent("dropped");  // no sink: nothing happens, nothing fails

    AnalyticsRecorder outer;
    {
        ScopedAnalytics installOuter(outer);
        AnalyticsRecorder inner;
        {
            ScopedAnalytics installInner(inner);
            Analytics::Current().DesignEvent("FloorUnlock:3");
        }
        // The inner scope has ended, so this event goes to the outer recorder again.
        Analytics::Current().DesignEvent("FactoryUnlock:1");
        EXPECT_EQ(inner.DesignIds(), (std::vector<std::string>{"FloorUnlock:3"}));
    }
    EXPECT_EQ(outer.DesignIds(), (std::vector<std::string>{"FactoryUnlock:1"}));
    EXPECT_FALSE(Analytics::IsInstalled());
}

TEST(Analytics, TheRecorderKeepsEachKindOfEventWithItsFields) {
    AnalyticsRecorder recorder;
    ScopedAnalytics install(recorder);
    AnalyticsSink& sink = Analytics::Current();
    sink.DesignEvent("minute:minute0001", 1);
    sink.AdEvent(AnalyticsAdAction::Request, AnalyticsAdType::Interstitial, "Admob",
                 "ad_Total_Interstitial_Request");
    sink.ProgressionEvent(AnalyticsProgressionStatus::Start, "World1");
    sink.ResourceEvent(AnalyticsResourceFlow::Source, "Diamond", 50, "Mission", "3");

    const auto& r = recorder.Records();
    // An ASSERT, because the indexing below would read past the end if records were missing.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].kind, AnalyticsEventKind::Design);
    EXPECT_EQ(r[0].value, 1.0);
    EXPECT_EQ(r[1].kind, AnalyticsEventKind::Ad);
    EXPECT_EQ(r[1].action, AnalyticsAdAction::Request);
    EXPECT_EQ(r[1].adType, AnalyticsAdType::Interstitial);
    EXPECT_EQ(r[1].network, "Admob");
    EXPECT_EQ(recorder.AdPlacements(), (std::vector<std::string>{"ad_Total_Interstitial_Request"}));
    EXPECT_EQ(r[2].status, AnalyticsProgressionStatus::Start);
    EXPECT_EQ(r[2].id, "World1");
    // An event sent without a value stays distinguishable from one with the value 0.
    EXPECT_FALSE(r[2].value.has_value());
    EXPECT_EQ(r[3].flow, AnalyticsResourceFlow::Source);
    EXPECT_EQ(r[3].id, "Diamond");
    EXPECT_EQ(r[3].value, 50.0);
    EXPECT_EQ(r[3].itemType, "Mission");
    EXPECT_EQ(r[3].itemId, "3");
    // Just one of the four records is a design event, so the list leaves out the other kinds.
    EXPECT_EQ(recorder.DesignIds(), (std::vector<std::string>{"minute:minute0001"}));
}

}  // namespace
