#pragma once

#include <cstdint>

class FloorInfo;

// One product slot on a floor's conveyor: released by the floor, it travels for productMoveTime seconds
// and pays the floor's gain into the factory's pool when it arrives.
class ProductInfo {
public:
    ProductInfo(FloorInfo& _floorInfo, int32_t _index);

    FloorInfo* floorInfo;
    int32_t index;
    bool inUse = false;
    float curTime = 0.0f;
    float productMoveTime;

    void Use();
    void m_Update(float speedMul);
    // Rescales the distance travelled to the floor's current travel time and takes that time over.
    void RefreshProgress();
};
