#pragma once

#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CEOInfo;

// One row of the CEO list over an instance of the row template.
class CEOView {
public:
    static constexpr std::string_view kImgIconPath = "BG/icon";
    static constexpr std::string_view kTxtLvPath = "BG/Text";
    static constexpr std::string_view kTxtTitlePath = "BG/Text (1)";
    static constexpr std::string_view kTxtDescPath = "BG/Text (2)";
    static constexpr std::string_view kTxtCostPath = "BG/btnCollect/txtCount";
    static constexpr std::string_view kBtnUpgradePath = "BG/btnCollect";
    static constexpr std::string_view kImgLockPath = "unactive";
    // Shown in place of the upgrade button at the highest level.
    static constexpr std::string_view kImgMaxPath = "BG/max";

    explicit CEOView(engine::GameObject& _go);
    CEOView(const CEOView&) = delete;
    CEOView& operator=(const CEOView&) = delete;

    engine::GameObject& go;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtLv = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::GameObject* imgLock = nullptr;
    engine::GameObject* imgMax = nullptr;
    CEOInfo* ceoInfo = nullptr;

    void SetData(CEOInfo& _info);
    void Refresh();
    // Hides the row.
    void Clear();
    void OnUpgradeClick();
};
