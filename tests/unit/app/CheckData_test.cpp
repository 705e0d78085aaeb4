// The design-data checker, on the shipped tables and on broken copies of them.
#include "app/CheckData.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/refdata/RefDataChecker.h"
#include "game/refdata/RefDataMgr.h"
#include "support/RunBinary.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Splits at "\n" only, so a "\r" stays at the end of its line. A file that cannot be opened gives
// no lines.
Lines ReadLines(const fs::path& file) {
    Lines lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Binary mode writes `end` exactly as given, which the CR LF tests depend on. The last line gets
// its ending too.
void WriteLines(const fs::path& file, const Lines& lines, const char* end = "\n") {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines)
        out << line << end;
}

// Empty cells between tabs are kept, but getline yields nothing after a final tab: "a\t\tb" gives
// three cells, while "a\tb\t" gives two.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');)
        cells.push_back(cell);
    return cells;
}

// Puts a tab between cells and none at the end, so an empty last cell that Split dropped does not
// come back.
std::string Join(const std::vector<std::string>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i)
        line += (i ? "\t" : "") + cells[i];
    return line;
}

// Sets the cell of `column` on file line `line` (counted from 1).
void SetCell(Lines& lines, size_t line, const std::string& column, const std::string& value) {
    const std::vector<std::string> fields = Split(lines[1]);
    std::vector<std::string> cells = Split(lines[line - 1]);
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] == column) cells[i] = value;
    }
    lines[line - 1] = Join(cells);
}

// Removes a column from the field line and from each row that reaches it. The field names are
// copied first because the loop rewrites their own line as well.
void DropColumn(Lines& lines, const std::string& column) {
    const std::vector<std::string> fields = Split(lines[1]);
    for (std::string& line : lines) {
        std::vector<std::string> cells = Split(line);
        // Runs from the last column to the first, so an erase does not shift the cells still to be
        // visited.
        for (size_t i = fields.size(); i-- > 0;) {
            if (fields[i] == column && i < cells.size()) cells.erase(cells.begin() + static_cast<long>(i));
        }
        line = Join(cells);
    }
}

// Joins the loader's messages and the checker's problems into one text, one per line, so a test
// can search both without caring which of them reported a fault.
std::string Everything(const DataCheckReport& report) {
    std::string text;
    for (const std::string& message : report.messages)
        text += message + "\n";
    for (const DataProblem& problem : report.problems)
        text += problem.ToString() + "\n";
    return text;
}

// Gives each test its own copy of the shipped tables to damage, while `assets` stays untouched for
// comparison. Tests change the copy through Edit or WriteLines and then run the checker on it.
class CheckDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = fs::path(STACKWORKS_ASSET_DIR);
        // A parameterised test's name holds a "/", which would make the copy a subfolder that outlives it.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps parallel test processes from sharing a copy.
        copy = fs::temp_directory_path() / ("stackworks-check-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(copy);
        fs::create_directories(copy / "refdata");
        for (const auto& entry : fs::directory_iterator(assets / "refdata"))
            fs::copy_file(entry.path(), copy / "refdata" / entry.path().filename());
    }
    void TearDown() override {
        fs::remove_all(copy);
        // The tables are held by static functions and not by the fixture, so they are cleared here
        // to keep one test's broken rows out of the next.
        RefDataMgr::ClearAll();
    }

    // Applies `change` to the lines of one table in the copy; `table` is the file name without
    // ".txt". Edits add up within a test, as each starts from the file the previous one left.
    void Edit(const std::string& table, const std::function<void(Lines&)>& change) {
        const fs::path file = copy / "refdata" / (table + ".txt");
        Lines lines = ReadLines(file);
        change(lines);
        WriteLines(file, lines);
    }

    fs::path assets;
    fs::path copy;
};

TEST_F(CheckDataTest, TheShippedTablesHaveNoProblem) {
    const DataCheckReport report = RefDataChecker::Check(assets);
    EXPECT_TRUE(report.Ok()) << Everything(report);
    EXPECT_EQ(report.messages.size(), 14u);  // one "LoadTable:<...> end" line per table
}

