#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/foundation/OrderedMap.h"
#include "game/model/FloorInfo.h"

class FactoryMgr;
class RefFloor;

// One factory: its floors in table order and its coin pool, which production fills and collection empties.
// The pool is persisted on collection and by SaveData (focus loss, quit), not on every payment.
class FactoryInfo {
public:
    // `owner` holds the current factory and world and the speed boost that the floors read.
    FactoryInfo(int _factorID, FactoryMgr& owner);
    FactoryInfo(const FactoryInfo&) = delete;
    FactoryInfo& operator=(const FactoryInfo&) = delete;

    int32_t factoryID;
    OrderedMap<int, FloorInfo> floorDic;
    double secondIncome = 0.0;

    void InitFloor(const RefFloor& _refFloor);
    FloorInfo* GetFloorInfo(int floorID) const { return floorDic.Find(floorID); }
    FactoryMgr& Owner() const { return *m_owner; }

    double Coin() const { return m_coin; }
    void SetCoin(double value);
    void AddCoin(double gain);
    void CollectCoin();
    void SaveData();

    bool IsCurFactor() const;
    bool IsUnlock() const;
    bool IsFinished() const;
    // false: the first locked floor; true: the last unlocked floor before it.
    FloorInfo* GetLastFloor(bool isUnlock) const;

    void RefreshData();
    void m_Update(float speedMul);
    void CheckSecondIncome();
    void OffTimeGain(int64_t offTime);
    // The save key of a factory's coin pool.
    static std::string CoinKey(int factoryID);
    void UnlockAll();

    float GetSpeedUpValue() const;
    float GetCollectAnimSpeedMul() const;

private:
    std::string CoinKey() const { return CoinKey(factoryID); }

    FactoryMgr* m_owner;
    double m_coin = 0.0;
};
