/*
 * Owns the boost items and timers and keeps their combined multiplier. Using an item leads from
 * AddBoost through BoostInfo::Use back to AddTime, which feeds the timer of that kind; the timer
 * then calls GetTotalMul so that the sum follows. Init must run first, since the lists are empty
 * until then.
 */
#include "game/model/BoostMgr.h"

#include <algorithm>

#include "game/foundation/Send.h"
#include "game/refdata/RefBoost.h"

void BoostMgr::Init() {
    InitList();
    // A timer that loads as still running does not report to the manager, so the sum is taken once
    // here.
    GetTotalMul();
}

void BoostMgr::InitList() {
    // Destroys the old objects, so pointers from GetInfo and GetTimer do not survive this call.
    infoList.clear();
    timerList.clear();
    for (const auto& [index, row] : RefBoost::cacheMap)
        infoList.push_back(std::make_unique<BoostInfo>(*row, *this));
    for (const auto& [type, name] : EnumNames<BoostType>::entries)
        timerList.push_back(std::make_unique<BoostTimer>(type, *this));
}

BoostInfo* BoostMgr::GetInfo(int index) const {
    for (const auto& info : infoList) {
        if (info->index == index) return info.get();
    }
    return nullptr;
}

BoostTimer* BoostMgr::GetTimer(BoostType _type) const {
    for (const auto& timer : timerList) {
        if (timer->type == _type) return timer.get();
    }
    return nullptr;
}

void BoostMgr::AddBoost(int index, bool use, bool showTip) {
    BoostInfo* info = GetInfo(index);
    if (!info) return;
    info->Add(showTip);
    // The item went into the stock first, so this has one to take even when the stock was empty.
    if (use) info->Use(1);
}

void BoostMgr::AddTime(BoostType type, int64_t time) {
    if (BoostTimer* timer = GetTimer(type)) timer->AddTime(time);
}

float BoostMgr::GetTotalMul() {
    float sum = 0.0f;
    for (const auto& timer : timerList) {
        if (timer->inUse) sum += timer->multiple;
    }
    if (sum == 0.0f) sum = 1.0f;
    if (sum != totalMul) {
        totalMul = sum;
        Send::SendMsg(SendType::TotalBoostMulChange);
    }
    return totalMul;
}

void BoostMgr::m_Update() {
    for (const auto& timer : timerList)
        timer->m_Update();
}

void BoostMgr::QuitGame() {
    for (const auto& timer : timerList)
        timer->QuitGame();
}

BoostMgr::UseTimeList BoostMgr::GetUseTimeDic() const {
    UseTimeList list;
    for (const auto& timer : timerList) {
        const int64_t left = timer->GetChange();
        if (left <= 0) continue;
        // With two kinds at multiplier 2 holding 100 and 50 seconds, only the one earlier in kind
        // order is listed.
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [&](const auto& entry) { return entry.first == timer->multiple; });
        if (!listed) list.emplace_back(timer->multiple, left);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    return list;
}
