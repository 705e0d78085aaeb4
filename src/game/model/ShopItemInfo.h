#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "game/foundation/EnumNames.h"

class RefShop;
class ShopMgr;

// Where a shop item stands. Only permanent items ever leave Lock; time warps and boosts are bought again
// and again.
enum class ShopItemState : int32_t { InUse = 0, CanUse = 1, Lock = 2 };

// The answer to a purchase request.
enum class UnLockItemResult : int32_t {
    Unlocked = 0,  // not locked: nothing was requested
    Fail = 1,      // locked and the condition is not met
    Success = 2,   // locked, condition met, unlock requested
};

template <>
struct EnumNames<ShopItemState> {
    static constexpr std::array<std::pair<ShopItemState, std::string_view>, 3> entries{{
        {ShopItemState::InUse, "InUse"},
        {ShopItemState::CanUse, "CanUse"},
        {ShopItemState::Lock, "Lock"},
    }};
};

template <>
struct EnumNames<UnLockItemResult> {
    static constexpr std::array<std::pair<UnLockItemResult, std::string_view>, 3> entries{{
        {UnLockItemResult::Unlocked, "Unlocked"},
        {UnLockItemResult::Fail, "Fail"},
        {UnLockItemResult::Success, "Success"},
    }};
};

// One row of the shop table: its unlock condition (none, cash held, a completed task, a diamond price) and
// its payload (a time warp paying seconds of income, or a boost started at once).
class ShopItemInfo {
public:
    // `shop` tells which item is selected.
    ShopItemInfo(const RefShop& _refShop, const ShopMgr& shop);

    const RefShop& refShop;
    ShopItemState itemState = ShopItemState::Lock;  // derived from the store, never persisted itself

    // CanUse when the permanent flag is set, InUse when it is the selected item, else Lock.
    void Refresh();
    bool CanUnLock() const;
    // Pays the diamond price (Diamond items only) and delivers the payload; no check of its own. Sends
    // UnLockItemSuccess with the state afterwards.
    void UnLock();
    // Asks the shop through the bus to unlock this item when it is locked and its condition holds.
    UnLockItemResult TryUnLockItem() const;
    // The display text: Desc, filled with the cash amount or the task's condition where the type needs it.
    std::string GetDesc() const;
    // "<color=...>have</color>/need", green when the condition holds and red otherwise; "" where the type
    // has no progress.
    std::string GetProgress() const;

private:
    std::string UnlockKey() const;
    // What the tip after buying a boost calls it.
    std::string BoostName() const;

    const ShopMgr* m_shop;
};
