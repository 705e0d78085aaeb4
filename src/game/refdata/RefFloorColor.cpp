/*
 * Loads one floor's colour row, running the base load before the column getters and keeping both
 * colours as plain strings.
 */
#include "game/refdata/RefFloorColor.h"

void RefFloorColor::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    FloorID = GetInt("FloorID");
    Factory = GetInt("Factory");
    ColorA = GetString("ColorA");
    ColorB = GetString("ColorB");
    ProductType = GetEnum<::ProductType>("ProductType");
    ProductID = GetInt("ProductID");
}
