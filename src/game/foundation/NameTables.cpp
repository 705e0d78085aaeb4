// Every name table of this layer checked against its enumeration at compile time (see EnumNames.h).
#include "game/foundation/Analytics.h"
#include "game/foundation/ParticleType.h"
#include "game/foundation/SendType.h"

// The enumeration and its EnumNames specialisation must both be visible here, which the included
// headers provide. The check runs wholly in the compiler and adds no work at run time.
static_assert(NameTableIsComplete<AnalyticsAdAction>(),
              "EnumNames<AnalyticsAdAction> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<AnalyticsAdType>(),
              "EnumNames<AnalyticsAdType> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<AnalyticsProgressionStatus>(),
              "EnumNames<AnalyticsProgressionStatus> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<AnalyticsResourceFlow>(),
              "EnumNames<AnalyticsResourceFlow> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<ParticleType>(),
              "EnumNames<ParticleType> lists each member once, by value, under its own name");
// A member without an entry makes the enumerator count exceed the table size. If the last listed
// value were 40, the search would reach 104, given an underlying type that wide.
static_assert(NameTableIsComplete<SendType>(),
              "EnumNames<SendType> lists each member once, by value, under its own name");
