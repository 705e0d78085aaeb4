/*
 * Sets up small scenes and checks the draw list SceneFrontEnd makes of them for a backend. Each
 * frame Collect gathers the scene's objects, then Prepare sorts and culls them for one camera and
 * fills a SceneDrawList. Its runs are ranges into one shared array of instances, and its
 * see-through draws point by kind and index into the lists of meshes, texts, canvases and
 * particles. The options say what the backend offers, such as a shadow map or spheres drawn
 * without a mesh. The front end carries state from frame to frame, so when the sun's map is
 * redrawn depends on the frames before.
 */
#include "engine/render/frontend/SceneFrontEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UiDraw.h"

namespace engine {
namespace {

// A camera at the origin looking along +Z (60 degrees tall, 720 x 1280): at depth d it sees 0.58 d up and
// 0.32 d to the side.
class SceneFrontEndTest : public ::testing::Test {
protected:
    // Screen holds state shared by the whole program, so it is reset before and after each test to
    // keep one from changing the next.
    void SetUp() override {
        Screen::Reset();
        camera = &scene.CreateObject("camera").AddComponent<Camera>();
    }
    void TearDown() override { Screen::Reset(); }

    // The reference belongs to the scene and is valid until the object is destroyed. Tests use it
    // to change the material, which the next Frame picks up.
    MeshRenderer& Mesh(const glm::vec3& position, PrimitiveMesh mesh = PrimitiveMesh::Box,
                       const glm::vec3& scale = glm::vec3(1.0f)) {
        GameObject& object = scene.CreateObject("mesh");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        MeshRenderer& r = object.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        return r;
    }
    Light& Sun() {
        GameObject& object = scene.CreateObject("sun");
        object.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
        return object.AddComponent<Light>();
    }
    // A map size of 0 means the backend has no shadow map. shadowEvery is the number of frames
    // from one drawing of the map to the next.
    static SceneFrontEnd::Options Offers(int shadowMapSize, int shadowEvery = 1, bool spheres = false) {
        SceneFrontEnd::Options o;
        o.shadowMapSize = shadowMapSize;
        o.shadowEvery = shadowEvery;
        o.sphereImpostors = spheres;
        return o;
    }
    // Collect has to run before Prepare, or objects added since the last frame would be missed.
    // 1280 is the height of the view in pixels, from which sizes on screen are worked out. The
    // list comes back by reference, so read it before asking for another frame.
    const SceneDrawList& Frame(const UiDrawRecords& interface = {}) {
        front.Collect(scene);
        return front.Prepare(interface, *camera, 1280);
    }
    // Column 3 of a model matrix is its position, and with the camera at the origin looking along
    // +Z its z is the depth. Runs are read in their order, so the result is the order of drawing.
    static std::vector<float> Depths(const SceneDrawList& list, const std::vector<MeshRun>& runs) {
        std::vector<float> z;
        for (const MeshRun& run : runs) {
            for (size_t i = run.first; i < run.first + run.count; ++i)
                z.push_back(list.instances[i].model[3].z);
        }
        return z;
    }
    // Counts objects, not runs, as a run may hold many copies of one mesh.
    static size_t Copies(const std::vector<MeshRun>& runs) {
        size_t n = 0;
        for (const MeshRun& run : runs)
            n += run.count;
        return n;
    }

