/*
 * Fills one record by column name; Skills stays one raw string and is not split here.
 */
#include "game/refdata/RefCEO.h"

void RefCEO::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetInt("Index");
    Name = GetString("Name");
    Skills = GetString("Skills");
    Probability = GetInt("Probability");
    Cost = GetInt("Cost");
    Icon = GetString("Icon");
    Desc = GetString("Desc");
}
