/*
 * Computes a floor's economy figures, runs its build timer and production cycle, and saves its
 * level and build stamp as they change. RefreshData turns the level and the CEO additions into
 * cached speed, gain, unlock time and step; the per-frame update and the income figure read those
 * caches, so a level change must be followed by a refresh. While the level is 0 the update only
 * watches the build timer. From level 1 it sends out pooled products, and AddCoin pays the gain
 * into the factory. Upgrade ties these together: it charges, starts or ends the timer, raises the
 * level and announces the result.
 */
#include "game/model/FloorInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/core/Time.h"
#include "game/foundation/Analytics.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/foundation/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/RateMgr.h"
#include "game/model/SaveKeys.h"
#include "game/model/StatsMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/refdata/RefWorld.h"

namespace {

// 1 + the summed CEO addition of a kind, formed in single precision, then widened.
double SkillFactor(CEOSkillType type) {
    return static_cast<double>(1.0f + CEOMgr::Instance().GetTypeAddition(type));
}

int64_t Now() {
    return TimeMgr::Instance().GetTimeStamp(true);
}

// The index pack serves only to repeat the constructor call: each step becomes one ProduceAcc
// bound to the same floor.
template <size_t... Step>
std::array<ProduceAcc, sizeof...(Step)> MakeAccList(FloorInfo& floor, std::index_sequence<Step...>) {
    return {((void)Step, ProduceAcc(floor))...};
}

}  // namespace

FloorInfo::FloorInfo(FactoryInfo& _factoryInfo, const RefFloor& _refFloor)
    : factoryInfo(&_factoryInfo),
      refFloor(_refFloor),
      accList(MakeAccList(*this, std::make_index_sequence<kProduceAccSteps>())) {
    m_lv = LocalSave::ReadInt(SaveKeys::FloorLevel, LevelKey());
    m_startUnlockTime = LocalSave::ReadStamp(SaveKeys::FloorStartUnlockTime, StampKey(), Now());
    // Scaled before RefreshData, because GetSpeed divides distance by the speed to get
    // productTime.
    distance = distance * baseDataMul;
    RefreshData();
}

int FloorInfo::FloorID() const {
    return refFloor.FloorID;
}

int FloorInfo::FactoryID() const {
    return refFloor.Factory;
}

// Floor ids run on across factories. With ten floors each, id 21 gives 1, while id 20 leaves
// remainder 0 and is mapped to 10.
int FloorInfo::Position() const {
    const int position = refFloor.FloorID % FactoryMgr::maxFloorCount;
    return position == 0 ? FactoryMgr::maxFloorCount : position;
}

bool FloorInfo::IsFirstFloor() const {
    return refFloor.FloorID % FactoryMgr::maxFloorCount == 1;
}

std::string FloorInfo::LevelKey(int factoryID, int floorID) {
    return SaveKeys::FloorLevel.Key(factoryID, floorID);
}

std::string FloorInfo::StampKey(int factoryID, int floorID) {
    return SaveKeys::FloorStartUnlockTime.Key(factoryID, floorID);
}

// Changes and stores the level alone; the cached figures keep their old values until RefreshData
// runs.
void FloorInfo::SetLv(int value) {
    m_lv = value;
    LocalSave::SetInt(LevelKey(), value);
}

void FloorInfo::SetStartUnlockTime(int64_t value) {
    m_startUnlockTime = value;
    LocalSave::SetInt64(StampKey(), value);
}

// Besides returning the speed, this sets productTime and animPlayTime, which a level-0 floor
// leaves untouched. The animation shrinks with speed so that it ends with the cycle: at twice
// baseSpeed the 1.5 s animation takes 0.75 s and starts that long before productTime. A level
// without a table row runs at baseSpeed.
float FloorInfo::GetSpeed() {
    if (m_lv <= 0) return baseSpeed;
    const RefProduceSpeed* row = RefProduceSpeed::cacheMap.Find(m_lv);
    const float s = row ? row->Speed : baseSpeed;
    productTime = distance / s;
    animPlayTime = productTime - animTime / (s / baseSpeed);
    return s;
}

// Ten times more per floor id and linear in the level: floor 3 at level 2 gives 100 * 17 * 2 =
// 3400 before the skill factor.
double FloorInfo::GetGain() const {
    if (m_lv < 1) return 0.0;
    return std::pow(10.0, refFloor.FloorID - 1) * (7 * m_lv + 3) * SkillFactor(CEOSkillType::Profits) *
           static_cast<double>(baseDataMul);
}

float FloorInfo::GetUnlockTime() const {
    const CEOSkillType kind = IsFirstFloor() ? CEOSkillType::FactorTime : CEOSkillType::FloorTime;
    return refFloor.UnlockTime * (1.0f + CEOMgr::Instance().GetTypeAddition(kind));
}

