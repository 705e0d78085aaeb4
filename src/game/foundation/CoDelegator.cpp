/*
 * Starts and stops routines on the scene that holds the CoDelegator instance, passing that
 * instance along as the owner of what it starts.
 */
#include "game/foundation/CoDelegator.h"

// Inside the body the named parameter is an lvalue, so this call picks the other overload and
// doesn't recurse.
engine::RoutineHandle CoDelegator::StartRoutine(engine::Routine&& routine, std::string_view name) {
    return StartRoutine(routine, name);
}

engine::RoutineHandle CoDelegator::StartRoutine(engine::Routine& routine, std::string_view name) {
    CoDelegator& runner = Instance();
    return runner.scene().routines().Start(routine, name, &runner);
}

void CoDelegator::StopRoutine(engine::RoutineHandle handle) {
    Instance().scene().routines().Stop(handle);
}

void CoDelegator::StopRoutine(const engine::Routine& routine) {
    Instance().scene().routines().Stop(routine);
}

void CoDelegator::StopRoutine(std::string_view name) {
    Instance().scene().routines().Stop(name);
}
