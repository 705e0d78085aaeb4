#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/foundation/MsgArgs.h"
#include "game/foundation/OrderedMap.h"
#include "game/foundation/Singleton.h"
#include "game/model/ShopItemInfo.h"
#include "game/refdata/RefEnums.h"

// The shop: every row of the shop table grouped by item kind, purchase requests from the bus, and the
// items that a completed task hands out. Starts before the tasks so that it hears tasks completing during
// start-up.
class ShopMgr : public Singleton<ShopMgr> {
public:
    using ItemList = std::vector<std::unique_ptr<ShopItemInfo>>;
    // The items of each kind in table order; a kind without rows has no entry.
    OrderedMap<ItemType, ItemList> itemInfoDic;

    void Init();
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();
    void InitList();

    // The selected permanent item (0 = none), read from the store on every call.
    int UseItemId() const;
    // Persists, refreshes the items' states, then sends UseItemChange (the id).
    void SetUseItemId(int value);

    // The items of one kind; empty (never none) for a kind without rows.
    std::vector<ShopItemInfo*> GetTypeList(ItemType itemType) const;
    ShopItemInfo* GetItemInfo(int itemId) const;
    // Unlocks the item when its condition holds at this moment; logs and does nothing otherwise.
    void TryUnLockItem(int itemId);

    void OnUnLockItem(const MsgArgs& objs);
    // Delivers every item that names the completed task, free of charge, whatever its state.
    void OnTaskComplete(const MsgArgs& objs);
};
