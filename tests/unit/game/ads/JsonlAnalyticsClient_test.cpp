/*
 * Checks the analytics client that appends each event to a file as one line of JSON. Each test
 * builds a client on a path in its own temporary folder, sends events and reads the file back
 * while the client is still alive, so an event must reach the file by the time its call returns.
 * The fake clock stands still, which makes the time stamp an exact value, and the log capture
 * shows what is reported when writing fails.
 */
#include "game/ads/JsonlAnalyticsClient.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "AdsTestBed.h"
#include "engine/core/Clock.h"

namespace {

using ads_test::ReadLines;
using ads_test::TempDir;
using Json = nlohmann::json;

// Gives just the permission bits, as the mask drops the file type. A failed stat gives -1, which
// equals no mode, so a missing file fails the comparison.
int ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<int>(info.st_mode & 0777);
}

class JsonlAnalyticsClientTest : public ::testing::Test {
protected:
    // 2026-12-23 00:09:57.123 UTC
    engine::FakeClock clock{1'797'984'597'123'000'000LL};
    // Installs the fake clock for the length of a test; it is declared after the clock it refers
    // to, so it is destroyed first.
    engine::ScopedClock scopedClock{clock};
    engine::LogCapture log;
    TempDir dir;
};

TEST_F(JsonlAnalyticsClientTest, EachEventIsOneJsonLineWithTimeSessionUserKindAndFields) {
    // The test creates neither "state" nor "stackworks", so the client has to make both levels
    // itself.
    const auto path = dir / "state" / "stackworks" / "analytics.jsonl";
    JsonlAnalyticsClient client(path, "user-1", "session-1");
    client.SessionEvent("start");
    client.DesignEvent("FactoryUnlock:2");
    client.DesignEvent("minute:minute0007", 7);
    client.AdEvent(AnalyticsAdAction::Show, AnalyticsAdType::RewardedVideo, "Admob", "ad_Spin_Reward_Showed");
    client.ProgressionEvent(AnalyticsProgressionStatus::Complete, "World1:Factory2", 30);
    client.ResourceEvent(AnalyticsResourceFlow::Sink, "Gold", 1500, "Floor", "Upgrade");

    const std::vector<std::string> lines = ReadLines(path);
    // An assertion that stops the test here, because the checks below index events up to 5.
    ASSERT_EQ(lines.size(), 6u);
    std::vector<Json> events;
    for (const auto& line : lines) {
        Json j = Json::parse(line);
        EXPECT_EQ(j["time"], "2026-12-23T00:09:57.123Z");
        EXPECT_EQ(j["session_id"], "session-1");
        EXPECT_EQ(j["user_id"], "user-1");
        events.push_back(j);
    }
    EXPECT_EQ(events[0]["kind"], "session");
    EXPECT_EQ(events[0]["fields"], Json({{"action", "start"}}));
    EXPECT_EQ(events[1]["kind"], "design");
    // Comparing the whole object also proves that no "value" field is written when the call gave
    // none.
    EXPECT_EQ(events[1]["fields"], Json({{"event_id", "FactoryUnlock:2"}}));
    // The JSON library compares numbers by value, so this passes whether the file says 7 or 7.0.
    EXPECT_EQ(events[2]["fields"], Json({{"event_id", "minute:minute0007"}, {"value", 7.0}}));
    EXPECT_EQ(events[3]["kind"], "ad");
    EXPECT_EQ(events[3]["fields"], Json({{"action", "Show"},
                                         {"ad_type", "RewardedVideo"},
                                         {"network", "Admob"},
                                         {"placement", "ad_Spin_Reward_Showed"}}));
    EXPECT_EQ(events[4]["kind"], "progression");
    EXPECT_EQ(events[4]["fields"],
              Json({{"status", "Complete"}, {"progression", "World1:Factory2"}, {"score", 30.0}}));
    EXPECT_EQ(events[5]["kind"], "resource");
    EXPECT_EQ(events[5]["fields"], Json({{"flow", "Sink"},
                                         {"currency", "Gold"},
                                         {"amount", 1500.0},
                                         {"item_type", "Floor"},
                                         {"item_id", "Upgrade"}}));

    // Both modes are for the owner alone: the file can be read and written, and its folder can be
    // entered, by no other user.
    EXPECT_EQ(ModeOf(path), 0600);
    EXPECT_EQ(ModeOf(path.parent_path()), 0700);
}

