#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/refdata/RefEnums.h"

class EggRecycleProxy;
class EndProductView;
class FactoryInfo;
class FactoryUI;
class FinishedProductView;
class FloorInfo;
class FloorView;
namespace engine {
class BoxCollider;
class GameObject;
class PathComponent;
class Transform;
}  // namespace engine

// The product-view name of a product type, used in template names: "Emoji", "Milk", "Wool".
std::string_view ProductViewName(ProductType type);

// One factory in 3D: its floors, the path its finished products slide down into the recycle zone, and the
// pile at the collection point that stands for the coins waiting. Slides in and out between factories.
class FactoryView : public engine::Component {
public:
    FactoryInfo* factoryInfo = nullptr;
    float offsetPosX = -40.0f;
    float time = 0.25f;
    FactoryUI* factoryUI = nullptr;
    float floorHeight = 4.0f;
    engine::Transform* FloorParent = nullptr;
    std::map<int, FloorView*> floorViews;  // by floor id
    std::vector<FinishedProductView*> finishList;
    EggRecycleProxy* eggRecycle = nullptr;
    engine::BoxCollider* recycleBox = nullptr;
    int productCount = 0;
    int maxProductCount = 200;
    std::vector<EndProductView*> endProductViewsList;
    engine::Transform* endPoint = nullptr;
    float baseBoxShowTime = 30.0f;
    float boxShowTime = 30.0f;
    float curBoxEggTime = 0.0f;
    engine::PathComponent* path = nullptr;

    // Pile drops land at random spots of this box (world units, around the factory's rest position).
    static constexpr glm::vec3 kPileMin{-0.61f, -5.4f, -1.2f};
    static constexpr glm::vec3 kPileMax{4.67f, -2.28f, 3.9f};
    // How far beside the recycle zone (in x and z) the bin under it reaches.
    static constexpr float kBinReach = 4.0f;

    void Init(FactoryInfo* _factoryInfo);
    void Show(int _preFactoryID, bool anim, std::function<void()> _action);
    void Hide(int _nextFactoryID, bool anim);
    void HideAll();
    void RefreshFloor(bool init);
    void RefreshCoin(bool refreshBox);
    void RefreshUI();
    FloorView* GetFloorView(int _floorID, FloorInfo* _floorInfo, bool init);
    // The existing view of a floor, never made here.
    FloorView* FindFloorView(int _floorID) const;
    void RecycleProduct(ProductType type, int productId, const glm::vec3& pos);
    FinishedProductView* GetFinishedProduct(ProductType type, int productId, const glm::vec3& pos,
                                            float distance);
    void RecycleFinishedProduct(FinishedProductView* view);
    void EggRecycleAction(engine::GameObject& go);
    void ShowEndEmoji(int number);
    void CreateEndEmoji(ProductType type, int productId);
    void CoinCollect();
    void ClearEndEmoji();
    glm::vec3 GetDirection(const glm::vec3& pos) const;
    // For a product rolling down the path: `segment` keeps its place on it between frames
    // (engine::Polyline::kNoSegment at first).
    glm::vec3 GetDirection(const glm::vec3& pos, size_t& segment) const;
    bool collecting() const { return m_collecting; }

    void Update() override;
    // Finished products that fell past the recycle zone into the bin arrive at the pile there.
    void TakeProductsFallenIntoBin();

private:
    engine::Routine CoCollect();
    void PlaceRoof();
    EndProductView* TakeEndProduct(ProductType type, int productId, const glm::vec3& pos);

    bool m_collecting = false;
};
