/*
 * Parses templates from JSON text, instantiates them and checks the objects that result: their
 * structure, placement, resolved references and the order in which their components wake. Probe
 * components note what they see in Awake and add to a shared log, which is how the tests tell that
 * loading finished before waking began. Copying a live object goes back to the template node it
 * came from, so run-time changes to components are left behind. The last test stands outside the
 * fixture because it needs no scene to be active.
 */
#include "engine/data/TemplateInstantiate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/data/Resources.h"
#include "unit/engine/data/TemplateTestSupport.h"

namespace engine {
namespace {

using testing::Probe;
using testing::ProbeLog;
using testing::Tag;
using testing::TemplateTest;

class InstantiateTest : public TemplateTest {
protected:
    // The path labels the template in logged errors, with .json added, as in "Prefab/Test.json: R
    // (Probe)".
    std::shared_ptr<const Template> Parse(const char* text, const char* path = "Prefab/Test") {
        auto made = Template::Parse(text, path);
        EXPECT_NE(made, nullptr);
        return made;
    }
};

TEST_F(InstantiateTest, MakesAnIndependentDeepCopyOfTheWholeTree) {
    auto made = Parse(R"({"name": "Root", "layer": "Product", "children": [
        {"name": "a", "position": [1, 2, 3], "components": [{"type": "Probe", "fields": {"value": 5}},
                                                             {"type": "Tag", "fields": {"text": "t"}}]},
        {"name": "b", "active": false, "layer": "Ray", "children": [{"name": "c", "scale": 3}]}
    ]})");
    GameObject* first = Instantiate(*made);
    GameObject* second = Instantiate(*made);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "Root");
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(first->layer(), Layers::Find("Product"));
    ASSERT_EQ(first->childCount(), 2u);
    GameObject* a = first->Find("a");
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(1, 2, 3));
    ASSERT_NE(a->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(a->GetComponent<Probe>()->value, 5);
    EXPECT_EQ(a->GetComponent<Tag>()->text, "t");
    EXPECT_FALSE(first->Find("b")->activeSelf());
    EXPECT_EQ(first->Find("b")->layer(), Layers::Find("Ray"));
    // A single number for the scale applies to all three axes.
    EXPECT_EQ(first->Find("b/c")->transform().localScale(), glm::vec3(3));

    // Changing one copy must not show in the other; both read 5 until here.
    a->GetComponent<Probe>()->value = 99;
    EXPECT_EQ(second->Find("a")->GetComponent<Probe>()->value, 5);
}

TEST_F(InstantiateTest, ComponentsWakeOnlyAfterEveryFieldIsLoadedAndEveryReferenceResolved) {
    // The root's probe points at an object made after it; both must be finished when the root wakes.
    auto made = Parse(R"({"name": "Root",
        "components": [{"type": "Probe", "fields": {"value": 1, "target": "Late/Leaf"}}],
        "children": [{"name": "Late", "children": [
            {"name": "Leaf", "components": [{"type": "Probe", "fields": {"value": 2, "target": ""}}]}]}]})");
    GameObject* root = Instantiate(*made);
    ASSERT_NE(root, nullptr);
    const Probe* top = root->GetComponent<Probe>();
    const Probe* leaf = root->Find("Late/Leaf")->GetComponent<Probe>();
    EXPECT_EQ(top->valueAtAwake, 1);
    // The leaf is created after the root and wakes after it, yet the root already sees it, with
    // its value 2 loaded. That takes separate passes: create, load and resolve everything, then
    // wake.
    EXPECT_EQ(top->targetAtAwake, root->Find("Late/Leaf"));
    EXPECT_EQ(top->targetValueAtAwake, 2);
    EXPECT_EQ(leaf->targetAtAwake, root) << "\"\" names the root";
    // Waking goes from the parent down, and each object gets both calls before its child gets the
    // first. "Late" has no probe and leaves no entry.
    EXPECT_EQ(ProbeLog(),
              (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "Leaf.Awake", "Leaf.OnEnable"}));
}

