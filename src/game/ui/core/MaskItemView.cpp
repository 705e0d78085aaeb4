#include "game/ui/core/MaskItemView.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/core/UiLayers.h"

namespace {

// Tells the view when its object is freed, so a pooled mask never points at a dead object.
class MaskItemLink final : public engine::Component {
public:
    explicit MaskItemLink(std::shared_ptr<engine::GameObject*> item) : m_item(std::move(item)) {}
    ~MaskItemLink() override { *m_item = nullptr; }

private:
    std::shared_ptr<engine::GameObject*> m_item;
};

}  // namespace

MaskItemView::MaskItemView(engine::GameObject& itemGO)
    : m_item(std::make_shared<engine::GameObject*>(&itemGO)) {
    itemGO.AddComponent<MaskItemLink>(m_item);
}

void MaskItemView::SetData(engine::Transform& winTR) {
    engine::GameObject* item = ItemGO();
    if (item == nullptr) return;
    engine::GameObject& window = winTR.gameObject();
    SetLayerRecursively(*item, window.layer());
    item->SetName("Mask");
    item->Reparent(window.parent());
    // Directly beneath the window: the slot just before it, wherever the mask was among the siblings.
    const int windowIndex = window.GetSiblingIndex();
    const int maskIndex = item->GetSiblingIndex();
    item->SetSiblingIndex(maskIndex < windowIndex ? windowIndex - 1 : windowIndex);
    State = UIMaskState::Use;
    item->SetActive(true);
}

void MaskItemView::ClearData() {
    State = UIMaskState::None;
    if (engine::GameObject* item = ItemGO()) item->SetActive(false);
}
