#pragma once

#include <string_view>

#include "game/foundation/MsgArgs.h"
#include "game/ui/core/BaseWindowWrapper.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
}  // namespace engine

class BoostGroup;
class TimeWarpGroup;

// The shop: a scrolling list of time warps and boosts bought with diamonds. Every purchase refreshes both
// groups. While it is open the currency bar shows its close control too.
class ShopWindow : public BaseWindowWrapper<ShopWindow> {
public:
    static constexpr std::string_view kScrollPath = "Root/Scroll";
    static constexpr std::string_view kGroupParentPath = "Root/Scroll/groups";
    static constexpr std::string_view kTimeWarpPath = "Root/Scroll/groups/TimeWarp";
    static constexpr std::string_view kBoostPath = "Root/Scroll/groups/Boost";
    static constexpr std::string_view kBtnClosePath = "Root/BG/btnClose";
    static constexpr float kGroupSpacing = 28.0f;

    engine::RectTransform* groupParent = nullptr;
    TimeWarpGroup* timeWarp = nullptr;
    BoostGroup* boost = nullptr;
    engine::Button* btnClose = nullptr;
    engine::ScrollRect* scroll = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;

    void RefreshList();
    void OnCloseClick();
    // Stacks the groups from the top, each as tall as its cards, and sizes the scrolled content to them.
    void LayoutGroups();

    void OnUseItemChange(const MsgArgs& objs);
    void OnUnLockItem(const MsgArgs& objs);

private:
    // The list holds still while the window pops in: until the first layout of the fresh content the
    // scroll view would see stale bounds and pull the list away from its start.
    void HoldScroll(bool hold);

    int m_movementType = -1;  // the template's scroll movement, kept while held
};
