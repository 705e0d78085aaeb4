#pragma once

#include "game/actions/ActionResult.h"

class ShopItemInfo;

namespace actions {

// One shop item: a time warp or a boost, for diamonds, free, or once the wallet holds enough cash. A task's
// item is paid when its task completes, so it is never bought here.
class BuyShopItem {
public:
    explicit BuyShopItem(ShopItemInfo& item) : m_item(item) {}
    ActionResult Check() const;
    ActionResult Run();

private:
    ShopItemInfo& m_item;
};

}  // namespace actions
