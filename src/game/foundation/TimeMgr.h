#pragma once

#include <cstdint>
#include <string>

#include "game/foundation/MsgArgs.h"
#include "game/foundation/Singleton.h"

// Wall-clock time stamps for every stored time, read through engine::Clock.
class TimeMgr : public Singleton<TimeMgr> {
public:
    float curTime = 0.0f;

    // UTC time since 1970-01-01 in seconds (bflag true) or milliseconds, rounded to the nearest whole
    // number with halves to the even neighbour.
    int64_t GetTimeStamp(bool bflag) const;
    // The current local date and time as "en-US" text ("12/22/2026 11:20:14 PM").
    std::string GetTimeDesc() const;
    // The current local time as seconds since 1970-01-01 of the local calendar.
    int64_t GetLocalSeconds() const;

    void Init();
    void Clear();
    void OnTimeUpdate(const MsgArgs& objs);
};
