/*
 * Lists reset functions in order of registration and runs them backwards from a swapped-out list,
 * so registering during a reset cannot upset the loop.
 */
#include "game/foundation/Singleton.h"

namespace {
std::vector<SingletonRegistry::ResetFn>& Resets() {
    static std::vector<SingletonRegistry::ResetFn> resets;
    return resets;
}
}  // namespace

void SingletonRegistry::Register(ResetFn reset) {
    Resets().push_back(reset);
}

void SingletonRegistry::ResetAll() {
    std::vector<ResetFn> resets;
    resets.swap(Resets());
    for (auto it = resets.rbegin(); it != resets.rend(); ++it)
        (*it)();
}
