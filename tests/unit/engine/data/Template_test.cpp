/*
 * Feeds JSON text to Template::Parse and checks both the node tree that comes back and the errors
 * that were logged on the way. The fixture supplies the registered Probe and Tag types, an emptied
 * resource store and a capturing log, so tests do not see each other's templates. Tests of nesting
 * first put a base text into Resources under a path, then parse or load another template that
 * refers to that path. Error cases count the captured errors as well as matching their text, so a
 * mistake that is reported twice fails too.
 */
#include "engine/data/Template.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Layers.h"
#include "engine/data/Resources.h"
#include "unit/engine/data/TemplateTestSupport.h"

namespace engine {
namespace {

using testing::TemplateTest;

// Adds nothing to the fixture; it gives the parsing tests a suite name of their own.
class TemplateParseTest : public TemplateTest {};

TEST_F(TemplateParseTest, ReadsNamesFlagsLayersPlacementComponentsAndChildrenInOrder) {
    auto made = Template::Parse(R"({
        "layer": "UI",
        "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
        "components": [{"type": "Probe", "enabled": false, "fields": {"value": 4}}, {"type": "Tag"}],
        "children": [
            {"name": "a", "active": false, "layer": "Ray", "scale": [1, 2, 3]},
            {"name": "b", "children": [{"name": "c"}]}
        ]
    })",
                                "ui/Win_Test");
    ASSERT_NE(made, nullptr);
    const TemplateNode& root = made->root();
    EXPECT_EQ(root.name, "Win_Test");  // the last part of the path when the file names none
    // Compared through Layers::Find, not a number, so the test does not depend on which index a
    // layer name has.
    EXPECT_EQ(root.layer, Layers::Find("UI"));
    EXPECT_EQ(root.position, glm::vec3(1, 2, 3));
    // The dot product of two equal unit quaternions is 1, so one number compares all four parts
    // within rounding. The negated quaternion describes the same rotation but would give -1 and
    // fail here.
    EXPECT_NEAR(glm::dot(root.rotation, Transform::QuatFromEuler({0, 90, 0})), 1.0f, 1e-5f);
    // A single number stands for all three axes, so 2 becomes (2, 2, 2); child a below gives its
    // three axes separately.
    EXPECT_EQ(root.scale, glm::vec3(2));
    // ASSERT ends the test on a wrong size, because the next lines index into the vector and would
    // read past its end.
    ASSERT_EQ(root.components.size(), 2u);
    EXPECT_EQ(root.components[0].type, "Probe");
    EXPECT_FALSE(root.components[0].enabled);
    EXPECT_EQ(root.components[0].fields["value"], 4);
    EXPECT_EQ(root.components[1].type, "Tag");
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_FALSE(root.children[0].active);
    EXPECT_EQ(root.children[0].layer, Layers::Find("Ray"));
    EXPECT_EQ(root.children[0].scale, glm::vec3(1, 2, 3));
    EXPECT_EQ(root.children[1].layer, Layers::Find("UI")) << "a child without a layer takes its parent's";
    // Find takes names joined by slashes, starting below the node it is called on, so the root's
    // own name is not part of the path. Node c has no layer and neither has b, so UI has to travel
    // down two levels.
    ASSERT_NE(root.Find("b/c"), nullptr);
    EXPECT_EQ(root.Find("b/c")->layer, Layers::Find("UI"));
    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(root.Find("b/x"), nullptr);
    // Root, a, b and c: the count includes the root and descends to grandchildren.
    EXPECT_EQ(made->nodeCount(), 4u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// When the text as a whole is unusable the result is null. Mistakes further down in the tree are
// different: the next test still expects a template for them.
TEST_F(TemplateParseTest, TextThatIsNotATemplateGivesNothingAndOneErrorNamingTheFile) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c :
         {Case{R"({"name": "x",)", "ui/Broken.json: not valid JSON"},
          Case{"[1, 2]", "ui/Broken.json: a template must be a JSON object"},
          // A number beyond a double's range is refused, not thrown out of the game.
          Case{R"({"name": "x", "position": [1e999, 0, 0]})", "ui/Broken.json: not valid JSON"}}) {
        // One capture serves the whole loop. Without clearing it, the second case would count two
        // errors and the third three.
        log.Clear();
        EXPECT_EQ(Template::Parse(c.text, "ui/Broken"), nullptr) << c.text;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.text;
        // The path is passed without an extension, yet the message names ui/Broken.json, so the
        // reported file name is the path with .json added.
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << c.text;
    }
}

