#pragma once

#include <glm/vec3.hpp>

#include "game/refdata/RefEnums.h"

class FloorView;
class RefFloor;
namespace engine {
class GameObject;
}

// One product slot of a floor's conveyor: while the slot carries a product its pooled object rides the
// floor's path, rolling one turn over the trip; at the end it becomes a finished product.
class ProductView {
public:
    explicit ProductView(FloorView& _floorView);

    FloorView* floorView;
    engine::GameObject* go = nullptr;
    glm::vec3 defaultEul{0.0f};
    glm::vec3 offsetEul{0.0f};
    const RefFloor* refFloor = nullptr;
    ProductType viewType = ProductType::Emoji;

    void SetProgress(float _progress);
    void HideAll();
};
