/*
 * Drives a scene through ticks and tree changes and checks what its components and transforms
 * report. Small components write to a shared log from their callbacks, so one vector comparison
 * covers both which calls ran and their order. Where the engine keeps derived state (active flags,
 * world matrices, the list of components to update), the tests change the tree step by step and
 * compare the kept value with one worked out from the parent chain or written out by hand. Many
 * tests clear the log after setup, because adding a component already records entries.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Records every lifecycle call with its object's name.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& log) : m_log(log) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* what) { m_log.push_back(gameObject().name() + "." + what); }
    std::vector<std::string>& m_log;
};

class SceneTest : public ::testing::Test {
protected:
    // Time is static and shared by all tests in the process, so it is reset before each one; the
    // exact totals and the frame count of 2 in the time test depend on starting from zero.
    void SetUp() override { Time::Reset(); }
    std::vector<std::string> log;  // outlives the scene, whose teardown still records OnDisable/OnDestroy
    Scene scene;
};

// Awake and OnEnable run inside AddComponent, before any tick. Start waits for the first tick and
// runs once, ahead of that tick's Update, so the second tick adds only Update and LateUpdate.
TEST_F(SceneTest, LifecycleRunsAwakeEnableStartUpdateInThatOrder) {
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Recorder>(log);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                             "a.Update", "a.LateUpdate"}));
}

// Adding a component under an inactive parent must record nothing, not even Awake. Activation then
// delivers Awake and OnEnable at once, without a tick. The object is switched off again before a
// tick comes, so the last entry staying at OnDisable shows that Start was not delivered late.
TEST_F(SceneTest, ComponentsOnAnInactiveObjectWakeWhenItIsActivated) {
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = parent.CreateChild("c");
    parent.SetActive(false);
    child.AddComponent<Recorder>(log);
    scene.Tick(0.1f);
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(log.back(), "c.OnDisable");
    scene.Tick(0.1f);
    EXPECT_EQ(log.back(), "c.OnDisable");  // never started while inactive
}

// The recorders are added in the order b, a1, a, which differs from tree order, so the expected
// log cannot come from insertion order. The first tick is thrown away because it also holds the
// Start calls. All Updates finish before the first LateUpdate.
TEST_F(SceneTest, UpdateOrderIsDepthFirstInTreeOrder) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    GameObject& a1 = a.CreateChild("a1");
    b.AddComponent<Recorder>(log);
    a1.AddComponent<Recorder>(log);
    a.AddComponent<Recorder>(log);
    scene.Tick(0.1f);
    log.clear();
    scene.Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a1.Update", "b.Update", "a.LateUpdate",
                                             "a1.LateUpdate", "b.LateUpdate"}));
}

// Destroys a target object from its Update.
class Destroyer : public Component {
public:
    GameObject* target = nullptr;
    void Update() override {
        if (target) scene().Destroy(*target);
        // Cleared so that the next Update does not reach through a pointer to an object that has
        // been freed.
        target = nullptr;
    }
};

// Two orders are pinned here. Start follows the order in which the recorders were added (kid
// before victim), while teardown goes from the parent down, with OnDisable before OnDestroy on
// each object. No victim.Update or kid.Update appears, although both had started in the same tick.
// The killer is created first so that its Update comes before theirs.
TEST_F(SceneTest, DestroyDuringAFrameStopsUpdatesAtOnceAndFreesAtTheEnd) {
    GameObject& killer = scene.CreateObject("killer");
    GameObject& victim = scene.CreateObject("victim");
    victim.CreateChild("kid").AddComponent<Recorder>(log);
    victim.AddComponent<Recorder>(log);
    killer.AddComponent<Destroyer>().target = &victim;
    log.clear();
    scene.Tick(0.1f);  // Start phase for all, then killer's Update destroys the victim before its Update
    EXPECT_EQ(log, (std::vector<std::string>{"kid.Start", "victim.Start", "victim.OnDisable",
                                             "victim.OnDestroy", "kid.OnDisable", "kid.OnDestroy"}));
    EXPECT_EQ(scene.Find("victim"), nullptr);
    EXPECT_EQ(scene.rootCount(), 1u);
}

// With the world placement kept, the local x becomes (4 - 10) / 2 = -3, and the local scale has to
// shrink to 0.5 for the world scale to stay 1. Detaching with false keeps the local values
// instead, so -3 is now the world x. The item ends as the second root, hence sibling index 1.
TEST_F(SceneTest, ReparentKeepsWorldPlacementOrLocalOnRequest) {
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& item = scene.CreateObject("item");
    item.transform().SetLocalPosition({4, 2, 0});

    item.transform().SetParent(&parent.transform(), true);
    EXPECT_NEAR(item.transform().position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(item.transform().localPosition().x, -3.0f, 1e-5f);
    EXPECT_NEAR(item.transform().lossyScale().x, 1.0f, 1e-5f);

    item.transform().SetParent(nullptr, false);
    EXPECT_NEAR(item.transform().position().x, -3.0f, 1e-5f);
    EXPECT_EQ(item.GetSiblingIndex(), 1);
}

// Paths given to an object are relative to it and leave out its own name, and an empty path finds
// the object itself; paths given to the scene start at a root's name. The search by type skips
// objects hidden by a parent unless true is passed.
TEST_F(SceneTest, FindByPathAndByComponentType) {
    GameObject& root = scene.CreateObject("Canvas");
    GameObject& panel = root.CreateChild("Panel");
    GameObject& button = panel.CreateChild("Btn");
    button.AddComponent<Recorder>(log);
    EXPECT_EQ(root.Find("Panel/Btn"), &button);
    EXPECT_EQ(root.Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(scene.Find("Canvas/Panel/Btn"), &button);
    EXPECT_EQ(button.Path(), "Canvas/Panel/Btn");
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), button.GetComponent<Recorder>());
    panel.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), button.GetComponent<Recorder>());
}

// root > a > b > c, and a second root r with child s: a tree to move things around in.
struct TwoTrees {
    // Each object is made from a member initialised before it, and members are initialised in the
    // order they are declared, so the declarations below must keep this order. The tests also
    // unpack the struct by position, which depends on the same order.
    explicit TwoTrees(Scene& scene)
        : root(scene.CreateObject("root")),
          a(root.CreateChild("a")),
          b(a.CreateChild("b")),
          c(b.CreateChild("c")),
          r(scene.CreateObject("r")),
          s(r.CreateChild("s")) {}
    GameObject& root;
    GameObject& a;
    GameObject& b;
    GameObject& c;
    GameObject& r;
    GameObject& s;
};

// What activeInHierarchy must say: every object up to the root active.
bool ActiveUpTheChain(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf()) return false;
    }
    return true;
}

TEST_F(SceneTest, ActiveInHierarchyFollowsFlagsAndMovesAnywhereInTheTree) {
    TwoTrees trees(scene);
    auto& [root, a, b, c, r, s] = trees;
    GameObject* all[] = {&root, &a, &b, &c, &r, &s};
    // One step of the table: with `object` set, its own flag becomes `active`; with `object` null,
    // `moved` goes under `moveUnder`, and a null `moveUnder` makes it a root.
    struct Change {
        GameObject* object;
        bool active;
        GameObject* moveUnder;  // applied when `object` is null
        GameObject* moved;
    };
    const Change changes[] = {
        {&a, false, nullptr, nullptr},  // hides b and c
        {&c, false, nullptr, nullptr},  // c off under a hidden parent
        {&a, true, nullptr, nullptr},   // b back, c stays off
        {&c, true, nullptr, nullptr},
        {&r, false, nullptr, nullptr},
        {nullptr, false, &s, &b},       // b (with c) moves under the hidden s
        {nullptr, false, nullptr, &b},  // back to a root of its own
        {&root, false, nullptr, nullptr},
        {nullptr, false, &root, &s},  // s from under the hidden r to under the hidden root
        {&root, true, nullptr, nullptr},
    };
    // Not part of `all`, so it is checked separately in the loop. It starts out active and is
    // never switched itself, so its state changes only if changes to s, r and root are passed down
    // to it.
    GameObject& late = s.CreateChild("late");  // made while its parents are active
    for (size_t i = 0; i < std::size(changes); ++i) {
        const Change& change = changes[i];
        if (change.object) {
            change.object->SetActive(change.active);
        } else {
            change.moved->Reparent(change.moveUnder);
        }
        for (const GameObject* object : all)
            EXPECT_EQ(object->activeInHierarchy(), ActiveUpTheChain(*object))
                << object->name() << " after " << i;
        EXPECT_EQ(late.activeInHierarchy(), ActiveUpTheChain(late)) << "late after " << i;
    }
    // An object created under a hidden parent must start out hidden, since no later change comes
    // along to correct it.
    r.SetActive(false);
    EXPECT_FALSE(r.CreateChild("under a hidden parent").activeInHierarchy());
}

// What localToWorldMatrix must say: the local matrices multiplied from the root down.
glm::mat4 WorldUpTheChain(const GameObject& object) {
    glm::mat4 world = object.transform().localMatrix();
    for (const GameObject* o = object.parent(); o; o = o->parent())
        world = o->transform().localMatrix() * world;
    return world;
}

TEST_F(SceneTest, KeptWorldMatricesFollowEveryChangeAboveThem) {
    // Every world matrix is read after each change, so a kept one that misses a change shows.
    TwoTrees trees(scene);
    auto& [root, a, b, c, r, s] = trees;
    GameObject* all[] = {&root, &a, &b, &c, &r, &s};
    // The steps build on one another and mix local setters, world setters and moves between
    // parents. Most of them touch an object above others, so the descendants' kept values must be
    // dropped as well as its own.
    const std::function<void()> changes[] = {
        [&] {
            root.transform().SetLocalPosition({1, 2, 3});
        },
        [&] {
            a.transform().SetLocalEulerAngles({0, 90, 0});
        },
        [&] {
            b.transform().SetLocalScale({2, 1, 0.5f});
        },
        [&] {
            c.transform().SetLocalPosition({0, 1, 0});
        },
        [&] {
            a.transform().SetLocalRotation(Transform::QuatFromEuler({30, 0, 10}));
        },
        [&] { b.Reparent(&s); },  // b and c now under r's placement
        [&] {
            r.transform().SetLocalPosition({-5, 0, 0});
        },
        [&] {
            c.transform().SetPosition({7, 7, 7});
        },
        [&] {
            c.transform().SetRotation(Transform::QuatFromEuler({0, 45, 0}));
        },
        [&] { b.transform().SetParent(&a.transform(), true); },
        [&] {
            root.transform().SetLocalScale({3, 3, 3});
        },
        [&] { s.transform().SetParent(nullptr, false); },
        [&] {
            b.transform().SetEulerAngles({0, 0, 90});
        },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        for (const GameObject* object : all) {
            // The expected rotation multiplies local rotations only, so the uneven scale given to
            // b does not enter into it.
            glm::quat rotation = object->transform().localRotation();
            for (const GameObject* o = object->parent(); o; o = o->parent())
                rotation = o->transform().localRotation() * rotation;
            const glm::quat kept = object->transform().rotation();
            // A quaternion and its negative are the same rotation, so the dot product may be 1 or
            // -1; the absolute value accepts both.
            EXPECT_NEAR(std::abs(glm::dot(kept, rotation)), 1.0f, 1e-4f)
                << object->name() << " after change " << i;
        }
        // Every other change only the rotations are read: a kept matrix and a kept rotation go stale apart.
        if (i % 2 == 1) continue;
        for (const GameObject* object : all) {
            const glm::mat4 kept = object->transform().localToWorldMatrix();
            const glm::mat4 expected = WorldUpTheChain(*object);
            for (int col = 0; col < 4; ++col) {
                for (int row = 0; row < 4; ++row)
                    EXPECT_NEAR(kept[col][row], expected[col][row], 1e-4f)
                        << object->name() << " after change " << i;
            }
        }
    }
}

// Names the objects whose Update a tick runs, in order.
class Ticker : public Component {
public:
    explicit Ticker(std::vector<std::string>& log) : m_log(log) {}
    void Update() override { m_log.push_back(gameObject().name()); }

private:
    std::vector<std::string>& m_log;
};

// Turns an object on or off from its own Update, during the frame.
class Switcher : public Component {
public:
    GameObject* target = nullptr;
    bool on = true;
    // The target is cleared after use, so the switch happens in one frame and later ticks leave
    // the object alone.
    void Update() override {
        if (target) target->SetActive(on);
        target = nullptr;
    }
};

TEST_F(SceneTest, EachFrameUpdatesWhatAWalkOfTheTreeAtItsStartFinds) {
    // The scene keeps its list of components between frames: every change to the tree must reach it.
    TwoTrees trees(scene);
    auto& [root, a, b, c, r, s] = trees;
    for (GameObject* object : {&root, &a, &b, &c, &r, &s})
        object->AddComponent<Ticker>(log);
    // A plain component overrides nothing and logs nothing, so it must not disturb the order of
    // the others.
    root.AddComponent<Component>();  // does nothing each frame
    Switcher& switcher = scene.CreateObject("switcher").AddComponent<Switcher>();
    GameObject* added = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> updated;
    };
    // Each step starts from the tree the previous one left. Removing a's ticker, for example,
    // leaves a itself in place, so its child "new" still updates. Before the switcher step r is
    // turned off ahead of the tick, so that frame logs only root and new; r is back in the frame
    // after.
    const Step steps[] = {
        {"nothing", [] {}, {"root", "a", "b", "c", "r", "s"}},
        {"a turned off", [&] { a.SetActive(false); }, {"root", "r", "s"}},
        {"a turned on", [&] { a.SetActive(true); }, {"root", "a", "b", "c", "r", "s"}},
        {"b moved under s", [&] { b.Reparent(&s); }, {"root", "a", "r", "s", "b", "c"}},
        {"r first", [&] { r.SetAsFirstSibling(); }, {"r", "s", "b", "c", "root", "a"}},
        {"a child added",
         [&] {
             added = &a.CreateChild("new");
             added->AddComponent<Ticker>(log);
         },
         {"r", "s", "b", "c", "root", "a", "new"}},
        {"s destroyed", [&] { scene.Destroy(s); }, {"r", "root", "a", "new"}},
        {"a ticker removed", [&] { scene.Destroy(*a.GetComponent<Ticker>()); }, {"r", "root", "new"}},
        // Turned on during a frame: from the next one on, as a walk at the frame's start would find it.
        {"r turned off and back on from an Update",
         [&] {
             r.SetActive(false);
             switcher.target = &r;
         },
         {"root", "new"}},
        {"after", [] {}, {"r", "root", "new"}},
    };
    scene.Tick(0.1f);  // everything starts
    for (const Step& step : steps) {
        step.change();
        log.clear();
        scene.Tick(0.1f);
        EXPECT_EQ(log, step.updated) << step.what;
    }
}

// From a, b, c, moving c to the front gives c, a, b, and moving a to the end gives c, b, a.
TEST_F(SceneTest, SiblingOrderCanBeChanged) {
    GameObject& p = scene.CreateObject("p");
    GameObject& a = p.CreateChild("a");
    GameObject& b = p.CreateChild("b");
    GameObject& c = p.CreateChild("c");
    c.SetAsFirstSibling();
    a.SetAsLastSibling();
    EXPECT_EQ(p.GetChild(0), &c);
    EXPECT_EQ(p.GetChild(1), &b);
    EXPECT_EQ(p.GetChild(2), &a);
}

// Accepting the move would make a and b each other's parent, a loop cut off from the scene's roots
// on which any walk up the parents would never end.
TEST_F(SceneTest, ReparentingUnderItsOwnChildIsRefused) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = a.CreateChild("b");
    a.Reparent(&b);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(SceneTest, ApplicationEventsReachComponentsOfActiveObjects) {
    scene.CreateObject("on").AddComponent<Recorder>(log);
    GameObject& off = scene.CreateObject("off");
    off.AddComponent<Recorder>(log);
    off.SetActive(false);
    // Drops the Awake, OnEnable and OnDisable entries from the setup, so that the log holds
    // application events alone. The inactive object gets none of them, not even Quit.
    log.clear();
    scene.SendApplicationFocus(false);
    scene.SendApplicationPause(true);
    scene.SendApplicationQuit();
    EXPECT_EQ(log, (std::vector<std::string>{"on.Blur", "on.Pause", "on.Quit"}));
}

// Never finishes by itself, so the count stops only when something outside ends the routine. It
// holds n by reference, so n must live as long as the routine can still be resumed.
Routine CountFrames(int& n) {
    while (true) {
        ++n;
        co_await NextFrame{};
    }
}

TEST_F(SceneTest, DeactivatingAnObjectEndsTheRoutinesOfItsComponents) {
    GameObject& o = scene.CreateObject("o");
    Recorder& r = o.AddComponent<Recorder>(log);
    int n = 0;
    r.StartRoutine(CountFrames(n));
    scene.Tick(0.1f);
    // One count comes from starting the routine, which runs to its first wait, and one from the
    // tick that resumes it.
    EXPECT_EQ(n, 2);
    o.SetActive(false);
    scene.Tick(0.1f);
    EXPECT_EQ(n, 2);
}

// At half speed a 0.2 s tick counts as 0.1 s of scaled time, so two ticks give 0.2 s scaled and
// 0.4 s unscaled.
TEST_F(SceneTest, TimeAdvancesScaledAndUnscaled) {
    Time::SetTimeScale(0.5f);
    scene.Tick(0.2f);
    scene.Tick(0.2f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
    EXPECT_NEAR(Time::time(), 0.2, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.4, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2);
}

// Different Euler angles can describe the same rotation, so the angles that come back may differ
// from those put in; the test compares the quaternions built from both, ignoring sign.
TEST(TransformEuler, AnglesRoundTripThroughTheQuaternion) {
    for (glm::vec3 e :
         {glm::vec3(0, 90, 0), glm::vec3(30, 45, 60), glm::vec3(10, 200, 350), glm::vec3(0, 0, 90)}) {
        const glm::vec3 back = Transform::EulerFromQuat(Transform::QuatFromEuler(e));
        const glm::quat q1 = Transform::QuatFromEuler(e), q2 = Transform::QuatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    // Yaw of 90 degrees turns the forward axis onto +x.
    const glm::vec3 f = Transform::QuatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