// Each mistake is reported with the file and the object path, and the rest of the tree still loads.
TEST_F(TemplateParseTest, MistakesInsideTheTreeAreReportedWithTheirPlaceAndSkipped) {
    // The child text is spliced into a children array; expected is the part of the message that
    // must appear, so wording after it is left free.
    struct Case {
        const char* child;
        const char* expected;
    };
    // The place in a message is built from object names. The root has no name in its text and
    // takes T from Prefab/T, so its child shows as T/bad. A fault inside a known component adds
    // the type, as in T/bad (Probe), while a component without a type can only be given by index.
    // The bare 7 has no name to show and appears as GameObject. An override whose path is found
    // reports the object it reached, T/bad/x; one whose path is not found reports the object
    // holding the overrides.
    const Case cases[] = {
        {R"({"name": "bad", "postion": [0, 0, 0]})", "Prefab/T.json: T/bad: unknown key \"postion\""},
        {R"({"name": "bad", "position": [0, 0]})", "Prefab/T.json: T/bad: position: expected an array of 3"},
        {R"({"name": "bad", "components": [{"fields": {}}]})",
         "Prefab/T.json: T/bad: components[0]: expected"},
        {R"({"name": "bad", "components": [{"type": "Probe", "fields": 3}]})",
         "Prefab/T.json: T/bad (Probe): fields: expected an object"},
        {R"({"name": "bad", "children": {"name": "x"}})",
         "Prefab/T.json: T/bad: children: expected an array"},
        {R"({"name": "bad", "layer": true})", "Prefab/T.json: T/bad: layer: expected a layer name"},
        {R"({"name": "bad", "active": "yes"})", "Prefab/T.json: T/bad: active: expected true or false"},
        {R"(7)", "Prefab/T.json: T/GameObject: expected an object"},
        {R"({"name": "bad", "template": "Prefab/Missing"})",
         "Prefab/T.json: T/bad: no template \"Prefab/Missing\""},
        {R"({"name": "bad", "children": [{"name": "x"}], "overrides": [{"path": "y", "active": false}]})",
         "Prefab/T.json: T/bad: overrides: no object at \"y\""},
        {R"({"name": "bad", "children": [{"name": "x"}], "overrides": [{"path": "x", "fields": {"Tag": {}}}]})",
         "Prefab/T.json: T/bad/x: overrides: no component \"Tag\""},
    };
    for (const Case& c : cases) {
        log.Clear();
        // The faulty child comes first and a good sibling second, so good can only be found if
        // parsing carried on past the mistake. For the case 7 the text becomes {"children": [7,
        // {"name": "good", ...}]}.
        const std::string text = std::string(R"({"children": [)") + c.child +
                                 R"(, {"name": "good", "components": [{"type": "Tag"}]}]})";
        auto made = Template::Parse(text, "Prefab/T");
        ASSERT_NE(made, nullptr) << c.child;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << c.child;
        // Exactly one error: a skipped part must not set off follow-up reports, such as a missing
        // template also complaining about its absent children.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.child;
        const TemplateNode* good = made->root().Find("good");
        ASSERT_NE(good, nullptr) << c.child;
        // Finding the node is not enough; its Tag must have been read as well.
        EXPECT_EQ(good->components.size(), 1u) << c.child;
    }
}

