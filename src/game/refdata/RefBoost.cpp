/*
 * Fills one record from its row; the base call comes first because the getters read lineValue.
 */
#include "game/refdata/RefBoost.h"

void RefBoost::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetInt("Index");
    BoostType = GetEnum<::BoostType>("BoostType");
    Multiple = GetFloat("Multiple");
    Time = GetInt("Time");
    IconStr = GetString("IconStr");
}
