/*
 * Builds render components from JSON templates and reads them back, then tries the renderer that
 * draws nothing. In the template tests, text goes through Make to become a live object whose
 * fields are compared with the JSON; bad values show up in the captured log instead of stopping
 * the build. Mesh names are checked in both directions, and the last test walks one frame from
 * BeginFrame to EndFrame.
 */
#include "engine/render/RenderComponents.h"

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/data/TemplateInstantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UiDraw.h"
#include "unit/engine/data/TemplateTestSupport.h"

namespace engine {
namespace {

class RenderComponentsTest : public testing::TemplateTest {
protected:
    // gtest constructs a fresh fixture for each test, so the types are registered before Make,
    // whose templates refer to components by type string.
    RenderComponentsTest() { RegisterRenderComponents(ComponentRegistry::Global()); }

    GameObject* Make(const char* text) {
        // This path reappears as the prefix of the error messages matched below, so the two must
        // change together.
        auto made = Template::Parse(text, "Prefab/Render");
        EXPECT_NE(made, nullptr);
        // A parse failure does not end the test, because ASSERT cannot be used in a function that
        // returns a value; callers get null.
        return made ? Instantiate(*made) : nullptr;
    }
};

TEST_F(RenderComponentsTest, TemplatesSetEveryVisualField) {
    GameObject* root = Make(R"({"name": "R", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "roundedBox", "color": "#FF0000", "vertexColors": true,
            "texture": "Atlas/Scene/brick", "emission": [0, 0.5, 0, 1], "cornerRadius": 0.25}},
        {"type": "Light", "fields": {"color": "#FFEECC", "intensity": 1.5, "ambient": [0.2, 0.2, 0.3, 1]}},
        {"type": "TextMesh", "fields": {"text": "+5", "size": 0.5, "color": "#FFFFFF", "alignment": "left"}},
        {"type": "Camera", "fields": {"fieldOfView": 40, "near": 1, "far": 200, "main": false,
            "background": "#000000", "cullingMask": ["Default", "Product"], "overInterface": true}}]})");
    ASSERT_NE(root, nullptr);
    const MeshRenderer* mesh = root->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->mesh, PrimitiveMesh::RoundedBox);
    // Six hex digits carry no alpha, which reads as opaque: #FF0000 becomes 1, 0, 0, 1.
    EXPECT_EQ(mesh->material.color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(mesh->material.vertexColors);
    EXPECT_EQ(mesh->material.texture, "Atlas/Scene/brick");
    EXPECT_EQ(mesh->material.emission, (Color{0, 0.5f, 0, 1}));
    EXPECT_EQ(mesh->cornerRadius, 0.25f);

    const Light* light = root->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->intensity, 1.5f);
    EXPECT_EQ(light->ambient, (Color{0.2f, 0.2f, 0.3f, 1}));

    const TextMesh* text = root->GetComponent<TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "+5");
    EXPECT_EQ(text->size, 0.5f);
    EXPECT_EQ(text->alignment, TextAlignment::Left);

    const Camera* camera = root->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView(), 40.0f);
    EXPECT_EQ(camera->nearClipPlane(), 1.0f);
    EXPECT_EQ(camera->farClipPlane(), 200.0f);
    EXPECT_FALSE(camera->isMain());
    EXPECT_TRUE(camera->overInterface());
    EXPECT_EQ(camera->backgroundColor(), (Color{0, 0, 0, 1}));
    // The list of layer names becomes one bit mask, the OR of each layer's own mask.
    EXPECT_EQ(camera->cullingMask(), Layers::Mask("Default") | Layers::Mask("Product"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RenderComponentsTest, EveryMeshHasANameTemplatesCanUse) {
    // The list is kept by hand: a new mesh is covered only once it is added here.
    for (PrimitiveMesh mesh :
         {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder, PrimitiveMesh::Capsule,
          PrimitiveMesh::Cone, PrimitiveMesh::Plane, PrimitiveMesh::Quad, PrimitiveMesh::RoundedBox}) {
        const std::string_view name = PrimitiveMeshName(mesh);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(PrimitiveMeshFromName(name), mesh) << name;
    }
    // Matching is case-sensitive, and a miss gives nullopt instead of a fallback mesh.
    EXPECT_EQ(PrimitiveMeshFromName("Box"), std::nullopt);
}

TEST_F(RenderComponentsTest, AnUnknownNameIsAFieldErrorAndLeavesTheDefault) {
    GameObject* root = Make(R"({"name": "R", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "teapot"}},
        {"type": "TextMesh", "fields": {"alignment": "middle"}}]})");
    // Both components still exist after their bad values, holding what they had by default.
    EXPECT_EQ(root->GetComponent<MeshRenderer>()->mesh, PrimitiveMesh::Box);
    EXPECT_EQ(root->GetComponent<TextMesh>()->alignment, TextAlignment::Center);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Render.json: R (MeshRenderer): mesh: expected box"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Render.json: R (TextMesh): alignment: expected left"));
}

TEST(NullRenderer, CountsFramesAndHasNoPictureToSave) {
    LogCapture log;
    NullRenderer renderer;
    Scene scene;
    UiDrawRecords records;
    renderer.BeginFrame();
    EXPECT_TRUE(renderer.inFrame());
    renderer.DrawScene(scene, records);
    renderer.DrawInterface(records);
    renderer.EndFrame();
    EXPECT_FALSE(renderer.inFrame());
    EXPECT_EQ(renderer.framesEnded(), 1);
    // Refusing is expected here, so it is logged as information and not as an error.
    EXPECT_FALSE(renderer.SaveScreenshot("shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "no screenshot \"shot.png\""));
}

}  // namespace
}  // namespace engine
