#pragma once

class FloorInfo;

// The acceleration steps of every floor.
inline constexpr int kProduceAccSteps = 12;

// One acceleration step of a floor: a tap runs it for maxTime seconds of frame time.
class ProduceAcc {
public:
    explicit ProduceAcc(FloorInfo& _floorInfo) : floorInfo(&_floorInfo) {}

    FloorInfo* floorInfo;
    bool inUse = false;
    float curTime = 0.0f;
    float maxTime = 2.0f;

    void Use() {
        inUse = true;
        curTime = 0.0f;
    }
    void m_Update();
};
