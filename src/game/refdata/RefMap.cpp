/*
 * Copies one map row into its record after the base load.
 */
#include "game/refdata/RefMap.h"

void RefMap::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetInt("Index");
    MapName = GetString("MapName");
    ShowZoo = GetBool("ShowZoo");
}
