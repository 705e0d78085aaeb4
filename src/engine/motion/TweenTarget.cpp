/*
 * Gives an object one shared record that tweens can hold; the link's destructor clears the object
 * pointer, while the record lives on until its last holder lets go.
 */
#include "engine/motion/TweenTarget.h"

#include "engine/core/GameObject.h"

namespace engine {

TweenTargetLink::TweenTargetLink(GameObject& object) : m_target(std::make_shared<TweenTarget>()) {
    m_target->object = &object;
}

TweenTargetLink::~TweenTargetLink() {
    m_target->object = nullptr;
}

TweenTargetLink& TweenTargetLink::Of(GameObject& object) {
    if (auto* link = object.GetComponent<TweenTargetLink>()) return *link;
    return object.AddComponent<TweenTargetLink>(object);
}

}  // namespace engine
