// The declarations of the save's keys: the names they keep, the values they take, and what loading reads
// for a value they refuse. Import and restore refuse exactly what these refuse.
#include "game/model/SaveKeys.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/foundation/NumberFormat.h"
#include "game/model/GradeMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/ScoreMgr.h"
#include "game/model/ShopMgr.h"
#include "game/model/SignMgr.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

using engine::SaveEntry;
using engine::SaveValue;

// The expected names are spelled out as literals, so changing a pattern or the text of an enum
// name fails here before it can cut existing saves off from their values. Key fills the
// placeholders in the order of its arguments: Key(12, 3) on FloorLevel gives "12_Floor_3". Keys
// that belong to an enum value take its EnumName instead of a number.
TEST(SaveKeys, EachDeclarationBuildsTheKeyNameTheSaveHasAlwaysUsed) {
    struct Case {
        std::string built;
        const char* stored;
    };
    const Case cases[] = {
        {SaveKeys::FloorLevel.Key(12, 3), "12_Floor_3"},
        {SaveKeys::FloorStartUnlockTime.Key(1, 10), "1_Floor_10_StartUnlockTime"},
        {SaveKeys::FactoryCoin.Key(12), "Factory12_Coin"},
        {SaveKeys::UnLockItem.Key(12), "UnLockItemId12"},
        {SaveKeys::TaskComplete.Key(12), "TaskComplete12"},
        {SaveKeys::BoostTotalTime.Key(EnumName(BoostType::Boost_x2)), "BoostTotalTime_Boost_x2"},
        {SaveKeys::BoostLastTime.Key(EnumName(BoostType::Boost_x1000)), "BoostLastTime_Boost_x1000"},
        {SaveKeys::CEOLevel.Key(3), "CEOLv_3"},
        {SaveKeys::MissionSlotType.Key(0), "MissionType_0"},
        {SaveKeys::MissionFactoryCounter.Key(EnumName(MissionType::ReachFloor), 4), "ReachFloor_4"},
        {SaveKeys::TaskValue.Key(EnumName(TaskType::BestScore)), "BestScore"},
        {std::string(SaveKeys::RemoveAds.pattern), "REMOVE_NO_KEY"},
        {std::string(SaveKeys::UserID.pattern), "VELK_ANALYTICS_USER_IDENTIFIER"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.stored);
}

// Builds a sample key from each declaration and expects Find to lead back to that same object. The
// comparison is by address, so a second declaration whose pattern also matched the key and was
// returned in its place would fail here.
TEST(SaveKeys, EveryDeclarationIsFoundForItsOwnKeysAndNoOtherClaimsThem) {
    for (const SaveKey* declared : SaveKeys::All()) {
        SCOPED_TRACE(declared->pattern);
        const std::string_view name = declared->names.empty() ? "" : declared->names.back();
        // The first attempt passes a name alone, which completes a pattern that has no number in
        // it.
        std::string key = declared->Key(name);
        // A "{id}" still standing in the result shows that the pattern wants a number after the
        // name, as in "ReachFloor_4", so the key is built again with both.
        if (key.find("{id}") != std::string::npos) key = declared->Key(name, 7);
        // Without names the placeholders are numbers, and this result replaces the attempts above.
        // Two numbers are passed whatever the pattern needs, so the surplus ones must leave the
        // key intact: a key without placeholders still has to be found.
        if (declared->names.empty()) key = declared->Key(7, 12);
        EXPECT_EQ(SaveKeys::Find(key), declared) << key;
    }
    // Near misses: Find has to match the whole key with exact case, a number where one belongs and
    // a listed name. "01_Floor_1" is refused because a leading zero would give the same floor a
    // second key.
    for (const char* stranger : {"", "Gold ", "gold", "1_Floor_", "_Floor_1", "01_Floor_1", "Factory_Coin",
                                 "CEOLv_", "CEOLv_x", "BoostLastTime_Boost_x3", "ReachFloor_", "Cheat"}) {
        EXPECT_EQ(SaveKeys::Find(stranger), nullptr) << stranger;
    }
}

// CheckEntry returns nothing for a sound entry and a message for a refused one. The cases sit on
// both sides of the limits, so moving a limit or changing the order of the checks shows up as
// another message.
TEST(SaveKeys, EveryStoredValueIsCheckedAgainstItsKindAndRange) {
    struct Case {
        SaveEntry entry;
        const char* problem;  // nullptr: accepted
    };
    // 179769313486231 followed by 294 zeros has 309 digits and lies just below the largest finite
    // double, about 1.7976931348623157e308; raising its last nonzero digit to 2 goes past it. A
    // time of twenty digits does not fit 64 bits, so it is reported as no time at all and not as
    // too late. For StatHistory the length limit comes first: 12000 characters reach the format
    // check, 20000 do not. The int 3 for HighScore is refused for its kind, although its value
    // would be in range.
    const std::vector<Case> cases = {
        {{SaveKeys::Gold.Key(), std::string("0")}, nullptr},
        {{SaveKeys::Gold.Key(), std::string("Infinity")}, "is not a whole amount"},
        {{SaveKeys::Gold.Key(), std::string("179769313486231" + std::string(294, '0'))}, nullptr},
        {{SaveKeys::Gold.Key(), std::string("179769313486232" + std::string(294, '0'))},
         "more than the largest amount"},
        {{SaveKeys::Diamond.Key(), std::string("007")}, "is not a whole amount"},
        {{SaveKeys::Diamond.Key(), std::string("1.5")}, "is not a whole amount"},
        {{"Factory12_Coin", std::string("-3")}, "must not be negative"},
        {{"Factory012_Coin", std::string("3")}, "is not a key of this game"},
        {{SaveKeys::Grade.Key(), int32_t{0}}, "must be at least 1"},
        {{SaveKeys::CurFactoryID.Key(), int32_t{1}}, nullptr},
        {{"12_Floor_3", int32_t{-1}}, "must not be negative"},
        {{"12_Floor_3", int32_t{25}}, nullptr},
        {{SaveKeys::FloorLevel.Key(1, 1), int32_t{99999}}, "must be at most 25"},
        {{"CEOLv_2", int32_t{6}}, "must be at most 5"},
        {{SaveKeys::OfflineDate.Key(), std::string("1577836799")}, "earlier than any time of this game"},
        {{SaveKeys::OfflineDate.Key(), std::string("9223372038")}, "later than any clock tells"},
        {{"12_Floor_3_StartUnlockTime", std::string("12x")}, "is not a time in whole seconds"},
        {{SaveKeys::OfflineDate.Key(), std::string("99999999999999999999")},
         "is not a time in whole seconds"},
        {{SaveKeys::BoostTotalTime.Key(EnumName(BoostType::Boost_x2)), std::string("1798191863")}, nullptr},
        {{"BoostTotalTime_Boost_x3", std::string("1798191863")}, "is not a key of this game"},
        {{"ReachFloorAny", std::string("2")}, nullptr},
        {{"ReachFloorAny_4", std::string("2")}, nullptr},
        {{"MissionType_0", int32_t{100}}, nullptr},
        {{"MissionType_0", int32_t{7}}, "is not a kind of mission"},
        {{"MissionState_4", int32_t{3}}, "is not a mission state"},
        {{"UnlockFactory", std::string("3")}, nullptr},
        {{"ReachFloor_2", std::string("nan")}, "is not a number"},
        {{"UnLockItemId5", int32_t{2}}, "is not 0 or 1"},
        {{"OpenMusic", int32_t{1}}, nullptr},
        {{"REMOVE_NO_KEY", int32_t{2}}, "is not -1, 0 or 1"},
        {{"BestScore", int32_t{-4}}, "must not be negative"},
        {{"LastSignedTime", std::string("yesterday")}, "is not a date and time"},
        {{SaveKeys::HighScore.Key(), -1.0}, "must not be negative"},
        {{SaveKeys::HighScore.Key(), int32_t{3}}, "should be a float, not an int"},
        {{"VelkBundle_Level", std::string("a\nb")}, "holds a control character"},
        {{"VelkBundle_Level", std::string(101, 'a')}, "holds 101 characters, more than 100"},
        {{"LastSignedTime", std::string(41, ' ')}, "more than 40"},
        {{"VELK_ANALYTICS_USER_IDENTIFIER", std::string("1a5c61e0-6198-4efa-a706-d1af2c798ab4")}, nullptr},
        {{"VELK_ANALYTICS_USER_IDENTIFIER", std::string("earlier-install")}, nullptr},
        {{"VELK_ANALYTICS_USER_IDENTIFIER", std::string("a\tb")}, "holds a control character"},
        {{"VELK_ANALYTICS_USER_IDENTIFIER", std::string(1 << 20, 'a')},
         "holds 1048576 characters, more than 64"},
        {{std::string(100000, '1') + "_Floor_1", int32_t{1}}, "is not a key of this game"},
        // The comfort settings and the statistics.
        {{"FrameRate", int32_t{30}}, nullptr},
        {{"FrameRate", int32_t{45}}, "is not 60, 30 or 20"},
        {{"NumberNotation", int32_t{2}}, nullptr},
        {{"NumberNotation", int32_t{3}}, "is not 0, 1 or 2"},
        {{"ReducedMotion", int32_t{2}}, "is not 0 or 1"},
        {{"StatGoldEarned", std::string("123456789")}, nullptr},
        {{"StatBestIncome", std::string("-5")}, "must not be negative"},
        {{"StatSessions", int32_t{-1}}, "must not be negative"},
        {{"StatHistory", std::string("1:5:100;2:5.5:1.2e+04")}, nullptr},
        {{"StatHistory", std::string("2:5:100;1:5:100")}, "is not a play history"},
        {{"StatHistory", std::string(12000, '1')}, "is not a play history"},
        {{"StatHistory", std::string(20000, '1')}, "more than 16000"},
        {{"StatGoldEarned", std::string(1000, '1')}, "more than 400"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = SaveKeys::CheckEntry(c.entry);
        if (!c.problem) {
            // The streamed text is evaluated only when the expectation fails, and then the
            // optional holds a message, so reading *problem is sound here.
            EXPECT_FALSE(problem) << c.entry.key << ": " << *problem;
        } else {
            // This has to be an ASSERT: the next line reads through the optional, and going on
            // without a message would dereference an empty one.
            ASSERT_TRUE(problem) << c.entry.key;
            // Only a part of the message has to match, so the text around the phrase may change
            // without touching the table.
            EXPECT_NE(problem->find(c.problem), std::string::npos) << c.entry.key << ": " << *problem;
        }
    }
}

// RepairEntry has three outcomes: a sound value comes back as it is, a value with a sensible
// nearest one is moved there, and anything else gives nullopt, which means that loading falls back
// to the key's default.
TEST(SaveKeys, ARefusedValueIsRepairedAsLoadingReadsIt) {
    struct Case {
        SaveEntry entry;
        std::optional<SaveValue> read;  // nullopt: the key's default
    };
    // The largest amount CheckEntry accepts, 309 digits long. An amount above it is brought down
    // to exactly this text.
    const std::string largest = "179769313486231" + std::string(294, '0');
    // Which refused values are moved and which are dropped depends on the key. Levels are clamped
    // at both ends, 99999 to 25 and -3 to 0, but a negative amount of gold is dropped instead of
    // becoming 0. Gold of "1.5" is rounded to "2". An unlock flag of 2 becomes 0, so a bad value
    // never unlocks an item. A time that is too late is pulled back to the last accepted second,
    // while one that is too early is dropped. Text under an int key is not converted, and an
    // overlong text is not cut short.
    const std::vector<Case> cases = {
        {{SaveKeys::Gold.Key(), std::string("1500")}, SaveValue(std::string("1500"))},
        {{SaveKeys::Gold.Key(), std::string("Infinity")}, std::nullopt},
        {{SaveKeys::Gold.Key(), std::string("-5")}, std::nullopt},
        {{SaveKeys::Gold.Key(), std::string("1.5")}, SaveValue(std::string("2"))},
        {{SaveKeys::Gold.Key(), std::string("1797693134862315" + std::string(293, '0'))}, SaveValue(largest)},
        {{SaveKeys::FloorLevel.Key(1, 1), int32_t{99999}}, SaveValue(int32_t{25})},
        {{SaveKeys::FloorLevel.Key(1, 1), int32_t{-3}}, SaveValue(int32_t{0})},
        {{SaveKeys::FloorLevel.Key(1, 1), std::string("3")}, std::nullopt},
        {{SaveKeys::CEOLevel.Key(1), int32_t{9}}, SaveValue(int32_t{5})},
        {{"MissionType_0", int32_t{7}}, std::nullopt},
        {{"UnLockItemId5", int32_t{2}}, SaveValue(int32_t{0})},
        {{SaveKeys::OfflineDate.Key(), std::string("12")}, std::nullopt},
        {{SaveKeys::OfflineDate.Key(), std::string("253402300799")}, SaveValue(std::string("9223372037"))},
        {{"VELK_ANALYTICS_USER_IDENTIFIER", std::string(1 << 20, 'a')}, std::nullopt},
        {{"VelkBundle_Level", std::string(101, 'a')}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.key);
        const std::optional<SaveEntry> repaired = SaveKeys::RepairEntry(c.entry);
        // Stops the test on a mismatch, because the comparison below reads c.read whenever there
        // is a repaired entry.
        ASSERT_EQ(repaired.has_value(), c.read.has_value());
        if (repaired) {
            EXPECT_EQ(repaired->value, *c.read);
            // Repairing must settle a value in one pass: a result that CheckEntry refused would be
            // no use to import or restore.
            EXPECT_FALSE(SaveKeys::CheckEntry(*repaired)) << "a repair is itself sound";
        }
    }
}

// A save as this game has always written it loads into the same model: no value is dropped or changed by
// reading it through the declarations.
class OldSaveTest : public ModelTest {};

// Seeds the store directly, starts the model on it and reads each value back through the manager
// that owns it. Afterwards the stored texts must still be the ones that were seeded.
TEST_F(OldSaveTest, ASaveOfEarlierRunsLoadsTheSame) {
    // The stored times are placed around this moment: floor 3 began its unlock 1000 seconds
    // earlier, and the x2 boost's total time lies 3600 seconds ahead.
    const int64_t now = 1'800'000'000;
    clock.SetSeconds(static_cast<double>(now));
    // Some keys are written as plain literals and others built through their declarations, so the
    // two spellings have to meet in the same save.
    const std::vector<SaveEntry> old = {
        {SaveKeys::Gold.Key(), std::string("123456789012345000000")},
        {SaveKeys::Diamond.Key(), std::string("42")},
        {SaveKeys::Grade.Key(), int32_t{3}},
        {"BestScore", int32_t{17}},
        {"SignInDay", int32_t{1}},
        {SaveKeys::CurFactoryID.Key(), int32_t{2}},
        {SaveKeys::CurWorldID.Key(), int32_t{101}},
        {SaveKeys::FactoryCoin.Key(1), std::string("777")},
        {SaveKeys::FloorLevel.Key(1, 1), int32_t{25}},
        {SaveKeys::FloorLevel.Key(1, 2), int32_t{12}},
        {"1_Floor_3_StartUnlockTime", std::string("1799999000")},
        {SaveKeys::BoostBackpack.Key(1), int32_t{2}},
        {SaveKeys::BoostTotalTime.Key(EnumName(BoostType::Boost_x2)), std::string("1800003600")},
        {SaveKeys::BoostLastTime.Key(EnumName(BoostType::Boost_x2)), std::string("1799990000")},
        {SaveKeys::CEOLevel.Key(1), int32_t{5}},
        {"CEOLv_2", int32_t{1}},
        {SaveKeys::HireCEOCount.Key(), int32_t{2}},
        {"UseItemID", int32_t{3}},
        {"ReachFloorAny", std::string("12")},
        {"REMOVE_NO_KEY", int32_t{-1}},
    };
    for (const SaveEntry& entry : old) {
        // Checked before it is stored, so an entry that a changed rule now refuses is reported as
        // such and not as a puzzling difference after loading.
        ASSERT_FALSE(SaveKeys::CheckEntry(entry)) << entry.key << " must stay a sound value";
        // Writes to the backing store and not through LocalSave, as a save left on disk by an
        // earlier run would be found. The setter follows the type the variant holds.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Only ints and strings are written. A float added to the list would match neither
                // branch and would need one of its own.
                if constexpr (std::is_same_v<T, int32_t>) store.SetInt(entry.key, v);
                if constexpr (std::is_same_v<T, std::string>) store.SetString(entry.key, v);
            },
            entry.value);
    }
    // The capture must exist before StartModel, since the warnings it looks for would come up
    // while the save is being loaded.
    engine::LogCapture log;
    StartModel();
    // Only messages about a LocalSave key count as a failure; other start-up logging is allowed.
    for (const engine::LogRecord& record : log.Records()) {
        EXPECT_EQ(record.text.find("LocalSave key"), std::string::npos)
            << "a sound save warns of nothing: " << record.text;
    }
    // Gold is compared as text. Its fifteen significant digits are as many as a double is sure to
    // carry from decimal text and back.
    EXPECT_EQ(NumberFormat::Whole(Wallet().Gold()), "123456789012345000000");
    EXPECT_EQ(Wallet().Diamond(), 42.0);
    EXPECT_EQ(GradeMgr::Instance().CurGrade(), 3);
    EXPECT_EQ(ScoreMgr::Instance().BestScore(), 17);
    EXPECT_EQ(SignMgr::Instance().SignDay(), 1);
    EXPECT_EQ(Factories().CurFactoryID(), 2);
    EXPECT_EQ(Factory(1).Coin(), 777.0);
    EXPECT_EQ(Floor(1).Lv(), 25);
    EXPECT_EQ(Floor(2).Lv(), 12);
    EXPECT_EQ(Floor(3).StartUnlockTime(), 1'799'999'000);
    EXPECT_EQ(BoostMgr::Instance().GetInfo(1)->BoostBackpack(), 2);
    EXPECT_EQ(CEOMgr::Instance().GetInfo(1)->Lv(), 5);
    EXPECT_EQ(CEOMgr::Instance().GetInfo(2)->Lv(), 1);
    EXPECT_EQ(CEOMgr::Instance().HireCount(), 2);
    EXPECT_EQ(ShopMgr::Instance().UseItemId(), 3);
    // The counter is stored as text and read as a number. With 0 as its second argument the key
    // has no suffix: "ReachFloorAny", not "ReachFloorAny_0".
    EXPECT_EQ(MissionMgr::GetCounter(MissionType::ReachFloorAny, 0), 12.0);
    // Covers the entries stored as text, where a value could be read correctly and still be
    // written back in another form. The default "" makes a removed key fail as well, since no
    // seeded text is empty.
    for (const SaveEntry& entry : old) {
        const auto* text = std::get_if<std::string>(&entry.value);
        if (text) {
            EXPECT_EQ(store.GetString(entry.key, ""), *text) << entry.key << " was not rewritten";
        }
    }
}

// The guard every model test runs under: the game writing a key no declaration covers fails the test.
TEST_F(OldSaveTest, AKeyWrittenWithoutADeclarationFailsTheTestThatWroteIt) {
    // The macro expects the write to raise exactly one nonfatal failure containing this text, and
    // absorbs it so that this test passes.
    EXPECT_NONFATAL_FAILURE(LocalSave::SetInt("CheatMode", 1), "\"CheatMode\", which has no declaration");
    // The key is declared but holds an int. Text stored there would be read as the default on the
    // next load, so writing the wrong kind counts as a failure too.
    EXPECT_NONFATAL_FAILURE(LocalSave::SetString(SaveKeys::FloorLevel.Key(1, 1), "3"),
                            "as another kind than its declaration's");
    // The counterpart: the same key with the right kind raises nothing, which shows that the guard
    // refuses the kind and not the key.
    LocalSave::SetInt(SaveKeys::FloorLevel.Key(1, 1), 3);
    EXPECT_EQ(store.GetInt(SaveKeys::FloorLevel.Key(1, 1), 0), 3) << "passed on to the store behind it";
}

}  // namespace
