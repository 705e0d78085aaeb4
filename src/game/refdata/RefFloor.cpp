/*
 * Fills a floor record from one table row; the getters take no row, so the base load receives it
 * first.
 */
#include "game/refdata/RefFloor.h"

void RefFloor::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    FloorID = GetInt("FloorID");
    Factory = GetInt("Factory");
    GrindRate = GetInt("GrindRate");
    UnlockTime = static_cast<float>(GetInt("UnlockTime"));
    ProductType = GetEnum<::ProductType>("ProductType");
    ProductID = GetInt("ProductID");
}
