/*
 * Guards the two diamond purchases for CEOs: each Run repeats its own Check, opens a save step and
 * only then lets the model change anything.
 */
#include "game/actions/CeoActions.h"

#include "game/foundation/LocalSave.h"
#include "game/model/CEOInfo.h"
#include "game/model/CEOMgr.h"

namespace actions {

ActionResult HireCeo::Check() const {
    const CEOMgr& ceos = CEOMgr::Instance();
    // Asked before the price, so a player who has hired everyone is not told to find more
    // diamonds.
    if (!ceos.HasCEOLock()) return ActionResult::NothingToDo;
    if (!ceos.CanHire()) return ActionResult::NotEnoughDiamonds;
    return ActionResult::Ok;
}

ActionResult HireCeo::Run() {
    const ActionResult result = Check();
    if (result != ActionResult::Ok) return result;
    LocalSave::Step step;
    CEOMgr::Instance().RandomHire();
    return result;
}

ActionResult UpgradeCeo::Check() const {
    // Level 0 means not hired yet.
    if (m_ceo.Lv() < 1) return ActionResult::Locked;
    if (m_ceo.IsMax()) return ActionResult::AtMaxLevel;
    if (!m_ceo.CanUpgrade()) return ActionResult::NotEnoughDiamonds;
    return ActionResult::Ok;
}

ActionResult UpgradeCeo::Run() {
    const ActionResult result = Check();
    if (result != ActionResult::Ok) return result;
    LocalSave::Step step;
    m_ceo.Upgrade(false);
    return result;
}

}  // namespace actions