// Floor 2 at level 3 costs 100 * 4 * 3 = 1200 times GrindRate and the skill factor. Level 0 would
// give 0, which is why Upgrade takes GetUnlockCost there. Positions 1 to 5 and the later ones use
// separate CEO skills.
double FloorInfo::GetUpgradeCost() const {
    const CEOSkillType kind = Position() <= 5 ? CEOSkillType::UpgradePrice1 : CEOSkillType::UpgradePrice2;
    return std::pow(10.0, refFloor.FloorID) * 4 * refFloor.GrindRate * m_lv * SkillFactor(kind);
}

// Free for floor 1, for the first floor of the current world's start factory, and when the
// preceding floor has no row. Otherwise the preceding floor's GrindRate sets the price: floor 3
// costs 20000 * (GrindRate of floor 2 + 1).
double FloorInfo::GetUnlockCost() const {
    if (refFloor.FloorID - 1 < 1) return 0.0;
    const RefWorld* world = factoryInfo->Owner().refWorld;
    if (IsFirstFloor() && world && refFloor.Factory == world->StartFactory) return 0.0;
    const RefFloor* prev = RefFloor::cacheMap.Find(refFloor.FloorID - 1);
    if (!prev) return 0.0;
    const double p = std::pow(10.0, refFloor.FloorID + 1);
    return (p + p) * (prev->GrindRate + 1);
}

float FloorInfo::GetUnlockTimeProgress() const {
    if (m_startUnlockTime <= 0) return 0.0f;
    const float total = unlockTime * 60.0f;
    // A timer whose building time has shrunk to nothing (CEO skills) is simply done.
    if (!(total > 0.0f)) return 1.0f;
    // A 5 minute build has a total of 300 s, so 150 s after the stamp this is 0.5. The clamp also
    // covers a clock that reads earlier than the stamp.
    const float progress = static_cast<float>(Now() - m_startUnlockTime) / total;
    return std::clamp(progress, 0.0f, 1.0f);
}

// Five diamonds per whole remaining minute plus five: 10 minutes at progress 0.25 leaves 7.5, cut
// to 7, so 40. A finished timer still prices at 5.
double FloorInfo::GetSkipCost() const {
    const float remaining = unlockTime * (1.0f - GetUnlockTimeProgress());
    return static_cast<double>(static_cast<int64_t>(remaining) * 5 + 5);
}

// Built from the cached gain and productTime. The BoostMgr multiplier that AddCoin applies is not
// part of this figure.
double FloorInfo::GetSecondIncome() const {
    const double mul = factoryInfo->Owner().boostOpen ? static_cast<double>(FactoryMgr::boostMul) : 1.0;
    return mul * (gain / productTime * accSpeed);
}

bool FloorInfo::CanUnlock() const {
    return GetUnlockCost() <= CurrencyMgr::Instance().Gold();
}

bool FloorInfo::CanUpgrade() const {
    return GetUpgradeCost() <= CurrencyMgr::Instance().Gold();
}

bool FloorInfo::CanSkipUnlockTime() const {
    return CurrencyMgr::Instance().Diamond() >= GetSkipCost();
}

void FloorInfo::RefreshData() {
    speed = GetSpeed();
    gain = GetGain();
    unlockTime = GetUnlockTime();
    curStepLv = FactoryMgr::GetStepLv(m_lv);
}

void FloorInfo::Upgrade(bool isFree, bool skipTime) {
    // The price, the level and the build timer are stored together.
    LocalSave::Step step;
    if (!isFree) {
        // Charged before the timer is looked at, so the call that merely starts a build already
        // pays. The call that completes it has to pass isFree, as SkipUnlockTime and m_Update do.
        const double price = m_lv != 0 ? GetUpgradeCost() : GetUnlockCost();
        CurrencyMgr::Instance().AddCoin(-price);
    }
    // A zero stamp means no build is running: start one and stop here. With a stamp set, the call
    // completes the build without testing the elapsed time, so callers check progress first.
    if (m_lv == 0 && unlockTime > 0.0f && !skipTime) {
        if (m_startUnlockTime == 0) {
            SetStartUnlockTime(Now());
            return;
        }
        SetStartUnlockTime(0);
    }
    SetLv(m_lv + 1);
    StatsMgr::Instance().CountLevel(m_lv);
    // The new level must be in place before this, and the refreshed gain and productTime before
    // the income check, since GetSecondIncome reads them.
    RefreshData();
    factoryInfo->Owner().CheckSecondIncome();

    const int factory = refFloor.Factory;
    const int floorID = refFloor.FloorID;
    if (m_lv == 1) {
        if (IsFirstFloor()) {
            Send::SendMsg(SendType::MissionValueAdd, MissionType::UnlockFactory, static_cast<double>(factory),
                          int32_t{factory});
            Analytics::Current().DesignEvent("FactoryUnlock:" + std::to_string(factory));
        }
        // Two mission kinds hear of the new floor: ReachFloorAny gets the global floor id under id
        // 0, ReachFloor the position inside this factory under the factory's id.
        Send::SendMsg(SendType::MissionValueAdd, MissionType::ReachFloorAny, static_cast<double>(floorID),
                      int32_t{0});
        Send::SendMsg(SendType::MissionValueAdd, MissionType::ReachFloor, static_cast<double>(Position()),
                      int32_t{factory});
        if (factoryInfo->IsCurFactor()) Send::SendMsg(SendType::FloorUnlock);
        Analytics::Current().DesignEvent("FloorUnlock:" + std::to_string(floorID));
    }
    if (factoryInfo->IsCurFactor()) Send::SendMsg(SendType::FloorUpgrade, int32_t{factory}, int32_t{floorID});
    if (factory == 1) {
        const FloorInfo* second = factoryInfo->GetFloorInfo(2);
        if (second && second->Lv() < 1) RateMgr::Instance().ShowRateWindow(floorID, m_lv);
    }
}

