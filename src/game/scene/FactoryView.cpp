/*
 * Runs the 3D side of one factory: floor views made on demand, products steered down the path, and
 * a pile whose size follows the uncollected coins. A product enters through RecycleProduct, stays
 * in finishList while it rolls and ends in EggRecycleAction, which returns it to the pool and may
 * add an item to the pile. endProductViewsList holds the pile's items and productCount its counted
 * size, so emptying the pile means bringing both back to zero. Init has to come first, since it
 * finds the child objects the other methods work with.
 */
#include "game/scene/FactoryView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/motion/PathComponent.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ParticleMgr.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/Util.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/scene/EggRecycleProxy.h"
#include "game/scene/EndProductView.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FinishedProductView.h"
#include "game/scene/FloorView.h"
#include "game/scene/SceneTemplates.h"

// The view is named after what the animal gives, not the animal: Cow becomes "Milk". A value
// outside the three cases falls back to "Emoji".
std::string_view ProductViewName(ProductType type) {
    switch (type) {
        case ProductType::Emoji:
            return "Emoji";
        case ProductType::Cow:
            return "Milk";
        case ProductType::Sheep:
            return "Wool";
    }
    return "Emoji";
}

namespace {
// Builds the pool key shared by rolling products and pile items: Sheep with id 3 gives "Wool_3".
std::string ProductTemplate(ProductType type, int productId) {
    return std::string(ProductViewName(type)) + "_" + std::to_string(productId);
}
}  // namespace

void FactoryView::Init(FactoryInfo* _factoryInfo) {
    factoryInfo = _factoryInfo;
    if (engine::GameObject* ui = gameObject().Find("FactoryUI")) {
        factoryUI = &Util::AddMissingComponent<FactoryUI>(*ui);
        ui->SetActive(true);
        // The back link is set before RefreshUI, so that this refresh already finds its factory.
        factoryUI->factoryView = this;
        factoryUI->RefreshUI();
    }
    if (engine::GameObject* floors = gameObject().Find("Floors")) FloorParent = &floors->transform();
    if (engine::GameObject* point = gameObject().Find("EmojiPoint")) endPoint = &point->transform();
    if (engine::GameObject* zone = gameObject().Find("Recycle")) {
        eggRecycle = &Util::AddMissingComponent<EggRecycleProxy>(*zone);
        eggRecycle->recycleAction = [this](engine::GameObject& go) { EggRecycleAction(go); };
        recycleBox = zone->GetComponent<engine::BoxCollider>();
    }
    path = Util::GetChildControl<engine::PathComponent>(this, "Path");
    RefreshFloor(true);
    RefreshCoin(true);
}

// Slides in from the side that matches Hide: going from factory 1 to 2, the old one leaves towards
// +40 and the new one starts at -40, so both travel the same way. Floors and pile are refreshed
// when the slide ends, and _action runs after that.
void FactoryView::Show(int _preFactoryID, bool anim, std::function<void()> _action) {
    const int id = factoryInfo ? factoryInfo->factoryID : 0;
    gameObject().SetActive(true);
    if (anim) {
        const float x = _preFactoryID < id ? offsetPosX : -offsetPosX;
        transform().SetPosition({x, 0.0f, 0.0f});
        // A Hide slide still under way would switch this object off on completion, so it is
        // dropped first.
        engine::Tweens::Kill(gameObject());
        engine::Tweens::LocalMoveX(transform(), 0.0f, time).OnComplete([this, action = std::move(_action)] {
            RefreshFloor(true);
            RefreshCoin(true);
            if (action) action();
        });
        return;
    }
    transform().SetPosition(glm::vec3(0.0f));
    RefreshFloor(true);
    RefreshCoin(true);
}

void FactoryView::Hide(int _nextFactoryID, bool anim) {
    const int id = factoryInfo ? factoryInfo->factoryID : 0;
    HideAll();
    if (anim) {
        const float x = _nextFactoryID < id ? offsetPosX : -offsetPosX;
        engine::Tweens::Kill(gameObject());
        engine::Tweens::LocalMoveX(transform(), x, time).OnComplete([this] {
            gameObject().SetActive(false);
        });
        return;
    }
    gameObject().SetActive(false);
}

