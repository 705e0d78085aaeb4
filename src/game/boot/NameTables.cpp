// Every name table of this layer checked against its enumeration at compile time (see EnumNames.h).
#include "game/boot/GameState.h"

static_assert(NameTableIsComplete<BattleState>(),
              "EnumNames<BattleState> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<GameState>(),
              "EnumNames<GameState> lists each member once, by value, under its own name");
