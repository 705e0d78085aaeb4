#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/foundation/MsgArgs.h"
#include "game/foundation/OrderedMap.h"
#include "game/foundation/Singleton.h"
#include "game/model/FactoryInfo.h"
#include "game/refdata/GameRules.h"

class RefWorld;

// Every factory and the state around them: the current factory and world, the per-frame tick that drives
// every floor of the current world, the total income per second, automatic collection and the speed boost.
class FactoryMgr : public Singleton<FactoryMgr> {
public:
    static constexpr std::array<int, 5> floorStepList = GameRules::kFloorStepLevels;
    static constexpr int maxFloorCount = GameRules::kFloorsPerFactory;
    static constexpr int accStepCount = kProduceAccSteps;
    static constexpr float maxCollectTime = 600.0f;
    static constexpr float maxBoostTime = 300.0f;
    static constexpr float boostMul = 3.0f;
    // Worlds from this id on have no portal.
    static constexpr int lastWorldID = GameRules::kLastPortalWorld;

    const RefWorld* refWorld = nullptr;
    OrderedMap<int, FactoryInfo> factoryDic;
    double secondIncome = 0.0;
    bool autoCollect = false;
    float collectTime = 0.0f;
    float lastCollectTime = 0.0f;
    float offsetCollectTime = 1.0f;
    bool boostOpen = false;
    float boostTime = 0.0f;

    void Init();
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();

    int CurFactoryID() const { return m_curFactoryID; }
    // Persists and sends FactoryChange.
    void SetCurFactoryID(int value);
    int CurWorldID() const { return m_curWorldID; }
    void SetCurWorldID(int value);

    FactoryInfo* GetInfo(int _factoryID) const { return factoryDic.Find(_factoryID); }
    FactoryInfo* CurFactory() const { return GetInfo(m_curFactoryID); }
    bool InCurWorld(int factoryID) const;

    void m_Update();
    void CheckSecondIncome();
    void TotalCollect();
    void SaveData();
    int GetNextID(int _curFactoryID, bool right) const;
    static int GetStepLv(int lv, int& preLv, int& nextLv);
    static int GetStepLv(int lv);
    bool HasPortal() const;
    void NextWorld();
    void UnlockAll();

    void OfflineTimeGain(const MsgArgs& objs);
    void CEOUpgrade(const MsgArgs& objs);
    void OpenAutoCollect(const MsgArgs& objs);
    void OpenBoost(const MsgArgs& objs);

private:
    void InitDic();

    int m_curFactoryID = 1;
    int m_curWorldID = 0;
};
