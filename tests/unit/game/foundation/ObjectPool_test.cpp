/*
 * Checks how ObjectPool hands out copies of templates and takes them back. Get looks in poolDic
 * for an idle object under the template key plus "(Clone)"; if there is none it copies the
 * template, which is loaded on first use and then kept in GODic. Recycle deactivates an object and
 * files it under the object's own name, so that name is what links the two calls. Init has to come
 * first, since it makes the root object that pooled objects hang under.
 */
#include "game/foundation/ObjectPool.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "FoundationSceneTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace {

using engine::GameObject;
using engine::Resources;

class ObjectPoolTest : public foundation_testing::FoundationSceneTest {
protected:
    // The pool reference is bound after the base constructor has reset the singletons and before
    // this body runs, so Init works on the instance this test uses.
    ObjectPoolTest() {
        Resources::AddTemplate("Prefab/Particle/smoke", R"({"children": [{"name": "Puff"}]})");
        Resources::AddTemplate("Prefab/Coin", R"({"position": [0, 2, 0]})");
        pool.Init();
    }

    ObjectPool& pool = ObjectPool::Instance();
};

TEST_F(ObjectPoolTest, InitMakesThePoolRootThatGetTransReturns) {
    ASSERT_NE(pool.GetTrans(), nullptr);
    EXPECT_EQ(pool.GetTrans()->gameObject().name(), "Pool");
    EXPECT_EQ(pool.GetTrans()->gameObject().parent(), nullptr);
    EXPECT_EQ(scene.Find("Pool"), &pool.GetTrans()->gameObject());
}

TEST_F(ObjectPoolTest, TwoGetsWithoutRecyclingMakeTwoInstancesNamedWithThePoolKey) {
    GameObject* first = pool.Get("Particle", "smoke", false);
    GameObject* second = pool.Get("Particle", "smoke", false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (GameObject* o : {first, second}) {
        EXPECT_EQ(o->name(), "Particle/smoke(Clone)");
        EXPECT_TRUE(o->activeSelf());
        EXPECT_EQ(o->parent(), &pool.GetTrans()->gameObject());
        EXPECT_NE(o->Find("Puff"), nullptr) << "a copy of the template";
    }
}

TEST_F(ObjectPoolTest, RecycledObjectsComeBackFirstInFirstOut) {
    GameObject* a = pool.Get("Particle", "smoke", false);
    GameObject* b = pool.Get("Particle", "smoke", false);
    pool.Recycle(a, true);
    pool.Recycle(b, true);
    EXPECT_FALSE(a->activeSelf());
    // The queue is keyed by the object's name, which carries the "(Clone)" ending that the
    // template key in GODic lacks.
    ASSERT_EQ(pool.poolDic["Particle/smoke(Clone)"].size(), 2u);

    EXPECT_EQ(pool.Get("Particle", "smoke", false), a) << "the longest idle first";
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool.Get("Particle", "smoke", false), b);
    GameObject* c = pool.Get("Particle", "smoke", false);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_TRUE(pool.poolDic["Particle/smoke(Clone)"].empty());
}

TEST_F(ObjectPoolTest, ATemplateIsLoadedOnceAndKeptUnderItsTemplateKey) {
    ASSERT_NE(pool.Get("Particle", "smoke", false), nullptr);
    ASSERT_EQ(pool.GODic.size(), 1u);
    EXPECT_EQ(pool.GODic.begin()->first, "Particle/smoke");

    Resources::Clear();  // the resource store forgets it; the pool does not ask again
    engine::LogCapture capture;
    GameObject* again = pool.Get("Particle", "smoke", false);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->Find("Puff"), nullptr);
    // Another attempt to load the template would have failed and left an error here.
    EXPECT_TRUE(capture.Records().empty());
}

// Without a path the key still gets its slash, giving "/Coin" and "/Coin(Clone)", but the resource
// comes from "Prefab/Coin". The forms of Get with and without a path share one queue, so an object
// made by one can be returned by the other.
TEST_F(ObjectPoolTest, AGetWithoutAPathLoadsPrefabAndTheNameAndKeysWithAnEmptyPath) {
    GameObject& holder = scene.CreateObject("Holder");
    GameObject* underPool = pool.Get("Coin", false);
    GameObject* underHolder = pool.Get("Coin", &holder.transform(), false);
    ASSERT_NE(underPool, nullptr);
    ASSERT_NE(underHolder, nullptr);
    EXPECT_EQ(underPool->name(), "/Coin(Clone)");
    EXPECT_EQ(underPool->parent(), &pool.GetTrans()->gameObject());
    EXPECT_EQ(underHolder->parent(), &holder);
    EXPECT_EQ(pool.GODic.count("/Coin"), 1u);

    pool.Recycle(underPool, true);
    EXPECT_EQ(pool.Get("", "Coin", &holder.transform(), false), underPool) << "an empty path is no path";
}

