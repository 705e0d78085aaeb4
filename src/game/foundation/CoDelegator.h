#pragma once

#include <string_view>

#include "engine/core/Routine.h"
#include "game/foundation/SceneSingleton.h"

// The routine runner of the game: routines started here live as long as the start-up object.
class CoDelegator : public SceneSingleton<CoDelegator> {
public:
    // Starts the routine now (its first step runs inside this call). An empty routine logs "routine is null"
    // and gives an invalid handle. `name` is what StopRoutine(name) matches, conventionally the method's
    // name.
    static engine::RoutineHandle StartRoutine(engine::Routine&& routine, std::string_view name = {});
    static engine::RoutineHandle StartRoutine(engine::Routine& routine, std::string_view name = {});
    static void StopRoutine(engine::RoutineHandle handle);
    static void StopRoutine(const engine::Routine& routine);
    static void StopRoutine(std::string_view name);
};
