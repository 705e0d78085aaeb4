/*
 * Keeps both balances in memory and writes a change to the local save before announcing it.
 * AddCoin and AddDiamond go through the setters, so they store and announce as well.
 */
#include "game/model/CurrencyMgr.h"

#include <cmath>

#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/refdata/RefEnums.h"

void CurrencyMgr::Init() {
    m_gold = LocalSave::GetDouble(GOLD, 0.0);
    m_diamond = LocalSave::GetDouble(DIAMOND_KEY, 0.0);
}

void CurrencyMgr::SetGold(double value) {
    const double old = m_gold;
    m_gold = value;
    LocalSave::SetDouble(GOLD, value);
    Send::SendMsg(SendType::GoldChange, value - old, m_gold);
}

void CurrencyMgr::SetDiamond(double value) {
    m_diamond = value;
    LocalSave::SetDouble(DIAMOND_KEY, value);
    Send::SendMsg(SendType::DiamondChange);
}

void CurrencyMgr::AddCoin(double value) {
    SetGold(m_gold + value);
    // A change of -50 is reported as Spend 50; a change of zero moves no mission.
    if (value > 0.0) {
        Send::SendMsg(SendType::MissionValueAdd, MissionType::Earn, value, int32_t{0});
    } else if (value < 0.0) {
        Send::SendMsg(SendType::MissionValueAdd, MissionType::Spend, std::fabs(value), int32_t{0});
    }
}

void CurrencyMgr::AddDiamond(double value) {
    SetDiamond(m_diamond + value);
}
