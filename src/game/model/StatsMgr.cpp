/*
 * Keeps lifetime counters and totals in memory and in the save, fed by wallet messages, the ad
 * callback and direct calls. Init loads the stored values before it starts listening; after that a
 * counter or total is written as soon as it changes. Best income and the history are different:
 * Tick gathers play time and Sample stores them once a minute. Clear only stops the listening.
 */
#include "game/model/StatsMgr.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/foundation/BroadcastCallBack.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/model/CurrencyMgr.h"

namespace {

constexpr int kMaxCount = std::numeric_limits<int32_t>::max();

int32_t ReadCount(const SaveKey& key) {
    return LocalSave::ReadInt(key, key.pattern);
}

void Bump(int32_t& count, const SaveKey& key) {
    // At the limit the count stays put, because one more step would overflow int32_t.
    if (count < kMaxCount) ++count;
    LocalSave::SetInt(key.pattern, count);
}

// An amount added to a lifetime total; an overflow stays at the largest amount rather than Infinity.
void AddTo(double& total, double amount, const SaveKey& key) {
    // Written as a negation so that NaN is dropped too; one NaN would otherwise spoil the total
    // for good.
    if (!(amount > 0.0)) return;
    total = std::fmin(total + amount, std::numeric_limits<double>::max());
    LocalSave::SetDouble(key.pattern, total);
}

}  // namespace

void StatsMgr::Init() {
    m_goldEarned = LocalSave::ReadAmount(GOLD_EARNED_KEY, GOLD_EARNED_KEY.pattern);
    m_goldSpent = LocalSave::ReadAmount(GOLD_SPENT_KEY, GOLD_SPENT_KEY.pattern);
    m_diamondEarned = LocalSave::ReadAmount(DIAMOND_EARNED_KEY, DIAMOND_EARNED_KEY.pattern);
    m_diamondSpent = LocalSave::ReadAmount(DIAMOND_SPENT_KEY, DIAMOND_SPENT_KEY.pattern);
    m_bestIncome = LocalSave::ReadAmount(BEST_INCOME_KEY, BEST_INCOME_KEY.pattern);
    m_floorsBuilt = ReadCount(FLOORS_BUILT_KEY);
    m_levelsBought = ReadCount(LEVELS_BOUGHT_KEY);
    m_sessions = ReadCount(SESSIONS_KEY);
    m_adsWatched = ReadCount(ADS_WATCHED_KEY);
    m_playMinutes = ReadCount(PLAY_MINUTES_KEY);
    // A part of a minute left from before is not carried over.
    m_sinceSample = 0.0f;
    const std::string stored = LocalSave::ReadText(HISTORY_KEY, HISTORY_KEY.pattern).value_or("");
    if (std::optional<StatsHistory> history = StatsHistory::Decode(stored)) {
        m_history = std::move(*history);
    } else {
        engine::Log::Warning("the stored play history is unreadable; it starts again");
        m_history.Clear();
    }
    // DiamondChange measures against this value, so it has to be set before the handler is
    // registered. Left at 0, a wallet already holding 50 would count those 50 as earned on the
    // first change.
    m_lastDiamond = CurrencyMgr::Instance().Diamond();
    Bump(m_sessions, SESSIONS_KEY);
    // A second Init without a Clear still counts a session, but must not register the handlers
    // twice, or each gold change would be added twice.
    if (!m_listening) {
        Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&StatsMgr::GoldChange>(this));
        Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&StatsMgr::DiamondChange>(this));
        AdManager::onRewardWatched = [this] { CountAd(); };
        m_listening = true;
    }
}

void StatsMgr::Clear() {
    if (!m_listening) return;
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&StatsMgr::GoldChange>(this));
    Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&StatsMgr::DiamondChange>(this));
    // The callback captures this object, so it is removed along with the handlers.
    AdManager::onRewardWatched = nullptr;
    m_listening = false;
}

void StatsMgr::GoldChange(const MsgArgs& objs) {
    const double change = objs.Get<double>(0);
    if (change > 0.0) AddTo(m_goldEarned, change, GOLD_EARNED_KEY);
    if (change < 0.0) AddTo(m_goldSpent, -change, GOLD_SPENT_KEY);
}

void StatsMgr::DiamondChange(const MsgArgs&) {
    const double now = CurrencyMgr::Instance().Diamond();
    // The change is worked out from the wallet, not read from the message: 50 before and 30 now
    // gives -20, which adds 20 to the spent total.
    const double change = now - m_lastDiamond;
    m_lastDiamond = now;
    if (change > 0.0) AddTo(m_diamondEarned, change, DIAMOND_EARNED_KEY);
    if (change < 0.0) AddTo(m_diamondSpent, -change, DIAMOND_SPENT_KEY);
}

void StatsMgr::CountLevel(int newLevel) {
    Bump(m_levelsBought, LEVELS_BOUGHT_KEY);
    // Level 1 raises both counters, as it is a bought level as well as a new floor.
    if (newLevel == 1) Bump(m_floorsBuilt, FLOORS_BUILT_KEY);
}

void StatsMgr::CountAd() {
    Bump(m_adsWatched, ADS_WATCHED_KEY);
}

void StatsMgr::Tick(float dt, double income) {
    // Infinity and NaN are kept out of the record. A new best is held in memory only until the
    // next Sample stores it.
    if (std::isfinite(income) && income > m_bestIncome) m_bestIncome = income;
    if (!(dt > 0.0f)) return;
    m_sinceSample += dt;
    if (m_sinceSample < kSampleSeconds) return;
    // The excess is dropped, not carried: a frame of 150 seconds gives one sample and starts again
    // from 0.
    m_sinceSample = 0.0f;
    Sample(income);
}

void StatsMgr::Sample(double income) {
    LocalSave::Step step;
    // The minute is counted first because it stamps the sample below; with an unchanged minute,
    // Add would drop the sample as a repeat.
    Bump(m_playMinutes, PLAY_MINUTES_KEY);
    LocalSave::SetDouble(BEST_INCOME_KEY.pattern, m_bestIncome);
    m_history.Add({m_playMinutes, std::isfinite(income) ? income : 0.0, CurrencyMgr::Instance().Gold()});
    LocalSave::SetString(HISTORY_KEY.pattern, m_history.Encode());
}
