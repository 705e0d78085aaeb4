#pragma once

#include <cstdint>
#include <string_view>

#include "game/foundation/Singleton.h"
#include "game/model/AwayReport.h"

// Earnings while the game was away. Leaving stamps the time; coming back counts the seconds away (capped),
// announces them as OfflineTimeGain so every factory's pool gets its boost-weighted share, and asks for the
// offline window, which offers the full income of the time away for an advertisement or diamonds.
class OfflineMgr : public Singleton<OfflineMgr> {
public:
    static constexpr int offerDiamondCost = 50;  // diamonds for the tripled offer

    bool hasInit = false;         // the pause handler waits for Init
    int32_t maxOffTime = 300;     // seconds away counted without CEOs
    int32_t showWindowTime = 60;  // seconds away before the window is offered
    float rewardMul = 0.1f;       // the share of the income that an absence pays into the pools

    void Init();
    // The manager listens to nothing and keeps its state.
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // The stamp (seconds) of the last departure or return; 0 = never.
    int64_t OfflineDate() const { return m_offlineDate; }
    void SetOfflineDate(int64_t value);

    // Leaving (`pause`) stamps the time; coming back counts and pays the time away and restarts the count.
    void OnPause(bool pause);
    // Every frame the game plays, in front or in a background window: time the game runs is not time away,
    // so the stamp follows the clock and a later return pays nothing for it. When the clock has moved on
    // `kMissedSeconds` or more beyond the frame's own `frameSeconds`, the game did not run meanwhile (the
    // machine slept, the process was stopped): that time is paid as any return is. Before play starts (the
    // first return of the run) it does nothing.
    void OnRunning(float frameSeconds);
    static constexpr int64_t kMissedSeconds = 5;
    // Seconds since the stamp, at most 300 + 60 per unit of the CEOs' AwayTime addition; 0 without a
    // stamp, with a stamp before 2020, and when the clock was set back (the stamp is later than now).
    int64_t CountOffTime() const;
    // rewardMul × (1 + the CEOs' AwayProfit addition), in single precision.
    float GetOffTimeRewardMul() const;
    // The earnings of `income` coins per second over `time` seconds, weighted by the boosts still running at
    // the last save. Never negative.
    double CountBoostReward(double income, int64_t time) const;

    // What the offline window offers: the total income per second of every factory × `offTime`, without
    // boosts or reward share; 0 when there is nothing to offer.
    double GetOfferReward(int64_t offTime) const;
    // The offer doubled, paid after the "Offline" rewarded advertisement.
    void PayOfferDoubled(double reward);
    // The offer tripled for 50 diamonds; false (with the "Not much diamonds" tip) when the wallet is short.
    bool PayOfferWithDiamonds(double reward);

    // What the last return of this run measured; empty before one.
    const AwayReport& LastReport() const { return m_lastReport; }

private:
    // The stamp a departure or return writes: now, or the later stored stamp when the clock went back.
    int64_t NextStamp() const;

    int64_t m_offlineDate = 0;
    bool m_counted = false;  // a return has counted the time away in this run
    AwayReport m_lastReport;
};
