/*
 * Reads one level's speed, a true float, after the base load.
 */
#include "game/refdata/RefProduceSpeed.h"

void RefProduceSpeed::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Lv = GetInt("Lv");
    Speed = GetFloat("Speed");
}