void FactoryView::HideAll() {
    // Recycle() leaves finishList alone, so the list keeps its size during the loop and is cleared
    // afterwards.
    for (FinishedProductView* view : finishList)
        view->Recycle();
    finishList.clear();
    ClearEndEmoji();
    for (const auto& [id, floor] : floorViews)
        floor->HideAll();
    // ClearEndEmoji does not touch the count; without this reset the next ShowEndEmoji would
    // believe the items were still lying there.
    productCount = 0;
}

void FactoryView::RefreshFloor(bool init) {
    if (factoryUI) factoryUI->RefreshUI();
    if (!factoryInfo) return;
    for (const auto& [id, floor] : factoryInfo->floorDic) {
        // The walk ends at the first floor below level 1, so nothing after it gets a view here.
        if (floor->Lv() < 1) break;
        if (FloorView* view = GetFloorView(id, floor.get(), init)) view->Refresh(true);
    }
    // A multiplier below 1 counts as 1, so collecting can only get faster: with 2, the 30 s become
    // 15 s.
    const float m = std::max(1.0f, factoryInfo->GetCollectAnimSpeedMul());
    boxShowTime = baseBoxShowTime / m;
    PlaceRoof();
}

void FactoryView::PlaceRoof() {
    engine::GameObject* roof = gameObject().Find("Roof");
    if (!roof || !factoryInfo) return;
    // Over the highest built floor, or over the one on offer.
    int stories = 0;
    for (const auto& [id, floor] : factoryInfo->floorDic) {
        ++stories;
        if (floor->Lv() < 1) break;
    }
    // With two floors built and a third on offer, stories is 3 and the roof sits at 4 * 2 + 2.2 +
    // 3.8 = 14. The 2.2 is the same base height GetFloorView uses.
    roof->transform().SetLocalPosition(
        {0.0f, floorHeight * static_cast<float>(stories - 1) + 2.2f + 3.8f, 0.0f});
}

// Turns waiting coins into pile items, one for each second of income they represent: 450 coins at
// 10 per second make 45 items. Without income the division is skipped and the target is 0.
void FactoryView::RefreshCoin(bool refreshBox) {
    if (!refreshBox || !factoryInfo) return;
    int n = 0;
    if (factoryInfo->secondIncome > 0.0 && boxShowTime > 0.0f) {
        const double seconds = factoryInfo->Coin() / factoryInfo->secondIncome;
        // The cap is applied while the value is still a double, because a very large ratio would
        // not fit the int.
        n = static_cast<int>(std::min(seconds, static_cast<double>(maxProductCount)));
    }
    ShowEndEmoji(std::clamp(n, 0, maxProductCount));
}

void FactoryView::RefreshUI() {
    if (factoryUI) factoryUI->RefreshUI();
    for (const auto& [id, floor] : floorViews)
        floor->RefreshUI();
}

FloorView* FactoryView::FindFloorView(int _floorID) const {
    auto found = floorViews.find(_floorID);
    return found == floorViews.end() ? nullptr : found->second;
}

// Creates a view on first request only; an existing one is returned as it is, without another
// Init. Null means there was no floor info or the pool had no object to give.
FloorView* FactoryView::GetFloorView(int _floorID, FloorInfo* _floorInfo, bool init) {
    if (FloorView* existing = FindFloorView(_floorID)) return existing;
    if (!_floorInfo) return nullptr;
    const RefFloor& ref = _floorInfo->refFloor;
    engine::GameObject* go = ObjectPool::Instance().Get("Floor", FloorTemplateName(ref), FloorParent, false);
    if (!go) return nullptr;
    // Maps the id to a position from 1 to maxFloorCount within its factory. If the count were 10,
    // id 21 would give 1, while id 20 leaves remainder 0 and is put back to 10.
    int n = ref.FloorID % FactoryMgr::maxFloorCount;
    if (n == 0) n = FactoryMgr::maxFloorCount;
    // Floors are never handed back, so each may carry its position in its name: scripts and the dump can
    // then tell the floors of one factory apart.
    go->SetName(go->name() + "#" + std::to_string(n));
    go->transform().SetLocalPosition({0.0f, floorHeight * static_cast<float>(n) - floorHeight + 2.2f, 0.0f});
    FloorView& view = Util::AddMissingComponent<FloorView>(*go);
    view.Init(this, _floorInfo, init);
    floorViews[_floorID] = &view;
    return &view;
}

