#pragma once

#include "game/foundation/Singleton.h"

// Placeholder for the daily sign-in ladder.
class SignMgr : public Singleton<SignMgr> {
public:
    void Init() {}
    void Clear() {}
};
