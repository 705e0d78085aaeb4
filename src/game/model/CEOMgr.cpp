/*
 * Builds one CEOInfo per table row, hires CEOs by weighted draw and caches the sum of skill
 * additions per kind. A hire runs through the chosen CEO's own Upgrade, whose CEOUpgrade message
 * comes back here and triggers RefreshAddition. The sums are therefore only as fresh as the last
 * list build or message: SetLv alone leaves them unchanged.
 */
#include "game/model/CEOMgr.h"

#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/foundation/ToolMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"

void CEOMgr::Init() {
    m_hireCount = LocalSave::ReadInt(SaveKeys::HireCEOCount, SaveKeys::HireCEOCount.pattern);
    InitList();
    InitMsg();
}

void CEOMgr::InitMsg() {
    Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOMgr::CEOUpgrade>(this));
}

void CEOMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOMgr::CEOUpgrade>(this));
}

void CEOMgr::InitList() {
    infoList.clear();
    for (const auto& [index, row] : RefCEO::cacheMap)
        infoList.push_back(std::make_unique<CEOInfo>(*row));
    RefreshAddition();
}

void CEOMgr::SetHireCount(int value) {
    m_hireCount = value;
    LocalSave::SetInt(SaveKeys::HireCEOCount.pattern, value);
}

// The price grows by 20 with each hire made: 0 for the first, 20 for the second, 40 for the third.
double CEOMgr::GetHireCost() const {
    return static_cast<double>(m_hireCount) * 20.0;
}

bool CEOMgr::CanHire() const {
    return GetHireCost() <= CurrencyMgr::Instance().Diamond();
}

bool CEOMgr::HasCEOLock() const {
    for (const auto& info : infoList) {
        if (info->Lv() < 1) return true;
    }
    return false;
}

void CEOMgr::RandomHire() {
    if (!CanHire()) return;
    std::vector<CEOInfo*> unhired;
    int weights = 0;
    for (const auto& info : infoList) {
        if (info->Lv() >= 1) continue;
        unhired.push_back(info.get());
        weights += info->refCEO.Probability;
    }
    // Leaves before anything is charged when every CEO is already hired.
    if (unhired.empty()) return;
    // The diamonds, the hire count and the hired CEO's level are stored together.
    LocalSave::Step step;

    CurrencyMgr& wallet = CurrencyMgr::Instance();
    // The price depends on m_hireCount, so it has to be taken before the count goes up.
    wallet.SetDiamond(wallet.Diamond() - GetHireCost());
    SetHireCount(m_hireCount + 1);

    CEOInfo* chosen = unhired.back();  // when the weights never reach the draw
    // The count was raised just above, so 1 here means the first hire.
    if (m_hireCount == 1) {
        chosen = infoList.front().get();
    } else if (weights > 0) {
        // Walks the running sum until it reaches the draw. With weights 5, 3 and 2, a draw of 6
        // passes the first CEO (5) and stops at the second (8).
        const int r = ToolMgr::Instance().RangeWithMax(1, weights);
        int sum = 0;
        for (CEOInfo* info : unhired) {
            sum += info->refCEO.Probability;
            if (sum >= r) {
                chosen = info;
                break;
            }
        }
    }
    chosen->Upgrade(true);
}

CEOInfo* CEOMgr::GetInfo(int index) const {
    for (const auto& info : infoList) {
        if (info->refCEO.Index == index) return info.get();
    }
    return nullptr;
}

float CEOMgr::GetTypeAddition(CEOSkillType skillType) const {
    auto it = additionDic.find(skillType);
    return it == additionDic.end() ? 0.0f : it->second;
}

void CEOMgr::RefreshAddition() {
    // Sums restart from zero, since the loop below adds on top of what is there.
    for (auto& [type, sum] : additionDic)
        sum = 0.0f;
    for (const auto& info : infoList) {
        for (const RefCEOSkill* skill : info->skillList) {
            additionDic[skill->CEOSkillType] += skill->Add * static_cast<float>(info->Lv());
        }
    }
}

void CEOMgr::CEOUpgrade(const MsgArgs&) {
    RefreshAddition();
}