// The flag decides where the idle object hangs in the scene, not whether it is pooled: it is
// deactivated either way.
TEST_F(ObjectPoolTest, RecycleKeepsTheParentUnlessToldToResetIt) {
    GameObject& shelf = scene.CreateObject("Shelf");
    GameObject* kept = pool.Get("Particle", "smoke", &shelf.transform(), false);
    GameObject* sent = pool.Get("Particle", "smoke", &shelf.transform(), false);

    EXPECT_EQ(pool.Recycle(kept, false), kept);
    EXPECT_EQ(pool.Recycle(sent, true), sent);
    EXPECT_EQ(kept->parent(), &shelf);
    EXPECT_FALSE(kept->activeSelf());
    EXPECT_EQ(sent->parent(), &pool.GetTrans()->gameObject());
    EXPECT_FALSE(sent->activeSelf());

    GameObject& stand = scene.CreateObject("Stand");
    // kept was recycled before sent, so it is the next one out.
    EXPECT_EQ(pool.Get("Particle", "smoke", &stand.transform(), false), kept);
    EXPECT_EQ(kept->parent(), &stand) << "a reused object moves under the new parent";
}

TEST_F(ObjectPoolTest, OnlyAResetGetZeroesTheLocalPositionAndRotation) {
    GameObject& shelf = scene.CreateObject("Shelf");
    // The offset makes local and world positions differ: if re-parenting kept the world position,
    // the object's local x would change from 1 to -4.
    shelf.transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    const glm::vec3 moved{1.0f, 2.0f, 3.0f};
    const glm::vec3 turned{0.0f, 90.0f, 0.0f};
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "no reset");
        GameObject* o = pool.Get("Particle", "smoke", false);
        o->transform().SetLocalPosition(moved);
        o->transform().SetLocalEulerAngles(turned);
        pool.Recycle(o, true);
        ASSERT_EQ(pool.Get("Particle", "smoke", &shelf.transform(), reset), o);
        if (reset) {
            EXPECT_EQ(o->transform().localPosition(), glm::vec3(0.0f));
            EXPECT_NEAR(glm::angle(o->transform().localRotation()), 0.0f, 1e-5f);
        } else {
            EXPECT_EQ(o->transform().localPosition(), moved) << "re-parenting keeps the local placement";
            EXPECT_NEAR(o->transform().localEulerAngles().y, 90.0f, 1e-3f);
        }
        // Leaves the object idle again, so the next pass reuses it instead of making a second one.
        pool.Recycle(o, true);
    }
    GameObject* fresh = pool.Get("Coin", &shelf.transform(), false);
    EXPECT_EQ(fresh->transform().localPosition(), glm::vec3(0.0f, 2.0f, 0.0f))
        << "a new instance sits where its template says, under its parent";
}

TEST_F(ObjectPoolTest, AnInactiveTemplateRootComesOutActive) {
    Resources::AddTemplate("Prefab/Fx/Hidden", R"({"active": false})");
    GameObject* o = pool.Get("Fx", "Hidden", false);
    ASSERT_NE(o, nullptr);
    // activeInHierarchy also needs the parents to be active, so this covers the pool root as well
    // as the object.
    EXPECT_TRUE(o->activeInHierarchy());
}

// A failed load must leave the pool as it was, with no empty entry in GODic and no child under the
// root.
TEST_F(ObjectPoolTest, AMissingTemplateGivesNothingAndIsNotCached) {
    engine::LogCapture capture;
    EXPECT_EQ(pool.Get("Particle", "fire", false), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Failed Load_Prefab from Prefab/Particle/fire"));
    EXPECT_EQ(pool.GODic.count("Particle/fire"), 0u);
    EXPECT_EQ(pool.GetTrans()->gameObject().childCount(), 0u);
}

// Filed twice, one object would go to two callers at once. The queue stays at one entry, so the
// second Get makes a new instance.
TEST_F(ObjectPoolTest, AnObjectRecycledTwiceIsHandedOutOnce) {
    GameObject* o = pool.Get("Particle", "smoke", false);
    pool.Recycle(o, true);
    pool.Recycle(o, true);
    EXPECT_EQ(pool.poolDic["Particle/smoke(Clone)"].size(), 1u);
    EXPECT_EQ(pool.Get("Particle", "smoke", false), o);
    EXPECT_NE(pool.Get("Particle", "smoke", false), o);
}

TEST_F(ObjectPoolTest, AForeignObjectIsFiledUnderItsOwnName) {
    GameObject& loose = scene.CreateObject("Particle/smoke");
    pool.Recycle(&loose, false);
    EXPECT_EQ(pool.poolDic["Particle/smoke"].size(), 1u);
    GameObject* got = pool.Get("Particle", "smoke", false);
    EXPECT_NE(got, &loose) << "only a name equal to the pool key is found";

    // Get searches under "Particle/smoke(Clone)", so the rename makes the object findable although
    // the pool did not create it. Its earlier filing under the old name does not stop it from
    // being filed again.
    loose.SetName("Particle/smoke(Clone)");
    pool.Recycle(&loose, true);
    EXPECT_EQ(pool.Get("Particle", "smoke", false), &loose);
}

TEST_F(ObjectPoolTest, ClearLeavesIdleObjectsPooled) {
    GameObject* o = pool.Get("Particle", "smoke", false);
    pool.Recycle(o, true);
    // Gives the emptiness check below something to prove: Clear empties allPoolDic but leaves
    // poolDic, where the object waits.
    pool.allPoolDic["anything"].push_back(o);
    pool.Clear();
    EXPECT_TRUE(pool.allPoolDic.empty());
    EXPECT_EQ(pool.Get("Particle", "smoke", false), o);
}

}  // namespace
