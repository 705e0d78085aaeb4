// Every name table of this layer checked against its enumeration at compile time (see EnumNames.h).
#include "game/refdata/RefEnums.h"

// Evaluated by the compiler, so a missing, repeated or misnamed entry stops the build with this
// message. Each enumeration needs its own assertion; a new one is not picked up by itself.
static_assert(NameTableIsComplete<BoostType>(),
              "EnumNames<BoostType> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<CEOSkillType>(),
              "EnumNames<CEOSkillType> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<ItemType>(),
              "EnumNames<ItemType> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<MissionMethod>(),
              "EnumNames<MissionMethod> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<MissionType>(),
              "EnumNames<MissionType> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<ProductType>(),
              "EnumNames<ProductType> lists each member once, by value, under its own name");
// SpinInfo writes these names to the log when a row's reward type has no case.
static_assert(NameTableIsComplete<RewardType>(),
              "EnumNames<RewardType> lists each member once, by value, under its own name");
// These names are also the save keys of the task counters. Renaming a member together with its
// entry still passes here, but counters stored under the old name would no longer be found.
static_assert(NameTableIsComplete<TaskType>(),
              "EnumNames<TaskType> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<UnLockType>(),
              "EnumNames<UnLockType> lists each member once, by value, under its own name");
