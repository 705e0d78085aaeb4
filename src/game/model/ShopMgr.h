#pragma once

#include "game/foundation/Singleton.h"

// Placeholder for the shop's time warps and boosts.
class ShopMgr : public Singleton<ShopMgr> {
public:
    void Init() {}
    void Clear() {}
};
