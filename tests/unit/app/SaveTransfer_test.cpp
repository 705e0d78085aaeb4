/*
 * Checks the text form of a save: what the writers produce must read back to the same entries, and
 * a text that was altered, cut short or padded must be refused with a reason. One seeded snapshot
 * feeds the transfer tests, which write it, damage the text with a replacement and, where a check
 * other than the checksum is the target, seal it again with a matching CRC. The last test skips
 * the text and hands single entries to the key rules. The expected reasons quote line numbers, so
 * they depend on the order and number of the seeded entries.
 */
#include "app/SaveTransfer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SaveKeyRules.h"

namespace app {
namespace {

using engine::SaveEntry;
using engine::SaveSnapshot;

SaveSnapshot Seeded() {
    SaveSnapshot s;
    s.formatVersion = 1;
    // The values cover the three kinds and their awkward cases: an amount beyond 64 bits, a
    // negative int, 0.1, which binary floating point can't hold exactly, and a string with quotes
    // and a two-byte UTF-8 character.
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
    // The search runs from the end, so the same words inside a value would not be taken for the
    // checksum line.
    const size_t at = text.rfind("checksum crc32 ");
    // The CRC covers everything before the checksum line, including the newline that ends the last
    // entry.
    const std::string body = text.substr(0, at);
    // Eight hex digits and the terminating null.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", Crc32(body));
    return body + "checksum crc32 " + hex + "\n";
}

// Changes the first match only. A pattern that isn't found fails the test, because the text would
// otherwise stay undamaged and its case would prove nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SaveTransfer, TheTextAndTheLineBothReadBackToTheSameValues) {
    const SaveSnapshot seeded = Seeded();
    // Both forms go through the same reader, which has to tell them apart by itself.
    for (const std::string& text : {WriteSaveText(seeded), WriteSaveLine(seeded)}) {
        std::string error;
        const std::optional<SaveText> read = ReadSaveText(text, error);
        ASSERT_TRUE(read) << error << "\n" << text;
        EXPECT_EQ(read->formatVersion, 1);
        EXPECT_EQ(read->entries, seeded.entries);
    }
    // The first newline is also the last character, so the line form can be pasted as a single
    // line.
    EXPECT_EQ(WriteSaveLine(seeded).find('\n'), WriteSaveLine(seeded).size() - 1) << "one line";
}

TEST(SaveTransfer, WindowsLineEndsAndTrailingBlankLinesOfAPasteAreAccepted) {
    std::string text = WriteSaveText(Seeded());
    std::string crlf;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string error;
    // The tail mixes a CRLF, an empty line and a line of spaces. Blank lines may follow the
    // checksum, whereas the word "more" there is refused in the damage test.
    const std::optional<SaveText> read = ReadSaveText(crlf + "\r\n\n  \n", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->entries, Seeded().entries);
}

TEST(SaveTransfer, KnownCrcValues) {
    EXPECT_EQ(Crc32(""), 0u);
    // This is the published check value of the common CRC-32, so a different polynomial, bit order
    // or final inversion would show here.
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

TEST(SaveTransfer, EachDamagedTextIsRefusedWithItsReason) {
    const std::string good = WriteSaveText(Seeded());
    const std::string line = WriteSaveLine(Seeded());
    struct Case {
        const char* what;
        std::string text;
        // A part of the expected message, so a case can leave out wording that doesn't matter to
        // it.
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

// Pairs of cases mark the borders of a rule: "Factory12_Coin" is a known key but
// "Factory012_Coin", with a leading zero, is not. Length limits differ by key: 12000 characters of
// "StatHistory" get as far as its format check and 20000 do not, while 5000 are already too many
// for "VelkBundle_Level". The two-part histories show that the leading numbers may not run
// backwards, as 2 then 1 does.
TEST(SaveKeyRules, EveryKeyHasItsKindAndRange) {
    struct Case {
        SaveEntry entry;
        const char* problem;  // nullptr: accepted
    };
    const std::vector<Case> cases = {
        {{"Gold", std::string("0")}, nullptr},
        {{"Gold", std::string("Infinity")}, nullptr},
        {{"Diamond", std::string("007")}, "is not a whole amount"},
        {{"Diamond", std::string("1.5")}, "is not a whole amount"},
        {{"Factory12_Coin", std::string("-3")}, "must not be negative"},
        {{"Factory012_Coin", std::string("3")}, "is not a key of this game"},
        {{"Grade", int32_t{0}}, "must be at least 1"},
        {{"CurFactoryID", int32_t{1}}, nullptr},
        {{"12_Floor_3", int32_t{-1}}, "must not be negative"},
        {{"12_Floor_3_StartUnlockTime", std::string("12x")}, "is not a time in whole seconds"},
        {{"OfflineDate", std::string("99999999999999999999")}, "is not a time in whole seconds"},
        {{"BoostTotalTime_Boost_x2", std::string("60")}, nullptr},
        {{"BoostTotalTime_Boost_x3", std::string("60")}, "is not a key of this game"},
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
        {{"VelkBundle_HighScore", -1.0}, "must not be negative"},
        {{"VelkBundle_HighScore", int32_t{3}}, "should be a float, not an int"},
        {{"VelkBundle_Level", std::string("a\nb")}, "holds a control character"},
        {{"VelkBundle_Level", std::string(5000, 'a')}, "more than any value of the game"},
        {{"VELK_ANALYTICS_USER_IDENTIFIER", std::string("1a5c61e0-6198-4efa-a706-d1af2c798ab4")}, nullptr},
        {{"VELK_ANALYTICS_USER_IDENTIFIER", std::string("me")}, "is not an identifier"},
        {{std::string(100000, '1') + "_Floor_1", int32_t{1}}, "is not a key of this game"},
        // The comfort settings and the statistics.
        {{"NumberNotation", int32_t{2}}, nullptr},
        {{"NumberNotation", int32_t{3}}, "is not 0, 1 or 2"},
        {{"StatGoldEarned", std::string("123456789")}, nullptr},
        {{"StatBestIncome", std::string("-5")}, "must not be negative"},
        {{"StatSessions", int32_t{-1}}, "must not be negative"},
        {{"StatHistory", std::string("1:5:100;2:5.5:1.2e+04")}, nullptr},
        {{"StatHistory", std::string("2:5:100;1:5:100")}, "is not a play history"},
        {{"StatHistory", std::string(12000, '1')}, "is not a play history"},
        {{"StatHistory", std::string(20000, '1')}, "more than any value of the game"},
        {{"StatGoldEarned", std::string(1000, '1')}, "more than any value of the game"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = CheckSaveEntry(c.entry);
        if (!c.problem) {
            // The message is evaluated only when the expectation fails, and then the optional
            // holds a problem, so it is never dereferenced while empty.
            EXPECT_FALSE(problem) << c.entry.key << ": " << *problem;
        } else {
            // Ends the test on an empty result, because the next line dereferences it.
            ASSERT_TRUE(problem) << c.entry.key;
            EXPECT_NE(problem->find(c.problem), std::string::npos) << c.entry.key << ": " << *problem;
        }
    }
}

}  // namespace
}  // namespace app
