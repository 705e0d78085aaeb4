// Every name table of this layer checked against its enumeration at compile time (see EnumNames.h).
#include "game/ui/core/WindowEnums.h"

static_assert(NameTableIsComplete<OpenAnimType>(),
              "EnumNames<OpenAnimType> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<UIMaskState>(),
              "EnumNames<UIMaskState> lists each member once, by value, under its own name");
static_assert(NameTableIsComplete<WindowType>(),
              "EnumNames<WindowType> lists each member once, by value, under its own name");
