#pragma once

#include "game/foundation/Singleton.h"

// Placeholder for the three-slot mission board.
class MissionMgr : public Singleton<MissionMgr> {
public:
    void InitList() {}
    void InitMsg() {}
    void Clear() {}
};
