#include "game/model/BoostTimer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/foundation/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefBoost.h"

namespace {

int64_t Now() {
    return TimeMgr::Instance().GetTimeStamp(true);
}

using SaveLimits::SaturatingAdd;
using SaveLimits::SaturatingSub;

}  // namespace

BoostTimer::BoostTimer(BoostType _type, BoostMgr& owner) : type(_type), m_owner(&owner) {
    for (const auto& [index, row] : RefBoost::cacheMap) {
        if (row->BoostType != _type) continue;
        multiple = row->Multiple;
        iconStr = row->IconStr;
        break;
    }
    // Stamps from the save may be anything: a bogus one reads as never, so it weights no absence, and one
    // from a clock that was ahead reads as now.
    const int64_t now = Now();
    m_totalTime = LocalSave::ReadStamp(SaveKeys::BoostTotalTime, Key(SaveKeys::BoostTotalTime), now);
    m_lastTime = LocalSave::ReadStamp(SaveKeys::BoostLastTime, Key(SaveKeys::BoostLastTime), now);
    CountTime();
}

std::string BoostTimer::Key(const SaveKey& declared) const {
    return declared.Key(EnumName(type));
}

void BoostTimer::SetTotalTime(int64_t value) {
    m_totalTime = value;
    LocalSave::SetInt64(Key(SaveKeys::BoostTotalTime), value);
}

void BoostTimer::SetLastTime(int64_t value) {
    m_lastTime = value;
    LocalSave::SetInt64(Key(SaveKeys::BoostLastTime), value);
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
    // Held at the latest time a clock tells, so that the save can always read it back.
    SetTotalTime(std::min(SaturatingAdd(m_totalTime, addTime), SaveLimits::kLatestStamp));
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
