#include "game/model/ProduceAcc.h"

#include "engine/core/Time.h"
#include "game/model/FloorInfo.h"

void ProduceAcc::m_Update() {
    if (!inUse) return;
    // Frame time as it comes: the speed boost does not shorten a tap.
    curTime += engine::Time::deltaTime();
    if (curTime < maxTime) return;
    curTime = 0.0f;
    inUse = false;
    floorInfo->AccStepChange(-1);
}