TEST_F(InstantiateTest, AnUnknownComponentIsReportedOnceAndTheObjectIsMadeWithoutIt) {
    auto made = Parse(R"({"name": "Win_Shop", "children": [{"name": "Buy", "components": [
        {"type": "Probe", "fields": {"value": 3}}, {"type": "Buton"}, {"type": "Tag"}]}]})",
                      "ui/Win_Shop");
    GameObject* first = Instantiate(*made);
    // The second copy is there to show that the error is not logged again for each instance.
    GameObject* second = Instantiate(*made);
    for (GameObject* copy : {first, second}) {
        GameObject* buy = copy->Find("Buy");
        ASSERT_NE(buy, nullptr);
        // The probe before the unknown component and the tag after it both survive, so loading
        // goes on past the failure.
        EXPECT_EQ(buy->components().size(), 2u);
        EXPECT_EQ(buy->GetComponent<Probe>()->value, 3);
        EXPECT_NE(buy->GetComponent<Tag>(), nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "ui/Win_Shop.json: Win_Shop/Buy (Buton): unknown component type"));
}

TEST_F(InstantiateTest, ADisabledComponentWakesButIsNotEnabled) {
    auto made = Parse(R"({"name": "R", "components": [{"type": "Probe", "enabled": false}]})");
    GameObject* root = Instantiate(*made);
    EXPECT_FALSE(root->GetComponent<Probe>()->enabled());
    // The enabled flag holds back OnEnable but not Awake.
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"R.Awake"}));
}

TEST_F(InstantiateTest, NothingWakesUnderAnInactiveParentOrInAnInactiveRootUntilActivated) {
    auto active = Parse(R"({"name": "A", "components": [{"type": "Probe"}]})");
    auto inactive = Parse(R"({"name": "I", "active": false, "components": [{"type": "Probe"}]})");
    GameObject& parent = scene.CreateObject("Parent");
    // The parent is inactive before the copy is made, so the copy has no moment in which it could
    // wake.
    parent.SetActive(false);
    GameObject* underParent = Instantiate(*active, &parent);
    GameObject* sleeping = Instantiate(*inactive);
    EXPECT_EQ(underParent->parent(), &parent);
    // The copy's own flag stays true; only the parent holds it back.
    EXPECT_TRUE(underParent->activeSelf());
    EXPECT_FALSE(sleeping->activeSelf());
    EXPECT_TRUE(ProbeLog().empty());
    parent.SetActive(true);
    sleeping->SetActive(true);
    // Nothing was lost while asleep: each activation delivers the postponed calls, in the order
    // the two were activated.
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "I.Awake", "I.OnEnable"}));
}

TEST_F(InstantiateTest, TheTemplatePlacementIsLocalToTheParentUnlessTheWorldPositionStays) {
    auto made = Parse(R"({"name": "R", "position": [1, 0, 0]})");
    GameObject& parent = scene.CreateObject("Parent");
    // An offset of 10 and a scale of 2 make the two placements easy to tell apart.
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale(glm::vec3(2));
    GameObject* local = Instantiate(*made, &parent);
    GameObject* world = Instantiate(*made, &parent, true);
    EXPECT_EQ(local->transform().localPosition(), glm::vec3(1, 0, 0));
    // Taken as local, x = 1 is doubled by the parent's scale and shifted: 10 + 2 * 1 = 12.
    EXPECT_EQ(local->transform().position(), glm::vec3(12, 0, 0));
    // Here 1 is the world x, so the local position has to undo the parent: (1 - 10) / 2 = -4.5.
    // The scale is undone likewise, 1 / 2 = 0.5, to keep the world size.
    EXPECT_NEAR(world->transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(world->transform().localScale().x, 0.5f, 1e-5f);
    EXPECT_EQ(parent.GetChild(1), world) << "the copy goes last among the parent's children";
}

TEST_F(InstantiateTest, ReferencesInsideANestedTemplateStartFromThatTemplatesRoot) {
    Resources::AddTemplate("ui/Prefab/WindowClose", R"({"children": [
        {"name": "Icon", "components": [{"type": "Probe", "fields": {"value": 8}}]},
        {"name": "Button", "components": [{"type": "Probe", "fields": {"target": "Icon"}}]}]})");
    // The window has an Icon of its own beside the nested one, so a path followed from the wrong
    // root finds the wrong object instead of nothing.
    auto made = Parse(R"({"name": "Win_X", "children": [
        {"name": "Icon"},
        {"name": "Close", "template": "ui/Prefab/WindowClose",
         "components": [{"type": "Probe", "fields": {"target": "Icon"}}]}]})",
                      "ui/Win_X");
    GameObject* root = Instantiate(*made);
    const Probe* inner = root->Find("Close/Button")->GetComponent<Probe>();
    // Button belongs to the nested template, so its "Icon" is looked up under Close.
    EXPECT_EQ(inner->target, root->Find("Close/Icon"));
    EXPECT_EQ(inner->targetValueAtAwake, 8);
    // The component the window itself adds to the nested root is written from the window's root.
    EXPECT_EQ(root->Find("Close")->GetComponent<Probe>()->target, root->Find("Icon"));
}

