#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

// The list filling every list window shares: one card per record in order, missing cards made from a copy
// of the template placed beside it, the cards beyond the record count hidden. Cards are never destroyed.
namespace CardList {

// A copy of the card template under the template's parent, last among its siblings, named after the
// template and its 1-based card number ("mission1"), so a script can tell the cards apart; nullptr (logged)
// when the template cannot be copied.
engine::GameObject* Copy(engine::GameObject& prefab, std::size_t number);

// `make(GameObject&)` returns a new view for a fresh copy; `fill(view, record)` shows a record on a card,
// `clear(view)` hides a card. Without a template no card is made.
template <class View, class Records, class MakeFn, class FillFn, class ClearFn>
void Fill(std::vector<std::unique_ptr<View>>& views, engine::GameObject* prefab, const Records& records,
          MakeFn make, FillFn fill, ClearFn clear) {
    std::size_t shown = 0;
    for (const auto& record : records) {
        if (shown == views.size()) {
            engine::GameObject* copy = prefab != nullptr ? Copy(*prefab, views.size() + 1) : nullptr;
            if (copy == nullptr) break;
            views.push_back(make(*copy));
        }
        fill(*views[shown], record);
        ++shown;
    }
    for (std::size_t i = shown; i < views.size(); ++i)
        clear(*views[i]);
}

}  // namespace CardList