    Scene scene;
    Camera* camera = nullptr;
    SceneFrontEnd front;
};

TEST_F(SceneFrontEndTest, MeshesOutOfViewAreLeftOutAndThoseJustBesideItOnlyCastShadows) {
    struct Case {
        const char* what;
        glm::vec3 position;
        PrimitiveMesh mesh;
        float alpha;
        size_t drawn;  // in the colour pass (opaque or see-through)
        size_t casts;  // into the sun's map
    };
    // At depth 10 the view reaches about 3.2 to either side. The unit box at x = 5 begins at 4.5:
    // out of sight, yet near enough for its shadow to fall into view. At x = 9 it is left out of
    // both. Planes and see-through meshes are drawn but cast nothing.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, PrimitiveMesh::Box, 1.0f, 1, 1},
        {"behind the camera", {0, 0, -10}, PrimitiveMesh::Box, 1.0f, 0, 0},
        {"just beside the view", {5, 0, 10}, PrimitiveMesh::Box, 1.0f, 0, 1},
        {"far beside the view", {9, 0, 10}, PrimitiveMesh::Box, 1.0f, 0, 0},
        {"a ground plane beside the view", {5, 0, 10}, PrimitiveMesh::Plane, 1.0f, 0, 0},
        {"a ground plane ahead", {0, 0, 10}, PrimitiveMesh::Plane, 1.0f, 1, 0},
        {"see-through ahead", {0, 0, 10}, PrimitiveMesh::Box, 0.5f, 1, 0},
        {"see-through beside the view", {5, 0, 10}, PrimitiveMesh::Box, 0.5f, 0, 0},
    };
    front.SetOptions(Offers(1024));
    Sun();
    // A caster in view keeps the sun's view open when the case's own mesh casts nothing.
    Mesh({0, -3, 20}).material.color.a = 1.0f;
    for (const Case& c : cases) {
        MeshRenderer& r = Mesh(c.position, c.mesh);
        r.material.color.a = c.alpha;
        const SceneDrawList& list = Frame();
        front.SetOptions(Offers(1024));  // the map drawn again every frame
        // The 1 taken off here and below is the extra box at depth 20, which is drawn and casts in
        // every case.
        EXPECT_EQ(Copies(list.opaque) + Copies(list.translucent) - 1, c.drawn) << c.what;
        EXPECT_EQ(Copies(list.casters) - 1, c.casts) << c.what;
        scene.Destroy(r.gameObject());
        // Destroy only marks the object; the flush removes it, so the next case starts with the
        // extra box alone.
        scene.FlushDestroyed();
    }
}

// Five of the six meshes are set apart in some way. The child is active itself, but its parent is
// not, and that is enough to hide it.
TEST_F(SceneFrontEndTest, OnlyEnabledMeshesOfActiveObjectsOnTheCamerasLayersAreDrawn) {
    Mesh({0, 0, 10});
    Mesh({0, 1, 10}).SetEnabled(false);
    Mesh({0, 2, 10}).gameObject().SetActive(false);
    GameObject& parent = scene.CreateObject("hidden parent");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<MeshRenderer>();
    Mesh({0, 3, 10}).gameObject().SetLayer(5);
    // Two remain: the plain mesh and the one on layer 5, as the camera starts out seeing that
    // layer.
    EXPECT_EQ(Depths(Frame(), Frame().opaque).size(), 2u);
    // The mask has one bit per layer; clearing bit 5 takes away the second mesh.
    camera->SetCullingMask(~(1u << 5));
    EXPECT_EQ(Copies(Frame().opaque), 1u);
}

TEST_F(SceneFrontEndTest, CurvedMeshesGetTheirDetailFromTheirSizeOnScreen) {
    struct Case {
        const char* what;
        PrimitiveMesh mesh;
        glm::vec3 scale;
        float depth;
        PrimitiveMesh built;
        MeshDetail detail;
    };
    // A unit at depth d covers about 1108 / d pixels of the 1280. The sphere is thus about 111
    // pixels across at depth 10, 28 at 40 and 11 at 100. The thin wall's short side is 0.05 * 1108
    // / 20, under 3 pixels, so its rounding is dropped and it becomes a plain box.
    const Case cases[] = {
        {"a near sphere", PrimitiveMesh::Sphere, {1, 1, 1}, 10, PrimitiveMesh::Sphere, MeshDetail::Full},
        {"a sphere further off",
         PrimitiveMesh::Sphere,
         {1, 1, 1},
         40,
         PrimitiveMesh::Sphere,
         MeshDetail::Medium},
        {"a far sphere", PrimitiveMesh::Sphere, {1, 1, 1}, 100, PrimitiveMesh::Sphere, MeshDetail::Coarse},
        {"a near rounded box",
         PrimitiveMesh::RoundedBox,
         {1, 1, 1},
         10,
         PrimitiveMesh::RoundedBox,
         MeshDetail::Full},
        {"a rounded box further off",
         PrimitiveMesh::RoundedBox,
         {1, 1, 1},
         30,
         PrimitiveMesh::RoundedBox,
         MeshDetail::Medium},
        // Its corners would be a fraction of a pixel wide.
        {"a thin rounded wall",
         PrimitiveMesh::RoundedBox,
         {1, 1, 0.05f},
         20,
         PrimitiveMesh::Box,
         MeshDetail::Full},
    };
    for (const Case& c : cases) {
        MeshRenderer& r = Mesh({0, 0, c.depth}, c.mesh, c.scale);
        const SceneDrawList& list = Frame();
        // The case's mesh must be alone in the scene, or the first run could be that of another
        // one.
        ASSERT_EQ(list.opaque.size(), 1u) << c.what;
        EXPECT_EQ(list.opaque[0].shape.mesh, c.built) << c.what;
        EXPECT_EQ(list.opaque[0].shape.detail, c.detail) << c.what;
        scene.Destroy(r.gameObject());
        scene.FlushDestroyed();
    }
}

// Objects are grouped by shape and kind of material first, then copies are sorted within a run and
// runs by their nearest copy. The runs begin at 3, 4 and 6, so the boxes at 9 and 12 go before the
// cylinder at 4: fewer changes of state are worth more than a strict order.
TEST_F(SceneFrontEndTest, OpaqueRunsGoNearestFirstAndHoldOneMeshAndOneKindOfMaterial) {
    Mesh({0, 0, 9});
    Mesh({1, 0, 3});
    Mesh({0, 1, 6}).material.vertexColors = true;
    Mesh({-1, 0, 12}).material.color = {1, 0, 0, 1};  // another colour, the same kind of material
    Mesh({0, -1, 4}, PrimitiveMesh::Cylinder);
    const SceneDrawList& list = Frame();
    ASSERT_EQ(list.opaque.size(), 3u);
    EXPECT_EQ(list.opaque[0].shape.mesh, PrimitiveMesh::Box);
    EXPECT_FALSE(list.opaque[0].material->vertexColors);
    EXPECT_EQ(list.opaque[1].shape.mesh, PrimitiveMesh::Cylinder);
    EXPECT_TRUE(list.opaque[2].material->vertexColors);
    EXPECT_EQ(Depths(list, list.opaque), (std::vector<float>{3, 9, 12, 4, 6}));
    // Instance 2 of the first run is the red box at depth 12. Colour is stored per instance, which
    // is why it does not split the run.
    EXPECT_FLOAT_EQ(list.instances[list.opaque[0].first + 2].color.g, 0.0f);  // each copy its own colour
}

// Blending needs the farthest thing first. Three things stand at depth 8, and the tie is settled
// as mesh, text, canvas, so that the order does not flicker between frames. The blank label, the
// particles with none alive and the canvas out of view leave no draw behind.
TEST_F(SceneFrontEndTest, SeeThroughThingsGoFarthestFirstAndEqualDepthsKeepTheirKindsOrder) {
    Mesh({0, 0, 5}).material.color.a = 0.5f;
    Mesh({0, 1, 8}).material.color.a = 0.5f;
    GameObject& label = scene.CreateObject("label");
    label.transform().SetPosition({0, 0, 8});
    label.AddComponent<TextMesh>().text = "12";
    GameObject& blank = scene.CreateObject("blank label");
    blank.transform().SetPosition({0, 0, 7});
    blank.AddComponent<TextMesh>().text = "";
    UiDrawRecords interface;
    interface.sceneParticles.push_back({{0, 0, 2}, 0, "", 0, 1});
    interface.sceneParticles.push_back({{0, 0, 3}, 0, "", 0, 0});  // none alive
    UiCanvasRecord canvas;
    canvas.space = UiCanvasSpace::World;
    canvas.position = {0, 0, 8};
    // Column 3 places the canvas in the world. The item below takes over the same matrix and a
    // unit rectangle around its middle, so it lies straight ahead.
    canvas.canvasToWorld[3] = glm::vec4(0, 0, 8, 1);
    canvas.itemCount = 1;
    interface.canvases.push_back(canvas);
    UiDrawRecord item;
    item.matrix = canvas.canvasToWorld;
    item.rect = Rect{{-0.5f, -0.5f}, {1.0f, 1.0f}};
    interface.items.push_back(item);
    UiCanvasRecord away = canvas;  // its only item far off to the side
    // firstItem and itemCount are a range in the shared items list, so this canvas owns the item
    // pushed second. The view reaches only about 2.6 to the side at depth 8, and that item sits at
    // 40.
    away.firstItem = 1;
    interface.canvases.push_back(away);
    item.matrix[3] = glm::vec4(40, 0, 8, 1);
    interface.items.push_back(item);

    const SceneDrawList& list = Frame(interface);
    std::vector<std::pair<SeeThroughKind, float>> order;
    for (const SeeThroughDraw& d : list.seeThrough)
        order.emplace_back(d.kind, d.depth);
    using K = SeeThroughKind;
    EXPECT_EQ(order, (std::vector<std::pair<K, float>>{
                         {K::Mesh, 8}, {K::Text, 8}, {K::Canvas, 8}, {K::Mesh, 5}, {K::Particles, 2}}));
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.texts[0].text, "12");
    // A unit at depth 8 covers 1280 / (2 tan 30 degrees) / 8 pixels.
    EXPECT_NEAR(list.texts[0].pixelsPerUnit, 138.56f, 0.01f);
    ASSERT_EQ(list.canvases.size(), 1u);
    // An index into the canvases of the records passed in, not a copy of the canvas.
    EXPECT_EQ(list.canvases[0].canvas, 0u);
    // The farthest draw is the mesh at depth 8. Its index leads to a run, and that run's first to
    // the last instance, so see-through copies are stored nearest first even though they are drawn
    // the other way round.
    EXPECT_EQ(list.translucent[list.seeThrough[0].index].first, list.instances.size() - 1);
}