TEST_F(InstantiateTest, AReferenceToAMissingObjectIsReportedAndAssignedNothing) {
    auto made = Parse(R"({"name": "R", "components": [{"type": "Probe", "fields": {"target": "Nope"}}]})");
    GameObject* root = Instantiate(*made);
    const Probe* probe = root->GetComponent<Probe>();
    // This flag tells a reference that was set to null from one that was never set at all.
    EXPECT_TRUE(probe->targetAssigned);
    EXPECT_EQ(probe->target, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Test.json: R (Probe): target: no object at \"Nope\""));
}

TEST_F(InstantiateTest, CopyingALiveObjectRemakesItsTemplateNodeWithTheOriginalsPlacement) {
    // The target path starts at the template's root, not at the object holding the probe, hence
    // "Body/Shine" on Body itself.
    auto made = Parse(R"({"name": "Coin", "children": [
        {"name": "Body", "components": [{"type": "Probe", "fields": {"value": 4, "target": "Body/Shine"}}],
         "children": [{"name": "Shine"}]}]})");
    GameObject* original = Instantiate(*made);
    // The name and placement are changed on the live object because these are the two things a
    // copy takes from it rather than from the template.
    original->SetName("Particle/coin(Clone)");
    original->transform().SetLocalPosition({5, 6, 7});
    original->Find("Body")->GetComponent<Probe>()->value = 40;  // a run-time change
    original->Find("Body")->AddComponent<Tag>();                // a run-time component
    GameObject& parent = scene.CreateObject("Pool");

    GameObject* copy = Instantiate(*original, &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &parent);
    EXPECT_EQ(copy->name(), "Particle/coin(Clone)");
    EXPECT_EQ(copy->transform().localPosition(), glm::vec3(5, 6, 7));
    const Probe* probe = copy->Find("Body")->GetComponent<Probe>();
    EXPECT_EQ(probe->value, 4) << "the template's value, not the run-time one";
    EXPECT_EQ(copy->Find("Body")->GetComponent<Tag>(), nullptr);
    // The path is resolved afresh inside the copy; carrying the pointer over would leave it aimed
    // at the original's Shine.
    EXPECT_EQ(probe->target, copy->Find("Body/Shine")) << "references point into the copy";

    // A part of an instance copies on its own, from its own template node.
    GameObject* body = Instantiate(*original->Find("Body"));
    ASSERT_NE(body, nullptr);
    // Without a parent argument the copy becomes a root, although the original Body sits under
    // Coin.
    EXPECT_EQ(body->parent(), nullptr);
    EXPECT_EQ(body->GetComponent<Probe>()->value, 4);
    EXPECT_NE(body->Find("Shine"), nullptr);
}

