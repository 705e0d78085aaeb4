/*
 * Runs the table loader on small texts held in memory: a title line, a line of field names, then
 * tab-separated rows. Loads go through LoadGeneric directly or through a routine started by a
 * runner, and the tests compare the static caches and the captured log with what the text should
 * give. The fixture empties the caches around each test, so a table without text counts as
 * missing.
 */
#include "game/refdata/RefDataMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/UnitTable.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"
#include "game/refdata/RefUnits.h"
#include "game/refdata/RefUnitsTable.h"
#include "game/refdata/RefWorld.h"
#include "unit/game/refdata/RefDataFixture.h"

namespace {

using RefDataLoading = RefDataFixture;

TEST_F(RefDataLoading, RecordsCountTheirLinesFromThreeInParsedOrder) {
    // The blank line keeps its number for the parser but not for the record counter.
    texts["refdata/floor"] = "title\nFloorID\tFactory\n1\t1\n \n2\t1\n2\t9\n3\t1\n";
    // The text has seven lines: the fourth is blank and the sixth repeats key 2. The kept records
    // are numbered 3, 4 and 5, although key 3 stands on the seventh line.
    engine::LogCapture capture;
    engine::Routine load = RefDataMgr::Co_LoadGeneric(RefFloor::cacheMap);
    engine::RoutineRunner runner;
    runner.Start(std::move(load));
    // The load has ended inside Start, so the counter must be back at zero with no frame run.
    EXPECT_EQ(RefDataMgr::pendings, 0);
    ASSERT_EQ(RefFloor::cacheMap.size(), 3u);
    EXPECT_EQ(RefFloor::GetRef(1)->line, 3);
    EXPECT_EQ(RefFloor::GetRef(2)->line, 4);
    EXPECT_EQ(RefFloor::GetRef(2)->Factory, 1);  // the parser skipped the duplicate first cell
    EXPECT_EQ(RefFloor::GetRef(3)->line, 5);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "LoadTable:<floor> end !!! cnt:3"));
}

TEST_F(RefDataLoading, ASameKeyWithADifferentFirstCellReplacesTheRecordInItsPlace) {
    texts["refdata/world"] = "title\nIndex\tMapName\n7\tfirst\n8\tother\n7 \tsecond\n";
    RefDataMgr::LoadGeneric(RefWorld::cacheMap);
    // The parser compares first cells as text, so "7 " is no duplicate of "7", yet both parse to
    // key 7. The later record takes over the entry, which keeps its place at the front.
    ASSERT_EQ(RefWorld::cacheMap.size(), 2u);
    EXPECT_EQ(RefWorld::cacheMap.begin()->first, 7);
    EXPECT_EQ(RefWorld::cacheMap.begin()->second->WorldName, "second");
    EXPECT_EQ(RefWorld::cacheMap.begin()->second->line, 5);
}

TEST_F(RefDataLoading, TheKeyFieldIsFoundByNameWhereverItStands) {
    texts["refdata/world"] = "title\nMapName\tIndex\nfar\t105\nbad\tx\n";
    engine::LogCapture capture;
    RefDataMgr::LoadGeneric(RefWorld::cacheMap);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "LoadTable:<world> start ..."));
    ASSERT_NE(RefWorld::cacheMap.Find(105), nullptr);
    EXPECT_EQ(RefWorld::cacheMap.Find(105)->WorldName, "far");
    // A key that does not parse becomes 0.
    ASSERT_NE(RefWorld::cacheMap.Find(0), nullptr);
    EXPECT_EQ(RefWorld::cacheMap.Find(0)->WorldName, "bad");
}

TEST_F(RefDataLoading, AMissingTableIsLoggedAndLeavesAnEmptyCache) {
    engine::LogCapture capture;
    engine::RoutineRunner runner;
    runner.Start(RefDataMgr::Co_LoadGeneric(RefFloor::cacheMap));
    // A missing text must not leave the routine waiting, or whatever awaits this load would hang.
    EXPECT_EQ(runner.RunningCount(), 0u);
    EXPECT_EQ(RefDataMgr::pendings, 0);
    EXPECT_TRUE(RefFloor::cacheMap.empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Failed Load_RefData from refdata/floor"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "LoadTable:<floor> end !!! cnt:0"));
}

TEST_F(RefDataLoading, GetRefLogsAMissWithTheClassName) {
    engine::LogCapture capture;
    EXPECT_EQ(RefFloor::GetRef(12), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "error RefFloor key:12"));
    EXPECT_EQ(RefTask::GetRef(-4), nullptr);
    // The message carries the key as it was asked for, even a negative one.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "error RefTask key:-4"));
}

TEST_F(RefDataLoading, InitLoadsEveryTableInTheGameOrderAndEndsWithoutWaitingForAFrame) {
    texts["refdata/units"] = "title\nUnitsID\tPart\n0\tK\n1\tM\n2\tB\n";
    texts["refdata/sign"] = "title\nDay\tRewardType\tRewardNum\n1\tCoin\t100\n";
    engine::LogCapture capture;
    engine::RoutineRunner runner;
    runner.Start(RefDataMgr::Instance().Init());
    // Only two tables have text; the missing ones must not hold up the rest.
    EXPECT_EQ(runner.RunningCount(), 0u);

    std::vector<std::string> order;
    for (const engine::LogRecord& record : capture.Records()) {
        const std::string& text = record.text;
        // The prefix is 11 characters long, so the name runs from there to the closing bracket.
        // During Init a table logs one such line, whether or not its text exists, so the list
        // shows each once.
        if (text.rfind("LoadTable:<", 0) == 0) order.push_back(text.substr(11, text.find('>') - 11));
        if (text.rfind("RefDataMgr Init", 0) == 0) order.push_back(text);
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"RefDataMgr Init Start!!!", "shop", "units", "world", "map", "floor",
                                        "producespeed", "spin", "mission", "ceo", "ceoskill", "boost",
                                        "floorcolor", "sign", "task", "RefDataMgr Init End!!!"}));
    EXPECT_EQ(RefSign::cacheMap.size(), 1u);
    // The unit suffixes now come from the table; the last row is never shown.
    EXPECT_EQ(UnitTable::Count(), 3);
    // 1234567 takes two divisions by 1000, and 2 is below the row count of 3, so M is shown. 1.5e9
    // takes three, which is not below 3, and falls back to the exponent form although the B row
    // exists.
    EXPECT_EQ(AcNumMgr::Instance().ACNum(1234567, false, 3), "1.23M");
    EXPECT_EQ(AcNumMgr::Instance().ACNum(1.5e9, false, 3), "1.5e9");
}

TEST_F(RefDataLoading, TheUnitsAdapterIsSilentOnAMissingRow) {
    texts["refdata/units"] = "title\nUnitsID\tPart\n0\tK\n5\tQ\n";
    RefDataMgr::LoadGeneric(RefUnits::cacheMap);
    // Capturing begins after the load, so only the adapter's own lookups are counted.
    engine::LogCapture capture;
    UnitTable::Install(&RefUnitsTable::Instance());
    // This is the number of rows, not the highest key plus one.
    EXPECT_EQ(UnitTable::Count(), 2);
    // A gap in the keys gives null without a message, unlike GetRef, which logs an error for a
    // miss.
    EXPECT_EQ(UnitTable::Part(1), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(*UnitTable::Part(5), "Q");
    // The installed table is global state and would otherwise carry over into later tests.
    UnitTable::Install(nullptr);
}

}  // namespace
