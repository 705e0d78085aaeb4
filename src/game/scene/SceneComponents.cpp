/*
 * Links the names used in templates to the component types they stand for. Most types need only
 * the name, while RotateProxy and ShipFollowProxy also bring a function that copies template
 * fields into the new component. The strings are what templates refer to, so renaming a class does
 * not by itself allow changing its string.
 */
#include "game/scene/SceneComponents.h"

#include <string>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldReader.h"
#include "engine/motion/PathComponent.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/CreaterView.h"
#include "game/scene/EggRecycleProxy.h"
#include "game/scene/EndProductView.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FinishedProductView.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FloorView.h"
#include "game/scene/FxCoinProxy.h"
#include "game/scene/FxEarnProxy.h"
#include "game/scene/GainCoinCtrl.h"
#include "game/scene/MotionProxies.h"
#include "game/scene/RayButtonProxy.h"

void RegisterSceneComponents(engine::ComponentRegistry& registry) {
    registry.Register<FactoryCtrl>("FactoryCtrl");
    registry.Register<GainCoinCtrl>("GainCoinCtrl");
    registry.Register<CameraCtrl>("CameraCtrl");
    registry.Register<FactoryView>("FactoryView");
    registry.Register<FloorView>("FloorView");
    registry.Register<FactoryUI>("FactoryUI");
    registry.Register<FloorUI>("FloorUI");
    registry.Register<CreaterView>("CreaterView");
    registry.Register<FinishedProductView>("FinishedProductView");
    registry.Register<EndProductView>("EndProductView");
    registry.Register<EggRecycleProxy>("EggRecycleProxy");
    registry.Register<FxEarnProxy>("FxEarnProxy");
    registry.Register<FxCoinProxy>("FxCoinProxy");
    registry.Register<RayButtonProxy>("RayButtonProxy");
    registry.Register<RotateProxy>("RotateProxy", [](RotateProxy& proxy, const engine::FieldReader& fields) {
        fields.Get("speed", proxy.speed);
    });
    registry.Register<ShipFollowProxy>(
        "ShipFollowProxy", [](ShipFollowProxy& proxy, const engine::FieldReader& fields) {
            fields.Get("speed", proxy.speed);
            fields.Get("isFollow", proxy.isFollow);
            std::string end;
            // The text is parsed only if the template provides the field; otherwise the component
            // keeps its default, Loop.
            if (fields.Get("endOfPath", end)) engine::ParseEndOfPath(end, proxy.endOfPathInstruction);
            // The template refers to an object, and the path component is looked up on it. If
            // either is absent the pointer becomes null, and ShipFollowProxy then stays where it
            // is.
            fields.GetObject("path", [&proxy](engine::GameObject* go) {
                proxy.pathCreator = go ? go->GetComponent<engine::PathComponent>() : nullptr;
            });
        });
}
