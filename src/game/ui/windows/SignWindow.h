/*
 * Declares a window that keeps its day views in one list and calls RefreshList from OnPreOpen.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/foundation/MsgArgs.h"
#include "game/ui/core/BaseWindowWrapper.h"
#include "game/ui/views/SignItemView.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The daily sign-in: a grid of the ladder's days, each claimed, claimable today or locked.
class SignWindow : public BaseWindowWrapper<SignWindow> {
public:
    // This path lies under kListParentPath, so a walk over the list parent's children can meet the
    // template too.
    static constexpr std::string_view kDayPrefabPath = "panelDay/dayPrefab";
    static constexpr std::string_view kListParentPath = "panelDay";
    static constexpr std::string_view kBtnClosePath = "btnClose";

    // Owns the views: clearing the list destroys them, while the plain pointers below free
    // nothing.
    std::vector<std::unique_ptr<SignItemView>> signProxyList;
    engine::GameObject* dayPrefab = nullptr;
    engine::GameObject* transListParent = nullptr;
    engine::Button* btnClose = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override { RefreshList(); }
    void InitMsg() override;
    void ClearMsg() override;

    void RefreshList();
    void OnCloseClick();
    void OnSignDayChange(const MsgArgs& objs);
};
