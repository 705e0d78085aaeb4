/*
 * Fills a titled shop group with one card per item of its kind and works out how tall the group
 * is. Init must run before the rest, since the hidden template it finds is what the cards are made
 * from, and its parent holds the grid that ContentHeight measures. Each subclass only picks a card
 * class and an item type, and FillList does the work on the shared viewList.
 */
#include "game/ui/views/ShopGroupView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/Util.h"
#include "game/model/ShopMgr.h"
#include "game/ui/views/CardList.h"

void ShopGroupView::Init() {
    txtTitle = Util::GetChildControl<engine::Text>(this, kTxtTitlePath);
    itemPrefab = Util::GetChildControl<engine::GameObject>(this, kItemPrefabPath);
    if (itemPrefab != nullptr) itemPrefab->SetActive(false);
}

float ShopGroupView::ContentHeight() const {
    const engine::GameObject* plane = itemPrefab != nullptr ? itemPrefab->parent() : nullptr;
    const engine::RectTransform* planeRect = plane != nullptr ? engine::RectTransform::Of(*plane) : nullptr;
    const engine::GridLayoutGroup* grid =
        plane != nullptr ? plane->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (planeRect == nullptr || grid == nullptr) return 0.0f;
    int shown = 0;
    // Only active cards take up room, so a hidden one may stay in viewList without adding to the
    // height.
    for (const auto& view : viewList)
        shown += view->go != nullptr && view->go->activeSelf() ? 1 : 0;
    const int columns =
        grid->constraint() == engine::GridConstraint::FixedColumnCount ? grid->constraintCount() : 1;
    // Rounds up, so a part-filled last row counts: 5 cards in 2 columns give (5 + 2 - 1) / 2 = 3
    // rows.
    const int rows = (shown + columns - 1) / columns;
    float height = -planeRect->anchoredPosition().y + grid->padding().top + grid->padding().bottom;
    // Spacing lies between rows only: 3 rows have 2 gaps. With no cards, just the offset and
    // padding remain.
    if (rows > 0)
        height +=
            static_cast<float>(rows) * grid->cellSize().y + static_cast<float>(rows - 1) * grid->spacing().y;
    return height;
}

template <class View>
void ShopGroupView::FillList(ItemType type) {
    CardList::Fill(
        viewList, itemPrefab, ShopMgr::Instance().GetTypeList(type),
        [](engine::GameObject& go) {
            auto view = std::make_unique<View>();
            view->Init(go);
            return view;
        },
        [](GroupItemView& view, ShopItemInfo* item) { view.SetData(*item); },
        [](GroupItemView& view) { view.Clear(); });
}

void TimeWarpGroup::RefreshList() {
    FillList<TimeWarpView>(ItemType::TimeWarp);
}

void BoostGroup::RefreshList() {
    FillList<BoostView>(ItemType::Boost);
}
