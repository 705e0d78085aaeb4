// Every name table of this layer checked against its enumeration at compile time (see EnumNames.h).
#include "game/ads/ADType.h"
#include "game/ads/WaitRequest.h"

static_assert(NameTableIsComplete<ADType>(),
              "EnumNames<ADType> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<RequestType>(),
              "EnumNames<RequestType> lists each member once, by value, under its own name");
