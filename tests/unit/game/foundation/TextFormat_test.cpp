/*
 * Checks TextFormat, which replaces numbered placeholders such as {0} with the text of the
 * matching argument and leaves anything it can't fill as written. A table of patterns, all run
 * with the same two arguments, covers the placeholder rules. Separate tests cover how each kind of
 * value is written, the ways of passing arguments, and how long their text lasts.
 */
#include "game/foundation/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {
enum class Fruit { Apple = 1, Pear = 2 };
}  // namespace

// The specialisation must stand outside the unnamed namespace and come before Fruit is first
// formatted, which is why that namespace is closed and opened again.
template <>
struct EnumNames<Fruit> {
    static constexpr std::array<std::pair<Fruit, std::string_view>, 2> entries{
        {{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}}};
};

namespace {

struct PatternCase {
    const char* pattern;
    const char* text;
};
// Names the case in test listings and failure messages.
void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << '"' << c.pattern << '"';
}

class TextFormatPattern : public testing::TestWithParam<PatternCase> {};

// Every case has the two arguments "a" and 7.
TEST_P(TextFormatPattern, FillsWellFormedPlaceholdersAndLeavesTheRest) {
    EXPECT_EQ(TextFormat::Format(GetParam().pattern, "a", 7), GetParam().text) << GetParam().pattern;
}

// Doubled braces give one literal brace and are read from left to right. "{{{0}}}" becomes "{",
// then "a", then "}", while "{{1}" gives "{", the plain text "1" and a lone "}". An index with no
// argument, such as {2}, stays as it is, and so do signs, spaces, and width or format parts.
INSTANTIATE_TEST_SUITE_P(Cases, TextFormatPattern,
                         testing::Values(PatternCase{"{0}/{1}", "a/7"}, PatternCase{"{1}{0}{1}", "7a7"},
                                         PatternCase{"no placeholders", "no placeholders"},
                                         PatternCase{"", ""}, PatternCase{"{00}", "a"},
                                         PatternCase{"{{0}}", "{0}"}, PatternCase{"{{{0}}}", "{a}"},
                                         PatternCase{"a}}b{{", "a}b{"}, PatternCase{"{x}", "{x}"},
                                         PatternCase{"{", "{"}, PatternCase{"}", "}"},
                                         PatternCase{"end {0", "end {0"}, PatternCase{"{2}", "{2}"},
                                         PatternCase{"{5} and {1}", "{5} and 7"}, PatternCase{"{-1}", "{-1}"},
                                         PatternCase{"{ 0}", "{ 0}"}, PatternCase{"{0:F2}", "{0:F2}"},
                                         PatternCase{"{0,5}", "{0,5}"}, PatternCase{"{}", "{}"},
                                         PatternCase{"{99999999999}", "{99999999999}"},
                                         PatternCase{"{{1}", "{1}"}, PatternCase{"{0}}", "a}"}));

TEST(TextFormat, WritesEachKindOfArgumentInItsPlainForm) {
    EXPECT_EQ(TextFormat::Format("{0}|{1}|{2}|{3}", 1.5, 0.1, 1e20, 100.0), "1.5|0.1|1e+20|100");
    // A whole amount reads as players write it, not in exponent form.
    EXPECT_EQ(TextFormat::Format("{0}/{1}", 100000.0, 2500000.0), "100000/2500000");
    // The float is written in its own precision; widened to double it would show extra digits.
    EXPECT_EQ(TextFormat::Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(TextFormat::Format("{0} {1}", std::numeric_limits<int64_t>::min(),
                                 std::numeric_limits<uint64_t>::max()),
              "-9223372036854775808 18446744073709551615");
    // A char is written as the character, and a bool as True with a capital.
    EXPECT_EQ(TextFormat::Format("{0}{1}{2}", -12, 'x', true), "-12xTrue");
    EXPECT_EQ(TextFormat::Format("{0}{1}", std::string("str"), std::string_view("view")), "strview");
    // A null C string counts as empty text.
    EXPECT_EQ(TextFormat::Format("{0}", static_cast<const char*>(nullptr)), "");
    // Pear has an entry in EnumNames, but 9 has none, so its number is written.
    EXPECT_EQ(TextFormat::Format("{0}/{1}", Fruit::Pear, static_cast<Fruit>(9)), "Pear/9");
}

TEST(TextFormat, TakesTheArgumentsAsABracedListOrAListOfTexts) {
    EXPECT_EQ(TextFormat::Format("{0}_Floor_{1}", {12, 3}), "12_Floor_3");
    const std::vector<std::string> cells{"x", "y"};
    // Two texts fill indexes 0 and 1, so {2} is left alone.
    EXPECT_EQ(TextFormat::Format("{1}{0}{2}", cells), "yx{2}");
    EXPECT_EQ(TextFormat::Format("{0}"), "{0}");
}

TEST(TextFormat, ArgumentsKeepTheirTextAfterTheSourceIsGone) {
    std::vector<FormatArg> args;
    {
        std::string temporary = "kept";
        // The FormatArg outlives the string it was made from, so it must hold its own copy of the
        // text.
        args.emplace_back(temporary);
    }
    EXPECT_EQ(TextFormat::FormatList("{0}!", args), "kept!");
}

}  // namespace
