// The message tip goes where it hides none of the open window's titles and controls: read back from the
// dump's screen rectangles after a script makes the game refuse something.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/SqliteKeyValueStore.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A screen rectangle from corner to corner. Overlap relies on x0 <= x1 and y0 <= y1.
struct Box {
    double x0, y0, x1, y1;
};

Box BoxOf(const nlohmann::json& rect) {
    return {rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>()};
}

// Strict comparisons, so boxes that merely touch do not overlap: for 0..10 and 10..20 the test 10
// < 10 fails.
bool Overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The game runs here as a separate program. It is fed through a save file and a script, and judged
// by its exit code and its dump, all inside one temporary directory.
class MessageTip : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_STATE_HOME", (dir.path() / "state").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
    }
    // A producing first floor, a wallet without diamonds and today's sign-in window already seen.
    void Seed(const std::vector<std::pair<std::string, std::string>>& values) {
        // The cases share one path, so the save of the case before is deleted first and its keys
        // cannot leak into this one.
        fs::remove(save);
        auto opened = engine::SqliteKeyValueStore::Open(save);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetInt("1_Floor_1", 1);
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // The same local day number as the game keeps: with an offset of +3600, the last hour of
        // the UTC day already counts as tomorrow.
        opened.store->SetInt("SignAutoOpenDay", static_cast<int>((now + local.tm_gmtoff) / 86400));
        for (const auto& [key, value] : values) {
            // A leading minus marks a time relative to now: "-7200" is stored as the text of now -
            // 7200. Anything else is stored as an integer.
            if (value.starts_with("-")) {
                opened.store->SetString(key, std::to_string(now + std::stoll(value)));
            } else {
                opened.store->SetInt(key, std::stoi(value));
            }
        }
    }
    test_support::RunResult Run(const std::string& script) {
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before the program starts.
        std::ofstream(dir.path() / "play.txt") << script << "dump " << DumpPath() << "\nquit\n";
        return test_support::RunStackworks("--headless --dt 0.05 --save " + save.string() + " --script " +
                                           (dir.path() / "play.txt").string());
    }
    std::string DumpPath() const { return (dir.path() / "dump.json").string(); }
    nlohmann::json Dump() const {
        std::ifstream in(dir.path() / "dump.json");
        // Exceptions are off, so a missing or broken dump yields a value that is not an object,
        // and the caller's assertion reports it.
        return nlohmann::json::parse(in, nullptr, false);
    }
    // `dir` must stay declared before `save`, whose initializer uses it.
    test_support::TempDir dir;
    fs::path save = dir.path() / "s.db";
};

TEST_F(MessageTip, TheTipCoversNoTitleOrControlOfTheWindowThatRefused) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> save;  // "-N": a stamp N seconds ago
        const char* window;
        const char* script;
    };
    const Case cases[] = {
        // A second hire costs diamonds the wallet does not have; the list's title sits where tips go.
        {"the CEO list",
         {{"CEOLv_1", "1"}, {"HireCEOCount", "1"}},
         "CEOWindow",
         "wait 4\nopen CEOWindow\nwait 0.5\nclick Win_CEOWindow/Root/BG/hire/btnHire\nwait 0.2\n"},
        {"the offline offer",
         {{"OfflineDate", "-7200"}},
         "OfflineWindow",
         "wait 4.5\nclick Win_OfflineWindow/Root/BG/btnDiamond\nwait 0.2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seed(c.save);
        const auto run = Run(c.script);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json dump = Dump();
        ASSERT_TRUE(dump.is_object()) << run.output;
        std::vector<Box> tip;
        std::vector<std::pair<std::string, Box>> keep;
        for (const auto& text : dump["texts"]) {
            if (text["window"] == "MsgTipWindow") tip.push_back(BoxOf(text["rect"]));
            // Empty texts draw nothing that could be hidden, so they are left out.
            if (text["window"] == c.window && !text["text"].get<std::string>().empty())
                keep.emplace_back(text["path"], BoxOf(text["rect"]));
        }
        for (const auto& button : dump["buttons"]) {
            if (button["window"] == c.window) keep.emplace_back(button["path"], BoxOf(button["rect"]));
        }
        // Exactly one tip text proves that the game did refuse. Without this and the next check,
        // the loop could pass with nothing to compare.
        ASSERT_EQ(tip.size(), 1u) << "the tip shows: " << run.output;
        ASSERT_FALSE(keep.empty());
        for (const auto& [path, box] : keep)
            EXPECT_FALSE(Overlap(tip[0], box)) << "the tip covers " << path;
    }
}

}  // namespace