// CR LF reads as LF, and empty lines are dropped before lines are counted. (A blank line written with
// CR LF is not empty: it keeps its number, so it would move the field line.)
TEST_F(CheckDataTest, CrLfLineEndsOrEmptyLinesChangeNothing) {
    int i = 0;
    for (const auto& entry : fs::directory_iterator(copy / "refdata")) {
        Lines lines = ReadLines(entry.path());
        // Alternates the two treatments: the first, third and further odd files get empty lines,
        // the even ones CR LF. Directory order is unspecified, so which table gets which may
        // differ between systems; the result must be the same either way.
        if (++i % 2 == 0) {
            WriteLines(entry.path(), lines, "\r\n");
        } else {
            lines.insert(lines.begin() + 1, "");
            lines.insert(lines.begin() + 3, "");
            lines.push_back("");
            WriteLines(entry.path(), lines);
        }
    }
    const DataCheckReport report = RefDataChecker::Check(copy);
    EXPECT_TRUE(report.Ok()) << Everything(report);
}

// The checker accepts the folder that contains "refdata" as well as "refdata" itself.
TEST_F(CheckDataTest, AFolderOfTableFilesWorksAsWellAsAnAssetFolder) {
    const DataCheckReport report = RefDataChecker::Check(copy / "refdata");
    EXPECT_TRUE(report.Ok()) << Everything(report);
}

// One way to damage one table, and what the report must then say. Expected texts may name other
// tables, since a changed key also breaks the rows that refer to it.
struct BrokenCase {
    // Also becomes part of the generated test name, so it must be unique and made of letters and
    // digits.
    const char* name;
    const char* table;
    // Gets the file's lines, title and field names included, so index i is file line i + 1.
    std::function<void(Lines&)> change;
    std::vector<std::string> expected;  // each must appear in the report
};
// Names the case in test listings and failure messages.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the fixture with the parameter, so SetUp makes a fresh copy for each case and no damage
// carries over to the next.
class BrokenCopy : public CheckDataTest, public ::testing::WithParamInterface<BrokenCase> {};

// Passes when the report is not Ok and contains all the expected texts; further problems in the
// same report do not fail the case.
TEST_P(BrokenCopy, IsReportedWithTableLineAndColumn) {
    const BrokenCase& c = GetParam();
    Edit(c.table, c.change);
    const DataCheckReport report = RefDataChecker::Check(copy);
    EXPECT_FALSE(report.Ok());
    const std::string text = Everything(report);
    for (const std::string& expected : c.expected)
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << text;
}

