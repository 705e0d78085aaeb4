/*
 * Runs one factory: it owns the floors, gathers their payments in a coin pool and moves that pool
 * into the wallet on collection. Payments change the pool in memory only, while SetCoin also
 * writes it to the save. Most questions about the factory are answered by walking the floors in
 * order and reading their levels, where 0 means locked.
 */
#include "game/model/FactoryInfo.h"

#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/GameRules.h"
#include "game/refdata/RefFloor.h"

FactoryInfo::FactoryInfo(int _factorID, FactoryMgr& owner) : factoryID(_factorID), m_owner(&owner) {
    floorDic.reserve(GameRules::kFloorsPerFactory);
    m_coin = LocalSave::ReadAmount(SaveKeys::FactoryCoin, CoinKey());
}

std::string FactoryInfo::CoinKey(int factoryID) {
    return SaveKeys::FactoryCoin.Key(factoryID);
}

void FactoryInfo::InitFloor(const RefFloor& _refFloor) {
    // A floor that is already present is kept, so repeating a row does not replace its FloorInfo.
    if (floorDic.Contains(_refFloor.FloorID)) return;
    floorDic.Put(_refFloor.FloorID, std::make_unique<FloorInfo>(*this, _refFloor));
}

void FactoryInfo::SetCoin(double value) {
    m_coin = SaveLimits::SaturatedAmount(value);
    LocalSave::SetDouble(CoinKey(), m_coin);
}

void FactoryInfo::AddCoin(double gain) {
    m_coin = SaveLimits::SaturatedAmount(m_coin + gain);
    // Only the current factory announces its pool; the others fill silently.
    if (IsCurFactor()) Send::SendMsg(SendType::FactoryCoinChange, factoryID);
}

void FactoryInfo::CollectCoin() {
    // The pool moves into the wallet: both values or neither.
    LocalSave::Step step;
    CurrencyMgr::Instance().AddCoin(m_coin);
    // Emptied only after the wallet has been paid, as the payment reads m_coin.
    SetCoin(0.0);
}

void FactoryInfo::SaveData() {
    SetCoin(m_coin);
}

bool FactoryInfo::IsCurFactor() const {
    return factoryID == m_owner->CurFactoryID();
}

bool FactoryInfo::IsUnlock() const {
    const FloorInfo* first = floorDic.First();
    return first && first->Lv() > 0;
}

// One locked floor is enough for false; a factory without floors counts as finished.
bool FactoryInfo::IsFinished() const {
    for (const auto& [id, floor] : floorDic) {
        if (floor->Lv() <= 0) return false;
    }
    return true;
}

// With floor levels 5, 2, 0, 0, false returns the third floor and true the second. The result is
// null for false when no floor is locked, and for true when the first one is.
FloorInfo* FactoryInfo::GetLastFloor(bool isUnlock) const {
    FloorInfo* lastUnlocked = nullptr;
    for (const auto& [id, floor] : floorDic) {
        if (floor->Lv() <= 0) return isUnlock ? lastUnlocked : floor.get();
        lastUnlocked = floor.get();
    }
    return isUnlock ? lastUnlocked : nullptr;
}

void FactoryInfo::RefreshData() {
    for (const auto& [id, floor] : floorDic)
        floor->RefreshData();
}

void FactoryInfo::m_Update(float speedMul) {
    for (const auto& [id, floor] : floorDic)
        floor->m_Update(speedMul);
}

void FactoryInfo::CheckSecondIncome() {
    double sum = 0.0;
    for (const auto& [id, floor] : floorDic) {
        if (floor->Lv() > 0) sum += floor->GetSecondIncome();
    }
    secondIncome = sum;
}

// Relies on the secondIncome cached by the last CheckSecondIncome. The reward goes into the pool,
// not the wallet, and is not stored here.
void FactoryInfo::OffTimeGain(int64_t offTime) {
    if (offTime <= 0 || secondIncome <= 0.0) return;
    const OfflineMgr& offline = OfflineMgr::Instance();
    AddCoin(offline.CountBoostReward(secondIncome, offTime) * offline.GetOffTimeRewardMul());
}

void FactoryInfo::UnlockAll() {
    for (const auto& [id, floor] : floorDic) {
        if (floor->Lv() <= 0) floor->Upgrade(true, true);
    }
}

// Each floor adds 1 at the top level and 0.5 from level 15. One top floor, one at 15 and one at 9
// give 1.5.
float FactoryInfo::GetSpeedUpValue() const {
    float value = 0.0f;
    for (const auto& [id, floor] : floorDic) {
        const int lv = floor->Lv();
        if (lv >= GameRules::kTopFloorLevel) {
            value += 1.0f;
        } else if (lv >= 15) {
            value += 0.5f;
        }
    }
    return value;
}

// Tiers are tested from the highest down, so a floor counts only its best one. Floors at levels 4,
// 5 and 10 give 1 + 0.05 + 0.1 = 1.15.
float FactoryInfo::GetCollectAnimSpeedMul() const {
    float value = 1.0f;
    for (const auto& [id, floor] : floorDic) {
        const int lv = floor->Lv();
        if (lv >= GameRules::kTopFloorLevel) {
            value += 0.2f;
        } else if (lv >= 15) {
            value += 0.15f;
        } else if (lv >= 10) {
            value += 0.1f;
        } else if (lv >= 5) {
            value += 0.05f;
        }
    }
    return value;
}
