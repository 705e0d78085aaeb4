/*
 * Checks the save layer between the game and a key-value store: how each kind of value is written,
 * and what a read gives when the stored value is absent, damaged or out of range. LocalSave is
 * static and holds a pointer to the installed store, so the fixture installs a memory store for
 * each test and removes it afterwards. Tests plant raw values in that store to imitate damaged
 * saves, or read it to see the exact text written. Installing a store also re-arms the once-only
 * log messages, which several loops depend on. Keyed reads take a SaveKey with the rules and,
 * separately, the concrete key.
 */
#include "game/foundation/LocalSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/MemoryKeyValueStore.h"
#include "game/foundation/TextFormat.h"

namespace {
// The numbers differ from the positions in the name table, so a key built from either would show.
// The unnamed namespace closes here because EnumNames must be specialised outside it.
enum class Task { SignInDay = 1, BestScore = 3 };
}  // namespace

// Must come before the first use of Task as a key, since a specialisation has to be declared
// before anything would instantiate the general template.
template <>
struct EnumNames<Task> {
    static constexpr std::array<std::pair<Task, std::string_view>, 2> entries{
        {{Task::SignInDay, "SignInDay"}, {Task::BestScore, "BestScore"}}};
};

namespace {

constexpr SaveKey kAmount{.pattern = "Gold", .form = SaveForm::Amount};
// {id} marks where the number goes; reads pass the finished key, such as ReachFloor_12, beside
// this declaration.
constexpr SaveKey kCounter{.pattern = "ReachFloor_{id}", .form = SaveForm::Counter};

class LocalSaveTest : public testing::Test {
protected:
    void SetUp() override { LocalSave::SetStore(&m_store); }
    // The store is a member of the fixture, so the static pointer must be dropped before it dies.
    void TearDown() override { LocalSave::SetStore(nullptr); }

