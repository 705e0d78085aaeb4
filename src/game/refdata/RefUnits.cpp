/*
 * Reads one unit row, its suffix kept as text.
 */
#include "game/refdata/RefUnits.h"

void RefUnits::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    UnitsID = GetInt("UnitsID");
    Part = GetString("Part");
}
