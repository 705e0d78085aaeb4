/*
 * Fills the mission board, feeds progress to its slots and reports how many can be claimed. A
 * MissionValueAdd message first updates the saved counters, then each slot of that kind, then the
 * claim count. An empty slot gets the next idle table row, or else a generated mission of a kind
 * not yet on the board. InitList has to run before slots are used, and InitMsg before progress
 * arrives.
 */
#include "game/model/MissionMgr.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/foundation/ToolMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefMission.h"

namespace {

// These kinds have a saved counter, so progress made before a mission is offered still counts; for
// others GetCounter returns 0.
bool HasCounter(MissionType type) {
    return type == MissionType::UnlockFactory || type == MissionType::ReachFloor ||
           type == MissionType::ReachFloorAny;
}

// Both counter keys ("ReachFloorAny", "ReachFloor_3") hold the same form.
double ReadCounter(std::string_view key) {
    return LocalSave::ReadAmount(SaveKeys::MissionCounter, key);
}

}  // namespace

void MissionMgr::InitList() {
    missionDataList.clear();
    for (const auto& [id, row] : RefMission::cacheMap)
        missionDataList.push_back(std::make_unique<MissionData>(*row));
    // The rows must exist first, because each slot looks up its saved id among them while it is
    // constructed.
    InitCurMission();
    RefreshMissionTip();
}

void MissionMgr::InitCurMission() {
    curMissionList.clear();
    for (int index = 0; index < maxSelectMission; ++index) {
        auto info = std::make_unique<MissionInfo>(index, *this);
        // Filled before it joins the board, so the kind check sees only the slots before it.
        if (info->TargetValue() == 0.0) SetMissionInfo(*info);
        curMissionList.push_back(std::move(info));
    }
}

void MissionMgr::InitMsg() {
    Send::RegisterMsg(SendType::MissionValueAdd, BroadcastCallBack::Of<&MissionMgr::MissionValueAdd>(this));
}

void MissionMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::MissionValueAdd, BroadcastCallBack::Of<&MissionMgr::MissionValueAdd>(this));
}

std::string MissionMgr::CounterKey(MissionType type, int id) {
    return id == 0 ? SaveKeys::MissionCounter.Key(EnumName(type))
                   : SaveKeys::MissionFactoryCounter.Key(EnumName(type), id);
}

double MissionMgr::GetCounter(MissionType type, int id) {
    if (!HasCounter(type)) return 0.0;
    return ReadCounter(CounterKey(type, id));
}

void MissionMgr::MissionValueAdd(const MsgArgs& objs) {
    const auto type = objs.Get<MissionType>(0);
    const double amount = objs.Get<double>(1);
    const int32_t id = objs.Get<int32_t>(2);

    // Counts unlocks, so the amount sent, a factory number, is not added; each message is worth
    // one.
    if (type == MissionType::UnlockFactory) {
        const std::string key = CounterKey(type, 0);
        LocalSave::SetDoubleGeneral(key, ReadCounter(key) + 1.0);
    } else if (type == MissionType::ReachFloor || type == MissionType::ReachFloorAny) {
        const std::string key = CounterKey(type, id);
        // Keeps the highest value reached: a counter at 4 rises to 6 on an amount of 6, and a
        // later 5 leaves it there.
        if (ReadCounter(key) < amount) LocalSave::SetDoubleGeneral(key, amount);
    }

    // Runs after the counter is written, since a table slot answers AddValue by reading its
    // counter again.
    for (const auto& info : curMissionList) {
        if (info->MissionType() == type) info->AddValue(amount);
    }
    Send::SendMsg(SendType::MissionValueChange);
    RefreshMissionTip();
}

MissionInfo* MissionMgr::GetMissionInfo(int index) const {
    for (const auto& info : curMissionList) {
        if (info->MissionIndex() == index) return info.get();
    }
    return nullptr;
}

MissionData* MissionMgr::GetMissionData(int missionID) const {
    for (const auto& data : missionDataList) {
        if (data->refMission.MissionId == missionID) return data.get();
    }
    return nullptr;
}

bool MissionMgr::IsOnBoard(MissionType type) const {
    return std::any_of(curMissionList.begin(), curMissionList.end(),
                       [type](const auto& info) { return info->MissionType() == type; });
}

void MissionMgr::SetMissionInfo(MissionInfo& _info) {
    // Only the first Idle row is a candidate: table missions are offered strictly in table order.
    auto idle = std::find_if(missionDataList.begin(), missionDataList.end(),
                             [](const auto& data) { return data->MissionState() == MissionState::Idle; });
    // If the first idle row's kind is already on the board, the row stays idle and the slot gets a
    // generated mission instead of a later row.
    if (idle != missionDataList.end() && !IsOnBoard((*idle)->refMission.MissionType)) {
        (*idle)->SetMissionState(MissionState::Doing);
        _info.SetData(**idle);
        return;
    }

    const double income = FactoryMgr::Instance().secondIncome;
    std::vector<MissionType> pool;
    for (MissionType type : randomTypeList) {
        const bool needsIncome = type == MissionType::Earn || type == MissionType::Spend;
        // Without income the target would be 0, which is the mark of an empty slot.
        if (needsIncome && income == 0.0) continue;
        if (IsOnBoard(type)) continue;
        pool.push_back(type);
    }
    // The slot stays as it was; MissionComplete tries empty slots again at the next claim.
    if (pool.empty()) return;

    const int pick = engine::Random::Rules().RangeInclusive(0, static_cast<int>(pool.size()) - 1);
    const MissionType type = pool[static_cast<size_t>(pick)];
    // One draw sets both effort and reward. With r = 2, PlayTime asks for 6 minutes, and Earn at
    // 50 per second for 50 * 3 * 600 = 90000; either pays 4 diamonds.
    const int r = ToolMgr::Instance().RangeWithMax(1, 4);
    // Earn and Spend ask for the income of (r + 1) × 10 minutes at the rate of this moment.
    const double target =
        type == MissionType::PlayTime ? static_cast<double>(r + 4) : income * (r + 1) * 10.0 * 60.0;
    _info.SetData(type, target, r + 2);
}

// The claimed slot is filled first, then every slot still empty gets another try, as the claim may
// have freed a kind or income may have started since.
void MissionMgr::MissionComplete(MissionInfo& info) {
    SetMissionInfo(info);
    for (const auto& slot : curMissionList) {
        if (slot->MissionType() == MissionType::Null) SetMissionInfo(*slot);
    }
    RefreshMissionTip();
}

void MissionMgr::RefreshMissionTip() {
    const int count = static_cast<int>(std::count_if(curMissionList.begin(), curMissionList.end(),
                                                     [](const auto& info) { return info->CanComplete(); }));
    // Compares counts, not slots: if one mission is claimed while another becomes claimable
    // between two calls, no message goes out.
    if (count == completeCount) return;
    completeCount = count;
    Send::SendMsg(SendType::MissionTip);
}
