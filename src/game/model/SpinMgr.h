#pragma once

#include "game/foundation/SceneSingleton.h"

// Placeholder for the spin wheel.
class SpinMgr : public SceneSingleton<SpinMgr> {
public:
    void Init() {}
};