// A sphere can go without a mesh only if it is untextured, evenly scaled and not too close to the
// camera. The others stay in the opaque runs as meshes, and without the option all of them do.
TEST_F(SceneFrontEndTest, PlainSpheresBecomeSpheresOnlyWhereTheBackendDrawsThemSo) {
    Mesh({0, 0, 10}, PrimitiveMesh::Sphere);
    Mesh({2, 0, 10}, PrimitiveMesh::Sphere).material.texture = "Scene/ball";
    Mesh({0, 2, 10}, PrimitiveMesh::Sphere, {1, 2, 1});             // not round
    Mesh({4.5f, 0, 10}, PrimitiveMesh::Sphere);                     // beside the view: its shadow only
    Mesh({0, 0, 0.4f}, PrimitiveMesh::Sphere, {0.2f, 0.2f, 0.2f});  // too near the eye for its square
    EXPECT_EQ(Frame().spheres.size(), 0u);
    front.SetOptions(Offers(0, 1, true));
    const SceneDrawList& list = Frame();
    // The plain one ahead and the one at x = 4.5. Spheres in view come first and spheresInView
    // marks where they end, so a backend draws that many in the colour pass and uses the rest for
    // shadows.
    ASSERT_EQ(list.spheres.size(), 2u);
    EXPECT_EQ(list.spheresInView, 1u);
    EXPECT_FLOAT_EQ(list.spheres[0].radius, 0.5f);
    EXPECT_FLOAT_EQ(list.spheres[1].centre.x, 4.5f);
    // The textured, the stretched and the near one.
    EXPECT_EQ(Copies(list.opaque), 3u);
}

