/*
 * Fills a world record, including both ends of its factory range, from one row.
 */
#include "game/refdata/RefWorld.h"

void RefWorld::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetInt("Index");
    WorldName = GetString("MapName");
    StartFactory = GetInt("StartFactory");
    EndFactory = GetInt("EndFactory");
}
