#pragma once

#include "game/foundation/Singleton.h"

// Placeholder for stocked boost items and the timers of the nine kinds.
class BoostMgr : public Singleton<BoostMgr> {
public:
    float totalMul = 1.0f;

    void Init() {}
    void m_Update() {}
    void QuitGame() {}
    void Clear() {}
};
