/*
 * Sprays a burst of pooled icons that share a reward between them. Each icon goes from the pool to
 * the interface canvas, takes its unit and picture, and is then spawned with its part of the gain.
 */
#include "game/scene/GainCoinCtrl.h"

#include "engine/core/GameObject.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/SettingsMgr.h"
#include "game/foundation/Util.h"
#include "game/scene/FxCoinProxy.h"
#include "game/scene/SceneHooks.h"

void GainCoinCtrl::ShowFlyEffect(double gain, const glm::vec3& start, const glm::vec3& final, int count,
                                 std::string_view iconStr) {
    // With reduced motion the counters say it all; an icon that carries coins still goes, so none are lost.
    if (SettingsMgr::Instance().ReducedMotion() && gain == 0.0) return;
    const float unit = SceneHooks::IconUnit();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = ObjectPool::Instance().Get("Particle", "FxFly", nullptr, false);
        if (!go) return;
        FxCoinProxy& coin = Util::AddMissingComponent<FxCoinProxy>(*go);
        if (engine::Transform* canvas = SceneHooks::SystemCanvas()) go->transform().SetParent(canvas, true);
        coin.unit = unit;
        coin.Init(iconStr);
        // A gain of 100 over 8 icons gives each 12.5; a count of zero never reaches this division.
        // The radius is scaled by the same unit the icon was given above.
        coin.Spawn(gain / count, start, final, kBurstRadius * unit, 0.0f, 0.0f, 1.0f);
    }
}
