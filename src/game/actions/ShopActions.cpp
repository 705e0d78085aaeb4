#include "game/actions/ShopActions.h"

#include "game/foundation/LocalSave.h"
#include "game/model/ShopItemInfo.h"
#include "game/refdata/RefShop.h"

namespace actions {

ActionResult BuyShopItem::Check() const {
    switch (m_item.refShop.UnLockType) {
        case UnLockType::Task:
            // The condition holds exactly when the task is complete, and then the item has been paid.
            return m_item.CanUnLock() ? ActionResult::NothingToDo : ActionResult::Locked;
        case UnLockType::Diamond:
            return m_item.CanUnLock() ? ActionResult::Ok : ActionResult::NotEnoughDiamonds;
        case UnLockType::None:
        case UnLockType::Gold:  // cash held, not spent
            break;
    }
    return m_item.CanUnLock() ? ActionResult::Ok : ActionResult::Locked;
}

ActionResult BuyShopItem::Run() {
    const ActionResult result = Check();
    if (result != ActionResult::Ok) return result;
    LocalSave::Step step;
    m_item.UnLock();
    return result;
}

}  // namespace actions
