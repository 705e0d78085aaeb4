/*
 * Turns the engine clock's UTC nanoseconds into rounded time stamps, local seconds and a local
 * date text.
 */
#include "game/foundation/TimeMgr.h"

#include "engine/core/Clock.h"
#include "game/foundation/DateTime.h"
#include "game/foundation/Send.h"

namespace {

// a / unit rounded to nearest, halves to even, for any sign of a.
int64_t RoundHalfEven(int64_t a, int64_t unit) {
    // Division truncates toward zero, so a negative remainder is shifted to make q the floor: with
    // unit 1000, -1500 gives q = -2 and r = 500, a tie that stays at the even -2.
    int64_t q = a / unit;
    int64_t r = a % unit;
    if (r < 0) {
        r += unit;
        --q;
    }
    const int64_t twice = 2 * r;
    if (twice > unit || (twice == unit && (q % 2 != 0))) ++q;
    return q;
}

}  // namespace

int64_t TimeMgr::GetTimeStamp(bool bflag) const {
    const int64_t nanos = engine::Clock::Current().NowUtcNanos();
    return RoundHalfEven(nanos, bflag ? 1'000'000'000 : 1'000'000);
}

int64_t TimeMgr::GetLocalSeconds() const {
    // One reading of the clock, floored to whole seconds (also before 1970).
    const engine::Clock& clock = engine::Clock::Current();
    const int64_t nanos = clock.NowUtcNanos();
    int64_t utc = nanos / 1'000'000'000;
    // -1 ns divides to second 0 but belongs to second -1.
    if (nanos < 0 && nanos % 1'000'000'000 != 0) --utc;
    return utc + clock.LocalOffsetSeconds(utc);
}

std::string TimeMgr::GetTimeDesc() const {
    return DateTime::FormatEnUs(DateTime::CivilFromSeconds(GetLocalSeconds()));
}

void TimeMgr::Init() {
    Send::RegisterMsg(SendType::TimeUpdate, BroadcastCallBack::Of<&TimeMgr::OnTimeUpdate>(this));
}

void TimeMgr::Clear() {
    // Names the same message, method and object as Init.
    Send::UnregisterMsg(SendType::TimeUpdate, BroadcastCallBack::Of<&TimeMgr::OnTimeUpdate>(this));
}

void TimeMgr::OnTimeUpdate(const MsgArgs&) {}
