/*
 * Builds one ShopItemInfo per table row, grouped by kind, and turns bus messages into unlocks. A
 * purchase request is looked up by id and its condition tested before UnLock runs; a completed
 * task goes straight to UnLock for the rows that name it. The selected item lives in the store,
 * and the items' states are refreshed from there.
 */
#include "game/model/ShopMgr.h"

#include "engine/core/Log.h"
#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefShop.h"

void ShopMgr::Init() {
    // The list is built before the handlers are registered, so a message finds the items in place.
    InitList();
    InitMsg();
}

void ShopMgr::InitMsg() {
    Send::RegisterMsg(SendType::TryUnLockItem, BroadcastCallBack::Of<&ShopMgr::OnUnLockItem>(this));
    Send::RegisterMsg(SendType::TaskComplete, BroadcastCallBack::Of<&ShopMgr::OnTaskComplete>(this));
}

void ShopMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::TryUnLockItem, BroadcastCallBack::Of<&ShopMgr::OnUnLockItem>(this));
    Send::UnregisterMsg(SendType::TaskComplete, BroadcastCallBack::Of<&ShopMgr::OnTaskComplete>(this));
}

void ShopMgr::InitList() {
    // This destroys the old items, so pointers obtained from GetTypeList or GetItemInfo do not
    // survive a rebuild.
    itemInfoDic.clear();
    for (const auto& [itemId, row] : RefShop::cacheMap) {
        ItemList* list = itemInfoDic.Find(row->ItemType);
        if (!list) {
            itemInfoDic.Put(row->ItemType, std::make_unique<ItemList>());
            list = itemInfoDic.Find(row->ItemType);
        }
        list->push_back(std::make_unique<ShopItemInfo>(*row, *this));
    }
}

int ShopMgr::UseItemId() const {
    return LocalSave::ReadInt(SaveKeys::UseItemID, SaveKeys::UseItemID.pattern);
}

void ShopMgr::SetUseItemId(int value) {
    // The store is written before the loop because each Refresh reads the selection back through
    // UseItemId.
    LocalSave::SetInt(SaveKeys::UseItemID.pattern, value);
    // The states are derived from the selection; keep them true before anyone hears of the change.
    for (const auto& [type, list] : itemInfoDic) {
        for (const auto& info : *list)
            info->Refresh();
    }
    Send::SendMsg(SendType::UseItemChange, int32_t{value});
}

std::vector<ShopItemInfo*> ShopMgr::GetTypeList(ItemType itemType) const {
    std::vector<ShopItemInfo*> items;
    if (const ItemList* list = itemInfoDic.Find(itemType)) {
        for (const auto& info : *list)
            items.push_back(info.get());
    }
    return items;
}

ShopItemInfo* ShopMgr::GetItemInfo(int itemId) const {
    // The table row gives the item's kind, so only that kind's list is searched. An unknown id, or
    // a list not yet built, gives nullptr.
    const RefShop* row = RefShop::GetRef(itemId);
    if (!row) return nullptr;
    if (const ItemList* list = itemInfoDic.Find(row->ItemType)) {
        for (const auto& info : *list) {
            if (info->refShop.ItemId == itemId) return info.get();
        }
    }
    return nullptr;
}

void ShopMgr::TryUnLockItem(int itemId) {
    ShopItemInfo* info = GetItemInfo(itemId);
    if (!info) {
        engine::Log::Error("iteminfo is null:{}", itemId);
        return;
    }
    // UnLock charges and delivers without a check, so this test has to come before it.
    if (!info->CanUnLock()) {
        engine::Log::Warning("Condition is Fail:{}", itemId);
        return;
    }
    info->UnLock();
}

void ShopMgr::OnUnLockItem(const MsgArgs& objs) {
    TryUnLockItem(objs.Get<int32_t>(0));
}

void ShopMgr::OnTaskComplete(const MsgArgs& objs) {
    const int taskId = objs.Get<int32_t>(0);
    for (const auto& [type, list] : itemInfoDic) {
        for (const auto& info : *list) {
            // Param is a task id only for Task rows; without the type test, a Gold row with Param
            // 5 would be handed out when task 5 completes.
            if (info->refShop.UnLockType == UnLockType::Task && info->refShop.Param == taskId) info->UnLock();
        }
    }
}
