#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/foundation/MsgArgs.h"
#include "game/ui/core/BaseWindowWrapper.h"
#include "game/ui/views/MissionView.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The mission board: one card per slot with its progress and its diamond reward. While a claimed card
// slides away the list neither refreshes nor closes.
class MissionWindow : public BaseWindowWrapper<MissionWindow> {
public:
    static constexpr std::string_view kBtnClosePath = "Root/BG/btnClose";
    static constexpr std::string_view kViewPrefabPath = "Root/BG/missions/mission";

    engine::Button* btnClose = nullptr;
    engine::GameObject* viewPrefab = nullptr;
    std::vector<std::unique_ptr<MissionView>> viewList;
    bool inAnim = false;

    void InitCtrl() override;
    void OnPreOpen() override { RefreshList(); }
    void InitMsg() override;
    void ClearMsg() override;

    void RefreshList();
    // A claimed card has slid out: refill the list (the card slides back in).
    void CheckAnim();
    void OnCloseClick();

    void MissionValueChange(const MsgArgs& objs);
    void MissionComplete(const MsgArgs& objs);
};