// File lines: 1 is the title, 2 the field names, 3 the first row (floor 1, ceo 1, ...).
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCopy,
    ::testing::Values(
        BrokenCase{"DuplicateFloorKey",
                   "floor",
                   [](Lines& l) { SetCell(l, 14, "FloorID", "11"); },
                   {"floor.txt: [error] ParseTable duplicate key, table: floor, key: 11, line: 14",
                    "floor.txt:15: FloorID: floor ids must run on by one: expected 12, found 13"}},
        BrokenCase{"SameRecordKeyWithATrailingBlank",
                   "boost",
                   [](Lines& l) { SetCell(l, 4, "Index", "1 "); },
                   {"boost.txt:4: Index: duplicate key 1 (first on line 3", "shop.txt:7: Value: no boost 2"}},
        BrokenCase{"MissingColumn",
                   "producespeed",
                   [](Lines& l) { DropColumn(l, "Speed"); },
                   {"producespeed.txt:2: Speed: column missing", "第3行第Speed列数据填写错误"}},
        BrokenCase{"DanglingSkillId",
                   "ceo",
                   [](Lines& l) { SetCell(l, 4, "Skills", "3,99"); },
                   {"ceo.txt:4: Skills: no ceoskill 99"}},
        BrokenCase{"SkillsThatAreNoList",
                   "ceo",
                   [](Lines& l) { SetCell(l, 4, "Skills", ""); },
                   {"ceo.txt:4: Skills: \"\" is not a list of skill ids"}},
        BrokenCase{"NonConsecutiveFloor",
                   "floor",
                   [](Lines& l) { l.erase(l.begin() + 16); },
                   {"floor.txt:17: FloorID: floor ids must run on by one: expected 15, found 16",
                    "floor.txt:13: Factory: factory 2 has 9 floors"}},
        BrokenCase{"FactoryStartingMidBlock",
                   "floor",
                   [](Lines& l) {
                       for (size_t line = 13; line <= 22; ++line)
                           SetCell(l, line, "Factory", line == 13 ? "1" : "2");
                   },
                   {"floor.txt:3: Factory: factory 1 has 11 floors",
                    "floor.txt:14: FloorID: factory 2 starts at floor 12"}},
        BrokenCase{"FractionInAnIntCell",
                   "floor",
                   [](Lines& l) { SetCell(l, 5, "GrindRate", "10.0"); },
                   {"floor.txt:5: GrindRate: \"10.0\" is not a whole number (reads as 0)"}},
        BrokenCase{"EnumerationNumberThatIsNoMember",
                   "floor",
                   [](Lines& l) { SetCell(l, 6, "ProductType", "99"); },
                   {"floor.txt:6: ProductType: \"99\" is no ProductType member",
                    "floor.txt:6: ProductID: no product 99 4"}},
        BrokenCase{"EnumerationNameThatIsNoMember",
                   "boost",
                   [](Lines& l) { SetCell(l, 3, "BoostType", "Boost_x3"); },
                   {"boost.txt: [error] 字段名BoostType:填写错误 BoostType枚举不存在Boost_x3这个值",
                    "boost.txt:3: BoostType: \"Boost_x3\" is no BoostType member"}},
        BrokenCase{"BadBool",
                   "map",
                   [](Lines& l) { SetCell(l, 3, "ShowZoo", "yes"); },
                   {"map.txt:3: ShowZoo: \"yes\" is not true or false"}},
        BrokenCase{"ProductIdBeyondTheCatalogue",
                   "floor",
                   [](Lines& l) { SetCell(l, 3, "ProductID", "11"); },
                   {"floor.txt:3: ProductID: no product Emoji 11"}},
        BrokenCase{"ShopBoostThatDoesNotExist",
                   "shop",
                   [](Lines& l) { SetCell(l, 6, "Value", "42"); },
                   {"shop.txt:6: Value: no boost 42"}},
        BrokenCase{"ShopTaskThatDoesNotExist",
                   "shop",
                   [](Lines& l) { SetCell(l, 10, "Param", "9"); },
                   {"shop.txt:10: Param: no task 9"}},
        BrokenCase{"FreeShopItem",
                   "shop",
                   [](Lines& l) { SetCell(l, 3, "UnLockType", "None"); },
                   {"shop.txt:3: UnLockType: an item without a condition"}},
        BrokenCase{"MissionFactoryThatDoesNotExist",
                   "mission",
                   [](Lines& l) { SetCell(l, 3, "FactorId", "99"); },
                   {"mission.txt:3: FactorId: no factory 99"}},
        BrokenCase{"MissionThatCannotBeReached",
                   "mission",
                   [](Lines& l) { SetCell(l, 3, "Condition", "11"); },
                   {"mission.txt:3: Condition: 11 cannot be reached: ReachFloor counts 1 to 10"}},
        BrokenCase{"TooFewUnits",
                   "units",
                   [](Lines& l) { l.resize(2 + 60); },
                   {"units.txt: UnitsID: 60 rows; the game reaches amounts of about 10^"}},
        BrokenCase{"UnitIdsWithAGap",
                   "units",
                   [](Lines& l) { l.erase(l.begin() + 4); },
                   {"units.txt:5: UnitsID: ids must run 0, 1, 2, ...: expected 2"}},
        BrokenCase{"AllSpinWeightsZero",
                   "spin",
                   [](Lines& l) {
                       for (size_t line = 3; line <= l.size(); ++line)
                           SetCell(l, line, "Probability", "0");
                   },
                   {"spin.txt: Probability: every weight is 0"}},
        BrokenCase{
            "WorldRangesWithAGap",
            "world",
            [](Lines& l) { SetCell(l, 5, "StartFactory", "12"); },
            {"world.txt:5: StartFactory: the previous world ends at factory 10, so this one must start at 11",
             "floor.txt:103: Factory: factory 11 lies in 0 worlds"}},
        BrokenCase{"FactoryInTwoWorlds",
                   "world",
                   [](Lines& l) { SetCell(l, 4, "EndFactory", "11"); },
                   {"floor.txt:103: Factory: factory 11 lies in 2 worlds"}},
        BrokenCase{"PortalToAMissingWorld",
                   "world",
                   [](Lines& l) { l.pop_back(); },
                   {"world.txt:6: Index: the portal of world 104 leads to world 105, which does not exist",
                    "floor.txt:203: Factory: factory 21 lies in 0 worlds"}},
        BrokenCase{"SkillThatRaisesAPrice",
                   "ceoskill",
                   [](Lines& l) { SetCell(l, 5, "Add", "0.02"); },
                   {"ceoskill.txt:5: Add: a positive addition raises a price"}},
        BrokenCase{"TaskNoCounterReaches",
                   "task",
                   [](Lines& l) { SetCell(l, 3, "TaskType", "GameTimes"); },
                   {"task.txt:3: TaskType: nothing in the game advances GameTimes"}},
        BrokenCase{"SignLadderWithAGap",
                   "sign",
                   [](Lines& l) { l.erase(l.begin() + 5); },
                   {"sign.txt:6: Day: days must run 1, 2, 3, ...: expected 4"}},
        BrokenCase{"FloorColourThatIsNoColour",
                   "floorcolor",
                   [](Lines& l) { SetCell(l, 3, "ColorA", "#12345"); },
                   {"floorcolor.txt:3: ColorA: not a colour"}},
        BrokenCase{"ShortRowInAMultiColumnTable",
                   "spin",
                   [](Lines& l) { l[3] = "2"; },
                   {"spin.txt: [error] 这是一个空行,表:spin , 行:4"}},
        BrokenCase{"EmptyTableFile", "task", [](Lines& l) { l.clear(); }, {"task.txt:2: no field line"}},
        BrokenCase{"TitleAndFieldsOnly", "task", [](Lines& l) { l.resize(2); }, {"task.txt: no rows"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& caseInfo) { return std::string(caseInfo.param.name); });

// One missing file shows up three times: as the loader's own error, as a missing table, and as a
// dangling reference from the shop row that names a task.
TEST_F(CheckDataTest, AMissingTableFileIsReported) {
    fs::remove(copy / "refdata" / "task.txt");
    const DataCheckReport report = RefDataChecker::Check(copy);
    const std::string text = Everything(report);
    EXPECT_NE(text.find("task.txt: [error] Failed Load_RefData from refdata/task"), std::string::npos)
        << text;
    EXPECT_NE(text.find("task.txt: table missing"), std::string::npos) << text;
    EXPECT_NE(text.find("shop.txt:10: Param: no task 1"), std::string::npos) << text;
}

// Calls the command in-process and checks its exit codes: 0 for no problems, 1 for problems found,
// 2 when it is given two folders or one that does not exist.
TEST_F(CheckDataTest, TheCommandPrintsTheReportAndExitsByIt) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunCheckData({assets.string()}, out, err), 0);
    EXPECT_NE(out.str().find(": no problems"), std::string::npos) << out.str();

    Edit("ceo", [](Lines& l) { SetCell(l, 3, "Skills", "77"); });
    // The stream collects the output of each run, so it is emptied to make sure that the next
    // search cannot match an earlier report.
    out.str("");
    EXPECT_EQ(app::RunCheckData({copy.string()}, out, err), 1);
    EXPECT_NE(out.str().find("ceo.txt:3: Skills: no ceoskill 77"), std::string::npos) << out.str();
    // The colon before and the line end after pin the count to exactly one and the word to its
    // singular.
    EXPECT_NE(out.str().find(": 1 problem\n"), std::string::npos) << out.str();

    // The loader's fixed Chinese texts come with what they mean.
    Edit("floor", [](Lines& l) { SetCell(l, 3, "ProductType", "Nothing"); });
    // The ceo damage from above is still in the copy, so this run reports both tables; only the
    // new text is searched for.
    out.str("");
    EXPECT_EQ(app::RunCheckData({copy.string()}, out, err), 1);
    EXPECT_NE(out.str().find("将返回一个默认值  (the column names no member of its enumeration"),
              std::string::npos)
        << out.str();

    // Both calls are refused as wrong usage, which keeps them apart from a check that ran and
    // found problems.
    EXPECT_EQ(app::RunCheckData({"a", "b"}, out, err), 2);
    EXPECT_EQ(app::RunCheckData({(copy / "nothing-here").string()}, out, err), 2);
}

