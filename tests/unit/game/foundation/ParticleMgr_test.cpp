/*
 * Checks the life of a pooled particle effect: ParticleMgr places and plays it, RecycleParticle
 * waits out its time, and ObjectPool takes it back for reuse. The fixture registers a small smoke
 * template with known timings, and Run() moves the scene's time forward so that each stage can be
 * checked. Other tests take the effect back early, hide its parent, or remove the particle system
 * or the template. The last test plays the smoke from the game's own assets in place of the
 * template.
 */
#include "game/foundation/ParticleMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "FoundationSceneTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/RecycleParticle.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Resources;

// Both the pool's key for idle smokes and the name that each created smoke carries.
constexpr const char* kPoolKey = "Particle/smoke(Clone)";

// A smoke that plays for 0.5 s and whose particles live up to 0.3 s: home after 0.8 s.
constexpr const char* kSmoke = R"({
  "components": [{"type": "ParticleSystem", "fields": {
    "duration": 0.5, "looping": false, "playOnAwake": false,
    "startLifetime": [0.1, 0.3], "rateOverTime": 20}}],
  "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {
    "duration": 0.5, "looping": false, "startLifetime": 0.2}}]}]
})";

class ParticleMgrTest : public foundation_testing::FoundationSceneTest {
protected:
    ParticleMgrTest() {
        // The path has to be the one ParticleMgr loads for ParticleType::smoke; the test for a
        // missing template shows the same path in the load error.
        Resources::AddTemplate("Prefab/Particle/smoke", kSmoke);
        pool.Init();
    }

    // An effect counts as home only if it is inactive, sits directly under the pool's own object
    // and is listed as idle. Checking all three catches an object that was hidden or reparented
    // without being handed back.
    bool IsHome(GameObject* o) {
        const auto& idle = pool.poolDic[kPoolKey];
        return !o->activeSelf() && o->parent() == &pool.GetTrans()->gameObject() &&
               std::find(idle.begin(), idle.end(), o) != idle.end();
    }

    ObjectPool& pool = ObjectPool::Instance();
    ParticleMgr& particles = ParticleMgr::Instance();
};

TEST_F(ParticleMgrTest, NoneGivesNothingAndTouchesNothing) {
    // Capturing the log shows that None is a quiet no-op in all three forms, not a failed load
    // that happens to return null.
    engine::LogCapture capture;
    GameObject& parent = scene.CreateObject("Parent");
    EXPECT_EQ(particles.CreateParticle(ParticleType::None, glm::vec3(1.0f)), nullptr);
    EXPECT_EQ(particles.CreateParticle(ParticleType::None, &parent.transform(), glm::vec3(1.0f)), nullptr);
    EXPECT_EQ(particles.CreateParticle(ParticleType::None, glm::vec2(1.0f), &parent.transform()), nullptr);
    EXPECT_TRUE(pool.poolDic.empty());
    EXPECT_TRUE(pool.GODic.empty());
    EXPECT_EQ(pool.GetTrans()->gameObject().childCount(), 0u);
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
    EXPECT_TRUE(capture.Records().empty());
}

