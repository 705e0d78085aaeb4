#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/refdata/RefEnums.h"

class CreaterView;
class FactoryView;
class FloorInfo;
class FloorUI;
class FxEarnProxy;
class ProductView;
namespace engine {
class Animator;
class GameObject;
class PathComponent;
class TextMesh;
class Transform;
}  // namespace engine

// One production line in 3D: the room (with its construction animation when new), the worker handing over
// each product, the conveyor the products ride, the decorations of its product, the overlay and the
// floating earned amounts.
class FloorView : public engine::Component {
public:
    FactoryView* factoryView = nullptr;
    int floorID = 0;
    FloorInfo* floorInfo = nullptr;
    engine::Animator* animFloor = nullptr;
    FloorUI* floorUI = nullptr;
    std::map<int, std::unique_ptr<ProductView>> productDic;
    engine::PathComponent* path = nullptr;
    float totalDistance = 0.0f;
    ProductType productViewType = ProductType::Emoji;
    engine::Transform* createPoint = nullptr;
    engine::GameObject* creater = nullptr;
    CreaterView* createrView = nullptr;
    engine::GameObject* animEarn = nullptr;
    engine::TextMesh* txtEarn = nullptr;
    std::vector<FxEarnProxy*> fxEarnPool;
    bool isShow = false;
    std::map<int, glm::vec3> pathPosDic;
    std::map<std::string, engine::GameObject*, std::less<>> items;
    engine::Transform* productPoint = nullptr;
    int showBoxLevel = 15;

    static constexpr float kBuildTime = 1.85f;

    FloorView();
    ~FloorView() override;

    virtual void Init(FactoryView* _factoryView, FloorInfo* _floorInfo, bool init);
    virtual void Refresh(bool show);
    virtual void Produce();
    virtual void HideAll();
    void RefreshUI();
    void ProductProgress(int _index, float progress);
    void HideEmoji();
    ProductView* GetProductView(int _index);
    void RecycleProduct(ProductType type, int productId, const glm::vec3& pos);
    void ShowEarn(double gain);
    FxEarnProxy* GetFxEarn();
    glm::vec3 GetPathPos(float progress) const;
    glm::quat getPathRotation(float progress) const;
    // The world tap over the machine: speeds the floor up, with a puff and a click.
    void OnAccClick();

private:
    void RebasePath();
};
