#pragma once

#include <cstdint>
#include <string_view>

#include "game/foundation/MsgArgs.h"
#include "game/foundation/SaveKey.h"
#include "game/foundation/Singleton.h"
#include "game/model/StatsHistory.h"

// The player's lifetime figures (gold and diamonds earned and spent, floors built, levels bought, sessions,
// rewarded ads watched, the best income per second, minutes played) and the progress history sampled once a
// minute of play. All of it is kept in the save; nothing here changes a rule of the economy.
class StatsMgr : public Singleton<StatsMgr> {
public:
    static constexpr SaveKey GOLD_EARNED_KEY{.pattern = "StatGoldEarned", .form = SaveForm::Amount};
    static constexpr SaveKey GOLD_SPENT_KEY{.pattern = "StatGoldSpent", .form = SaveForm::Amount};
    static constexpr SaveKey DIAMOND_EARNED_KEY{.pattern = "StatDiamondEarned", .form = SaveForm::Amount};
    static constexpr SaveKey DIAMOND_SPENT_KEY{.pattern = "StatDiamondSpent", .form = SaveForm::Amount};
    static constexpr SaveKey BEST_INCOME_KEY{.pattern = "StatBestIncome", .form = SaveForm::Amount};
    static constexpr SaveKey FLOORS_BUILT_KEY{.pattern = "StatFloorsBuilt"};
    static constexpr SaveKey LEVELS_BOUGHT_KEY{.pattern = "StatLevelsBought"};
    static constexpr SaveKey SESSIONS_KEY{.pattern = "StatSessions"};
    static constexpr SaveKey ADS_WATCHED_KEY{.pattern = "StatAdsWatched"};
    static constexpr SaveKey PLAY_MINUTES_KEY{.pattern = "StatPlayMinutes"};
    // The one long text of the save: a week of thinned samples.
    static constexpr SaveKey HISTORY_KEY{.pattern = "StatHistory",
                                         .form = SaveForm::Text,
                                         .what = "a play history",
                                         .maxLength = 16000,
                                         .accepts = &StatsHistory::IsHistory};
    static constexpr float kSampleSeconds = 60.0f;

    // Loads the figures, counts this session and starts following the wallet.
    void Init();
    void Clear();

    double GoldEarned() const { return m_goldEarned; }
    double GoldSpent() const { return m_goldSpent; }
    double DiamondEarned() const { return m_diamondEarned; }
    double DiamondSpent() const { return m_diamondSpent; }
    double BestIncome() const { return m_bestIncome; }
    int32_t FloorsBuilt() const { return m_floorsBuilt; }
    int32_t LevelsBought() const { return m_levelsBought; }
    int32_t Sessions() const { return m_sessions; }
    int32_t AdsWatched() const { return m_adsWatched; }
    int32_t PlayMinutes() const { return m_playMinutes; }
    const StatsHistory& History() const { return m_history; }

    // A floor reached a new level; level 1 is a floor built.
    void CountLevel(int newLevel);
    void CountAd();
    // `dt` seconds of play with the economy running at `income` per second: the best income follows at once;
    // every full minute is counted and sampled (a long frame counts one minute at most).
    void Tick(float dt, double income);

    void GoldChange(const MsgArgs& objs);
    void DiamondChange(const MsgArgs& objs);

private:
    void Sample(double income);

    double m_goldEarned = 0.0;
    double m_goldSpent = 0.0;
    double m_diamondEarned = 0.0;
    double m_diamondSpent = 0.0;
    double m_bestIncome = 0.0;
    double m_lastDiamond = 0.0;
    int32_t m_floorsBuilt = 0;
    int32_t m_levelsBought = 0;
    int32_t m_sessions = 0;
    int32_t m_adsWatched = 0;
    int32_t m_playMinutes = 0;
    float m_sinceSample = 0.0f;
    bool m_listening = false;
    StatsHistory m_history;
};
