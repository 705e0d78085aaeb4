/*
 * Passes single table cells through a small probe record and compares what the typed getters make
 * of the same text. The fixture builds a one-row table in memory, loads it into the probe's static
 * cache and hands back the record, whose fields were filled during that load. Expected failures
 * are read from a log capture, which therefore has to exist before the load. The last two tests
 * call the parsers directly, where a failure comes back as an empty optional and not as a zero
 * value.
 */
#include "game/refdata/RefBase.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRecord.h"

namespace {

// Reads one cell of each kind from the column "Cell".
class RefProbe : public RefRecord<RefProbe> {
public:
    static constexpr std::string_view kTypeName = "RefProbe";
    // The starting values differ from what a failed read leaves (0, 0.0, false, an empty string,
    // Boost_x2), so a getter that did not run cannot pass for one that read a bad cell.
    int asInt = -1;
    float asFloat = -1.0f;
    bool asBool = true;
    std::string asString = "unset";
    BoostType asEnum = BoostType::Boost_x1000;

    // Has to equal the key header that Load writes; the 1 below it becomes the key that Load looks
    // up.
    std::string GetFirstKeyName() const override { return "Id"; }
    void LoadByLine(const TableRow& row, int lineNumber) override {
        // The getters take just a column name, so the base must receive the row and line number
        // before the first of them runs.
        RefBase::LoadByLine(row, lineNumber);
        asInt = GetInt("Cell");
        asFloat = GetFloat("Cell");
        asBool = GetBool("Cell");
        asString = GetString("Cell");
        asEnum = GetEnum<BoostType>("Cell");
    }
};

class RefProbeTest : public ::testing::Test {
protected:
    // The cache is static and outlives the fixture object, so without this the row under key 1
    // would be left for the next test.
    void TearDown() override { RefProbe::cacheMap.clear(); }

    // Loads a one-row table whose "Cell" holds `cell` (or that has no such column).
    const RefProbe& Load(const std::string& cell, bool withColumn = true) {
        // The data row is the third line of the text, which is where the 3 in the expected error
        // messages comes from.
        const std::string text =
            withColumn ? "title\nId\tCell\n1\t" + cell + "\n" : std::string("title\nId\tOther\n1\tx\n");
        D2TableMgr::LoadByTable(RefProbe::cacheMap, D2TableMgr::LoadTableByText("probe", text, 2, 3));
        const RefProbe* probe = RefProbe::cacheMap.Find(1);
        EXPECT_NE(probe, nullptr);
        return *probe;
    }
};

// Holds a raw cell and the values expected from four getters; the string has no field because the
// test derives it by trimming the cell.
struct CellCase {
    const char* cell;
    int asInt;
    float asFloat;
    bool asBool;
    BoostType asEnum;
};
// Names the case in test listings and failure messages.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << '"' << c.cell << '"';
}

class CellReading : public RefProbeTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellReading, EachGetterReadsTheCellByItsOwnRule) {
    const CellCase& c = GetParam();
    engine::LogCapture capture;
    const RefProbe& probe = Load(c.cell);
    EXPECT_EQ(probe.asInt, c.asInt);
    EXPECT_FLOAT_EQ(probe.asFloat, c.asFloat);
    EXPECT_EQ(probe.asBool, c.asBool);
    EXPECT_EQ(probe.asString, ref_cells::Trim(c.cell));
    EXPECT_EQ(probe.asEnum, c.asEnum);
}

// The enumeration column follows the integer rule first: "7" gives Boost_x500, and 99 is kept
// although it names no member. 99999999999 does not fit 32 bits, so int and enumeration fall to 0
// while the float still reads it. Names match in any letter case, as "BOOST_X500" shows.
INSTANTIATE_TEST_SUITE_P(Cells, CellReading,
                         ::testing::Values(CellCase{"", 0, 0.0f, false, BoostType::Boost_x2},
                                           CellCase{"7", 7, 7.0f, false, BoostType::Boost_x500},
                                           CellCase{"-3", -3, -3.0f, false, static_cast<BoostType>(-3)},
                                           CellCase{"+4", 4, 4.0f, false, BoostType::Boost_x20},
                                           CellCase{"10.0", 0, 10.0f, false, BoostType::Boost_x2},
                                           CellCase{"2.5", 0, 2.5f, false, BoostType::Boost_x2},
                                           CellCase{"99", 99, 99.0f, false, static_cast<BoostType>(99)},
                                           CellCase{"99999999999", 0, 99999999999.0f, false,
                                                    BoostType::Boost_x2},
                                           CellCase{"1,000.5", 0, 1000.5f, false, BoostType::Boost_x2},
                                           CellCase{"1.5e3", 0, 1500.0f, false, BoostType::Boost_x2},
                                           CellCase{"TRUE", 0, 0.0f, true, BoostType::Boost_x2},
                                           CellCase{"False", 0, 0.0f, false, BoostType::Boost_x2},
                                           CellCase{"boost_X2", 0, 0.0f, false, BoostType::Boost_x2},
                                           CellCase{"BOOST_X500", 0, 0.0f, false, BoostType::Boost_x500}));

