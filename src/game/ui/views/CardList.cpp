/*
 * Copies a card template beside itself and appends the given number to its name, so "mission" and
 * 2 give "mission2".
 */
#include "game/ui/views/CardList.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/TemplateInstantiate.h"

namespace CardList {

engine::GameObject* Copy(engine::GameObject& prefab, std::size_t number) {
    engine::GameObject* copy = engine::Instantiate(prefab, prefab.parent());
    if (copy != nullptr) copy->SetName(prefab.name() + std::to_string(number));
    return copy;
}

}  // namespace CardList