TEST_F(TemplateParseTest, ANestedTemplateIsCopiedInWithItsOverridesAndAdditions) {
    // The base has to be stored before the parse below, which resolves its "template" key by this
    // path.
    Resources::AddTemplate("Prefab/Floor/Base", R"({
        "name": "Base",
        "children": [
            {"name": "floor", "components": [{"type": "Probe", "fields": {"value": 1, "label": "base"}}],
             "children": [{"name": "sundries", "children": [{"name": "1"}, {"name": "2", "active": false}]}]}
        ]
    })");
    // The outer object takes the place of the nested root. Override paths start below that root
    // and use the base's names, and field overrides are grouped by component type. Components and
    // children listed beside the template are additions to what the base brings.
    auto made = Template::Parse(R"({
        "template": "Prefab/Floor/Base",
        "name": "Floor_1_2",
        "position": [0, 4, 0],
        "components": [{"type": "Tag", "fields": {"text": "extra"}}],
        "children": [{"name": "Path"}],
        "overrides": [
            {"path": "floor/sundries/2", "active": true},
            {"path": "floor/sundries/1", "active": false, "name": "one"},
            {"path": "floor", "fields": {"Probe": {"value": 7}}}
        ]
    })",
                                "Prefab/Floor/Floor_1_2");
    ASSERT_NE(made, nullptr);
    const TemplateNode& root = made->root();
    EXPECT_EQ(root.name, "Floor_1_2");
    EXPECT_EQ(root.position, glm::vec3(0, 4, 0));
    // The base root has no components, so the Tag added here is the only one.
    ASSERT_EQ(root.components.size(), 1u);
    EXPECT_EQ(root.components[0].type, "Tag");
    // Children from the base come first and the added ones follow, so Path lands at index 1.
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].name, "floor");
    EXPECT_EQ(root.children[1].name, "Path");
    ASSERT_NE(root.Find("floor/sundries/2"), nullptr);
    EXPECT_TRUE(root.Find("floor/sundries/2")->active);
    // The override finds the object by its old name, 1, and renames it, so in the finished tree it
    // answers to one.
    ASSERT_NE(root.Find("floor/sundries/one"), nullptr);
    EXPECT_FALSE(root.Find("floor/sundries/one")->active);
    const TemplateComponent* probe = root.Find("floor")->FindComponent("Probe");
    ASSERT_NE(probe, nullptr);
    // Fields merge key by key: {"value": 1, "label": "base"} overridden with {"value": 7} gives
    // {"value": 7, "label": "base"}. Replacing the whole object would lose the label checked next.
    EXPECT_EQ(probe->fields["value"], 7);
    EXPECT_EQ(probe->fields["label"], "base") << "fields the override leaves alone stay";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The nested template itself is untouched by what the family member changed.
    auto base = Resources::LoadTemplate("Prefab/Floor/Base");
    ASSERT_NE(base, nullptr);
    // Were nodes shared with the base instead of copied, the overrides above would show here as 7
    // and as an active object 2.
    EXPECT_EQ(base->root().Find("floor")->FindComponent("Probe")->fields["value"], 1);
    EXPECT_FALSE(base->root().Find("floor/sundries/2")->active);

    // Unnamed, a family member's root is named after its own file, a nested child after the nested root.
    auto member = Template::Parse(R"({"template": "Prefab/Floor/Base", "children": [
        {"template": "Prefab/Floor/Base"}]})",
                                  "Prefab/Floor/Floor_1_3");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->root().name, "Floor_1_3");
    // The path goes through the added child. The outer root has its own copy of floor too, reached
    // as plain floor.
    EXPECT_NE(member->root().Find("Base/floor"), nullptr);
}

TEST_F(TemplateParseTest, ANestedRootWithoutALayerTakesItsParentsWhileExplicitLayersStay) {
    // Plain names no layer at any level, so its objects depend on where it is nested; Rays settles
    // on Ray at its own root.
    Resources::AddTemplate("ui/Prefab/Plain", R"({"children": [{"name": "inner"}]})");
    Resources::AddTemplate("ui/Prefab/Rays", R"({"layer": "Ray", "children": [{"name": "inner"}]})");
    auto made = Template::Parse(R"({"layer": "UI", "children": [
        {"name": "plain", "template": "ui/Prefab/Plain"},
        {"name": "rays", "template": "ui/Prefab/Rays"},
        {"name": "moved", "template": "ui/Prefab/Plain", "layer": "Product"}
    ]})",
                                "ui/Win_Layers");
    ASSERT_NE(made, nullptr);
    const TemplateNode& root = made->root();
    // UI passes from the outer root to plain and from there to inner, so the layer of a nested
    // child cannot be fixed while Plain is read on its own.
    EXPECT_EQ(root.Find("plain/inner")->layer, Layers::Find("UI"));
    EXPECT_EQ(root.Find("rays")->layer, Layers::Find("Ray"));
    EXPECT_EQ(root.Find("rays/inner")->layer, Layers::Find("Ray"));
    EXPECT_EQ(root.Find("moved")->layer, Layers::Find("Product"));
    // A layer given on the nesting object beats the outer UI and reaches the nested children as
    // well.
    EXPECT_EQ(root.Find("moved/inner")->layer, Layers::Find("Product"));
}

TEST_F(TemplateParseTest, TemplatesThatNestThemselvesAreReportedInsteadOfRecursing) {
    // The two templates nest each other: loading A needs B, and B asks for A while A is still
    // being loaded.
    Resources::AddTemplate("Prefab/A", R"({"children": [{"name": "b", "template": "Prefab/B"}]})");
    Resources::AddTemplate("Prefab/B", R"({"children": [{"name": "a", "template": "Prefab/A"}]})");
    auto a = Resources::LoadTemplate("Prefab/A");
    ASSERT_NE(a, nullptr);
    // The report belongs to the link that closes the circle, object a inside B, and not to A,
    // where loading began.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/B.json: B/a: template \"Prefab/A\" contains itself"));
    ASSERT_NE(a->root().Find("b/a"), nullptr) << "the offending object stays, empty";
    EXPECT_TRUE(a->root().Find("b/a")->children.empty());
}

}  // namespace
}  // namespace engine