TEST_F(InstantiateTest, CopyingAnObjectThatCameFromNoTemplateGivesNothing) {
    // An object created directly in the scene has no template node on record to be remade from.
    GameObject& plain = scene.CreateObject("Plain");
    EXPECT_EQ(Instantiate(plain), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Plain\" was not made from a template"));
}

TEST_F(InstantiateTest, SweepingForgetsDestroyedObjectsAndKeepsTheLiveOnesCopyable) {
    auto made = Parse(R"({"name": "R", "children": [{"name": "c"}]})");
    std::vector<GameObject*> made5;
    for (int i = 0; i < 5; ++i)
        made5.push_back(Instantiate(*made));
    // Every object is recorded, not just each root: five copies of two objects make 10.
    EXPECT_EQ(TemplateOrigins::Global().size(), 10u);
    // Destroying a root takes its child along, so two destroyed roots remove four records and
    // leave 6. They are picked from between survivors, so the sweep has to close gaps.
    scene.Destroy(*made5[1]);
    scene.Destroy(*made5[3]);
    TemplateOrigins::Global().Sweep();
    EXPECT_EQ(TemplateOrigins::Global().size(), 6u);
    // The right count is not enough: each survivor must still lead to its own node, which the
    // copied child "c" confirms.
    for (int i : {0, 2, 4}) {
        GameObject* copy = Instantiate(*made5[static_cast<size_t>(i)]);
        ASSERT_NE(copy, nullptr) << i;
        EXPECT_NE(copy->Find("c"), nullptr);
    }
    // The children's records survive the sweep too, so a part can still be copied on its own.
    EXPECT_NE(Instantiate(*made5[4]->Find("c")), nullptr);
}

TEST_F(InstantiateTest, ASceneTemplatePutsItsChildrenAtTheTopBeforeAnyOfThemWakes) {
    // The first root's probe looks for the second root when it wakes.
    class Seeker : public Component {
    public:
        // Stays false unless the later sibling is already in the scene when First wakes.
        bool sawOther = false;
        void Awake() override { sawOther = scene().Find("Second") != nullptr; }
    };
    // The type must be registered before the scene loads, or its name would count as an unknown
    // component.
    ComponentRegistry::Global().Register<Seeker>("Seeker");
    Resources::AddTemplate("Scene/Main", R"({"children": [
        {"name": "First", "components": [{"type": "Seeker"}]},
        {"name": "Second", "active": false, "components": [{"type": "Probe"}]},
        {"name": "Third", "children": [{"name": "x"}]}]})");
    // An object already in the scene takes root 0, so the loaded ones are expected from index 1.
    scene.CreateObject("Existing");
    ASSERT_TRUE(LoadSceneTemplate("Scene/Main"));
    // Existing plus the three children make four; the template's own root does not appear in the
    // scene.
    ASSERT_EQ(scene.rootCount(), 4u);
    EXPECT_EQ(scene.GetRoot(1)->name(), "First");
    EXPECT_EQ(scene.GetRoot(2)->name(), "Second");
    EXPECT_EQ(scene.GetRoot(3)->name(), "Third");
    // Second is inactive, so this also shows that a search of the scene finds inactive objects.
    EXPECT_TRUE(scene.Find("First")->GetComponent<Seeker>()->sawOther);
    EXPECT_FALSE(scene.Find("Second")->activeSelf());
    // The only probe is on Second, which is inactive and therefore must not have woken.
    EXPECT_TRUE(ProbeLog().empty());
    EXPECT_NE(scene.Find("Third/x"), nullptr);

    EXPECT_FALSE(LoadSceneTemplate("Scene/Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene template \"Scene/Missing\""));
}

TEST(InstantiateWithoutScene, GivesNothingAndSaysWhy) {
    LogCapture log;
    auto made = Template::Parse(R"({"name": "R"})", "Prefab/R");
    ASSERT_NE(made, nullptr);
    // A precondition: a scene left active by another test would make the null result below
    // meaningless.
    ASSERT_EQ(Scene::Active(), nullptr);
    EXPECT_EQ(Instantiate(*made), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene"));
}

}  // namespace
}  // namespace engine
