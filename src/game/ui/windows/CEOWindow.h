#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/foundation/MsgArgs.h"
#include "game/ui/core/BaseWindowWrapper.h"
#include "game/ui/views/CEOView.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine

// Every CEO with its level, skills and upgrade button, and the panel that hires a random unhired CEO.
class CEOWindow : public BaseWindowWrapper<CEOWindow> {
public:
    static constexpr std::string_view kBtnClosePath = "Root/BG/btnClose";
    static constexpr std::string_view kHirePath = "Root/BG/hire";
    static constexpr std::string_view kTxtHireCostPath = "btnHire/txtCount";  // below the hire panel
    static constexpr std::string_view kBtnHirePath = "btnHire";               // below the hire panel
    static constexpr std::string_view kViewPrefabPath = "Root/BG/CEOBG/CEOS/CEO";
    static constexpr std::string_view kScrollPath = "Root/BG/CEOBG";

    engine::Button* btnClose = nullptr;
    engine::GameObject* hire = nullptr;
    engine::Text* txtHireCost = nullptr;
    engine::Button* btnHire = nullptr;
    engine::GameObject* viewPrefab = nullptr;
    std::vector<std::unique_ptr<CEOView>> viewList;
    engine::ScrollRect* scroll = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override { RefreshList(); }
    // The list starts at its first row on every opening.
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void CEOUpgrade(const MsgArgs& objs);
    void RefreshList();
    void OnCloseClick();
    void OnHireClick();
};
