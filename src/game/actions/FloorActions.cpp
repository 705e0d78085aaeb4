/*
 * Decides when a floor may be upgraded, unlocked or finished early, from its level, its start time
 * and its timer's progress. Each Run asks Check again at the moment of the change, so an answer a
 * button got earlier is not relied on.
 */
#include "game/actions/FloorActions.h"

#include "game/foundation/LocalSave.h"
#include "game/model/FloorInfo.h"

namespace actions {
namespace {

// True only while a started timer still runs: progress 0.4 counts as building, 1.0 does not, and
// neither does a start time of 0.
bool Building(const FloorInfo& floor) {
    return floor.StartUnlockTime() > 0 && floor.GetUnlockTimeProgress() < 1.0f;
}

}  // namespace

ActionResult UpgradeFloor::Check() const {
    if (m_floor.Lv() < 1) return ActionResult::Locked;
    if (!m_floor.CanUpgrade()) return ActionResult::NotEnoughCash;
    if (m_floor.IsMax()) return ActionResult::AtMaxLevel;
    return ActionResult::Ok;
}

ActionResult UpgradeFloor::Run() {
    const ActionResult result = Check();
    if (result != ActionResult::Ok) return result;
    LocalSave::Step step;
    m_floor.Upgrade(false, false);
    return result;
}

ActionResult UnlockFloor::Check() const {
    if (m_floor.Lv() >= 1) return ActionResult::NothingToDo;
    // Buying again while the timer runs would pay twice and skip the wait.
    if (Building(m_floor)) return ActionResult::Locked;
    if (!m_floor.CanUnlock()) return ActionResult::NotEnoughCash;
    return ActionResult::Ok;
}

ActionResult UnlockFloor::Run() {
    const ActionResult result = Check();
    if (result != ActionResult::Ok) return result;
    LocalSave::Step step;
    // The same model call as in UpgradeFloor, here made on a floor below level 1.
    m_floor.Upgrade(false, false);
    return result;
}

ActionResult SkipBuild::Check() const {
    if (m_floor.StartUnlockTime() <= 0) return ActionResult::NothingToDo;
    // An ad skip passes even if the timer ran out meanwhile, as long as the start time is still
    // set.
    if (m_pay == Pay::Ad) return ActionResult::Ok;
    // A timer that has just run out costs nothing to finish: no diamonds for it.
    if (!Building(m_floor)) return ActionResult::NothingToDo;
    if (!m_floor.CanSkipUnlockTime()) return ActionResult::NotEnoughDiamonds;
    return ActionResult::Ok;
}

ActionResult SkipBuild::Run() {
    const ActionResult result = Check();
    if (result != ActionResult::Ok) return result;
    LocalSave::Step step;
    m_floor.SkipUnlockTime(m_pay == Pay::Ad);
    return result;
}

}  // namespace actions
