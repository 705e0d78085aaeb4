// Every scene template the code asks for exists and carries every child path and behaviour the code binds.
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/motion/PathComponent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefMap.h"
#include "game/refdata/RefWorld.h"
#include "game/scene/CreaterView.h"
#include "game/scene/EndProductView.h"
#include "game/scene/FinishedProductView.h"
#include "game/scene/FxCoinProxy.h"
#include "game/scene/FxEarnProxy.h"
#include "game/scene/RayButtonProxy.h"
#include "unit/game/scene/SceneTestBed.h"

namespace scene_test {
namespace {

// Takes templates from the object pool by folder and name and checks that the child paths and
// components looked up by string are there, so a renamed child fails here by name rather than
// during play. Take fetches a template, ExpectPaths checks that children exist, and ExpectOn
// checks a child for one component type. Names come from the map, floor and world tables where
// there is one, so new table rows are covered without touching the tests; floor styles, the worker
// and the effects are listed by hand.
class SceneTemplates : public SceneTest {
protected:
    engine::GameObject* Take(std::string_view folder, std::string_view name) {
        // A missing template is recorded here and null handed back, so callers just skip it and go
        // on to the next name. It has to be EXPECT, since ASSERT cannot be used in a function that
        // returns a value.
        engine::GameObject* go = ObjectPool::Instance().Get(folder, name, nullptr, false);
        EXPECT_NE(go, nullptr) << folder << "/" << name;
        return go;
    }
    static void ExpectPaths(const engine::GameObject& root, const std::vector<std::string>& paths) {
        for (const std::string& path : paths)
            EXPECT_NE(root.Find(path), nullptr) << root.name() << ": " << path;
    }
    template <class T>
    static void ExpectOn(const engine::GameObject& root, const std::string& path) {
        const engine::GameObject* go = root.Find(path);
        // Tests the child before asking it for the component, so a missing path is reported like a
        // missing component instead of crashing.
        EXPECT_TRUE(go && go->GetComponent<T>()) << root.name() << ": " << path;
    }
};

TEST_F(SceneTemplates, EveryFactoryOfTheMapTableAndTheFallbackHasItsParts) {
    // Starts with the fallback, which is checked even if no map row names it; the set drops names
    // that several rows share.
    std::set<std::string> names{"Factory_1_1"};
    for (const auto& [id, map] : RefMap::cacheMap)
        names.insert(map->MapName);
    for (const std::string& name : names) {
        engine::GameObject* go = Take("Factory", name);
        if (!go) continue;
        ExpectPaths(*go, {"FactoryUI", "Floors", "EmojiPoint", "Recycle", "Path", "Roof"});
        ExpectOn<engine::PathComponent>(*go, "Path");
        ExpectOn<engine::Button>(*go, "FactoryUI/Lock/btnUpgrade");
        ExpectOn<engine::Text>(*go, "FactoryUI/Lock/btnUpgrade/Text");
        ExpectOn<engine::Canvas>(*go, "FactoryUI/Lock");
        for (const char* path :
             {"TimeLock/BuildingPermit/btnUpgrade", "TimeLock/BuildingPermitPending/btnSkip",
              "TimeLock/BuildingPermitPending/btnDiamond"}) {
            ExpectOn<engine::Button>(*go, std::string("FactoryUI/") + path);
        }
        ExpectOn<engine::Text>(*go, "FactoryUI/TimeLock/BuildingPermitPending/TextTime");
        ExpectOn<engine::Text>(*go, "FactoryUI/TimeLock/BuildingPermitPending/btnDiamond/Text");
    }
}

TEST_F(SceneTemplates, EachFactoryCarriesItsOwnNumberOnItsSign) {
    for (const auto& [id, map] : RefMap::cacheMap) {
        engine::GameObject* go = Take("Factory", map->MapName);
        // Each step passes null along, so a missing factory, sign or text component ends at the
        // one ASSERT below, which names the map. Map 2, for example, must read "FACTORY 2".
        const engine::GameObject* sign = go ? go->Find("Tower/signText") : nullptr;
        const engine::TextMesh* text = sign ? sign->GetComponent<engine::TextMesh>() : nullptr;
        ASSERT_NE(text, nullptr) << map->MapName;
        EXPECT_EQ(text->text, "FACTORY " + std::to_string(id));
    }
}

TEST_F(SceneTemplates, EveryFloorStyleHasItsRoomOverlayPathAndTapArea) {
    // Three types by two variants give six templates, Floor_1_1 to Floor_3_2.
    for (int type = 1; type <= 3; ++type) {
        for (int variant = 1; variant <= 2; ++variant) {
            const std::string name = "Floor_" + std::to_string(type) + "_" + std::to_string(variant);
            engine::GameObject* go = Take("Floor", name);
            if (!go) continue;
            ExpectOn<engine::Animator>(*go, "floor");
            ExpectPaths(*go, {"floor/wall/Flood/productLineUI", "coinCount", "CreatePoint", "ProductPoint",
                              "floor/sundries", "TapArea"});
            ExpectOn<engine::TextMesh>(*go, "coinCount/Text (TMP)");
            ExpectOn<engine::PathComponent>(*go, "Path");
            ExpectOn<RayButtonProxy>(*go, "TapArea");
            // Ends in a slash so that child names can be added directly; the paths are relative to
            // the floor's root.
            const std::string ui = "floor/wall/Flood/productLineUI/Canvas/";
            ExpectOn<engine::Text>(*go, ui + "level");
            ExpectOn<engine::Image>(*go, ui + "fillBg/fill");
            ExpectOn<engine::Button>(*go, ui + "btnUpgrade");
            ExpectOn<engine::Image>(*go, ui + "btnUpgrade");
            ExpectOn<engine::Text>(*go, ui + "btnUpgrade/Text");
            ExpectOn<engine::Text>(*go, ui + "TextEfficiency");
            ExpectOn<engine::ParticleSystem>(*go, ui + "FX_getCoin/getcash");
            const engine::GameObject* stars = go->Find(ui + "stars");
            // ASSERT because the next line reads through the pointer; a failure here ends the
            // whole test, leaving later styles unchecked.
            ASSERT_NE(stars, nullptr);
            // Five stars match the five that the floor overlay shows at level 25.
            EXPECT_EQ(stars->childCount(), 5u);
            for (int id = 1; id <= 10; ++id)
                EXPECT_NE(go->Find("floor/sundries/" + std::to_string(id)), nullptr) << name << " " << id;
        }
    }
}

TEST_F(SceneTemplates, TheWorkerHoldsAnEmblemPerProductIdAndHasItsAnimationParameters) {
    engine::GameObject* go = Take("", "Creater");
    ASSERT_NE(go, nullptr);
    engine::GameObject* holder = go->Find(CreaterView::kEmojiPath);
    ASSERT_NE(holder, nullptr);
    // Ten ids with three looks each make 30 children. An id without its emblem stops the test, as
    // the looks are searched beneath it.
    for (int id = 1; id <= 10; ++id) {
        const engine::GameObject* emblem = holder->Find(std::to_string(id));
        ASSERT_NE(emblem, nullptr) << id;
        for (const char* look : {"Emoji", "Milk", "Wool"})
            EXPECT_NE(emblem->Find(look), nullptr) << id << " " << look;
    }
    engine::Animator* animator = go->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller(), nullptr);
    std::set<std::string> parameters;
    for (const auto& p : animator->controller()->parameters())
        parameters.insert(p.name);
    // Compares whole sets, so an extra parameter fails just as a missing one does. Names are
    // compared, but not the parameters' types.
    EXPECT_EQ(parameters, (std::set<std::string>{"Create", "Idle", "SpeedUp"}));
}

TEST_F(SceneTemplates, EveryProductOfTheFloorTableHasABeltAndAPileTemplate) {
    std::set<std::string> names;
    // Builds names from the product's view name, an underscore and its id. Floors that make the
    // same product collapse into one entry, and each name must exist in both folders: Product for
    // the belt, Emoji for the pile.
    for (const auto& [id, floor] : RefFloor::cacheMap)
        names.insert(std::string(ProductViewName(floor->ProductType)) + "_" +
                     std::to_string(floor->ProductID));
    for (const std::string& name : names) {
        if (engine::GameObject* product = Take("Product", name)) {
            EXPECT_NE(product->GetComponent<FinishedProductView>(), nullptr) << name;
            EXPECT_NE(product->GetComponent<engine::Rigidbody>(), nullptr) << name;
        }
        if (engine::GameObject* item = Take("Emoji", name)) {
            EXPECT_NE(item->GetComponent<EndProductView>(), nullptr) << name;
            EXPECT_NE(item->GetComponent<engine::Rigidbody>(), nullptr) << name;
        }
    }
}

TEST_F(SceneTemplates, EveryWorldWithAPortalHasItsGateAndTheEffectsExist) {
    for (const auto& [index, world] : RefWorld::cacheMap) {
        // The last world has no gate to a next one, so its row and any above it need no Portal
        // template.
        if (index >= FactoryMgr::lastWorldID) continue;
        if (engine::GameObject* portal = Take("Portal", "Portal_" + std::to_string(index)))
            ExpectOn<engine::Camera>(*portal, "PortalCamera");
    }
    // This is the pooled label in the Particle folder, separate from the child called coinCount
    // that each floor template carries.
    if (engine::GameObject* label = Take("Particle", "coinCount")) {
        EXPECT_NE(label->GetComponent<FxEarnProxy>(), nullptr);
        ExpectOn<engine::TextMesh>(*label, "Text (TMP)");
    }
    if (engine::GameObject* fly = Take("Particle", "FxFly")) {
        EXPECT_NE(fly->GetComponent<FxCoinProxy>(), nullptr);
        ExpectOn<engine::Image>(*fly, "imgIcon");
    }
}

}  // namespace
}  // namespace scene_test
