#include "game/model/BoostTimer.h"

#include <limits>

#include "engine/core/Time.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/foundation/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/refdata/RefBoost.h"

namespace {

int64_t Now() {
    return TimeMgr::Instance().GetTimeStamp(true);
}

// a − b, held at the int64 range: stored stamps come from the save and may be anything.
int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t result = 0;
    if (!__builtin_sub_overflow(a, b, &result)) return result;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t result = 0;
    if (!__builtin_add_overflow(a, b, &result)) return result;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Boosts stack, but not beyond ten years of them.
constexpr int64_t kLongestBoostLead = 10LL * 365 * 24 * 3600;

}  // namespace

BoostTimer::BoostTimer(BoostType _type, BoostMgr& owner) : type(_type), m_owner(&owner) {
    for (const auto& [index, row] : RefBoost::cacheMap) {
        if (row->BoostType != _type) continue;
        multiple = row->Multiple;
        iconStr = row->IconStr;
        break;
    }
    // Stamps from the save may be anything: a bogus one reads as never, so it weights no absence.
    const int64_t now = Now();
    m_totalTime = LocalSave::GetStamp(Key(TOTAL_TIME_KEY), SaturatingAdd(now, kLongestBoostLead));
    m_lastTime = LocalSave::GetStamp(Key(LAST_TIME_KEY), now + LocalSave::kStampLead);
    CountTime();
}

std::string BoostTimer::Key(std::string_view prefix) const {
    return std::string(prefix) + EnumName(type);
}

void BoostTimer::SetTotalTime(int64_t value) {
    m_totalTime = value;
    LocalSave::SetInt64(Key(TOTAL_TIME_KEY), value);
}

void BoostTimer::SetLastTime(int64_t value) {
    m_lastTime = value;
    LocalSave::SetInt64(Key(LAST_TIME_KEY), value);
}

void BoostTimer::AddTime(int64_t addTime) {
    if (addTime <= 0) return;
    const int64_t now = Now();
    // A kind that is not running starts now; a running one (also after the clock was set back) keeps its
    // end and grows from there, so no purchase ever shortens a boost.
    if (m_totalTime <= now) {
        SetTotalTime(now);
        SetLastTime(now);
    }
    SetTotalTime(SaturatingAdd(m_totalTime, addTime));
    inUse = true;
    m_owner->GetTotalMul();
}

void BoostTimer::CountTime() {
    const int64_t now = Now();
    if (now < m_totalTime) {
        inUse = true;
    } else if (inUse) {
        inUse = false;
        m_owner->GetTotalMul();
    }
    const int64_t left = SaturatingSub(m_totalTime, now);
    OffestTime = left > 0 ? left : 0;
    Send::SendMsg(SendType::BoostTime, type, OffestTime, multiple);
}

void BoostTimer::m_Update() {
    if (!inUse) return;
    // Real time: the boost ends on the wall clock whatever the game's time scale.
    curTime += engine::Time::unscaledDeltaTime();
    if (curTime < refreshTime) return;
    curTime = 0.0f;
    CountTime();
}

void BoostTimer::QuitGame() {
    SetLastTime(Now());
}

int64_t BoostTimer::GetChange() const {
    if (m_lastTime == 0) return 0;
    const int64_t left = SaturatingSub(m_totalTime, m_lastTime);
    return left > 0 ? left : 0;
}
