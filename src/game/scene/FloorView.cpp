/*
 * Builds one floor's view from its FloorInfo and passes the floor's production on to the parts
 * that show it. Init must run first: it finds the children, prepares the path, places the worker
 * and sets the product type that the slots copy. After that, ProductProgress drives a ProductView
 * per slot, which asks back for positions on the path and hands over its product at the end.
 * Refresh and HideAll switch isShow, which decides whether slots move at all, while earnings go to
 * reusable labels.
 */
#include "game/scene/FloorView.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/motion/PathComponent.h"
#include "engine/motion/Tweens.h"
#include "engine/render/TextMesh.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ParticleMgr.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/TimeDelayCtrl.h"
#include "game/foundation/Util.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefFloor.h"
#include "game/scene/CreaterView.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FxEarnProxy.h"
#include "game/scene/ProductView.h"
#include "game/scene/RayButtonProxy.h"
#include "game/scene/SceneHooks.h"

namespace {
constexpr std::string_view kOverlayPath = "floor/wall/Flood/productLineUI";
constexpr std::string_view kTapPath = "TapArea";
}  // namespace

FloorView::FloorView() = default;
FloorView::~FloorView() = default;

// With init true the floor appears finished: the animator is off and the worker's point is active.
// With init false the construction animation plays from its start and the worker stays hidden
// until the delayed step at the end.
void FloorView::Init(FactoryView* _factoryView, FloorInfo* _floorInfo, bool init) {
    factoryView = _factoryView;
    floorInfo = _floorInfo;
    const RefFloor& ref = floorInfo->refFloor;
    animFloor = Util::GetChildControl<engine::Animator>(this, "floor");
    if (animFloor) {
        animFloor->SetEnabled(!init);
        if (!init) animFloor->Rebind();
    }
    if (engine::GameObject* overlay = gameObject().Find(kOverlayPath)) {
        floorUI = &Util::AddMissingComponent<FloorUI>(*overlay);
        // The overlay reads its floor through this pointer, so it has to be set before the
        // refresh.
        floorUI->floorView = this;
        floorUI->RefreshUI();
    }
    animEarn = gameObject().Find("coinCount");
    if (animEarn) animEarn->SetActive(false);
    txtEarn = Util::GetChildControl<engine::TextMesh>(this, "coinCount/Text (TMP)");
    // Maps the running id to a position from 1 to maxFloorCount. If that count were 10, id 23
    // would become 3, while id 20 would give 0 and is turned into 10 below.
    floorID = ref.FloorID % FactoryMgr::maxFloorCount;
    if (floorID == 0) floorID = FactoryMgr::maxFloorCount;
    productViewType = ref.ProductType;

    path = Util::GetChildControl<engine::PathComponent>(this, "Path");
    if (path) {
        pathPosDic.clear();
        // Every third point is an anchor of the cubic path, the two between being its handles. The
        // authored anchor positions are kept because RebasePath overwrites those in the path.
        for (int i = 0; i < path->path().NumPoints(); i += 3)
            pathPosDic[i] = path->path().GetPoint(i);
        RebasePath();
        // Read after rebasing, so the length belongs to the path as it now lies in the world.
        totalDistance = path->path().length();
    }
    if (engine::GameObject* point = gameObject().Find("CreatePoint")) {
        createPoint = &point->transform();
        point->SetActive(init);
        creater = ObjectPool::Instance().Get("Creater", createPoint, false);
        if (creater) {
            // A pooled worker can bring a pose from an earlier use, so it is put back exactly onto
            // the create point.
            creater->transform().SetLocalPosition(glm::vec3(0.0f));
            creater->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            createrView = &Util::AddMissingComponent<CreaterView>(*creater);
            createrView->Init();
            createrView->SetEmojiType(ref.ProductID);
            createrView->SetEmblemLook(ProductViewName(productViewType));
        }
    }
    items.clear();
    if (engine::GameObject* sundries = gameObject().Find("floor/sundries")) {
        const std::string wanted = std::to_string(ref.ProductID);
        for (size_t i = 0; i < sundries->childCount(); ++i) {
            engine::GameObject* item = sundries->GetChild(i);
            items[item->name()] = item;
            // Only the decoration named after this product's id stays visible.
            item->SetActive(item->name() == wanted);
        }
    }
    if (engine::GameObject* point = gameObject().Find("ProductPoint")) productPoint = &point->transform();
    if (engine::GameObject* tap = gameObject().Find(kTapPath)) {
        RayButtonProxy& button = Util::AddMissingComponent<RayButtonProxy>(*tap);
        button.clickAction = [this] { OnAccClick(); };
    }
    if (!init) {
        // Runs once the build time of 1.85 seconds is over: it stops the animator, reveals the
        // worker and announces the product. Type and id are copied into the callback, while
        // floorID is read when it fires.
        TimeDelayCtrl::Instance().AddDelay(
            kBuildTime, [this, type = static_cast<int>(ref.ProductType), id = ref.ProductID] {
                if (animFloor) animFloor->SetEnabled(false);
                if (createPoint) createPoint->gameObject().SetActive(true);
                SceneHooks::ShowNewProduct(type, id, floorID);
            });
    }
}

