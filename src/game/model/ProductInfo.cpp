/*
 * Moves one product along the belt by adding scaled frame time until the travel time is reached,
 * then frees the slot and lets the floor pay. The slot works with its own copy of the floor's
 * travel time, which only RefreshProgress renews.
 */
#include "game/model/ProductInfo.h"

#include "engine/core/Time.h"
#include "game/foundation/Send.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/GameRules.h"

ProductInfo::ProductInfo(FloorInfo& _floorInfo, int32_t _index)
    : floorInfo(&_floorInfo), index(_index), productMoveTime(_floorInfo.productMoveTime) {}

void ProductInfo::Use() {
    inUse = true;
    if (floorInfo->factoryInfo->IsCurFactor()) {
        Send::SendMsg(SendType::ProductProgress, int32_t{floorInfo->FloorID()}, index, 0.0f);
    }
}

void ProductInfo::m_Update(float speedMul) {
    if (!inUse) return;
    // Floors at the top level run a faster belt; acceleration taps do not touch the belt.
    const float beltFactor = floorInfo->Lv() < GameRules::kTopFloorLevel ? 1.0f : 1.3f;
    // With speedMul 2 on a top-level floor, a frame of 0.1 seconds adds 0.1 × 2 × 1.3 = 0.26
    // seconds of travel.
    curTime += engine::Time::deltaTime() * speedMul * beltFactor;
    if (floorInfo->factoryInfo->IsCurFactor()) {
        Send::SendMsg(SendType::ProductProgress, int32_t{floorInfo->FloorID()}, index,
                      curTime / floorInfo->productMoveTime);
    }
    if (curTime >= productMoveTime) {
        inUse = false;
        // Use does not reset curTime, so the next trip relies on this zero; time beyond the
        // arrival is dropped.
        curTime = 0.0f;
        floorInfo->AddCoin();
    }
}

void ProductInfo::RefreshProgress() {
    // The fraction travelled stays the same: 1 of 4 seconds becomes 0.5 of 2. The old time is the
    // divisor, so it is replaced only afterwards.
    curTime = curTime / productMoveTime * floorInfo->productMoveTime;
    productMoveTime = floorInfo->productMoveTime;
}
