#include "game/model/OfflineMgr.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/foundation/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/InterfaceHooks.h"
#include "game/model/SaveKeys.h"

namespace {

int64_t Now() {
    return TimeMgr::Instance().GetTimeStamp(true);
}

}  // namespace

void OfflineMgr::Init() {
    // A stamp that is not a number or lies before 2020 reads as 0 (the next return counts nothing); one from
    // a clock that was ahead reads as now. Either with a warning.
    m_offlineDate = LocalSave::ReadStamp(SaveKeys::OfflineDate, SaveKeys::OfflineDate.pattern, Now());
    hasInit = true;
}

void OfflineMgr::SetOfflineDate(int64_t value) {
    m_offlineDate = value;
    LocalSave::SetInt64(SaveKeys::OfflineDate.pattern, value);
}

int64_t OfflineMgr::NextStamp() const {
    // A clock set back never moves the stamp back with it: the time between would be paid twice.
    const int64_t now = Now();
    return m_offlineDate > now && m_offlineDate <= SaveLimits::SaturatingAdd(now, SaveKeys::kStampLead)
               ? m_offlineDate
               : now;
}

void OfflineMgr::OnPause(bool pause) {
    if (!hasInit) return;
    if (pause) {
        // Leaving before this run has counted the time away of its stamp (quit during loading) keeps that
        // time for the next start instead of dropping it.
        if (m_counted || m_offlineDate == 0) SetOfflineDate(NextStamp());
        return;
    }
    m_counted = true;
    const int64_t off = CountOffTime();
    engine::Log::Info("OffTime :{}", off);
    const int64_t departure = m_offlineDate;
    AwayReport report = AwayReport::Begin(departure, Now(), off);
    {
        // The share paid into the pools goes to the file with the stamp that says it was paid: a process
        // killed right after the return neither loses it nor gets it again.
        LocalSave::Step step;
        SetOfflineDate(NextStamp());
        Send::SendMsg(SendType::OfflineTimeGain, off);
        report.Finish(departure, Now());
        FactoryMgr::Instance().SaveData();
        // The boost time left at the last save has now been paid out; measure it from this return, as the
        // next absence is, so that a run that ends without a save step cannot weight a later absence with it.
        BoostMgr::Instance().QuitGame();
    }
    m_lastReport = std::move(report);
    // Before any floor produces there is nothing to offer, and the window stays shut.
    if (off >= showWindowTime && GetOfferReward(off) > 0.0) InterfaceHooks::OpenOfflineWindow(off);
}

void OfflineMgr::OnRunning(float frameSeconds) {
    if (!hasInit || !m_counted) return;
    const int64_t now = Now();
    const auto frame = static_cast<int64_t>(std::ceil(frameSeconds));
    if (m_offlineDate >= SaveLimits::kEarliestStamp && now - m_offlineDate - frame >= kMissedSeconds) {
        OnPause(false);
        return;
    }
    // Kept in memory only: the save steps write it with the pools they store, so that a run killed later
    // pays the next start from the same moment its stored production ends.
    m_offlineDate = NextStamp();
}

int64_t OfflineMgr::CountOffTime() const {
    // No stamp, a bogus one or a clock that went back (the stamp is later than now): no time away.
    const int64_t now = Now();
    if (m_offlineDate < SaveLimits::kEarliestStamp || m_offlineDate >= now) return 0;
    const int64_t off = now - m_offlineDate;
    const float away = CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayTime);
    const auto cap = static_cast<int64_t>(away * 60.0f + static_cast<float>(maxOffTime));
    return off < cap ? off : cap;
}

float OfflineMgr::GetOffTimeRewardMul() const {
    return rewardMul * (1.0f + CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayProfit));
}

double OfflineMgr::CountBoostReward(double income, int64_t time) const {
    // A clock set back or a factory without income earns nothing, and never a debt.
    if (time <= 0 || income <= 0.0) return 0.0;
    BoostMgr::UseTimeList boosts = BoostMgr::Instance().GetUseTimeDic();
    if (boosts.empty()) return static_cast<double>(time) * income;

    // Front to back, fewest seconds first: each step lasts its entry's own seconds, at the sum of the
    // multiples still listed; what is left after the last boost earns the plain income.
    double reward = 0.0;
    int64_t t = time;
    int64_t rest = 0;
    for (size_t first = 0; first < boosts.size(); ++first) {
        const int64_t d = boosts[first].second;
        const float restF = static_cast<float>(t) - static_cast<float>(d);
        rest = restF > 0.0f ? static_cast<int64_t>(restF) : 0;
        float s = 0.0f;
        for (size_t i = first; i < boosts.size(); ++i)
            s += boosts[i].first;
        const double sumMul = static_cast<double>(s);
        if (rest < 1) return reward + sumMul * income * static_cast<double>(t);
        reward += sumMul * income * static_cast<double>(d);
        t = rest;
    }
    return reward + static_cast<double>(rest) * income;
}

double OfflineMgr::GetOfferReward(int64_t offTime) const {
    if (offTime <= 0) return 0.0;
    const double reward = FactoryMgr::Instance().secondIncome * static_cast<double>(offTime);
    return reward > 0.0 ? reward : 0.0;
}

void OfflineMgr::PayOfferDoubled(double reward) {
    if (reward <= 0.0) return;
    LocalSave::Step step;
    CurrencyMgr::Instance().AddCoin(reward * 2.0);
}

bool OfflineMgr::PayOfferWithDiamonds(double reward) {
    if (reward <= 0.0) return false;  // nothing to buy: keep the diamonds
    LocalSave::Step step;
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    if (wallet.Diamond() < offerDiamondCost) {
        InterfaceHooks::ShowTip("Not much diamonds");
        return false;
    }
    wallet.AddDiamond(-offerDiamondCost);
    wallet.AddCoin(reward * 3.0);
    return true;
}
