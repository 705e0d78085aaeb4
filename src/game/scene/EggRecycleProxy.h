#pragma once

#include <functional>

#include "engine/core/Component.h"

// The recycle zone at the end of a factory's path: a finished product entering it stops colliding and is
// handed to the factory view.
class EggRecycleProxy : public engine::Component {
public:
    std::function<void(engine::GameObject&)> recycleAction;

    void OnTriggerEnter(engine::GameObject& other) override;
};
