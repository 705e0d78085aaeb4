/*
 * Fills a shop item from one row, base load first, with both enum columns converted through their
 * own types.
 */
#include "game/refdata/RefShop.h"

void RefShop::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    ItemId = GetInt("ItemId");
    UnLockType = GetEnum<::UnLockType>("UnLockType");
    ItemType = GetEnum<::ItemType>("ItemType");
    Param = GetInt("Param");
    Value = GetInt("Value");
    Desc = GetString("Desc");
}
