#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// What tweens know about the object they belong to. `object` turns null when the object is freed, so a tween
// can outlive its target without touching freed memory; `tweens` counts the live tweens of the object.
struct TweenTarget {
    GameObject* object = nullptr;
    int tweens = 0;
};

// Hidden component that ties an object to its TweenTarget: its destructor runs when the object is freed,
// whether or not the object was ever active.
class TweenTargetLink : public Component {
public:
    explicit TweenTargetLink(GameObject& object);
    ~TweenTargetLink() override;

    const std::shared_ptr<TweenTarget>& target() const { return m_target; }

    // The object's link, added on first use.
    static TweenTargetLink& Of(GameObject& object);

private:
    std::shared_ptr<TweenTarget> m_target;
};

}  // namespace engine
