/*
 * Reads one sign-in day and its reward from a row after the base load.
 */
#include "game/refdata/RefSign.h"

void RefSign::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Day = GetInt("Day");
    RewardType = GetEnum<::RewardType>("RewardType");
    RewardNum = GetInt("RewardNum");
}
