/*
 * Checks the conversion between enumerators and text that EnumNames tables provide. A
 * specialization of EnumNames makes an enumeration a NamedEnum, which EnumName and ParseEnum then
 * use in both directions, falling back to decimal numbers for values without a name.
 * NameTableIsComplete examines a table at compile time, so the enumerations here include
 * deliberately faulty tables that it must reject. The specializations have to come before the
 * static_asserts and tests that use them.
 */
#include "game/foundation/EnumNames.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {
// Has gaps, a negative value and entries that do not follow value order, to show that lookups rely
// on none of these.
enum class Task { SignInDay = 1, BestScore = 3, Grade = -2 };
// The narrow underlying type gives the parser a range limit that is easy to cross.
enum class Small : uint8_t { Zero = 0, Big = 200 };
enum class Unnamed { A };
}  // namespace

template <>
struct EnumNames<Task> {
    static constexpr std::array<std::pair<Task, std::string_view>, 3> entries{
        {{Task::SignInDay, "SignInDay"}, {Task::BestScore, "BestScore"}, {Task::Grade, "Grade"}}};
};

template <>
struct EnumNames<Small> {
    static constexpr std::array<std::pair<Small, std::string_view>, 2> entries{
        {{Small::Zero, "Zero"}, {Small::Big, "Big"}}};
};

// The compile-time check of a table: complete, by rising value, under the enumerators' own identifiers.
namespace {
enum class Full { A = 0, B = 1, Far = 300 };
enum class MissingLast { A = 0, B = 1, C = 2 };
enum class Misspelt { A = 0, B = 1 };
enum class OutOfOrder { A = 0, B = 1 };
enum class Negative { Low = -3, Zero = 0 };
}  // namespace

template <>
struct EnumNames<Full> {
    static constexpr std::array<std::pair<Full, std::string_view>, 3> entries{
        {{Full::A, "A"}, {Full::B, "B"}, {Full::Far, "Far"}}};
};
template <>
struct EnumNames<MissingLast> {
    // C is left out on purpose.
    static constexpr std::array<std::pair<MissingLast, std::string_view>, 2> entries{
        {{MissingLast::A, "A"}, {MissingLast::B, "B"}}};
};
template <>
struct EnumNames<Misspelt> {
    // The text differs from the identifier only in case, which already counts as misspelt.
    static constexpr std::array<std::pair<Misspelt, std::string_view>, 2> entries{
        {{Misspelt::A, "A"}, {Misspelt::B, "b"}}};
};
template <>
struct EnumNames<OutOfOrder> {
    static constexpr std::array<std::pair<OutOfOrder, std::string_view>, 2> entries{
        {{OutOfOrder::B, "B"}, {OutOfOrder::A, "A"}}};
};
template <>
struct EnumNames<Negative> {
    static constexpr std::array<std::pair<Negative, std::string_view>, 2> entries{
        {{Negative::Low, "Low"}, {Negative::Zero, "Zero"}}};
};

static_assert(NameTableIsComplete<Full>() && NameTableIsComplete<Negative>() && NameTableIsComplete<Small>());
// Task is refused for its order alone: its entries run 1, 3, -2. It still works for naming and
// parsing, so those do not depend on completeness.
static_assert(!NameTableIsComplete<MissingLast>() && !NameTableIsComplete<Misspelt>() &&
              !NameTableIsComplete<OutOfOrder>() && !NameTableIsComplete<Task>());

// Only enumerations with a name table take the name-keyed overloads.
static_assert(NamedEnum<Task> && NamedEnum<Small>);
static_assert(!NamedEnum<Unnamed> && !NamedEnum<int>);

namespace {

TEST(EnumNames, MembersAreNamedAndOtherValuesAreNumbers) {
    EXPECT_EQ(EnumName(Task::BestScore), "BestScore");
    EXPECT_EQ(EnumName(Task::Grade), "Grade");
    EXPECT_EQ(EnumName(static_cast<Task>(42)), "42");
    EXPECT_EQ(EnumName(static_cast<Task>(-5)), "-5");
    EXPECT_EQ(EnumName(static_cast<Small>(201)), "201");
    static_assert(EnumMemberName(Task::SignInDay) == std::string_view("SignInDay"));
    // Zero is not an enumerator of Task, so there is no member name, whereas EnumName would give
    // the number.
    static_assert(!EnumMemberName(static_cast<Task>(0)).has_value());
}

TEST(EnumNames, ParseReadsNamesWithCaseOnlyIgnoredOnRequest) {
    EXPECT_EQ(ParseEnum<Task>("BestScore"), Task::BestScore);
    EXPECT_EQ(ParseEnum<Task>("bestscore"), std::nullopt);
    EXPECT_EQ(ParseEnum<Task>("bestSCORE", true), Task::BestScore);
    // A name must match over its whole length; neither a prefix nor extra characters are accepted.
    EXPECT_EQ(ParseEnum<Task>("Best"), std::nullopt);
    EXPECT_EQ(ParseEnum<Task>("BestScoreX", true), std::nullopt);
    EXPECT_EQ(ParseEnum<Task>(""), std::nullopt);
}

// A number needs no matching enumerator, only to fit the underlying type: 255 fits uint8_t, while
// 256 and -1 do not. Trailing characters, as in 3x, make the whole text invalid.
TEST(EnumNames, ParseReadsNumbersWithinTheUnderlyingRange) {
    EXPECT_EQ(ParseEnum<Task>("3"), Task::BestScore);
    EXPECT_EQ(ParseEnum<Task>("42"), static_cast<Task>(42));
    EXPECT_EQ(ParseEnum<Task>("-2"), Task::Grade);
    EXPECT_EQ(ParseEnum<Small>("255"), static_cast<Small>(255));
    EXPECT_EQ(ParseEnum<Small>("256"), std::nullopt);
    EXPECT_EQ(ParseEnum<Small>("-1"), std::nullopt);
    EXPECT_EQ(ParseEnum<Task>("3x"), std::nullopt);
}

TEST(EnumNames, EveryValueSurvivesARoundTripThroughItsName) {
    // The range covers the named values -2, 1 and 3 and unnamed ones around them, so both the name
    // and the number form are read back.
    for (int v = -4; v <= 8; ++v) {
        const auto value = static_cast<Task>(v);
        EXPECT_EQ(ParseEnum<Task>(EnumName(value)), value) << v;
    }
}

}  // namespace
