/*
 * Keeps the stock count of one boost item in step with the save and turns spent items into running
 * time. After construction, the count changes only through SetBoostBackpack, which stores it
 * before announcing it; Use then passes the seconds to the owner's timer for the row's kind.
 */
#include "game/model/BoostInfo.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/model/BoostMgr.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefBoost.h"

BoostInfo::BoostInfo(const RefBoost& _ref, BoostMgr& owner)
    : refBoost(_ref), index(_ref.Index), m_owner(&owner) {
    m_boostBackpack = LocalSave::ReadInt(SaveKeys::BoostBackpack, BackpackKey());
}

std::string BoostInfo::BackpackKey() const {
    return SaveKeys::BoostBackpack.Key(index);
}

void BoostInfo::SetBoostBackpack(int value) {
    m_boostBackpack = value;
    LocalSave::SetInt(BackpackKey(), value);
    Send::SendMsg(SendType::BoostBackpackChange);
}

void BoostInfo::Add(bool showTip) {
    (void)showTip;
    SetBoostBackpack(m_boostBackpack + 1);
}

void BoostInfo::Use(int count) {
    // A count below one would put items back and take boost time away.
    if (count < 1) {
        engine::Log::Warning("BoostInfo {}: cannot use {} items", index, count);
        return;
    }
    if (m_boostBackpack < count) {
        engine::Log::Error("Not much boost_{}", index);
        return;
    }
    SetBoostBackpack(m_boostBackpack - count);
    // The cast makes the product 64-bit. A row with Time 600 and a count of 3 adds 1800 seconds.
    m_owner->AddTime(refBoost.BoostType, static_cast<int64_t>(refBoost.Time) * count);
}
