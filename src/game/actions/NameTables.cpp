// Every name table of this layer checked against its enumeration at compile time (see EnumNames.h).
#include "game/actions/ActionResult.h"

static_assert(NameTableIsComplete<actions::ActionResult>(),
              "EnumNames<ActionResult> lists each member once, by value, under its own name");
