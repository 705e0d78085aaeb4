#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/refdata/RefEnums.h"
#include "game/ui/views/GroupItemView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A titled group of the shop's list, with one card per item of its kind.
class ShopGroupView : public engine::Component {
public:
    static constexpr std::string_view kTxtTitlePath = "title/Text";
    static constexpr std::string_view kItemPrefabPath = "plane/item";

    engine::Text* txtTitle = nullptr;
    engine::GameObject* itemPrefab = nullptr;
    std::vector<std::unique_ptr<GroupItemView>> viewList;

    // Finds the title and the card template (hidden from then on).
    virtual void Init();
    virtual void RefreshList() {}

    // The group's height for the shown cards: the card grid's top offset plus its rows.
    float ContentHeight() const;

protected:
    // One card of kind View per shop item of `type`.
    template <class View>
    void FillList(ItemType type);
};

// The time warps: cash of hours of income at once.
class TimeWarpGroup : public ShopGroupView {
public:
    void RefreshList() override;
};

// The boosts: a multiplier started at once.
class BoostGroup : public ShopGroupView {
public:
    void RefreshList() override;
};
