/*
 * Groups the floor table into factories, tracks which factory and world the player is in, and
 * drives production each frame. Production and collection cover only the current world's
 * factories, while income sums, offline gains, saving and CEO refreshes cover all of them. Two
 * timed modes, auto collect and speed boost, are opened by messages, run down in m_Update and
 * announce both their start and their end. Bulk changes to the save are wrapped in a
 * LocalSave::Step.
 */
#include "game/model/FactoryMgr.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefWorld.h"

void FactoryMgr::Init() {
    m_curFactoryID = LocalSave::ReadInt(SaveKeys::CurFactoryID, SaveKeys::CurFactoryID.pattern);
    m_curWorldID = LocalSave::ReadInt(SaveKeys::CurWorldID, SaveKeys::CurWorldID.pattern);
    // A new game starts in the table's first world; the choice is stored with the first portal.
    // A world the tables do not have (a damaged save) starts over in the first one, without writing it.
    if (m_curWorldID != 0 && !RefWorld::cacheMap.Contains(m_curWorldID)) {
        LocalSave::WarnOnce(SaveKeys::CurWorldID.pattern,
                            fmt::format("holds {}, a world the tables do not have; using the "
                                        "first world",
                                        m_curWorldID));
        m_curWorldID = 0;
    }
    if (m_curWorldID == 0 && !RefWorld::cacheMap.empty()) m_curWorldID = RefWorld::cacheMap.begin()->first;
    // The world has to be settled before the factory check below, which falls back to its
    // StartFactory.
    refWorld = m_curWorldID != 0 ? RefWorld::GetRef(m_curWorldID) : nullptr;
    InitDic();
    if (!factoryDic.empty() && !factoryDic.Find(m_curFactoryID)) {
        const int start = refWorld && factoryDic.Find(refWorld->StartFactory) ? refWorld->StartFactory
                                                                              : factoryDic.begin()->first;
        LocalSave::WarnOnce(
            SaveKeys::CurFactoryID.pattern,
            fmt::format("holds {}, a factory the tables do not have; using {}", m_curFactoryID, start));
        // Assigned directly rather than through SetCurFactoryID, so the fallback is neither stored
        // nor announced.
        m_curFactoryID = start;
    }
    // Subscribing comes last, so the handlers find the factories already built.
    InitMsg();
}

void FactoryMgr::InitDic() {
    for (const auto& [id, row] : RefFloor::cacheMap) {
        FactoryInfo* factory = factoryDic.Find(row->Factory);
        // A factory is created when its first floor row turns up; later rows with the same Factory
        // value join it, even if they are not adjacent.
        if (!factory) {
            auto made = std::make_unique<FactoryInfo>(row->Factory, *this);
            factory = made.get();
            factoryDic.Put(row->Factory, std::move(made));
        }
        factory->InitFloor(*row);
    }
    // Gives every factory its secondIncome right after the build; OffTimeGain pays nothing while
    // that is zero.
    CheckSecondIncome();
}

void FactoryMgr::InitMsg() {
    Send::RegisterMsg(SendType::OfflineTimeGain, BroadcastCallBack::Of<&FactoryMgr::OfflineTimeGain>(this));
    Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&FactoryMgr::CEOUpgrade>(this));
    Send::RegisterMsg(SendType::OpenAutoCollect, BroadcastCallBack::Of<&FactoryMgr::OpenAutoCollect>(this));
    Send::RegisterMsg(SendType::OpenBoost, BroadcastCallBack::Of<&FactoryMgr::OpenBoost>(this));
}

void FactoryMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::OfflineTimeGain, BroadcastCallBack::Of<&FactoryMgr::OfflineTimeGain>(this));
    Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&FactoryMgr::CEOUpgrade>(this));
    Send::UnregisterMsg(SendType::OpenAutoCollect, BroadcastCallBack::Of<&FactoryMgr::OpenAutoCollect>(this));
    Send::UnregisterMsg(SendType::OpenBoost, BroadcastCallBack::Of<&FactoryMgr::OpenBoost>(this));
}

void FactoryMgr::SetCurFactoryID(int value) {
    m_curFactoryID = value;
    LocalSave::SetInt(SaveKeys::CurFactoryID.pattern, value);
    Send::SendMsg(SendType::FactoryChange);
}

void FactoryMgr::SetCurWorldID(int value) {
    m_curWorldID = value;
    LocalSave::SetInt(SaveKeys::CurWorldID.pattern, value);
}

// Both ends of the range belong to the world. Without a world, every factory counts as inside.
bool FactoryMgr::InCurWorld(int factoryID) const {
    return !refWorld || (factoryID >= refWorld->StartFactory && factoryID <= refWorld->EndFactory);
}