TEST_F(RefProbeTest, BadNumbersReadAsZeroWithoutAMessage) {
    engine::LogCapture capture;
    const RefProbe& probe = Load("10.0");
    EXPECT_EQ(probe.asInt, 0);
    // Only the bool and the enumeration complain about "10.0"; the int and the float do not.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
}

TEST_F(RefProbeTest, ABadBoolIsLoggedWithTheCellText) {
    engine::LogCapture capture;
    EXPECT_FALSE(Load("yes").asBool);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "表\"RefProbe\"：第3行第Cell列数据填写错误: yes"));
}

TEST_F(RefProbeTest, AnEnumerationNameThatIsNoMemberIsLoggedAndReadsAsZero) {
    engine::LogCapture capture;
    // Boost_x2 is the member with value 0, the same result an empty cell gives.
    EXPECT_EQ(Load("Boost_x3").asEnum, BoostType::Boost_x2);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "字段名Cell:填写错误 BoostType枚举不存在Boost_x3这个值, 将返回一个默认值"));
}

TEST_F(RefProbeTest, AMissingColumnIsLoggedByEveryGetterAndReadsAsZero) {
    engine::LogCapture capture;
    // With the column left out, the cell argument is ignored.
    const RefProbe& probe = Load("", false);
    EXPECT_EQ(probe.asInt, 0);
    EXPECT_EQ(probe.asFloat, 0.0f);
    EXPECT_FALSE(probe.asBool);
    EXPECT_EQ(probe.asString, "");
    EXPECT_EQ(probe.asEnum, BoostType::Boost_x2);
    int missing = 0;
    for (const engine::LogRecord& record : capture.Records()) {
        // Compared as a whole, so the message must end after the colon: there is no cell text to
        // quote. The enumeration getter logs its own message as well, which this count leaves out.
        if (record.text == "表\"RefProbe\"：第3行第Cell列数据填写错误: ") ++missing;
    }
    EXPECT_EQ(missing, 5);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "字段名Cell:填写错误 BoostType枚举不存在这个值"));
}

TEST(RefBaseParseValue, ConvertsEachTypeAndLogsFailures) {
    EXPECT_EQ(RefBase::ParseValue<int32_t>(" 12 "), 12);
    EXPECT_EQ(RefBase::ParseValue<int64_t>("-9000000000"), -9000000000LL);
    EXPECT_EQ(RefBase::ParseValue<float>("0.25"), 0.25f);
    EXPECT_EQ(RefBase::ParseValue<bool>("tRuE"), true);
    EXPECT_EQ(RefBase::ParseValue<BoostType>("boost_x4"), BoostType::Boost_x4);
    EXPECT_EQ(RefBase::ParseValue<std::string>("  text "), "text");
    // Empty text converts to the type's zero value and is not a failure, unlike "2.5" for an
    // integer below, which yields nullopt.
    EXPECT_EQ(RefBase::ParseValue<int32_t>(""), 0);
    EXPECT_EQ(RefBase::ParseValue<std::string>(""), "");

    engine::LogCapture capture;
    EXPECT_EQ(RefBase::ParseValue<int32_t>("2.5"), std::nullopt);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "ParseValue type:int, value:2.5, failed:"));
    EXPECT_EQ(RefBase::ParseValue<BoostType>("nope"), std::nullopt);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "ParseValue type:BoostType, value:nope, failed:"));
}

TEST(RefCells, FloatsAcceptGroupSeparatorsOnlyBeforeThePointAndClampToTheFloatRange) {
    EXPECT_EQ(ref_cells::ParseFloat("12,345"), 12345.0f);
    EXPECT_EQ(ref_cells::ParseFloat("1.5,5"), std::nullopt);
    EXPECT_EQ(ref_cells::ParseFloat("-0.5"), -0.5f);
    EXPECT_EQ(ref_cells::ParseFloat("--1"), std::nullopt);
    // 1e39 lies above the largest float, about 3.4e38, and becomes infinity. The next two
    // exponents exceed even a double's range: the large one still gives infinity, the tiny one 0.
    EXPECT_EQ(ref_cells::ParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ref_cells::ParseFloat("-1e999"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(ref_cells::ParseFloat("1e-999"), 0.0f);
    EXPECT_EQ(ref_cells::ParseFloat("abc"), std::nullopt);
}

}  // namespace