// Despite the name, this puts a product into play: one leaving its floor's belt is replaced by a
// rolling one at pos.
void FactoryView::RecycleProduct(ProductType type, int productId, const glm::vec3& pos) {
    GetFinishedProduct(type, productId, pos, 0.0f);
}

FinishedProductView* FactoryView::GetFinishedProduct(ProductType type, int productId, const glm::vec3& pos,
                                                     float distance) {
    engine::GameObject* go =
        ObjectPool::Instance().Get("Product", ProductTemplate(type, productId), nullptr, false);
    if (!go) return nullptr;
    FinishedProductView& view = Util::AddMissingComponent<FinishedProductView>(*go);
    // Reset disables the component before it goes to the pool, so a reused one would get no Update
    // without this.
    view.SetEnabled(true);
    view.Init(this, pos, distance, type, productId);
    finishList.push_back(&view);
    return &view;
}

// Only takes the view off the list; the caller still has to return its object to the pool.
void FactoryView::RecycleFinishedProduct(FinishedProductView* view) {
    std::erase(finishList, view);
}

// Handles arrival at the collection point. Each arriving product goes back to the pool, but the
// pile grows at most once per boxShowTime / maxProductCount, 30 / 200 = 0.15 s by default, and
// stops at maxProductCount.
void FactoryView::EggRecycleAction(engine::GameObject& go) {
    FinishedProductView* finished = go.GetComponent<FinishedProductView>();
    if (!finished) return;
    RecycleFinishedProduct(finished);
    // Type and id are copied out before the object returns to the pool, where it can be handed out
    // again.
    const ProductType type = finished->type;
    const int id = finished->id;
    finished->Reset();
    ObjectPool::Instance().Recycle(&go, false);
    if (curBoxEggTime > 0.0f) return;
    curBoxEggTime = boxShowTime / static_cast<float>(maxProductCount);
    if (productCount < maxProductCount) {
        ++productCount;
        CreateEndEmoji(type, id);
    }
}

// Adds one item to the pile's list but leaves productCount to the callers.
EndProductView* FactoryView::TakeEndProduct(ProductType type, int productId, const glm::vec3& pos) {
    engine::GameObject* go =
        ObjectPool::Instance().Get("Emoji", ProductTemplate(type, productId), endPoint, false);
    if (!go) return nullptr;
    go->transform().SetPosition(pos);
    EndProductView& view = Util::AddMissingComponent<EndProductView>(*go);
    view.Init(this);
    view.Rotate();
    endProductViewsList.push_back(&view);
    return &view;
}

void FactoryView::ShowEndEmoji(int number) {
    if (!factoryInfo) return;
    const FloorInfo* last = factoryInfo->GetLastFloor(true);
    if (!last) return;
    const RefFloor& ref = last->refFloor;
    engine::Random& random = engine::Random::Cosmetic();
    const glm::vec3 origin = transform().position();
    // Only the shortfall is created: with 10 counted and 45 wanted, 35 items are added.
    for (int i = productCount; i < number; ++i) {
        const glm::vec3 offset{random.Range(kPileMin.x, kPileMax.x), random.Range(kPileMin.y, kPileMax.y),
                               random.Range(kPileMin.z, kPileMax.z)};
        // Picks any product id from 1 up to the last floor's own; the max keeps the range valid if
        // that id is below 1.
        TakeEndProduct(ref.ProductType, random.RangeInclusive(1, std::max(1, ref.ProductID)),
                       origin + offset);
    }
    productCount = number;
}

