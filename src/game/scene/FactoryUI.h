#pragma once

#include <string>

#include "engine/core/Component.h"

class FactoryView;
class FloorInfo;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The factory's world-space overlay at the height of its first locked floor: a plain unlock with the price,
// or for floors with a building time the permit, then the running build timer with an advertisement and a
// diamond way to finish early.
class FactoryUI : public engine::Component {
public:
    FactoryView* factoryView = nullptr;
    engine::GameObject* Lock = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Button* btnUnlock = nullptr;
    engine::GameObject* TimeLock = nullptr;
    engine::GameObject* BuildingPermit = nullptr;
    engine::Text* txtBuildingCost = nullptr;
    engine::Button* btnBuilding = nullptr;
    engine::GameObject* BuildingPermitPending = nullptr;
    engine::Text* txtTime = nullptr;
    engine::Text* txtSkipCost = nullptr;
    engine::Button* btnAD = nullptr;
    engine::Button* btnSkip = nullptr;
    FloorInfo* lockFloor = nullptr;
    float curTime = 0.0f;
    float refreshTime = 1.0f;

    static constexpr const char* kUnlockColor = "#5BD16A";
    static constexpr const char* kBuildColor = "#58C3FF";
    static constexpr const char* kShortColor = "#A7B0C0";  // the price is not covered yet

    // "1:02:05" for 3725 s: whole hours without leading zeros, then minutes and seconds of two digits.
    static std::string TimerText(double seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RefreshUI();
    void RefreshUnlock();
    void OnUnlockClick();
    void OnADClick();
    void SuccessAD();
    void OnSkipClick();
    // "Lock", "BuildingPermit", "BuildingPermitPending" or "" when nothing is offered: what the dump shows.
    std::string State() const;

private:
    static void ShowAffordable(engine::Button* button, bool affordable, const char* color);
};
