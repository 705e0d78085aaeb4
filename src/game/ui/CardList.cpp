/*
 * Copies a card beside its original, under the same parent.
 */
#include "game/ui/CardList.h"

#include "engine/core/GameObject.h"
#include "engine/data/TemplateInstantiate.h"

namespace CardList {

engine::GameObject* Copy(engine::GameObject& prefab) {
    return engine::Instantiate(prefab, prefab.parent());
}

}  // namespace CardList
