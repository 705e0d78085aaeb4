#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/ProduceAcc.h"
#include "game/model/ProductInfo.h"
#include "game/refdata/GameRules.h"

class FactoryInfo;
class RefFloor;

// One production floor: bought, built, upgraded and tapped; produces while its level is 1 or more.
// Every per-floor figure of the economy is computed here. Only the level and the build stamp persist.
class FloorInfo {
public:
    FloorInfo(FactoryInfo& _factoryInfo, const RefFloor& _refFloor);
    FloorInfo(const FloorInfo&) = delete;
    FloorInfo& operator=(const FloorInfo&) = delete;

    FactoryInfo* factoryInfo;
    const RefFloor& refFloor;
    float refreshTime = 1.0f;
    float unlockTime = 0.0f;  // minutes, after CEO skills
    float curTime = 0.0f;
    float productTime = 0.0f;
    float speed = 0.0f;
    float baseSpeed = GameRules::kBaseSpeed;
    double gain = 0.0;
    float baseMoveTime = 15.0f;
    float productMoveTime = 3.0f;
    float distance = 1.0f;
    float animPlayTime = 0.0f;
    float animTime = 1.5f;
    bool animPlay = false;
    float baseDataMul = 2.0f;
    std::vector<ProductInfo> productList;
    int32_t accStep = 0;
    float accSpeed = 1.0f;
    float accMaxSpeed = 1.0f;
    std::array<ProduceAcc, kProduceAccSteps> accList;  // each pointing back here
    int32_t curStepLv = 0;

    int FloorID() const;
    int FactoryID() const;
    // 1..10 inside the factory.
    int Position() const;
    bool IsFirstFloor() const;

    int Lv() const { return m_lv; }
    void SetLv(int value);
    int64_t StartUnlockTime() const { return m_startUnlockTime; }
    void SetStartUnlockTime(int64_t value);

    void RefreshData();
    void m_Update(float speedMul);

    float GetSpeed();
    double GetGain() const;
    float GetUnlockTime() const;
    double GetUpgradeCost() const;
    double GetUnlockCost() const;
    double GetSkipCost() const;
    float GetUnlockTimeProgress() const;
    double GetSecondIncome() const;

    bool CanUnlock() const;
    bool CanUpgrade() const;
    bool CanSkipUnlockTime() const;
    bool IsMax() const { return m_lv >= GameRules::kTopFloorLevel; }

    // Buys the next level (no affordability test). A level-0 floor with a building time starts its timer
    // first; the next call (or the timer of a factory's first floor) completes it.
    void Upgrade(bool isFree, bool skipTime);
    void SkipUnlockTime(bool isAD);
    void Acc();
    void AccStepChange(int add);

    // The save keys of a floor's level and build stamp.
    static std::string LevelKey(int factoryID, int floorID);
    static std::string StampKey(int factoryID, int floorID);

    // Steps of the production cycle, called back by the products. AddCoin: a product arrived, its gain
    // times the running boosts' multiplier goes into the factory's pool.
    void Produce();
    ProductInfo& GetProduct();
    void AddCoin();

private:
    std::string LevelKey() const { return LevelKey(FactoryID(), FloorID()); }
    std::string StampKey() const { return StampKey(FactoryID(), FloorID()); }

    int m_lv = 0;
    int64_t m_startUnlockTime = 0;
};
