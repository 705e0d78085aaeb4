/*
 * Pins down the tab-separated table format: which line names the fields, where the rows begin, how
 * keys and cells are read, and which errors are logged. Empty lines are dropped before lines are
 * numbered from 1; with the arguments 2 and 3, the second remaining line holds the field names and
 * rows start at the third. The parameterised cases compare rows, line numbers and error texts in
 * full. Two further tests cover loading from a resource and other line settings.
 */
#include "game/refdata/D2TableMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

// A plain copy of a parsed entry that can be compared as a whole and written out in a test case.
struct Row {
    // The first cell exactly as written, blanks included, while the same cell in cells is trimmed:
    // \"7 \" here, \"7\" there.
    std::string key;
    // Counted after empty lines are dropped, so it can be lower than the number a text editor
    // shows.
    int line;
    std::vector<std::string> cells;  // one per distinct field name
    friend bool operator==(const Row&, const Row&) = default;
};

// Keeps the table's own order, so the comparison also fails when rows come out in another order.
std::vector<Row> Rows(const ParsedTable& table) {
    std::vector<Row> rows;
    for (const ParsedTable::Entry& entry : table)
        rows.push_back(Row{entry.key, entry.fileLine, entry.row.cells()});
    return rows;
}

// The test library finds this by argument-dependent lookup, so it must stay in the namespace of
// Row. The quotes and brackets make blanks in keys and cells visible.
void PrintTo(const Row& row, std::ostream* os) {
    *os << "{\"" << row.key << "\" @" << row.line << ":";
    for (const std::string& cell : row.cells)
        *os << " [" << cell << "]";
    *os << "}";
}

struct ParseCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string text;
    std::vector<Row> rows;
    std::vector<std::string> errors;  // every logged error, in order
};
// Names the case in test listings and failure messages.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class TableParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TableParsing, GivesTheRowsAndMessagesOfTheFormat) {
    const ParseCase& c = GetParam();
    // Must be alive before the parse, which logs while it runs.
    engine::LogCapture capture;
    const ParsedTable table = D2TableMgr::LoadTableByText("t", c.text, 2, 3);
    EXPECT_EQ(Rows(table), c.rows);
    std::vector<std::string> errors;
    for (const engine::LogRecord& record : capture.Records()) {
        // Messages below error level are left out, so a case does not fail on them.
        if (record.level == engine::LogLevel::Error) errors.push_back(record.text);
    }
    EXPECT_EQ(errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableParsing,
    ::testing::Values(
        ParseCase{"PlainRowsFromLineThree",
                  "title\nId\tName\n1\ta\n2\tb\n",
                  {{"1", 3, {"1", "a"}}, {"2", 4, {"2", "b"}}},
                  {}},
        ParseCase{"CrLfReadsAsLf",
                  "title\r\nId\tName\r\n1\ta\r\n2\tb\r\n",
                  {{"1", 3, {"1", "a"}}, {"2", 4, {"2", "b"}}},
                  {}},
        ParseCase{"EmptyLinesAreDroppedBeforeCounting",
                  "\ntitle\n\nId\tName\n\n\n1\ta\n\n2\tb",
                  {{"1", 3, {"1", "a"}}, {"2", 4, {"2", "b"}}},
                  {}},
        ParseCase{"ALineOfBlanksKeepsItsNumber",
                  "title\nId\tName\n  \t \n1\ta\n2\tb\n",
                  {{"1", 4, {"1", "a"}}, {"2", 5, {"2", "b"}}},
                  {}},
        ParseCase{"ABlankCrLfLineCountsButAnEmptyLfLineDoesNot",
                  "title\r\nId\tName\r\n\r\n1\ta\r\n",
                  {{"1", 4, {"1", "a"}}},
                  {}},
        ParseCase{"ShortRowsGetEmptyCellsSilently",
                  "title\nId\tName\tCount\n1\ta\n",
                  {{"1", 3, {"1", "a", ""}}},
                  {}},
        ParseCase{"CellsAndFieldNamesAreTrimmedButTheKeyIsNot",
                  "title\n Id \t Name\n7 \t  a b  \n",
                  {{"7 ", 3, {"7", "a b"}}},
                  {}},
        ParseCase{"SevenAndSevenWithABlankAreDifferentKeys",
                  "title\nId\tName\n7\ta\n7 \tb\n",
                  {{"7", 3, {"7", "a"}}, {"7 ", 4, {"7", "b"}}},
                  {}},
        ParseCase{"ExtraCellsAreIgnored", "title\nId\tName\n1\ta\tb\tc\n", {{"1", 3, {"1", "a"}}}, {}},
        ParseCase{"ARepeatedFieldNameKeepsTheLaterColumn",
                  "title\nId\tName\tName\n1\tfirst\tsecond\n",
                  {{"1", 3, {"1", "second"}}},
                  {}},
        ParseCase{"ASingleCellRowIsAnEmptyLine",
                  "title\nId\tName\n1\ta\nlonely\n2\tb\n",
                  {{"1", 3, {"1", "a"}}, {"2", 5, {"2", "b"}}},
                  {"这是一个空行,表:t , 行:4"}},
        ParseCase{"ASingleCellRowIsFineInAOneFieldTable",
                  "title\nId\n1\n2\n",
                  {{"1", 3, {"1"}}, {"2", 4, {"2"}}},
                  {}},
        ParseCase{"ADuplicateFirstCellIsLoggedAndTheLaterRowSkipped",
                  "title\nId\tName\n1\ta\n1\tb\n2\tc\n",
                  {{"1", 3, {"1", "a"}}, {"2", 5, {"2", "c"}}},
                  {"ParseTable duplicate key, table: t, key: 1, line: 4"}},
        ParseCase{"NoFieldLineEndsTheTable",
                  "Id\tName\n\t\n1\ta\n",
                  {},
                  {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
        ParseCase{"EmptyText", "", {}, {}}, ParseCase{"OnlyLineFeeds", "\n\n\n", {}, {}},
        ParseCase{"OnlyTheTitleAndFields", "title\nId\tName", {}, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(D2TableMgr, AnAbsentResourceGivesAnEmptyTableAndAPresentOneIsParsedUnderItsName) {
    // A null resource is accepted and simply gives no rows.
    EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).empty());
    engine::LogCapture capture;
    // The single cell in a two-field table is rejected, which leaves the table empty and produces
    // an error that shows whether the resource's name was passed on.
    const TextResource resource{"floor", "title\nId\tName\n1\n"};
    const ParsedTable table = D2TableMgr::LoadTable(&resource, 2, 3);
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "这是一个空行,表:floor , 行:3"));
}

TEST(D2TableMgr, OtherFieldAndContentLinesMoveTheRowsAndIgnoreTheLinesBetween) {
    const ParsedTable table = D2TableMgr::LoadTableByText("t", "a\nb\nId\tName\nignored\tx\n1\tz\n", 3, 5);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.begin()->key, "1");
    // Checked with an assertion because fields() returns a pointer that the next line
    // dereferences.
    ASSERT_NE(table.fields(), nullptr);
    EXPECT_EQ(table.fields()->names(), (std::vector<std::string>{"Id", "Name"}));
    const TableRow* row = table.Find("1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(*row->Find("Name"), "z");
    // An unknown field name gives null, not an empty cell, so callers can tell a missing column
    // from a blank one.
    EXPECT_EQ(row->Find("Missing"), nullptr);
}

}  // namespace
