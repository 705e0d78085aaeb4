#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"

struct SaveKey;

class BoostMgr;

// The running time of one boost kind. Its end is an absolute wall-clock stamp, so a boost keeps running
// while the game is closed; the stamp of the last save tells the offline earnings how much was left.
class BoostTimer {
public:
    // `owner` sums the running timers' multiples again whenever one starts or ends.
    BoostTimer(BoostType _type, BoostMgr& owner);

    BoostType type;
    std::string iconStr;
    int64_t OffestTime = 0;  // seconds left at the last evaluation; 0 once the boost is over
    float multiple = 1.0f;   // 1 until the table gives the kind a row
    float curTime = 0.0f;
    float refreshTime = 1.0f;
    bool inUse = false;

    // The stamp (seconds) at which the boost ends; 0 if it never ran.
    int64_t TotalTime() const { return m_totalTime; }
    void SetTotalTime(int64_t value);
    // The stamp of the last save, or of the start of a boost from idle; 0 if never set.
    int64_t LastTime() const { return m_lastTime; }
    void SetLastTime(int64_t value);

    // Starts the kind now, or extends a running one from its current end. Non-positive times are ignored.
    void AddTime(int64_t addTime);
    // Decides whether the kind still runs and announces the seconds left (BoostTime).
    void CountTime();
    // Re-evaluates once a second of frame time while the kind runs.
    void m_Update();
    void QuitGame();
    // Seconds the boost still had at the last save: 0 when never saved or already over.
    int64_t GetChange() const;

private:
    std::string Key(const SaveKey& declared) const;

    int64_t m_totalTime = 0;
    int64_t m_lastTime = 0;
    BoostMgr* m_owner;
};