using test_support::RunResult;

// Drops standard error, so the tests that use it prove that the report goes to standard output.
RunResult RunBinary(const std::string& args) {
    return test_support::RunStackworks(args, false);
}

// Runs the real executable, first without a folder, where it has to find the shipped tables by
// itself, then on a damaged copy. This covers the command line and the process exit code, which
// the in-process test above does not reach.
TEST_F(CheckDataTest, TheBinaryChecksTheInstalledAssetsByDefaultAndFailsOnABrokenCopy) {
    const RunResult sound = RunBinary("check-data");
    EXPECT_EQ(sound.exitCode, 0) << sound.output;
    // The count is the number of floor rows: 25 factories with ten floors each.
    EXPECT_NE(sound.output.find("LoadTable:<floor> end !!! cnt:250"), std::string::npos) << sound.output;

    Edit("floor", [](Lines& l) { l.erase(l.begin() + 40); });
    const RunResult broken = RunBinary("check-data " + copy.string());
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    EXPECT_NE(
        broken.output.find("floor.txt:41: FloorID: floor ids must run on by one: expected 39, found 40"),
        std::string::npos)
        << broken.output;
}

}  // namespace

namespace {

// Damages two tables at once and expects each fault to be reported, so one finding must not hide
// the others.
TEST_F(CheckDataTest, CrLfEndsExtraCellsAndUnknownOrMalformedColumnsAreReported) {
    Lines floor = ReadLines(copy / "refdata" / "floor.txt");
    // Index 1 is the field line. "Colour" is a well-formed name that the game does not read, while
    // "bad name" contains a blank and is malformed, so the two lead to different messages.
    floor[1] += "\tColour\tbad name";
    floor[3] += "\t1\t2\t3";
    WriteLines(copy / "refdata" / "floor.txt", floor);
    // Rewrites the table with only its line ends changed. That earns a note in the report; the
    // test on line ends above shows that such a file still counts as Ok.
    WriteLines(copy / "refdata" / "boost.txt", ReadLines(copy / "refdata" / "boost.txt"), "\r\n");
    const DataCheckReport report = RefDataChecker::Check(copy);
    const std::string all = Everything(report);
    EXPECT_NE(all.find("floor.txt:2: Colour: the game reads no such column"), std::string::npos) << all;
    EXPECT_NE(all.find("floor.txt:2: bad name: malformed column name"), std::string::npos) << all;
    EXPECT_NE(all.find("floor.txt:4: 9 cells, but the field line names 8 columns"), std::string::npos) << all;
    EXPECT_NE(all.find("boost.txt: [note] the lines end in CRLF"), std::string::npos) << all;
}

}  // namespace
