#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/refdata/RefEnums.h"
#include "game/ui/core/BaseWindowWrapper.h"

namespace engine {
class Animator;
class Button;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

// Presents the product of a newly unlocked floor: its model stands on the window's stage, idling. Models are
// made once per product and kept for the next showing.
class NewProductWindow : public BaseWindowWrapper<NewProductWindow> {
public:
    static constexpr std::string_view kAnimalModelParentPath = "Root/ProductModel";
    static constexpr std::string_view kBtnOKPath = "Root/btnOK";
    // The pool folder of the stage models: "Prefab/StageProduct/<Type>_<id>".
    static constexpr std::string_view kModelPath = "StageProduct";
    static constexpr float kStageFieldOfView = 20.0f;

    engine::Transform* animalModelParent = nullptr;
    engine::Button* btnOK = nullptr;
    engine::Animator* animChicken = nullptr;
    std::vector<engine::GameObject*> chickenList;
    int32_t floorID = 0;

    // "Cow_3" for a cow with product id 3.
    static std::string ModelName(ProductType type, int productID);

    void ShowWindow(ProductType type, int productID, int32_t _floorID);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void OnPreClose() override;
    // Keeps the stage camera in line with the screen, so the model stands where the stage is drawn.
    void LateUpdate() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnOKClick();

    // The model shown now, or nullptr.
    engine::GameObject* shownModel() const { return m_shown; }

private:
    engine::GameObject* MakeModel(ProductType type, const std::string& modelName);

    engine::GameObject* m_shown = nullptr;
    // Draws the stage's models over the interface; a scene root of its own, so window scaling never bends it.
    engine::Camera* m_stageCamera = nullptr;
};
