/*
 * Reads one wheel segment from a row, keeping its probability as an integer.
 */
#include "game/refdata/RefSpin.h"

void RefSpin::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetInt("Index");
    RewardType = GetEnum<::RewardType>("RewardType");
    Value = GetInt("Value");
    Probability = GetInt("Probability");
}