TEST_F(JsonlAnalyticsClientTest, AnExistingFileIsAppendedToAndTightenedToItsOwner) {
    const auto path = dir / "analytics.jsonl";
    { std::ofstream(path) << R"({"kind":"earlier"})" << '\n'; }
    ::chmod(path.c_str(), 0644);
    // The file now holds one finished line, since the inner block closed its stream, and has mode
    // 0644. The client must keep that line and narrow the mode to 0600.
    JsonlAnalyticsClient client(path, "u", "s");
    client.DesignEvent("x");
    EXPECT_EQ(ReadLines(path).size(), 2u);
    EXPECT_EQ(ModeOf(path), 0600);
}

TEST_F(JsonlAnalyticsClientTest, TextThatIsNotUtf8StillGivesAWellFormedLine) {
    const auto path = dir / "analytics.jsonl";
    JsonlAnalyticsClient client(path, "u", "s");
    // The bytes 0xff and 0xfe occur in no valid UTF-8 text, and nlohmann's dump throws on them by
    // default, so the client has to handle them. The line break must come out escaped, or this
    // event would take up two lines.
    client.DesignEvent(
        "bad\xff\xfe"
        "id\n\"quoted\"");
    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NO_THROW(Json::parse(lines[0]));
}

TEST_F(JsonlAnalyticsClientTest, WithoutConsentNothingIsWritten) {
    const auto path = dir / "analytics.jsonl";
    JsonlAnalyticsClient client(path, "u", "s");
    client.SetConsent(false);
    // Consent is on unless withdrawn, as the other tests write without asking for it. Once it is
    // off, the file is not even created.
    client.DesignEvent("x");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(JsonlAnalyticsClientTest, AFileThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    // A plain file where a folder is needed makes opening the path fail for every user, root
    // included, which removing permissions would not do.
    const auto blocker = dir / "not-a-directory";
    std::ofstream(blocker) << "x";
    const auto path = blocker / "analytics.jsonl";
    JsonlAnalyticsClient client(path, "u", "s");
    for (int i = 0; i < 5; ++i)
        client.DesignEvent("lost");
    // Five events are lost but one error is logged, so a lasting fault does not flood the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Analytics events are not saved"));

    // Once the place can be written again, the next event lands there.
    std::filesystem::remove(blocker);
    // The folder is now missing rather than blocked, so the client must retry creating it on a
    // later event. The single line expected below shows that the five lost events are not held
    // back and written late.
    client.DesignEvent("kept");
    ASSERT_EQ(ReadLines(path).size(), 1u);
    EXPECT_EQ(Json::parse(ReadLines(path)[0])["fields"]["event_id"], "kept");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(JsonlAnalyticsClientTest, TheKeysAreNeverWritten) {
    const auto path = dir / "analytics.jsonl";
    JsonlAnalyticsClient client(path, "u", "s");
    client.SetKeys("game-key-5d1c", "secret-key-9e2b");
    // Proves that the client did take the keys, so their absence from the file means something.
    EXPECT_TRUE(client.HasKeys());
    client.SessionEvent("start");
    client.DesignEvent("x");
    for (const auto& line : ReadLines(path)) {
        EXPECT_EQ(line.find("game-key-5d1c"), std::string::npos);
        EXPECT_EQ(line.find("secret-key-9e2b"), std::string::npos);
    }
}

}  // namespace