void FactoryMgr::m_Update() {
    // Chosen before the boost timer advances, so the frame in which the boost runs out is still
    // produced at boosted speed.
    const float speedMul = boostOpen ? boostMul : 1.0f;
    for (const auto& [id, factory] : factoryDic) {
        if (InCurWorld(id)) factory->m_Update(speedMul);
    }
    const float dt = engine::Time::unscaledDeltaTime();
    if (autoCollect) {
        collectTime += dt;
        if (collectTime - lastCollectTime >= offsetCollectTime) {
            // The next interval counts from the actual collection, not from the planned moment.
            // With an interval of 10, a collection at 10.2 puts the next one at 20.2 or later, and
            // a long frame causes one collection, not several.
            lastCollectTime = collectTime;
            TotalCollect();
        }
        // Tested after the interval, so a collection due in the closing frame still happens.
        if (collectTime >= maxCollectTime) {
            collectTime = 0.0f;
            lastCollectTime = 0.0f;
            autoCollect = false;
            Send::SendMsg(SendType::AutoCollectOpen, false);
        }
    }
    if (boostOpen) {
        boostTime += dt;
        if (boostTime >= maxBoostTime) {
            boostTime = 0.0f;
            boostOpen = false;
            Send::SendMsg(SendType::SpeedBoostOpen, false);
        }
    }
}

void FactoryMgr::CheckSecondIncome() {
    double sum = 0.0;
    for (const auto& [id, factory] : factoryDic) {
        // Each factory refreshes its own figure first; the total is built from those fresh values.
        factory->CheckSecondIncome();
        sum += factory->secondIncome;
    }
    secondIncome = sum;
}

void FactoryMgr::TotalCollect() {
    LocalSave::Step step;
    for (const auto& [id, factory] : factoryDic) {
        if (InCurWorld(id)) factory->CollectCoin();
    }
    // CollectCoin empties the pools without sending FactoryCoinChange, so one message for the
    // current factory follows once all are done.
    Send::SendMsg(SendType::FactoryCoinChange, int32_t{m_curFactoryID});
}

void FactoryMgr::SaveData() {
    LocalSave::Step step;
    for (const auto& [id, factory] : factoryDic)
        factory->SaveData();
}

// Returns 0 when there is no neighbour on that side. Going right also needs the current factory to
// be unlocked; going left does not. In a world starting at factory 5, left from 6 gives 5, and
// left from 5 gives 0.
int FactoryMgr::GetNextID(int _curFactoryID, bool right) const {
    if (right) {
        const int end = refWorld ? refWorld->EndFactory : static_cast<int>(factoryDic.size());
        const int next = _curFactoryID + 1;
        const FactoryInfo* cur = GetInfo(_curFactoryID);
        return next <= end && factoryDic.Contains(next) && cur && cur->IsUnlock() ? next : 0;
    }
    const int low = refWorld ? refWorld->StartFactory - 1 : 0;
    return _curFactoryID - 1 > low ? _curFactoryID - 1 : 0;
}

// Counts the thresholds reached and reports the ones on either side of lv. With steps 5, 10 and
// 15, level 12 returns 2 with preLv 10 and nextLv 15. Below the first step preLv is 0; from the
// last step on, both hold that step. The loop stops at the first threshold above lv, so the list
// must ascend.
int FactoryMgr::GetStepLv(int lv, int& preLv, int& nextLv) {
    preLv = 0;
    nextLv = 0;
    int passed = 0;
    for (int threshold : floorStepList) {
        nextLv = threshold;
        if (lv < threshold) break;
        preLv = threshold;
        ++passed;
    }
    return passed;
}

int FactoryMgr::GetStepLv(int lv) {
    int preLv = 0;
    int nextLv = 0;
    return GetStepLv(lv, preLv, nextLv);
}

bool FactoryMgr::HasPortal() const {
    return refWorld && m_curWorldID < lastWorldID;
}

void FactoryMgr::NextWorld() {
    const RefWorld* next = RefWorld::GetRef(m_curWorldID + 1);
    // The portal is only offered while HasPortal() holds; a table without the next world keeps the player
    // where they are rather than leaving them in no world at all.
    if (!next) return;
    LocalSave::Step step;
    SetCurWorldID(m_curWorldID + 1);
    // Replaced before SetCurFactoryID, which sends FactoryChange: its listeners then see
    // InCurWorld answer for the new world, and StartFactory is read from the right row.
    refWorld = next;
    SetCurFactoryID(refWorld->StartFactory);
    Send::SendMsg(SendType::WorldChange);
}

void FactoryMgr::UnlockAll() {
    LocalSave::Step step;
    for (const auto& [id, factory] : factoryDic)
        factory->UnlockAll();
    Send::SendMsg(SendType::RefreshNewWorld);
}

// Pays factories of every world, unlike m_Update, which runs only those of the current one.
void FactoryMgr::OfflineTimeGain(const MsgArgs& objs) {
    const int64_t seconds = objs.Get<int64_t>(0);
    for (const auto& [id, factory] : factoryDic)
        factory->OffTimeGain(seconds);
}

void FactoryMgr::CEOUpgrade(const MsgArgs&) {
    for (const auto& [id, factory] : factoryDic)
        factory->RefreshData();
}

// Starts with an immediate collection instead of waiting out the first interval. Opening it again
// while it runs restarts the full period and does not add to it.
void FactoryMgr::OpenAutoCollect(const MsgArgs&) {
    autoCollect = true;
    collectTime = 0.0f;
    lastCollectTime = 0.0f;
    TotalCollect();
    Send::SendMsg(SendType::AutoCollectOpen, true);
}

void FactoryMgr::OpenBoost(const MsgArgs&) {
    // Resetting the clock gives a full maxBoostTime from now, even if a boost was already running.
    boostTime = 0.0f;
    boostOpen = true;
    Send::SendMsg(SendType::SpeedBoostOpen, true);
}
