/*
 * Decides whether one shop row can be unlocked, delivers what it sells and writes its condition
 * and progress texts. TryUnLockItem only sends a request on the bus; ShopMgr receives it, tests
 * CanUnLock again and calls UnLock, which hands over the payload and announces the result. The
 * cached itemState comes from two stored values, the item's unlock flag and the shop's selection,
 * so Refresh has to run after either changes. The condition and the texts branch on UnLockType,
 * the payload on ItemType.
 */
#include "game/model/ShopItemInfo.h"

#include "engine/core/Log.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/foundation/TextFormat.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/InterfaceHooks.h"
#include "game/model/SaveKeys.h"
#include "game/model/ShopMgr.h"
#include "game/model/TaskMgr.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefTask.h"

namespace {

constexpr std::string_view kMetFormat = "<color=#00FF00>{0}</color>/{1}";
constexpr std::string_view kUnmetFormat = "<color=#FF0000>{0}</color>/{1}";

void LogUndefinedType(UnLockType type) {
    engine::Log::Error("not define type:{}", EnumName(type));
}

}  // namespace

ShopItemInfo::ShopItemInfo(const RefShop& _refShop, const ShopMgr& shop) : refShop(_refShop), m_shop(&shop) {
    Refresh();
}

std::string ShopItemInfo::UnlockKey() const {
    return SaveKeys::UnLockItem.Key(refShop.ItemId);
}

void ShopItemInfo::Refresh() {
    itemState =
        LocalSave::ReadBool(SaveKeys::UnLockItem, UnlockKey()) ? ShopItemState::CanUse : ShopItemState::Lock;
    // The selection overrides the flag, so this test comes second. UseItemId reads the store and
    // not the shop's list, so the constructor can call Refresh while ShopMgr is still filling that
    // list.
    if (m_shop->UseItemId() == refShop.ItemId) itemState = ShopItemState::InUse;
}

bool ShopItemInfo::CanUnLock() const {
    // The bounds below are inclusive: with Param 500, holding exactly 500 is enough. For a Gold
    // row this is only a threshold, since UnLock takes payment for Diamond rows alone.
    const double param = static_cast<double>(refShop.Param);
    switch (refShop.UnLockType) {
        case UnLockType::None:
            return true;
        case UnLockType::Gold:
            return param <= CurrencyMgr::Instance().Gold();
        case UnLockType::Task: {
            const TaskInfo* task = TaskMgr::Instance().GetTaskInfo(refShop.Param);
            if (!task) {
                engine::Log::Error("taskinfo is null:{}", refShop.Param);
                return false;
            }
            return task->taskState == TaskState::Complete;
        }
        case UnLockType::Diamond:
            return param <= CurrencyMgr::Instance().Diamond();
    }
    // Each type listed above returns, so only a value outside them gets here, and it counts as not
    // met.
    LogUndefinedType(refShop.UnLockType);
    return false;
}

std::string ShopItemInfo::BoostName() const {
    // A task item's text describes its condition ("Sign in {0} days for a x10 boost"), so the tip names the
    // boost by its multiple instead; the other items' text is the boost's name ("x10").
    if (refShop.UnLockType != UnLockType::Task) return refShop.Desc;
    // A task row whose boost has Multiple 10 gives "x10"; if the boost is not found, the row's own
    // text stands in.
    const BoostInfo* boost = BoostMgr::Instance().GetInfo(refShop.Value);
    return boost ? TextFormat::Format("x{0}", boost->refBoost.Multiple) : refShop.Desc;
}

void ShopItemInfo::UnLock() {
    // The diamonds spent and what they bought are stored together.
    LocalSave::Step step;
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    // The price goes in as a negative change: Param 30 alters the wallet by -30.
    if (refShop.UnLockType == UnLockType::Diamond) wallet.AddDiamond(-static_cast<double>(refShop.Param));
    switch (refShop.ItemType) {
        case ItemType::Boost:
            // Neither this case nor the time warp sets the flag or calls Refresh, so itemState
            // stays Lock and TryUnLockItem accepts the next purchase.
            BoostMgr::Instance().AddBoost(refShop.Value, true, true);
            InterfaceHooks::ShowTip("Get {0} Boost!", {BoostName()});
            break;
        case ItemType::TimeWarp: {
            // Value is in seconds: an income of 50 per second and a Value of 3600 pay 180000.
            const double cash = FactoryMgr::Instance().secondIncome * static_cast<double>(refShop.Value);
            wallet.AddCoin(cash);
            InterfaceHooks::ShowTip("Get {0} Cash!", {AcNumMgr::Instance().ACNum(cash, false, 3)});
            break;
        }
        default:  // a permanent item: unlocked once, then selectable
            // The flag is stored first because Refresh reads it back; in the other order the
            // message below would still carry Lock.
            LocalSave::SetBool(UnlockKey(), true);
            Refresh();
            break;
    }
    Send::SendMsg(SendType::UnLockItemSuccess, itemState);
}

UnLockItemResult ShopItemInfo::TryUnLockItem() const {
    if (itemState != ShopItemState::Lock) return UnLockItemResult::Unlocked;
    if (!CanUnLock()) return UnLockItemResult::Fail;
    // The id is sent as int32_t because ShopMgr::OnUnLockItem reads that type. Success therefore
    // means that the request went out, not what became of it.
    Send::SendMsg(SendType::TryUnLockItem, int32_t{refShop.ItemId});
    return UnLockItemResult::Success;
}

std::string ShopItemInfo::GetDesc() const {
    switch (refShop.UnLockType) {
        case UnLockType::None:
            return refShop.Desc;
        case UnLockType::Gold:
            return TextFormat::Format(refShop.Desc, refShop.Param);
        case UnLockType::Task: {
            // A missing task row is logged by the lookup; the text would show a raw placeholder, so none.
            const RefTask* task = RefTask::GetRef(refShop.Param);
            return task ? TextFormat::Format(refShop.Desc, task->Condition) : std::string();
        }
        case UnLockType::Diamond:
            return {};
    }
    LogUndefinedType(refShop.UnLockType);
    return {};
}

std::string ShopItemInfo::GetProgress() const {
    switch (refShop.UnLockType) {
        case UnLockType::None:
            return {};
        case UnLockType::Gold:
            return TextFormat::Format(CanUnLock() ? kMetFormat : kUnmetFormat, CurrencyMgr::Instance().Gold(),
                                      refShop.Param);
        case UnLockType::Task: {
            const TaskInfo* task = TaskMgr::Instance().GetTaskInfo(refShop.Param);
            if (!task) {
                engine::Log::Error("taskinfo is null:{}", refShop.Param);
                return {};
            }
            // The colour follows the task's state, as CanUnLock does, and not a comparison of the
            // two numbers. An unfinished task at 3 of 7 shows a red 3 followed by "/7".
            const bool met = task->taskState == TaskState::Complete;
            return TextFormat::Format(met ? kMetFormat : kUnmetFormat, task->CurValue(),
                                      task->refTask.Condition);
        }
        case UnLockType::Diamond:
            break;  // a price has no progress to show
    }
    LogUndefinedType(refShop.UnLockType);
    return {};
}