    engine::MemoryKeyValueStore m_store;
};

TEST_F(LocalSaveTest, BoolIsTrueOnlyForAStoredOne) {
    for (int stored : {1, 0, 2, -1}) {
        m_store.SetInt("Flag", stored);
        // The default is true, so a false result for 0, 2 or -1 must come from the stored value.
        EXPECT_EQ(LocalSave::GetBool("Flag", true), stored == 1) << stored;
    }
    EXPECT_TRUE(LocalSave::GetBool("Absent", true));
    EXPECT_FALSE(LocalSave::GetBool("Absent", false));
    LocalSave::SetBool("On", true);
    LocalSave::SetBool("Off", false);
    // The odd default of -9 tells a written 0 from a key that was not written at all.
    EXPECT_EQ(m_store.GetInt("On", -9), 1);
    EXPECT_EQ(m_store.GetInt("Off", -9), 0);
}

TEST_F(LocalSaveTest, EnumKeyIsTheMemberName) {
    LocalSave::SetInt(Task::BestScore, 7);
    EXPECT_EQ(LocalSave::GetInt("BestScore", 0), 7);
    EXPECT_EQ(LocalSave::GetInt(Task::BestScore, 0), 7);
    EXPECT_EQ(LocalSave::GetInt(Task::SignInDay, 4), 4);
    // A value with no name in the table falls back to its number as the key.
    LocalSave::SetInt(static_cast<Task>(42), 5);
    EXPECT_EQ(m_store.GetInt("42", 0), 5);
}

TEST_F(LocalSaveTest, PlainValuesGoStraightToTheStore) {
    EXPECT_FALSE(LocalSave::HasKey("Grade"));
    EXPECT_EQ(LocalSave::GetInt("Grade", 1), 1);
    LocalSave::SetInt("Grade", 3);
    LocalSave::SetFloat("VelkBundle_HighScore", 2.5f);
    LocalSave::SetString("LastSignedTime", "2024-01-02");
    EXPECT_TRUE(LocalSave::HasKey("Grade"));
    EXPECT_EQ(LocalSave::GetInt("Grade", 1), 3);
    EXPECT_EQ(LocalSave::GetFloat("VelkBundle_HighScore", 0.0f), 2.5f);
    EXPECT_EQ(LocalSave::GetString("LastSignedTime", "x"), "2024-01-02");
    EXPECT_EQ(LocalSave::GetString("Missing", "dflt"), "dflt");
    LocalSave::DeleteAll();
    EXPECT_EQ(m_store.Size(), 0u);
}

// The results are ignored on purpose: what counts is that handing out a default does not write it
// back.
TEST_F(LocalSaveTest, ReadingAnAbsentKeyCreatesNothing) {
    LocalSave::GetInt("a", 1);
    LocalSave::GetBool("b", true);
    LocalSave::GetString("c", "x");
    LocalSave::GetDouble("d", 2.0);
    LocalSave::GetInt64("e", 3);
    EXPECT_EQ(m_store.Size(), 0u);
}

// 6.5 becomes 7, so halves go away from zero rather than to the even 6. -0.2 is saved without a
// minus sign, and 1e20, beyond the range of int64, is written out in full digits.
TEST_F(LocalSaveTest, AmountsAreSavedAsRoundedWholeNumbers) {
    struct Case {
        double amount;
        const char* text;
    };
    for (const Case& c : {Case{0.4, "0"}, Case{7.6, "8"}, Case{7.4, "7"}, Case{6.5, "7"}, Case{-0.2, "0"},
                          Case{1e20, "100000000000000000000"}}) {
        LocalSave::SetDouble("Gold", c.amount);
        EXPECT_EQ(m_store.GetString("Gold", ""), c.text) << c.amount;
        EXPECT_EQ(LocalSave::GetDouble("Gold", -1.0), std::stod(c.text)) << c.amount;
    }
    EXPECT_EQ(LocalSave::GetDouble("Diamond", 0.0), 0.0);
}

// Unlike amounts, these are not rounded: the text carries enough digits to give back the identical
// double, even for 1/3. A whole value is written without decimals.
TEST_F(LocalSaveTest, ProgressCountersKeepTheirExactValue) {
    for (double v : {0.1, 3.0, 1.0 / 3.0, 1e-7, 123456789012345678.0}) {
        LocalSave::SetDoubleGeneral("ReachFloor_12", v);
        EXPECT_EQ(LocalSave::ReadAmount(kCounter, "ReachFloor_12"), v);
    }
    LocalSave::SetDoubleGeneral("UnlockFactory", 3.0);
    EXPECT_EQ(m_store.GetString("UnlockFactory", ""), "3");
}

TEST_F(LocalSaveTest, TimeStampsAreDecimalText) {
    LocalSave::SetInt64("OfflineDate", 1700000000123);
    EXPECT_EQ(m_store.GetString("OfflineDate", ""), "1700000000123");
    EXPECT_EQ(LocalSave::GetInt64("OfflineDate", 0), 1700000000123);
    // The lowest int64 has no positive counterpart, so a reader that parses the digits first and
    // negates afterwards would fail on it.
    LocalSave::SetInt64("Neg", INT64_MIN);
    EXPECT_EQ(LocalSave::GetInt64("Neg", 0), INT64_MIN);
    EXPECT_EQ(LocalSave::GetInt64("Absent", 9), 9);
}

TEST_F(LocalSaveTest, UnreadableNumberTextGivesTheDefaultAndNamesTheKey) {
    m_store.SetString("Gold", "lots");
    // The whole text must be an integer: 12.5 is refused rather than read as 12.
    m_store.SetString("OfflineDate", "12.5");
    engine::LogCapture capture;
    EXPECT_EQ(LocalSave::GetDouble("Gold", 4.0), 4.0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Gold"));
    EXPECT_EQ(LocalSave::GetInt64("OfflineDate", 6), 6);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "OfflineDate"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

// These literals pin the layout of composed keys. A changed separator or argument order would make
// existing saves unreadable, as with 12_Floor_3, where the id comes before the floor.
TEST_F(LocalSaveTest, KeysBuiltFromAnIdAppendItWithoutSeparatorOrFillThePattern) {
    const int id = 12;
    LocalSave::SetBool("UnLockItemId" + std::to_string(id), true);
    LocalSave::SetBool("TaskComplete" + std::to_string(id), true);
    LocalSave::SetDouble(TextFormat::Format("Factory{0}_Coin", id), 7.6);
    LocalSave::SetInt(TextFormat::Format("{0}_Floor_{1}", id, 3), 5);
    EXPECT_TRUE(m_store.HasKey("UnLockItemId12"));
    EXPECT_TRUE(m_store.HasKey("TaskComplete12"));
    EXPECT_EQ(m_store.GetString("Factory12_Coin", ""), "8");
    EXPECT_EQ(m_store.GetInt("12_Floor_3", 0), 5);
}

// Seven calls run without a store, and together they log one error. Writes are dropped, so the
// read after SetInt still gives its default.
TEST(LocalSave, WithoutAStoreReadsGiveDefaultsAndTheMissingStoreIsLoggedOnce) {
    LocalSave::SetStore(nullptr);
    engine::LogCapture capture;
    LocalSave::SetInt("Grade", 3);
    EXPECT_EQ(LocalSave::GetInt("Grade", 1), 1);
    EXPECT_TRUE(LocalSave::GetBool("OpenMusic", true));
    EXPECT_EQ(LocalSave::GetString("s", "d"), "d");
    EXPECT_EQ(LocalSave::GetDouble("Gold", 2.0), 2.0);
    EXPECT_FALSE(LocalSave::HasKey("Grade"));
    LocalSave::DeleteAll();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);

    // Installing and removing a store again re-arms the report.
    engine::MemoryKeyValueStore store;
    LocalSave::SetStore(&store);
    LocalSave::SetStore(nullptr);
    LocalSave::GetInt("Grade", 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(store.Size(), 0u);
}

}  // namespace

namespace {

// Text that is not a number, not finite or negative is not clamped but replaced: GetDouble gives
// the caller's default, and ReadAmount gives 0 for this key.
TEST_F(LocalSaveTest, HostileAmountsReadAsTheDefaultWithOneWarningPerKey) {
    const char* texts[] = {"-1e308", "nan", "inf", "-inf", "1e309", "-1", "0x10", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        LocalSave::SetStore(&m_store);  // re-arms the once-per-key warning
        m_store.SetString("Gold", text);
        engine::LogCapture capture;
        EXPECT_EQ(LocalSave::GetDouble("Gold", 3.0), 3.0);
        EXPECT_EQ(LocalSave::ReadAmount(kAmount, "Gold"), 0.0);
        // Both reads above hit the same damaged key, so the second one stays silent.
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1) << "logged once, with its key";
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Gold"));
    }
    m_store.SetString("Gold", "1e300");
    EXPECT_EQ(LocalSave::GetDouble("Gold", 0.0), 1e300) << "large but finite amounts are kept";
}

// An integer outside the range moves to the nearest bound instead of the default: 121 reads as 120
// and -5 as 0. Only values that had to be changed are logged.
TEST_F(LocalSaveTest, LevelsAndCountsAreHeldInsideTheirRange) {
    constexpr SaveKey level{.pattern = "{id}_Floor_{id}", .high = 120};
    struct Case {
        int stored;
        int expected;
    };
    const Case cases[] = {{3, 3}, {0, 0}, {120, 120}, {121, 120}, {99'999'999, 120}, {-5, 0}, {INT32_MIN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        m_store.SetInt("1_Floor_1", c.stored);
        engine::LogCapture capture;
        EXPECT_EQ(LocalSave::ReadInt(level, "1_Floor_1"), c.expected);
        const bool outside = c.stored != c.expected;
        EXPECT_EQ(capture.Contains(engine::LogLevel::Warning, "1_Floor_1"), outside);
        // Re-arms the warning for the next case, which uses the same key.
        LocalSave::SetStore(&m_store);
    }
    m_store.SetString("1_Floor_1", "7");
    EXPECT_EQ(LocalSave::ReadInt(level, "1_Floor_1"), 0) << "another kind reads as the default";
}

// A stamp may lie up to `lead` seconds ahead of now: 1700000100 is kept, while one second more
// reads as now. Anything before the earliest accepted time, other than 0 itself, reads as 0 with a
// warning.
TEST_F(LocalSaveTest, TimeStampsBeforeAnyGameReadAsNeverAndFromAClockAheadAsNow) {
    const int64_t now = 1'700'000'000;
    constexpr SaveKey stamp{.pattern = "OfflineDate", .form = SaveForm::Stamp, .lead = 100};
    struct Case {
        std::string stored;
        int64_t expected;
        bool warned;
    };
    const Case cases[] = {
        {"1700000000", now, false},
        {"0", 0, false},
        {"1577836800", 1'577'836'800, false},  // 2020-01-01, the earliest
        {"1577836799", 0, true},
        {"-5", 0, true},
        {"-9223372036854775808", 0, true},
        {"9223372036854775807", now, true},    // later than any clock tells
        {"1700000100", 1'700'000'100, false},  // within the lead
        {"1700000101", now, true},             // a clock that was ahead
        {"7258118400", now, true},             // the year 2200
        {"253402300799", now, true},           // the year 9999
        {"garbage", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LocalSave::SetStore(&m_store);
        m_store.SetString("OfflineDate", c.stored);
        engine::LogCapture capture;
        EXPECT_EQ(LocalSave::ReadStamp(stamp, "OfflineDate", now), c.expected);
        EXPECT_EQ(capture.Contains(engine::LogLevel::Warning, "OfflineDate"), c.warned);
        // A stamp from the future is also overwritten with now. Left in place, it would read as a
        // new now at each load until the clock caught up with it.
        if (c.expected == now && c.warned) {
            EXPECT_EQ(m_store.GetString("OfflineDate", ""), "1700000000")
                << "kept as read, not trusted again";
        }
    }
    // The stamp is 5 ahead of now and so within the lead, but now + 100 would overflow int64; the
    // comparison must avoid that sum.
    EXPECT_EQ(LocalSave::TrustedStamp("k", INT64_MAX, INT64_MAX - 5, 100), INT64_MAX)
        << "no overflow at the end";
}

// The length limit is inclusive: 8 characters are kept and 9 are not. Long text is refused whole
// rather than cut, and a line break counts as damage even in three characters. Empty text is a
// value of its own, distinct from nullopt.
TEST_F(LocalSaveTest, TextLongerThanItsKeyAllowsIsDamagedAndReadsAsAbsent) {
    constexpr SaveKey id{.pattern = "Id", .form = SaveForm::Text, .maxLength = 8};
    struct Case {
        std::string stored;
        bool kept;
    };
    const Case cases[] = {{"12345678", true},
                          {"123456789", false},
                          {std::string(1 << 20, 'a'), false},
                          {"a\nb", false},
                          {"", true}};
    for (const Case& c : cases) {
        // Traces the size rather than the text, as one case is a megabyte long.
        SCOPED_TRACE(c.stored.size());
        LocalSave::SetStore(&m_store);
        m_store.SetString("Id", c.stored);
        engine::LogCapture capture;
        EXPECT_EQ(LocalSave::ReadText(id, "Id"), c.kept ? std::optional(c.stored) : std::nullopt);
        EXPECT_EQ(capture.Contains(engine::LogLevel::Warning, "Id"), !c.kept);
    }
}

// Reads refuse infinity, so an amount saved as such would come back as the default and the
// player's balance would be lost. Writing caps it instead, at a value that reads back finite and
// without a warning.
TEST_F(LocalSaveTest, AmountsSaturateAtTheLargestAmountTheSaveReadsBack) {
    for (const double huge :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max(), 1.7976931348623e308}) {
        SCOPED_TRACE(huge);
        LocalSave::SetDouble("Gold", huge);
        EXPECT_NE(m_store.GetString("Gold", ""), "Infinity");
        engine::LogCapture capture;
        const double read = LocalSave::ReadAmount(kAmount, "Gold");
        EXPECT_TRUE(std::isfinite(read));
        // For infinity the smaller of the two is kMaxAmount, so the cap may not fall below that
        // limit.
        EXPECT_GE(read, std::min(huge, SaveLimits::kMaxAmount));
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0);
    }
    // The unrounded writer has to apply the same cap, and here the value must match it exactly.
    LocalSave::SetDoubleGeneral("ReachFloor_1", std::numeric_limits<double>::infinity());
    EXPECT_EQ(LocalSave::ReadAmount(kCounter, "ReachFloor_1"), SaveLimits::kMaxAmount);
}

}  // namespace
