#include "app/SaveTransfer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "game/foundation/LocalSave.h"

#include "game/model/SaveKeys.h"

namespace app {
namespace {

using engine::SaveEntry;
using engine::SaveSnapshot;

SaveSnapshot Seeded() {
    SaveSnapshot s;
    s.formatVersion = 1;
    s.entries = {
        {"1_Floor_1", int32_t{12}},
        {"1_Floor_1_StartUnlockTime", std::string("1798191863")},
        {"CEOLv_3", int32_t{2}},
        {"CurWorldID", int32_t{102}},
        {"Factory1_Coin", std::string("123456789012345000000")},
        {"Gold", std::string("1500")},
        {"LastSignedTime", std::string("12/24/2026 12:00:00 AM")},
        {"REMOVE_NO_KEY", int32_t{-1}},
        {"ReachFloor_3", std::string("7.5")},
        {"TaskComplete12", int32_t{1}},
        {"VelkBundle_HighScore", 0.1},
        {"VelkBundle_Level", std::string("level \"7\" \xc3\xa9")},
    };
    return s;
}

// Replaces the checksum line so that the text is what a careful hand edit leaves.
std::string Resealed(const std::string& text) {
    const size_t at = text.rfind("checksum crc32 ");
    const std::string body = text.substr(0, at);
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", Crc32(body));
    return body + "checksum crc32 " + hex + "\n";
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SaveTransfer, TheTextAndTheLineBothReadBackToTheSameValues) {
    const SaveSnapshot seeded = Seeded();
    for (const std::string& text : {WriteSaveText(seeded), WriteSaveLine(seeded)}) {
        std::string error;
        const std::optional<SaveText> read = ReadSaveText(text, error);
        ASSERT_TRUE(read) << error << "\n" << text;
        EXPECT_EQ(read->formatVersion, 1);
        EXPECT_EQ(read->entries, seeded.entries);
    }
    EXPECT_EQ(WriteSaveLine(seeded).find('\n'), WriteSaveLine(seeded).size() - 1) << "one line";
}

TEST(SaveTransfer, WindowsLineEndsAndTrailingBlankLinesOfAPasteAreAccepted) {
    std::string text = WriteSaveText(Seeded());
    std::string crlf;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string error;
    const std::optional<SaveText> read = ReadSaveText(crlf + "\r\n\n  \n", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->entries, Seeded().entries);
}

TEST(SaveTransfer, KnownCrcValues) {
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

TEST(SaveTransfer, EachDamagedTextIsRefusedWithItsReason) {
    const std::string good = WriteSaveText(Seeded());
    const std::string line = WriteSaveLine(Seeded());
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a changed value", Replace(good, "\"1500\"", "\"9500\""), "line 14: the checksum does not match"},
        {"a changed checksum", Replace(good, "checksum crc32 ", "checksum crc32 0"),
         "checksum does not match"},
        {"another header", Replace(good, "stackworks-save 1", "factory-save 1"),
         "line 1: not a Stackworks save"},
        {"no format version", Replace(good, "stackworks-save 1", "stackworks-save"),
         "line 1: not a Stackworks"},
        {"a newer format", Resealed(Replace(good, "stackworks-save 1", "stackworks-save 2")),
         "line 1: written by a newer version of the game (save format 2"},
        {"cut short", good.substr(0, good.size() / 2), "without its checksum line: it is cut short"},
        {"empty", "", "the file is empty"},
        {"a key of the wrong kind",
         Resealed(Replace(good, R"("key":"CEOLv_3","kind":"int","value":2)",
                          R"("key":"CEOLv_3","kind":"string","value":"2")")),
         "line 4: key \"CEOLv_3\" should be an int, not a string"},
        {"a negative gold", Resealed(Replace(good, "\"1500\"", "\"-1500\"")),
         "line 7: key \"Gold\" must not be negative"},
        {"infinite gold", Resealed(Replace(good, "\"1500\"", "\"Infinity\"")),
         "line 7: key \"Gold\" \"Infinity\" is not a whole amount"},
        {"a floor above the top level", Resealed(Replace(good, "\"value\":12}", "\"value\":99999}")),
         "line 2: key \"1_Floor_1\" must be at most 25"},
        {"a stamp before any time of the game", Resealed(Replace(good, "\"1798191863\"", "\"60\"")),
         "line 3: key \"1_Floor_1_StartUnlockTime\" holds the time 60, earlier than any time of this game"},
        {"a level text longer than the key allows",
         Resealed(Replace(good, "level \\\"7\\\"", std::string(200, 'x'))),
         "key \"VelkBundle_Level\" holds 203 characters, more than 100"},
        {"a value not of its kind", Resealed(Replace(good, "\"value\":12}", "\"value\":\"12\"}")),
         "line 2: key \"1_Floor_1\": the value \"12\" is not int"},
        {"an int too large", Resealed(Replace(good, "\"value\":12}", "\"value\":4294967296}")),
         "does not fit a 32-bit int"},
        {"an unknown key", Resealed(Replace(good, "\"CEOLv_3\"", "\"CheatMode\"")),
         "key \"CheatMode\" is not a key of this game"},
        {"a key twice", Resealed(Replace(good, "\"CEOLv_3\"", "\"1_Floor_1\"")),
         "line 4: key \"1_Floor_1\" appears twice (first on line 2)"},
        {"not a value line", Resealed(Replace(good, "{\"key\":\"Gold\"", "Gold = 3 {\"key\":\"Gold\"")),
         "line 7: not a value line"},
        {"text after the checksum", good + "more\n", "line 15: text after the checksum line"},
        {"a huge file", good + std::string(kMaxSaveTextBytes, 'x'), "more than a save's text can"},
        {"damaged base64", Replace(line, "stackworks-save-base64 c3", "stackworks-save-base64 !3"),
         "line 1: the base64 text is damaged"},
        {"cut-short base64", line.substr(0, line.size() / 2), "base64"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadSaveText(c.text, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// What the game reads for a stored value through its declaration; whether it had to warn (and so took the
// value for damaged).
bool LoadingWarns(const SaveEntry& entry) {
    engine::MemoryKeyValueStore store;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) store.SetInt(entry.key, v);
            if constexpr (std::is_same_v<T, double>) store.SetFloat(entry.key, static_cast<float>(v));
            if constexpr (std::is_same_v<T, std::string>) store.SetString(entry.key, v);
        },
        entry.value);
    LocalSave::SetStore(&store);
    engine::LogCapture log;
    const SaveKey* declared = SaveKeys::Find(entry.key);
    EXPECT_NE(declared, nullptr) << entry.key;
    switch (declared->form) {
        case SaveForm::Int:
            LocalSave::ReadInt(*declared, entry.key);
            break;
        case SaveForm::Bool:
            LocalSave::ReadBool(*declared, entry.key);
            break;
        case SaveForm::Float:
            LocalSave::ReadFloat(*declared, entry.key);
            break;
        case SaveForm::Amount:
        case SaveForm::Counter:
            LocalSave::ReadAmount(*declared, entry.key);
            break;
        // A clock later than any stamp: only the value's own rules apply, as on import.
        case SaveForm::Stamp:
            LocalSave::ReadStamp(*declared, entry.key, SaveLimits::kLatestStamp);
            break;
        case SaveForm::DateText:
        case SaveForm::Text:
            LocalSave::ReadText(*declared, entry.key);
            break;
    }
    LocalSave::SetStore(nullptr);
    return log.Contains(engine::LogLevel::Warning, "LocalSave key " + entry.key);
}

TEST(SaveTransfer, ImportRefusesExactlyTheValuesLoadingWouldTakeForDamaged) {
    const std::vector<SaveEntry> entries = {
        {"Gold", std::string("1500")},
        {"Gold", std::string("Infinity")},
        {"Gold", std::string("-1")},
        {"Diamond", std::string("2.5")},
        {"1_Floor_1", int32_t{25}},
        {"1_Floor_1", int32_t{99999}},
        {"1_Floor_1", int32_t{-1}},
        {"CEOLv_2", int32_t{6}},
        {"Grade", int32_t{0}},
        {"MissionType_1", int32_t{42}},
        {"MissionState_3", int32_t{9}},
        {"UnLockItemId4", int32_t{3}},
        {"REMOVE_NO_KEY", int32_t{5}},
        {"OfflineDate", std::string("1700000000")},
        {"OfflineDate", std::string("15")},
        {"OfflineDate", std::string("-15")},
        {"BoostTotalTime_Boost_x5", std::string("253402300799")},
        {"ReachFloor_2", std::string("3.5")},
        {"ReachFloor_2", std::string("inf")},
        {"LastSignedTime", std::string("12/24/2026 12:00:00 AM")},
        {"LastSignedTime", std::string("soon")},
        {"VelkBundle_HighScore", 2.5},
        {"VelkBundle_HighScore", -2.5},
        {"VelkBundle_Level", std::string(100, 'l')},
        {"VelkBundle_Level", std::string(101, 'l')},
        {"VELK_ANALYTICS_USER_IDENTIFIER", std::string(1 << 20, 'u')},
        {"1_Floor_1", std::string("3")},
    };
    for (const SaveEntry& entry : entries) {
        SCOPED_TRACE(entry.key);
        std::string error;
        const bool imported = ReadSaveText(WriteSaveText({1, {entry}}), error).has_value();
        EXPECT_EQ(!imported, LoadingWarns(entry)) << error;
    }
}

}  // namespace
}  // namespace app
