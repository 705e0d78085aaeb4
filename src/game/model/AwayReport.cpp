/*
 * Works out what changed while the player was away by comparing the factories before and after.
 * Begin notes the time spans and each factory's coins; Finish runs once on the same report after
 * the coins have grown, and turns those notes into gains.
 */
#include "game/model/AwayReport.h"

#include <cmath>

#include "game/model/BoostMgr.h"
#include "game/model/BoostTimer.h"
#include "game/model/CEOMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"

AwayReport AwayReport::Begin(int64_t departure, int64_t now, int64_t counted) {
    AwayReport report;
    report.awaySeconds = departure > 0 && now > departure ? now - departure : 0;
    report.countedSeconds = counted;
    const float away = CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayTime);
    // The same single-precision sum the cap itself is counted with.
    const auto cap =
        static_cast<int64_t>(away * 60.0f + static_cast<float>(OfflineMgr::Instance().maxOffTime));
    report.capSeconds = cap;
    // With 30 extra minutes and a maxOffTime of 7200, the cap is 9000 and this part 1800.
    report.ceoSeconds = cap - OfflineMgr::Instance().maxOffTime;
    // Coins are stored negated, so Finish only has to add: -500 and a later 800 give a gain of
    // 300.
    for (const auto& [id, factory] : FactoryMgr::Instance().factoryDic)
        report.shares.push_back({id, -factory->Coin()});
    return report;
}

void AwayReport::Finish(int64_t departure, int64_t now) {
    std::vector<Share> grown;
    for (const Share& before : shares) {
        const FactoryInfo* factory = FactoryMgr::Instance().GetInfo(before.factoryID);
        if (factory == nullptr) continue;
        const double gain = factory->Coin() + before.amount;
        if (gain > 0.0) grown.push_back({before.factoryID, gain});
    }
    shares = std::move(grown);
    if (departure <= 0 || now <= departure) return;
    for (const auto& timer : BoostMgr::Instance().timerList) {
        // An end exactly at departure is left out, one exactly at now counts.
        const int64_t end = timer->TotalTime();
        if (end > departure && end <= now) boostsEnded.push_back(timer->type);
    }
    for (const auto& [id, factory] : FactoryMgr::Instance().factoryDic) {
        for (const auto& [floorID, floor] : factory->floorDic) {
            // Skips floors already built, not started or without a build time.
            if (floor->Lv() > 0 || floor->StartUnlockTime() <= 0 || floor->unlockTime <= 0.0f) continue;
            const int64_t end =
                floor->StartUnlockTime() + static_cast<int64_t>(std::ceil(floor->unlockTime * 60.0f));
            if (end > departure && end <= now) buildsFinished.push_back({id, floor->Position()});
        }
    }
}

// Meaningful only after Finish; before it the shares are negative balances.
double AwayReport::Total() const {
    double total = 0.0;
    for (const Share& share : shares)
        total += share.amount;
    return total;
}
