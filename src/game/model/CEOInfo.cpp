/*
 * Restores one CEO's level from the save, resolves its skill list from the table row, and prices
 * and applies level-ups. An upgrade pays, stores the new level and then sends CEOUpgrade, on which
 * the CEO manager sums the skill additions again.
 */
#include "game/model/CEOInfo.h"

#include "engine/core/Log.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/NumberFormat.h"
#include "game/foundation/Send.h"
#include "game/model/CurrencyMgr.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"

CEOInfo::CEOInfo(const RefCEO& _refCEO) : refCEO(_refCEO) {
    m_lv = LocalSave::GetIntClamped(LevelKey(), 0, 0, GameRules::kMaxCeoLevel);
    std::string_view rest = refCEO.Skills;
    // Each pass takes the text up to the next comma, or the whole remainder when none is left.
    // Blank pieces and numbers without a skill row are dropped silently.
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        if (const auto id = NumberFormat::ParseInt32(piece)) {
            if (const RefCEOSkill* skill = RefCEOSkill::GetRef(*id)) skillList.push_back(skill);
        } else if (!NumberFormat::Trim(piece).empty()) {
            // A data error: the skill is left out, the CEO keeps the rest of its skills.
            engine::Log::Warning("CEO {} skill \"{}\" is not a number; skipped", refCEO.Index, piece);
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

std::string CEOInfo::LevelKey() const {
    return std::string(CEO_LV_KEY) + std::to_string(refCEO.Index);
}

void CEOInfo::SetLv(int value) {
    m_lv = value;
    LocalSave::SetInt(LevelKey(), value);
}

// With Cost 10, the price is 10 at level 1 and 16 at level 4.
double CEOInfo::GetCost() const {
    return static_cast<double>(refCEO.Cost + 2 * m_lv - 2);
}

bool CEOInfo::CanUpgrade() const {
    return GetCost() <= CurrencyMgr::Instance().Diamond();
}

void CEOInfo::Upgrade(bool free) {
    if (!CanUpgrade() && !free) return;
    LocalSave::Step step;
    if (!free) {
        CurrencyMgr& wallet = CurrencyMgr::Instance();
        wallet.SetDiamond(wallet.Diamond() - GetCost());
    }
    // The level must be set before the message goes out, because CEOMgr's handler reads Lv() to
    // rebuild its sums.
    SetLv(m_lv + 1);
    Send::SendMsg(SendType::CEOUpgrade);
}

float CEOInfo::GetSkillAddition(const RefCEOSkill& refSkill) const {
    return refSkill.Add * static_cast<float>(m_lv);
}