TEST_F(ParticleMgrTest, EachFormPlacesTheEffectAndPlaysIt) {
    // Moving the pool off the origin separates world from local positions: an effect under it with
    // local position (1, 2, 3) would stand at (11, 2, 3) in the world.
    pool.GetTrans()->SetPosition({10.0f, 0.0f, 0.0f});
    GameObject& stand = scene.CreateObject("Stand");
    stand.transform().SetPosition({0.0f, 5.0f, 0.0f});
    GameObject& panel = scene.CreateObject("Panel");
    engine::RectTransform::Ensure(panel);

    GameObject* atWorld = particles.CreateParticle(ParticleType::smoke, glm::vec3(1.0f, 2.0f, 3.0f));
    GameObject* atLocal = particles.CreateParticle(ParticleType::smoke, &stand.transform(), glm::vec3(1.0f));
    GameObject* onPanel =
        particles.CreateParticle(ParticleType::smoke, glm::vec2(30.0f, -40.0f), &panel.transform());
    ASSERT_NE(atWorld, nullptr);
    ASSERT_NE(atLocal, nullptr);
    ASSERT_NE(onPanel, nullptr);

    EXPECT_EQ(atWorld->parent(), &pool.GetTrans()->gameObject());
    // The world position is worked out through the parent, so it is compared within a tolerance,
    // while the local position below must match exactly.
    EXPECT_LT(glm::distance(atWorld->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f)), 1e-5f)
        << "a world position, not a local one";
    EXPECT_EQ(atLocal->parent(), &stand);
    EXPECT_EQ(atLocal->transform().localPosition(), glm::vec3(1.0f));
    EXPECT_EQ(onPanel->parent(), &panel);
    // Of() is checked for null first because the next line dereferences its result.
    ASSERT_NE(engine::RectTransform::Of(*onPanel), nullptr);
    EXPECT_EQ(engine::RectTransform::Of(*onPanel)->anchoredPosition(), glm::vec2(30.0f, -40.0f));

    for (GameObject* o : {atWorld, atLocal, onPanel}) {
        EXPECT_EQ(o->name(), kPoolKey);
        EXPECT_NE(o->GetComponent<RecycleParticle>(), nullptr);
        EXPECT_TRUE(o->GetComponent<ParticleSystem>()->isPlaying());
        EXPECT_TRUE(o->Find("Sparks")->GetComponent<ParticleSystem>()->isPlaying()) << "children play too";
    }
}

TEST_F(ParticleMgrTest, AnEffectGoesHomeOnceItsDurationAndStartLifetimeHavePassed) {
    GameObject& stand = scene.CreateObject("Stand");
    GameObject* smoke = particles.CreateParticle(ParticleType::smoke, &stand.transform(), glm::vec3(0.0f));
    ASSERT_NE(smoke, nullptr);
    // The smoke emits 20 particles a second and each lives at least 0.1 s, so some are alive 0.3 s
    // in.
    Run(0.3f);
    EXPECT_GT(smoke->GetComponent<ParticleSystem>()->particleCount(), 0);
    // Now 0.7 s have passed, just short of the 0.8 s wait (0.5 duration plus 0.3, the longest
    // start lifetime). The next 0.1 s completes it.
    Run(0.4f);
    EXPECT_TRUE(smoke->activeSelf());
    Run(0.1f);
    EXPECT_TRUE(IsHome(smoke));
    // Going home also clears the particles, on the root and on its child, so a reused effect does
    // not begin with old ones.
    EXPECT_EQ(smoke->GetComponent<ParticleSystem>()->particleCount(), 0);
    EXPECT_EQ(smoke->Find("Sparks")->GetComponent<ParticleSystem>()->particleCount(), 0);

    EXPECT_EQ(particles.CreateParticle(ParticleType::smoke, glm::vec3(0.0f)), smoke) << "and is reused";
}

TEST_F(ParticleMgrTest, AnEffectStillGoesHomeWhileItsParentIsHidden) {
    GameObject& stand = scene.CreateObject("Stand");
    GameObject* smoke = particles.CreateParticle(ParticleType::smoke, &stand.transform(), glm::vec3(0.0f));
    // Hiding the parent makes the smoke inactive in the hierarchy too, yet its wait has to keep
    // running or it would never return to the pool.
    stand.SetActive(false);
    Run(0.8f);
    EXPECT_TRUE(IsHome(smoke));
}

// An effect taken back before its time is up, then played again: the first play's wait must not cut the
// second short.
struct EarlyReturn {
    // Shown in failure messages, and also compared with "preload" to choose that case's separate
    // path.
    const char* how;
    // Called 0.2 s into the first play to send the effect home; the preload case does not use it.
    std::function<void(GameObject&)> takeBack;
};

