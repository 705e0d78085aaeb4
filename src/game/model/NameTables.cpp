// Every name table of this layer checked against its enumeration at compile time (see EnumNames.h).
#include "game/model/CurrencyType.h"
#include "game/model/MissionData.h"
#include "game/model/ShopItemInfo.h"
#include "game/model/SignInfo.h"
#include "game/model/TaskInfo.h"

// The check is a constant expression, so it costs nothing at run time, and a failure stops the
// build with the message below.
static_assert(NameTableIsComplete<CurrencyType>(),
              "EnumNames<CurrencyType> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<MissionState>(),
              "EnumNames<MissionState> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<ShopItemState>(),
              "EnumNames<ShopItemState> lists each member once, by value, under its own name");
// The enumeration has three members, 0 to 2, and its table three entries. A fourth member needs
// its own entry and a larger array size in ShopItemInfo.h before this compiles again.
static_assert(NameTableIsComplete<UnLockItemResult>(),
              "EnumNames<UnLockItemResult> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<SignState>(),
              "EnumNames<SignState> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<TaskState>(),
              "EnumNames<TaskState> lists each member once, by value, under its own name");
