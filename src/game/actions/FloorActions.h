#pragma once

#include "game/actions/ActionResult.h"

class FloorInfo;

namespace actions {

// The next level of a producing floor, for cash. A short wallet is told before the level cap, so that a
// floor at the top level with too little gold still says "Not much cash".
class UpgradeFloor {
public:
    explicit UpgradeFloor(FloorInfo& floor) : m_floor(floor) {}
    ActionResult Check() const;
    ActionResult Run();

private:
    FloorInfo& m_floor;
};

// The floor on offer, for cash: unlocks it, or starts its building timer where it has one, or completes a
// build whose timer has run out.
class UnlockFloor {
public:
    explicit UnlockFloor(FloorInfo& floor) : m_floor(floor) {}
    ActionResult Check() const;
    ActionResult Run();

private:
    FloorInfo& m_floor;
};

// Finishes a running building timer at once, for diamonds or after a rewarded ad.
class SkipBuild {
public:
    enum class Pay { Diamonds, Ad };
    SkipBuild(FloorInfo& floor, Pay pay) : m_floor(floor), m_pay(pay) {}
    ActionResult Check() const;
    ActionResult Run();

private:
    FloorInfo& m_floor;
    Pay m_pay;
};

}  // namespace actions
