#pragma once

#include <string_view>

#include "game/ui/core/BaseWindowWrapper.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CEOInfo;

// The card of one CEO: name, portrait, story, skills at the current level and the upgrade button.
class CEOUpgradeWindow : public BaseWindowWrapper<CEOUpgradeWindow> {
public:
    static constexpr std::string_view kBtnClosePath = "Root/BG/btnClose";
    static constexpr std::string_view kTxtTitlePath = "Root/BG/title";
    static constexpr std::string_view kImgIconPath = "Root/BG/icon";
    static constexpr std::string_view kTxtDescPath = "Root/BG/Text (1)";
    static constexpr std::string_view kTxtSkillDescPath = "Root/BG/Text (2)";
    static constexpr std::string_view kBtnHirePath = "Root/BG/btnHire";
    static constexpr std::string_view kTxtCostPath = "Root/BG/btnHire/txtCount";
    // The level under the portrait, and the badge that takes the upgrade button's place at the highest.
    static constexpr std::string_view kTxtLevelPath = "Root/BG/level/Text";
    static constexpr std::string_view kImgMaxPath = "Root/BG/max";

    engine::Button* btnClose = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtSkillDesc = nullptr;
    engine::Button* btnHire = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::GameObject* imgMax = nullptr;
    CEOInfo* ceoInfo = nullptr;

    // Shows this CEO's card.
    void OpenWindow(CEOInfo& _info);

    void InitCtrl() override;
    void OnPreOpen() override { Refresh(); }
    void InitMsg() override;
    void ClearMsg() override;
    void Refresh();
    void OnCloseClick();
    void OnHireClick();
};