TEST_F(SceneFrontEndTest, MeshesWithSeeThroughTexturesAreDrawnAmongTheSeeThroughThings) {
    std::vector<std::string> asked;
    SceneFrontEnd::Options offers;
    // The front end cannot tell from a name whether a texture lets light through, so it asks the
    // backend through this callback. The test notes each question.
    offers.translucentTexture = [&](const std::string& name) {
        asked.push_back(name);
        return name == "Scene/glass";
    };
    front.SetOptions(offers);
    Mesh({0, 0, 10}).material.texture = "Scene/glass";
    Mesh({1, 0, 10}).material.texture = "Scene/brick";
    Mesh({2, 0, 10});
    const SceneDrawList& list = Frame();
    EXPECT_EQ(Copies(list.opaque), 2u);
    ASSERT_EQ(list.translucent.size(), 1u);
    EXPECT_EQ(list.translucent[0].material->texture, "Scene/glass");
    // Each name is asked once in this frame, and the mesh without a texture causes no question.
    EXPECT_EQ(asked, (std::vector<std::string>{"Scene/glass", "Scene/brick"}));
}

// Shadows need both a sun and a map, so the first two frames have none.
TEST_F(SceneFrontEndTest, TheSunsMapIsDrawnAgainEveryFewFramesAndWhenTheSunTurns) {
    Mesh({0, 0, 10});
    EXPECT_FALSE(Frame().shadow.shadows);  // no sun
    EXPECT_FALSE(front.list().light.present);
    Light& sun = Sun();
    EXPECT_FALSE(Frame().shadow.shadows);  // no map
    front.SetOptions(Offers(1024, 2));
    std::vector<bool> drawn;
    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 3) sun.transform().SetEulerAngles({60.0f, 30.0f, 0.0f});
        const SceneDrawList& list = Frame();
        EXPECT_TRUE(list.shadow.shadows);
        // Casters are listed only in frames that draw the map; in the others the backend keeps
        // using the map it has.
        EXPECT_EQ(list.casters.empty(), !list.shadow.drawMap);
        drawn.push_back(list.shadow.drawMap);
    }
    // With a map every 2 frames, 0 and 2 draw it. The turned sun forces frame 3, and the count
    // starts again from there: frame 4, which would have been due, is left out.
    EXPECT_EQ(drawn, (std::vector<bool>{true, false, true, true, false}));
    EXPECT_TRUE(front.list().light.present);
}

// A camera is main unless told otherwise. The side camera was made before the third one but is
// drawn after it, while the two main ones keep the order they were made in. The disabled camera is
// in neither list.
TEST_F(SceneFrontEndTest, MainCamerasDrawFirstAndCamerasOverTheInterfaceApart) {
    GameObject& second = scene.CreateObject("second");
    Camera& side = second.AddComponent<Camera>();
    side.SetMain(false);
    GameObject& third = scene.CreateObject("third");
    Camera& main = third.AddComponent<Camera>();
    Camera& model = scene.CreateObject("model").AddComponent<Camera>();
    model.SetOverInterface(true);
    scene.CreateObject("off").AddComponent<Camera>().SetEnabled(false);
    front.Collect(scene);
    EXPECT_EQ(front.camerasBehindInterface(), (std::vector<const Camera*>{camera, &main, &side}));
    EXPECT_EQ(front.camerasOverInterface(), (std::vector<const Camera*>{&model}));
}

}  // namespace
}  // namespace engine