void FactoryView::CreateEndEmoji(ProductType type, int productId) {
    const glm::vec3 at = endPoint ? endPoint->position() : transform().position();
    TakeEndProduct(type, productId, at);
}

void FactoryView::CoinCollect() {
    SoundMgr::Instance().PlaySound("coin");
    if (endProductViewsList.empty()) {
        productCount = 0;
        return;
    }
    // Two routines must not walk the same list, so a running one is stopped before the new start.
    StopRoutine("CoCollect");
    StartRoutine(CoCollect(), "CoCollect");
}

// Goes by index and reads the size anew each time, since TakeEndProduct may append between frames
// and an append can invalidate iterators. A pile of 200 takes 200 frames, and m_collecting stays
// true until the list is cleared.
engine::Routine FactoryView::CoCollect() {
    m_collecting = true;
    // One item a frame, each leaving in a puff of smoke; items dropped meanwhile are cleared too.
    for (size_t i = 0; i < endProductViewsList.size(); ++i) {
        EndProductView* item = endProductViewsList[i];
        ParticleMgr::Instance().CreateParticle(ParticleType::smoke, item->transform().position());
        item->Recycle();
        co_await engine::NextFrame{};
    }
    endProductViewsList.clear();
    productCount = 0;
    m_collecting = false;
}

// The routine has to stop first because it indexes the list emptied here. A stopped routine never
// reaches its own last lines, so the flag is lowered by hand.
void FactoryView::ClearEndEmoji() {
    StopRoutine("CoCollect");
    m_collecting = false;
    for (EndProductView* item : endProductViewsList) {
        // Items CoCollect has already recycled are still listed; the active check keeps inactive
        // ones from being recycled twice.
        if (item->gameObject().activeSelf()) item->Recycle();
    }
    endProductViewsList.clear();
}

// Finds the nearest point of the path and returns the path's direction there, so a product beside
// the path moves parallel to it rather than back onto it. Without a path the direction is straight
// down.
glm::vec3 FactoryView::GetDirection(const glm::vec3& pos) const {
    if (!path) return {0.0f, -1.0f, 0.0f};
    const engine::BezierPath& p = path->path();
    return p.GetDirectionAtDistance(p.GetClosestDistanceAlongPath(pos));
}

glm::vec3 FactoryView::GetDirection(const glm::vec3& pos, size_t& segment) const {
    if (!path) return {0.0f, -1.0f, 0.0f};
    const engine::BezierPath& p = path->path();
    return p.GetDirectionAtDistance(p.GetClosestDistanceAlongPath(pos, segment));
}

void FactoryView::Update() {
    if (curBoxEggTime > 0.0f) curBoxEggTime -= engine::Time::deltaTime();
    TakeProductsFallenIntoBin();
}

void FactoryView::TakeProductsFallenIntoBin() {
    if (!recycleBox || !eggRecycle) return;
    // A product knocked over the recycle zone's edge drops into the bin below it: it has reached the
    // collection point all the same. Left rolling, it would push against the pile, steered towards a path
    // it can no longer reach, and keep every item of the pile awake.
    const engine::Transform& zone = recycleBox->transform();
    const glm::vec3 centre = zone.TransformPoint(recycleBox->center());
    // Lower face of the zone in world space: centre height 1, size 2 and scale 1.5 give 1 - 0.5 *
    // 2 * 1.5 = -0.5. fabs keeps it the lower face under a negative scale.
    const float bottom = centre.y - 0.5f * recycleBox->size().y * std::fabs(zone.lossyScale().y);
    // EggRecycleAction erases from finishList, so the walk goes backwards: removing an entry
    // shifts only those already visited.
    for (std::size_t i = finishList.size(); i-- > 0;) {
        if (i >= finishList.size()) continue;
        FinishedProductView* product = finishList[i];
        const glm::vec3 p = product->transform().position();
        const bool overBin = std::fabs(p.x - centre.x) < kBinReach && std::fabs(p.z - centre.z) < kBinReach;
        if (product->run && overBin && p.y < bottom) EggRecycleAction(product->gameObject());
    }
}
