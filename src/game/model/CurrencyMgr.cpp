/*
 * Holds both balances in memory; each setter limits the value, stores it and only then announces
 * it. AddCoin and AddDiamond go through the setters, and AddCoin also reports mission progress.
 */
#include "game/model/CurrencyMgr.h"

#include <cmath>

#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefEnums.h"

void CurrencyMgr::Init() {
    m_gold = LocalSave::ReadAmount(SaveKeys::Gold, SaveKeys::Gold.pattern);
    m_diamond = LocalSave::ReadAmount(SaveKeys::Diamond, SaveKeys::Diamond.pattern);
}

void CurrencyMgr::SetGold(double value) {
    const double old = m_gold;
    // Saturated, never infinite: the save keeps what it is told and a restart reads it back.
    m_gold = SaveLimits::SaturatedAmount(value);
    LocalSave::SetDouble(SaveKeys::Gold.pattern, m_gold);
    // The change is measured after saturation, so listeners get what the balance really moved by.
    Send::SendMsg(SendType::GoldChange, m_gold - old, m_gold);
}

void CurrencyMgr::SetDiamond(double value) {
    m_diamond = SaveLimits::SaturatedAmount(value);
    LocalSave::SetDouble(SaveKeys::Diamond.pattern, m_diamond);
    Send::SendMsg(SendType::DiamondChange);
}

// Spending is reported as a positive amount: -50 lowers the gold by 50 and sends Spend with 50. A
// zero value sends no mission progress.
void CurrencyMgr::AddCoin(double value) {
    SetGold(m_gold + value);
    if (value > 0.0) {
        Send::SendMsg(SendType::MissionValueAdd, MissionType::Earn, value, int32_t{0});
    } else if (value < 0.0) {
        Send::SendMsg(SendType::MissionValueAdd, MissionType::Spend, std::fabs(value), int32_t{0});
    }
}

void CurrencyMgr::AddDiamond(double value) {
    SetDiamond(m_diamond + value);
}
