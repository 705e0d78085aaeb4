#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class FloorView;
namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

// A floor's world-space overlay: level, income per second, stars with the bar towards the next star, and
// the upgrade button with its price, blue while an upgrade is possible.
class FloorUI : public engine::Component {
public:
    FloorView* floorView = nullptr;
    engine::Text* txtLv = nullptr;
    engine::Image* imgFill = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Image* imgBtn = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Text* txtIncome = nullptr;
    std::vector<engine::GameObject*> starList;
    engine::ParticleSystem* psCoin = nullptr;

    static constexpr const char* kCanColor = "#58C3FF";
    static constexpr const char* kCannotColor = "#0080C8";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RefreshUI();
    void ShowStar(int lvStep);
    void OnUpgradeClick();
    void OnAccClick();
    // The fill the star bar is heading for.
    float fillTarget() const { return m_fillTarget; }
    // The button colour now, as "#RRGGBB".
    std::string ButtonColor() const;

private:
    float m_fillTarget = 0.0f;
    bool m_canUpgrade = false;
};