// Shifts the anchors to the floor's current position. It adds the origin to the stored positions,
// not to the current ones, so repeated calls do not add up: an authored (1, 0, 0) on a floor at
// (0, 5, 0) gives (1, 5, 0) each time. The floor's rotation and scale are not applied.
void FloorView::RebasePath() {
    if (!path) return;
    const glm::vec3 origin = transform().position();
    for (const auto& [index, authored] : pathPosDic)
        path->path().SetPoint(index, authored + origin);
}

void FloorView::Refresh(bool show) {
    isShow = show;
    RefreshUI();
    if (createrView && floorInfo) {
        createrView->SetAnimState(floorInfo->Lv() >= showBoxLevel);
        createrView->ChangeAnimSpeed(floorInfo->Lv(), FactoryMgr::Instance().boostOpen);
        createrView->SetAccelerated(floorInfo->accStep > 0);
    }
    // The floor may have moved since Init, and products take their world positions from the path.
    RebasePath();
}

void FloorView::RefreshUI() {
    if (floorUI) floorUI->RefreshUI();
}

void FloorView::ProductProgress(int _index, float progress) {
    // Done before the visibility check, so the worker's emoji is hidden at the start of a trip
    // even while the floor is not shown.
    if (progress == 0.0f) HideEmoji();
    if (!isShow) return;
    if (ProductView* product = GetProductView(_index)) product->SetProgress(progress);
}

void FloorView::Produce() {
    if (createrView) createrView->Produce();
}

void FloorView::HideEmoji() {
    if (createrView) createrView->HideEmoji();
}

// Creates the slot on first use and keeps it; the map owns it and the caller only borrows the
// pointer. The new slot copies the product data from this floor, so a slot made before floorInfo
// is set would stay without data and never show anything.
ProductView* FloorView::GetProductView(int _index) {
    auto& slot = productDic[_index];
    if (!slot) slot = std::make_unique<ProductView>(*this);
    return slot.get();
}

void FloorView::RecycleProduct(ProductType type, int productId, const glm::vec3& pos) {
    if (factoryView) factoryView->RecycleProduct(type, productId, pos);
}

void FloorView::HideAll() {
    for (FxEarnProxy* label : fxEarnPool)
        label->Recycle();
    // The labels now belong to the shared pool again and must not be reused from here. The product
    // slots below stay in their map and only give back the objects they carry.
    fxEarnPool.clear();
    for (auto& [index, product] : productDic)
        product->HideAll();
    isShow = false;
}

// Prefers a label that has finished showing and takes one from the pool only when all are busy.
// The small sideways offset is drawn once per fetched label, which spreads overlapping amounts; a
// reused label keeps its place. Returns null when the pool has nothing to give.
FxEarnProxy* FloorView::GetFxEarn() {
    for (FxEarnProxy* label : fxEarnPool) {
        if (label->canUse) return label;
    }
    engine::GameObject* go = ObjectPool::Instance().Get("Particle", "coinCount", nullptr, false);
    if (!go) return nullptr;
    glm::vec3 at = animEarn ? animEarn->transform().position() : transform().position();
    at.x += engine::Random::Cosmetic().Range(-0.25f, 0.25f);
    go->transform().SetPosition(at);
    FxEarnProxy& label = Util::AddMissingComponent<FxEarnProxy>(*go);
    label.Init();
    fxEarnPool.push_back(&label);
    return &label;
}

void FloorView::ShowEarn(double gain) {
    if (FxEarnProxy* label = GetFxEarn()) label->Use(gain);
}

// Turns a share of the trip into a distance along the path: progress 0.25 on a path of length 8
// samples at 2. Without a path it falls back to the floor's own position.
glm::vec3 FloorView::GetPathPos(float progress) const {
    if (!path) return transform().position();
    return path->path().GetPointAtDistance(totalDistance * progress);
}

glm::quat FloorView::getPathRotation(float progress) const {
    if (!path) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return path->path().GetRotationAtDistance(totalDistance * progress);
}

void FloorView::OnAccClick() {
    if (!floorInfo) return;
    floorInfo->Acc();
    SoundMgr::Instance().PlaySound("click");
    // A puff from the machine's chimney: it works harder now.
    if (engine::GameObject* chimney = gameObject().Find("floor/wall/machine/chimney"))
        ParticleMgr::Instance().CreateParticle(ParticleType::smoke,
                                               chimney->transform().position() + glm::vec3(0, 0.5f, 0));
    if (createrView) {
        // A little hop of the worker answers the tap.
        engine::Transform& t = createrView->transform();
        // Quick taps can interrupt a hop halfway, so the old tween is stopped and the scale reset;
        // otherwise the worker could start from a squashed shape.
        engine::Tweens::Kill(createrView->gameObject());
        t.SetLocalScale(glm::vec3(1.0f));
        engine::Tweens::Scale(t, glm::vec3(1.15f, 0.9f, 1.15f), 0.08f).OnComplete([&t] {
            engine::Tweens::Scale(t, 1.0f, 0.12f);
        });
    }
}