void FloorInfo::SkipUnlockTime(bool isAD) {
    if (m_startUnlockTime <= 0) return;
    LocalSave::Step step;
    // Priced before the stamp moves, because the cost depends on the remaining time.
    if (!isAD) CurrencyMgr::Instance().AddDiamond(-GetSkipCost());
    if (IsFirstFloor()) {
        // The stamp is still set, so Upgrade passes its timer branch and takes the floor straight
        // to level 1.
        Upgrade(true, false);
        return;
    }
    // Moves the start back by the whole building time: for 5 minutes the stamp becomes now - 300
    // and progress reads 1. The floor stays at level 0 until Upgrade is called.
    SetStartUnlockTime(Now() - static_cast<int64_t>(unlockTime * 60.0f));
    Send::SendMsg(SendType::FloorUpgrade, int32_t{refFloor.Factory}, int32_t{refFloor.FloorID});
}

// curTime has two uses: at level 0 it spaces out the timer checks by refreshTime, from level 1 it
// is the position in the production cycle.
void FloorInfo::m_Update(float speedMul) {
    const float dt = engine::Time::deltaTime();
    if (m_lv <= 0) {
        if (m_startUnlockTime < 1) return;
        curTime += dt;
        if (curTime < refreshTime) return;
        curTime = 0.0f;
        if (GetUnlockTimeProgress() >= 1.0f) {
            if (IsFirstFloor()) {
                Upgrade(true, false);
            } else {
                // Other floors wait for a further Upgrade call, so this message repeats at each
                // check until then.
                Send::SendMsg(SendType::FloorUpgrade, int32_t{refFloor.Factory}, int32_t{refFloor.FloorID});
            }
        }
        return;
    }
    curTime += dt * accSpeed * speedMul;
    // animPlay limits the message to one per cycle; Produce clears it for the next.
    if (curTime > animPlayTime && !animPlay) {
        animPlay = true;
        Send::SendMsg(SendType::PlayFloorAnim, int32_t{refFloor.Factory}, int32_t{refFloor.FloorID});
    }
    if (curTime >= productTime) {
        // Time beyond productTime is dropped, so a long frame yields at most one product.
        curTime = 0.0f;
        Produce();
    }
    // By index: a product's arrival may not add products, but keep the loop safe against growth anyway.
    for (size_t i = 0; i < productList.size(); ++i)
        productList[i].m_Update(speedMul);
    // accStep counts the steps in use; idle steps have nothing to do, and this runs for every floor in
    // every frame.
    if (accStep > 0) {
        for (ProduceAcc& acc : accList)
            acc.m_Update();
    }
}

void FloorInfo::Produce() {
    GetProduct().Use();
    animPlay = false;
}

// Reuses an idle product and grows the pool only when all are in use. Growth can move the vector's
// elements, so the returned reference must not be kept past the next call.
ProductInfo& FloorInfo::GetProduct() {
    for (ProductInfo& product : productList) {
        if (!product.inUse) return product;
    }
    productList.emplace_back(*this, static_cast<int32_t>(productList.size()));
    return productList.back();
}

void FloorInfo::AddCoin() {
    // Running boosts multiply what arrives; the message keeps the plain gain, which the earning label shows
    // together with the multiplier.
    factoryInfo->AddCoin(gain * static_cast<double>(BoostMgr::Instance().totalMul));
    if (factoryInfo->IsCurFactor()) Send::SendMsg(SendType::FloorEarn, int32_t{refFloor.FloorID}, gain);
}

// Takes the first idle step; with all of them running, a tap has no effect.
void FloorInfo::Acc() {
    for (ProduceAcc& acc : accList) {
        if (acc.inUse) continue;
        acc.Use();
        AccStepChange(1);
        return;
    }
}

void FloorInfo::AccStepChange(int add) {
    accStep += add;
    // Linear from 1 with no step in use to 1 + accMaxSpeed with all of them; at accMaxSpeed 1,
    // half the steps give 1.5.
    accSpeed =
        (accMaxSpeed / static_cast<float>(FactoryMgr::accStepCount)) * static_cast<float>(accStep) + 1.0f;
    factoryInfo->CheckSecondIncome();
    if (factoryInfo->IsCurFactor()) Send::SendMsg(SendType::FloorAccChange, int32_t{refFloor.FloorID});
}