TEST_F(ParticleMgrTest, AnEffectTakenBackEarlyIsNotSentHomeAgainByItsFirstWait) {
    const EarlyReturn cases[] = {
        {"preload", [](GameObject&) {}},
        {"RecycleParticle.Recycle", [](GameObject& o) { o.GetComponent<RecycleParticle>()->Recycle(); }},
        {"ObjectPool.Recycle", [](GameObject& o) { ObjectPool::Instance().Recycle(&o, true); }},
        {"OnRecyclePaticle",
         [](GameObject& o) { o.GetComponent<RecycleParticle>()->OnRecyclePaticle(MsgArgs{}); }},
    };
    for (const EarlyReturn& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* first = nullptr;
        // Preloading leaves its object in the pool by itself, so this case picks it from the idle
        // list instead of creating and taking back an effect.
        if (std::string(c.how) == "preload") {
            particles.PreLoadPrefab();
            ASSERT_EQ(pool.poolDic[kPoolKey].size(), 1u);
            first = pool.poolDic[kPoolKey].front();
        } else {
            first = particles.CreateParticle(ParticleType::smoke, glm::vec3(0.0f));
            Run(0.2f);
            c.takeBack(*first);
        }
        EXPECT_TRUE(IsHome(first));
        // In the other cases the clock is now 0.6 s after the first play, whose wait would have
        // ended at 0.8 s. The second play starts here and is due home at 1.4 s, so a surviving
        // first wait would end it after only 0.2 s.
        Run(0.4f);
        GameObject* again = particles.CreateParticle(ParticleType::smoke, glm::vec3(0.0f));
        // The same object must come back, otherwise the first wait could not have touched the
        // second play and the case would prove nothing.
        EXPECT_EQ(again, first);
        Run(0.7f);  // past the first wait's end, short of the second's
        EXPECT_TRUE(again->activeSelf());
        Run(0.1f);
        EXPECT_TRUE(IsHome(again));
        // No wait is left running, and the effect is back in the pool for the next case to reuse.
        EXPECT_EQ(scene.routines().RunningCount(), 0u);
    }
}

TEST_F(ParticleMgrTest, PlayingWithoutAParticleSystemDoesNothing) {
    GameObject& plain = scene.CreateObject("Plain");
    RecycleParticle& recycle = plain.AddComponent<RecycleParticle>();
    // Without a particle system there is no duration to wait for, so no routine starts and the
    // object stays active however long the scene runs.
    recycle.Play();
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
    Run(2.0f);
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_TRUE(pool.poolDic.empty());
}

TEST_F(ParticleMgrTest, AMissingTemplateGivesNothing) {
    // Drops the template that the fixture's constructor registered, so the load fails.
    Resources::Clear();
    engine::LogCapture capture;
    EXPECT_EQ(particles.CreateParticle(ParticleType::smoke, glm::vec3(0.0f)), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Failed Load_Prefab from Prefab/Particle/smoke"));
    particles.PreLoadPrefab();
    // A failed preload must not leave an entry in the pool either.
    EXPECT_TRUE(pool.poolDic.empty());
}

TEST_F(ParticleMgrTest, TheGameSmokeIsAShortPuffThatGoesHomeByItself) {
    // The fixture's smoke uses the same path as the game's, so it is cleared before the game
    // assets are brought in.
    Resources::Clear();
    UseGameAssets();
    engine::LogCapture capture;
    GameObject* smoke = particles.CreateParticle(ParticleType::smoke, glm::vec3(0.0f, 1.0f, 0.0f));
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    const ParticleSystem* ps = smoke->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->looping);
    // The same sum that decides when an effect goes home, taken from the asset's own values, so
    // the timings below follow the asset if it is retuned within the limits.
    const float total = ps->duration + ps->startLifetime.constant();
    EXPECT_GT(total, 0.3f);
    EXPECT_LT(total, 1.0f);

    Run(0.1f);
    EXPECT_GT(ps->particleCount(), 0);
    // Together with the 0.1 s already run, this passes the end of the wait by 0.1 s.
    Run(total);
    EXPECT_TRUE(IsHome(smoke));
}

}  // namespace
