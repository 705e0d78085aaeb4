#include "engine/render/gl/GlRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/render/gl/FontLibrary.h"
#include "engine/render/gl/SpriteCache.h"
#include "engine/render/gl/UiAtlas.h"
#include "unit/engine/render/gl/GlTestContext.h"
#include "unit/engine/render/gl/ShowcaseScene.h"

namespace engine::testing {
namespace {

const glm::vec3 kSkyTop = Hex(0x6EC6F5);
const glm::vec3 kSkyBottom = Hex(0xD9F1FF);

TEST_F(GlRendererTest, AFrameWithNothingInItIsTheSkyGradientBarsIncluded) {
    MakeRenderer(1000, 1280);
    Scene scene;
    EXPECT_FALSE(renderer->SaveScreenshot("never-written.png"));  // no frame yet
    DrawFrame(scene);
    const Picture p = Shoot("empty");
    ASSERT_EQ(p.width, 1000);
    ASSERT_EQ(p.height, 1280);
    EXPECT_TRUE(Near(p.Mean(0, 1270, 10, 10), kSkyTop, 4.0f));  // in the left bar, at the top
    EXPECT_TRUE(Near(p.Mean(495, 0, 10, 10), kSkyBottom, 4.0f));
    EXPECT_TRUE(Near(p.Mean(495, 635, 10, 10), (kSkyTop + kSkyBottom) * 0.5f, 4.0f));
}

TEST_F(GlRendererTest, TheInterfaceIsScaledIntoTheLetterboxAndBarsStaySky) {
    MakeRenderer(1000, 1280);  // bars of 140 pixels left and right
    Scene scene;
    AddTestAtlas();
    GameObject& ui = scene.CreateObject("UI");
    ui.AddComponent<Canvas>();
    Image& cover = UiImage(ui, "Cover", {0, 0}, {0, 0}, "", HexColor(0xFFFFFF));
    cover.rectTransform()->SetAnchors({0, 0}, {1, 1});
    UiImage(ui, "Red", {-260, 540}, {100, 100}, "", HexColor(0xFF0000));  // centre at design (100, 1180)
    DrawFrame(scene);
    const Picture p = Shoot("letterbox");
    EXPECT_TRUE(Near(p.Mean(20, 600, 20, 20), (kSkyTop + kSkyBottom) * 0.5f, 6.0f));
    EXPECT_TRUE(Near(p.Mean(960, 600, 20, 20), (kSkyTop + kSkyBottom) * 0.5f, 6.0f));
    EXPECT_TRUE(Near(p.Mean(150, 600, 20, 20), Hex(0xFFFFFF), 1.0f));
    EXPECT_TRUE(Near(p.Mean(140 + 100 - 5, 1180 - 5, 10, 10), Hex(0xFF0000), 1.0f));
    EXPECT_TRUE(Near(p.Mean(140 + 160, 1180, 4, 4), Hex(0xFFFFFF), 1.0f));  // just right of the red square
}

TEST_F(GlRendererTest, FillsMasksAndShapesCutWhatTheyShould) {
    MakeRenderer(360, 640);  // half the design size
    Scene scene;
    AddTestAtlas();
    GameObject& ui = scene.CreateObject("UI");
    ui.AddComponent<Canvas>();
    // A bar half filled from the left, at design x 160..560, y 1000..1040.
    Image& bar = UiImage(ui, "Bar", {0, 380}, {400, 40}, "", HexColor(0x5BD16A));
    bar.SetType(ImageType::Filled);
    bar.SetFillAmount(0.5f);
    // A mask at design x 260..460, y 540..740 holding a child twice its size.
    Image& mask = UiImage(ui, "Mask", {0, 0}, {200, 200}, "", HexColor(0x0000FF));
    mask.gameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
    UiImage(mask.gameObject(), "Big", {0, 0}, {400, 400}, "", HexColor(0xFF0000));
    // A circle at design x 310..410, y 200..300.
    UiImage(ui, "Dot", {0, -390}, {100, 100}, "Atlas/Test/circle", HexColor(0xFF6B6B));
    DrawFrame(scene);
    const Picture p = Shoot("fills");
    const glm::vec3 green = Hex(0x5BD16A);
    EXPECT_TRUE(Near(p.Mean(100, 505, 20, 8), green, 1.0f));             // design x 200..240: filled
    EXPECT_FALSE(Near(p.Mean(240, 505, 20, 8), green, 40.0f));           // design x 480..520: not yet
    EXPECT_TRUE(Near(p.Mean(175, 315, 10, 10), Hex(0xFF0000), 1.0f));    // inside the mask
    EXPECT_FALSE(Near(p.Mean(110, 315, 10, 10), Hex(0xFF0000), 60.0f));  // the child beyond it
    EXPECT_FALSE(Near(p.Mean(175, 315, 10, 10), Hex(0x0000FF), 60.0f));  // the mask's own graphic hidden
    EXPECT_TRUE(Near(p.Mean(177, 122, 6, 6), Hex(0xFF6B6B), 2.0f));      // the circle's centre
    EXPECT_FALSE(Near(p.Mean(156, 101, 2, 2), Hex(0xFF6B6B), 40.0f));    // its bounding box's corner
}

TEST_F(GlRendererTest, TextIsMeasuredWithTheFontItIsDrawnWith) {
    const glm::vec2 estimate = Text::Measure("HHHH", 60);
    MakeRenderer(720, 1280);
    FontLibrary fonts{"", ""};
    if (!fonts.hasTextFont()) GTEST_SKIP() << "no text font installed";
    const glm::vec2 measured = Text::Measure("HHHH", 60);
    EXPECT_NE(measured, estimate);
    EXPECT_EQ(measured, MeasureText("HHHH", 60, fonts));

    Scene scene;
    GameObject& ui = scene.CreateObject("UI");
    ui.AddComponent<Canvas>();
    UiImage(ui, "Paper", {0, 0}, {700, 300}, "", HexColor(0xFFFFFF));
    // Left-aligned from design x 60, centred on y 640.
    UiText(ui, "Label", {0, 0}, {600, 200}, "HHHH", 60, HexColor(0x000000), TextAnchor::MiddleLeft);
    DrawFrame(scene);
    const Picture p = Shoot("text");
    int inkLeft = 10000, inkRight = -1;
    for (int x = 0; x < 720; ++x) {
        for (int y = 560; y < 720; ++y) {
            if (p.At(x, y).r < 100) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    ASSERT_GE(inkRight, 0) << "no text drawn";
    EXPECT_NEAR(inkLeft, 60, 8);
    EXPECT_LE(inkRight, 60 + measured.x + 1);
    EXPECT_GT(inkRight, 60 + measured.x - 12);  // the last H's right stem ends about where its advance does
    renderer.reset();
    EXPECT_EQ(Text::Measure("HHHH", 60), estimate);  // the estimate is back once the renderer is gone
}

// The mean colour of the 3 x 3 pixels where a world point lands in a picture drawn at half the design size.
glm::vec3 SeenAt(const Picture& p, const Camera& camera, glm::vec3 world) {
    const glm::vec3 s = camera.WorldToScreenPoint(world) * 0.5f;  // design to drawable
    return p.Mean(static_cast<int>(s.x) - 1, static_cast<int>(s.y) - 1, 3, 3);
}

// A box floating a unit over a white ground, the sun straight above and a camera looking down at both.
void BoxOnGround(Scene& scene, Color boxColor) {
    MakeCamera(scene, {0.0f, 12.0f, -12.0f}, {45.0f, 0.0f, 0.0f}, 40.0f);
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Light& light = sun.AddComponent<Light>();
    light.ambient = {0.6f, 0.6f, 0.6f, 1.0f};
    Mesh(scene, nullptr, "Ground", PrimitiveMesh::Plane, {0, 0, 0}, {10, 1, 10}, HexColor(0xFFFFFF));
    Mesh(scene, nullptr, "Box", PrimitiveMesh::Box, {0, 2.0f, 0}, {2, 2, 2}, boxColor);
}

TEST_F(GlRendererTest, MeshesAreLitAndCastShadowsOnWhatIsBelowThem) {
    MakeRenderer(360, 640);
    Scene scene;
    BoxOnGround(scene, HexColor(0xFF0000));
    DrawFrame(scene);
    const Picture p = Shoot("shadow");
    const Camera& camera = *Camera::main();
    auto pixel = [&](glm::vec3 world) { return SeenAt(p, camera, world); };
    const glm::vec3 top = pixel({0, 3.0f, 0});
    EXPECT_GT(top.r, 200.0f);
    EXPECT_LT(top.g, 60.0f);
    // The ground under the box (seen below its front edge) lies in its shadow, beside it in the sun.
    const glm::vec3 shaded = pixel({0.0f, 0, -0.8f});
    const glm::vec3 sunny = pixel({3.0f, 0, -0.8f});
    EXPECT_LT(shaded.r + 25.0f, sunny.r) << shaded.r << " vs " << sunny.r;
    // Beyond the ground's far edge: sky.
    EXPECT_TRUE(Near(p.Mean(170, 630, 10, 8), kSkyTop, 12.0f));
}

// At a lower scene resolution (the default on a software rasteriser) the scaled-up picture keeps the
// colours, the shadow and the sky where they were; bars beside a letterboxed picture still show sky.
TEST_F(GlRendererTest, AtHalfTheSceneResolutionThePictureKeepsItsColoursShadowAndSky) {
    Scene scene;
    BoxOnGround(scene, HexColor(0xFF0000));
    MakeRenderer(360, 640);
    DrawFrame(scene);
    const Picture full = Shoot("full");
    GlRendererOptions half;
    half.sceneScale = 0.5f;
    MakeRenderer(360, 640, half);
    DrawFrame(scene);
    const Picture p = Shoot("half");
    const Camera& camera = *Camera::main();
    auto pixel = [&](glm::vec3 world) { return SeenAt(p, camera, world); };
    EXPECT_GT(pixel({0, 3.0f, 0}).r, 200.0f);
    EXPECT_LT(pixel({0, 3.0f, 0}).g, 60.0f);
    EXPECT_LT(pixel({0.0f, 0, -0.8f}).r + 25.0f, pixel({3.0f, 0, -0.8f}).r);
    EXPECT_TRUE(Near(p.Mean(170, 630, 10, 8), kSkyTop, 12.0f));
    // Away from edges the two pictures agree closely.
    EXPECT_TRUE(Near(p.Mean(60, 60, 40, 40), full.Mean(60, 60, 40, 40), 6.0f));
    EXPECT_TRUE(Near(p.Mean(160, 400, 40, 40), full.Mean(160, 400, 40, 40), 6.0f));

    MakeRenderer(480, 640, half);  // wider than the picture: bars left and right
    DrawFrame(scene);
    const Picture wide = Shoot("half-wide");
    const glm::vec3 bar = wide.Mean(2, 560, 20, 20);
    EXPECT_GT(bar.b, bar.r + 20.0f) << "sky blue beside the picture";
}

// Without kept frames the frame goes straight into the window (its back buffer, before the swap): the same
// picture, shadows and sky included, and nothing for a screenshot.
TEST_F(GlRendererTest, WithoutKeptFramesTheFrameIsDrawnStraightIntoTheWindow) {
    auto windowPixels = [] {
        std::vector<unsigned char> rgb(64 * 64 * 3);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 64, 64, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    };
    Scene scene;
    BoxOnGround(scene, HexColor(0xFF0000));
    MakeRenderer(64, 64);
    DrawFrame(scene);
    const Picture kept = Shoot("kept");
    // Something else in the window first, so that what is read back can only be the new frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    GlRendererOptions direct;
    direct.keepFrames = false;
    MakeRenderer(64, 64, direct);
    DrawFrame(scene);
    const std::vector<unsigned char> drawn = windowPixels();
    int worst = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const size_t i = (static_cast<size_t>(y) * 64 + x) * 3;
            const glm::ivec3 want = kept.At(x, y);
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(static_cast<int>(drawn[i + c]) - want[c]));
        }
    }
    EXPECT_LE(worst, 2);
    EXPECT_GT(renderer->stats().shadowCasters, 0);
    EXPECT_FALSE(renderer->SaveScreenshot("never-written.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "keeps no frame"));
}

// Curved meshes small on screen are drawn with fewer triangles; flat ones are the same at any size, and so
// are plain spheres, which are one triangle each whose pixels find the surface.
TEST_F(GlRendererTest, CurvedMeshesFarAwayAreDrawnCoarser) {
    MakeRenderer(360, 640);
    enum class Far { Coarser, Same };
    struct Case {
        PrimitiveMesh mesh;
        Far far;
    };
    const Case cases[] = {{PrimitiveMesh::Cylinder, Far::Coarser},
                          {PrimitiveMesh::Capsule, Far::Coarser},
                          {PrimitiveMesh::RoundedBox, Far::Coarser},
                          {PrimitiveMesh::Box, Far::Same},
                          {PrimitiveMesh::Sphere, Far::Same}};
    for (const Case& c : cases) {
        Scene scene;
        MakeCamera(scene, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, 40.0f);
        GameObject& thing = Mesh(scene, nullptr, "Thing", c.mesh, {0, 0, 0}, {1, 1, 1}, HexColor(0xFF0000));
        thing.GetComponent<MeshRenderer>()->cornerRadius = 0.5f;
        DrawFrame(scene);
        const int near = renderer->stats().triangles;
        thing.transform().SetLocalPosition({0, 0, 150.0f});
        DrawFrame(scene);
        const int far = renderer->stats().triangles;
        ASSERT_EQ(renderer->stats().meshes, 1) << PrimitiveMeshName(c.mesh);
        if (c.far == Far::Coarser) {
            EXPECT_LT(far * 2, near) << PrimitiveMeshName(c.mesh);
        } else {
            EXPECT_EQ(far, near) << PrimitiveMeshName(c.mesh);
        }
    }
    Scene scene;
    MakeCamera(scene, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, 40.0f);
    Mesh(scene, nullptr, "Ball", PrimitiveMesh::Sphere, {0, 0, 0}, {3, 3, 3}, HexColor(0xFF0000));
    DrawFrame(scene);
    EXPECT_EQ(renderer->stats().triangles, 1);
}

// Copies of one mesh with one kind of material go to the driver together, each with its own place, colour
// and glow; another shape is a draw of its own.
TEST_F(GlRendererTest, CopiesOfOneMeshAreDrawnTogetherEachInItsOwnColour) {
    MakeRenderer(360, 640);
    Scene scene;
    MakeCamera(scene, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, 40.0f);
    scene.CreateObject("Sun").AddComponent<Light>().ambient = {0.6f, 0.6f, 0.6f, 1.0f};
    struct Copy {
        float x;
        std::uint32_t color;
        int channel;  // the one that stands out
    };
    const Copy copies[] = {{-1.3f, 0xFF0000, 0}, {0.0f, 0x00FF00, 1}, {1.3f, 0x0000FF, 2}};
    for (const Copy& c : copies)
        Mesh(scene, nullptr, "Box", PrimitiveMesh::Box, {c.x, 1.5f, 0}, {1, 1, 1}, HexColor(c.color));
    GameObject& glowing =
        Mesh(scene, nullptr, "Glow", PrimitiveMesh::Box, {0, -1.5f, 0}, {1, 1, 1}, HexColor(0x000000));
    glowing.GetComponent<MeshRenderer>()->material.emission = {1.0f, 1.0f, 0.0f, 1.0f};
    Mesh(scene, nullptr, "Post", PrimitiveMesh::Cylinder, {1.3f, -1.5f, 0}, {1, 1, 1}, HexColor(0xFFFFFF));
    DrawFrame(scene);
    EXPECT_EQ(renderer->stats().meshes, 5);
    EXPECT_EQ(renderer->stats().meshDraws, 2);
    const Picture p = Shoot("copies");
    const Camera& camera = *Camera::main();
    auto pixel = [&](glm::vec3 world) { return SeenAt(p, camera, world); };
    for (const Copy& c : copies) {
        // Beside the face's middle, off its highlight.
        const glm::vec3 seen = pixel({c.x - 0.2f, 1.3f, -0.5f});
        for (int i = 0; i < 3; ++i) {
            if (i == c.channel) continue;
            EXPECT_GT(seen[c.channel], seen[i] + 80.0f) << std::hex << c.color;
        }
    }
    const glm::vec3 glow = pixel({-0.3f, -1.8f, -0.5f});
    EXPECT_GT(glow.r, 150.0f);
    EXPECT_GT(glow.g, 150.0f);
    EXPECT_LT(glow.b, 60.0f);
}

// Plain materials, vertex colours and sprite textures each keep what they add to a mesh's colour (plain ones
// are drawn by a program that passes fewer values from the vertices).
TEST_F(GlRendererTest, PlainVertexColouredAndTexturedMaterialsEachShowTheirOwnColour) {
    MakeRenderer(360, 640);
    Resources::AddAtlas("Atlas/Paint", R"({"sprites": {"green": {"shape": "gradient", "color": "#00FF00",
        "endColor": "#00FF00", "vertical": true, "size": [16, 16]}}})");
    Scene scene;
    MakeCamera(scene, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, 40.0f);
    scene.CreateObject("Sun").AddComponent<Light>().ambient = {0.6f, 0.6f, 0.6f, 1.0f};
    Mesh(scene, nullptr, "Plain", PrimitiveMesh::Box, {-1.3f, 0, 0}, {1, 1, 1}, HexColor(0xFF0000));
    GameObject& shaded =
        Mesh(scene, nullptr, "Shaded", PrimitiveMesh::Box, {0, 0, 0}, {1, 1, 1}, HexColor(0x0000B0));
    shaded.GetComponent<MeshRenderer>()->material.vertexColors = true;
    GameObject& painted =
        Mesh(scene, nullptr, "Painted", PrimitiveMesh::Box, {1.3f, 0, 0}, {1, 1, 1}, HexColor(0xFFFFFF));
    painted.GetComponent<MeshRenderer>()->material.texture = "Atlas/Paint/green";
    DrawFrame(scene);
    EXPECT_EQ(renderer->stats().meshes, 3);
    EXPECT_EQ(renderer->stats().meshDraws, 3);
    const Picture p = Shoot("materials");
    const Camera& camera = *Camera::main();
    struct Case {
        float x;
        int channel;  // the one that stands out
    };
    for (const Case& c : {Case{-1.3f, 0}, Case{0.0f, 2}, Case{1.3f, 1}}) {
        const glm::vec3 seen = SeenAt(p, camera, {c.x - 0.2f, -0.2f, -0.5f});
        for (int i = 0; i < 3; ++i) {
            if (i == c.channel) continue;
            EXPECT_GT(seen[c.channel], seen[i] + 80.0f) << c.x;
        }
    }
    // Vertex colours shade the face from darker at the bottom to full at the top; a plain face is even.
    const float shadedLow = SeenAt(p, camera, {-0.2f, -0.4f, -0.5f}).b;
    const float shadedHigh = SeenAt(p, camera, {-0.2f, 0.4f, -0.5f}).b;
    EXPECT_GT(shadedHigh, shadedLow + 12.0f) << shadedLow << " to " << shadedHigh;
    const float plainLow = SeenAt(p, camera, {-1.5f, -0.4f, -0.5f}).r;
    const float plainHigh = SeenAt(p, camera, {-1.5f, 0.4f, -0.5f}).r;
    EXPECT_NEAR(plainHigh, plainLow, 6.0f);
}

// A thin plate's rounded corners are a sliver of a pixel: it is drawn as a plain box.
TEST_F(GlRendererTest, ARoundedBoxWithCornersUnderAPixelIsDrawnSquare) {
    MakeRenderer(360, 640);
    Scene scene;
    MakeCamera(scene, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, 40.0f);
    GameObject& plate = Mesh(scene, nullptr, "Plate", PrimitiveMesh::RoundedBox, {0, 0, 0}, {4, 4, 0.02f},
                             HexColor(0xFF0000));
    DrawFrame(scene);
    EXPECT_EQ(renderer->stats().triangles, 12);
    plate.transform().SetLocalScale({4, 4, 2});  // thick: its corners are several pixels round
    DrawFrame(scene);
    EXPECT_GT(renderer->stats().triangles, 12);
}

// A ball drawn from its one triangle: round to the pixel, lit from above, in front of what is behind it and
// behind what is in front of it, and throwing its shadow on the ground.
TEST_F(GlRendererTest, APlainSphereIsRoundLitAndCastsItsShadow) {
    MakeRenderer(360, 640);
    Scene scene;
    MakeCamera(scene, {0.0f, 12.0f, -12.0f}, {45.0f, 0.0f, 0.0f}, 40.0f);
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    sun.AddComponent<Light>().ambient = {0.6f, 0.6f, 0.6f, 1.0f};
    Mesh(scene, nullptr, "Ground", PrimitiveMesh::Plane, {0, 0, 0}, {10, 1, 10}, HexColor(0xFFFFFF));
    Mesh(scene, nullptr, "Ball", PrimitiveMesh::Sphere, {0, 2.0f, 0}, {2, 2, 2}, HexColor(0xFF0000));
    // A green post through the ball's middle: its near half shows in front, its far half is hidden.
    Mesh(scene, nullptr, "Post", PrimitiveMesh::Box, {1.0f, 2.0f, 0}, {1.2f, 0.3f, 0.3f}, HexColor(0x00FF00));
    DrawFrame(scene);
    const Picture p = Shoot("sphere");
    const Camera& camera = *Camera::main();
    auto pixel = [&](glm::vec3 world) {
        const glm::vec3 s = camera.WorldToScreenPoint(world) * 0.5f;
        return p.At(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const glm::vec3 top = pixel({0, 3.0f - 0.05f, 0});
    const glm::vec3 side = pixel({-0.95f, 2.0f, 0});
    EXPECT_GT(top.r, 180.0f);
    EXPECT_LT(top.g, 70.0f);
    EXPECT_GT(top.r, side.r + 20.0f) << "lit from above";
    EXPECT_GT(pixel({0, 2.0f, -0.9f}).r, 150.0f) << "the middle, facing the camera";
    // Just outside its outline, the ground; far off to the side, the ground in the sun, under it, shade.
    const glm::vec3 outside = pixel({-1.15f, 2.0f, 0});
    EXPECT_GT(outside.g, 150.0f);
    EXPECT_LT(std::abs(outside.r - outside.g), 20.0f);
    const glm::vec3 shaded = pixel({0, 0, -0.7f});
    const glm::vec3 sunny = pixel({-3.0f, 0, -0.7f});
    EXPECT_LT(shaded.r + 25.0f, sunny.r) << shaded.r << " vs " << sunny.r;
    // The post pokes out of the ball's right side; inside the ball it is hidden by the ball's surface.
    const glm::vec3 post = pixel({1.4f, 2.0f, 0});
    EXPECT_GT(post.g, 100.0f);
    EXPECT_LT(post.r, 80.0f);
    const glm::vec3 hidden = pixel({0.6f, 2.0f, -0.8f});
    EXPECT_GT(hidden.r, 100.0f);
    EXPECT_LT(hidden.g, 80.0f);
}

// Out of view, a caster near the edge may throw its shadow in; one far off cannot and is left out.
TEST_F(GlRendererTest, OnlyCastersNearTheViewDrawIntoTheShadowMap) {
    GlRendererOptions options;
    options.shadowEvery = 1;
    MakeRenderer(360, 640, options);
    Scene scene;
    BoxOnGround(scene, HexColor(0xFF0000));
    DrawFrame(scene);
    const int casters = renderer->stats().shadowCasters;
    ASSERT_GE(casters, 1);
    GameObject& near =
        Mesh(scene, nullptr, "Near", PrimitiveMesh::Box, {0, 2.0f, 0}, {1, 1, 1}, HexColor(0xFFFFFF));
    GameObject& far =
        Mesh(scene, nullptr, "Far", PrimitiveMesh::Box, {0, 2.0f, 0}, {1, 1, 1}, HexColor(0xFFFFFF));
    const glm::vec3 screenEdge = Camera::main()->ScreenToWorldPoint({0.0f, 640.0f, 15.0f});
    near.transform().SetLocalPosition(screenEdge + glm::vec3(-2.0f, 0.0f, 0.0f));
    far.transform().SetLocalPosition(screenEdge + glm::vec3(-30.0f, 0.0f, 0.0f));
    DrawFrame(scene);
    EXPECT_EQ(renderer->stats().meshes, 2);  // the ground and the box: neither of the new ones is in view
    EXPECT_EQ(renderer->stats().shadowCasters, casters + 1);
}

// Drawn every second frame, the sun's map of the frame before serves the next one: a moved caster's shadow
// follows a frame later; a turned sun draws the map again at once.
TEST_F(GlRendererTest, TheShadowMapOfOneFrameServesTheNextWhenAskedTo) {
    GlRendererOptions options;
    options.shadowEvery = 2;
    MakeRenderer(360, 640, options);
    Scene scene;
    BoxOnGround(scene, HexColor(0xFF0000));
    const Camera& camera = *Camera::main();
    auto shadeAt = [&](const Picture& p, glm::vec3 world) { return SeenAt(p, camera, world).r; };
    DrawFrame(scene);
    ASSERT_GE(renderer->stats().shadowCasters, 1);
    const float sunny = shadeAt(Shoot("first"), {3.0f, 0, -0.8f});
    GameObject& box = *scene.GetRoot(scene.rootCount() - 1);
    ASSERT_EQ(box.name(), "Box");
    box.transform().SetLocalPosition({3.0f, 2.0f, 0});
    DrawFrame(scene);
    EXPECT_EQ(renderer->stats().shadowCasters, 0);
    const Picture second = Shoot("second");
    EXPECT_LT(shadeAt(second, {0.0f, 0, -0.8f}) + 25.0f, sunny) << "the shadow where the box was";
    DrawFrame(scene);
    EXPECT_GE(renderer->stats().shadowCasters, 1);
    const Picture third = Shoot("third");
    EXPECT_NEAR(shadeAt(third, {0.0f, 0, -0.8f}), sunny, 12.0f);
    EXPECT_LT(shadeAt(third, {3.0f, 0, -0.8f}) + 25.0f, sunny) << "the shadow under the box";
    scene.GetRoot(1)->transform().SetLocalEulerAngles({80.0f, 0.0f, 0.0f});  // the sun
    DrawFrame(scene);
    EXPECT_GE(renderer->stats().shadowCasters, 1);
}

TEST_F(GlRendererTest, SeeThroughMeshesBlendOverWhatIsBehindThem) {
    MakeRenderer(360, 640);
    Scene scene;
    BoxOnGround(scene, HexColor(0x0000FF));
    // A half-transparent white quad between the camera and the box.
    Mesh(scene, nullptr, "Glass", PrimitiveMesh::Quad, {0, 5.5f, -3.5f}, {6, 6, 1}, HexColor(0xFFFFFF, 0.5f),
         {45.0f, 0.0f, 0.0f});
    DrawFrame(scene);
    const Picture p = Shoot("glass");
    const glm::vec3 s = Camera::main()->WorldToScreenPoint({0, 3.0f, 0}) * 0.5f;
    const glm::vec3 seen = p.Mean(static_cast<int>(s.x) - 1, static_cast<int>(s.y) - 1, 3, 3);
    EXPECT_GT(seen.b, 200.0f);          // still the blue box
    EXPECT_GT(seen.r, 80.0f);           // whitened by the glass
    EXPECT_LT(seen.r, seen.b - 40.0f);  // but not hidden
}

TEST_F(GlRendererTest, SceneTextParticlesAndWorldCanvasesAreDrawnInTheScene) {
    MakeRenderer(360, 640);
    Scene scene;
    AddTestAtlas();
    MakeCamera(scene, {0, 0, -10}, {0, 0, 0}, 40.0f);
    GameObject& label = scene.CreateObject("Label");
    label.transform().SetLocalPosition({-1.0f, 2.0f, 0.0f});
    TextMesh& text = label.AddComponent<TextMesh>();
    text.text = "HH";
    text.size = 1.5f;
    text.color = HexColor(0xFF0000);
    GameObject& puff = scene.CreateObject("Puff");
    puff.transform().SetLocalPosition({1.2f, 2.0f, 0.0f});
    ParticleSystem& particles = puff.AddComponent<ParticleSystem>();
    particles.shape.type = ParticleShapeType::Point;
    particles.startSpeed = MinMaxFloat::Constant(0.0f);
    particles.startSize = MinMaxFloat::Constant(1.5f);
    particles.startColor = MinMaxColor::Constant(HexColor(0x000000));
    particles.Emit(3);
    GameObject& sign = scene.CreateObject("Sign");
    sign.transform().SetLocalPosition({0.0f, -2.0f, 0.0f});
    sign.transform().SetLocalScale(glm::vec3(0.01f));
    sign.AddComponent<Canvas>().SetRenderMode(CanvasRenderMode::WorldSpace);
    sign.GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    UiImage(sign, "Board", {0, 0}, {200, 100}, "", HexColor(0x00FF00));
    DrawFrame(scene);
    const Picture p = Shoot("scene-extras");
    const Camera& camera = *Camera::main();
    auto at = [&](glm::vec3 world, int half) {
        const glm::vec3 s = camera.WorldToScreenPoint(world) * 0.5f;
        return p.Mean(static_cast<int>(s.x) - half, static_cast<int>(s.y) - half, 2 * half, 2 * half);
    };
    int red = 0;  // ink of the label somewhere around its centre
    const glm::vec3 c = camera.WorldToScreenPoint({-1.0f, 2.0f, 0.0f}) * 0.5f;
    for (int y = -15; y <= 15; ++y) {
        for (int x = -25; x <= 25; ++x) {
            const glm::ivec3 px = p.At(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y);
            red += px.r > 180 && px.g < 90 && px.b < 90;
        }
    }
    EXPECT_GT(red, 30);
    EXPECT_LT(at({1.2f, 2.0f, 0.0f}, 2).r, 90.0f);  // dark dots of smoke over the light sky
    EXPECT_TRUE(Near(at({0.0f, -2.0f, 0.0f}, 2), Hex(0x00FF00), 2.0f));
}

// A world canvas is drawn while any of it may show: at the view's edge it is, past it not at all.
TEST_F(GlRendererTest, WorldCanvasesOutOfViewAreLeftOut) {
    MakeRenderer(360, 640);
    Scene scene;
    AddTestAtlas();
    MakeCamera(scene, {0, 0, -10}, {0, 0, 0}, 40.0f);
    GameObject& sign = scene.CreateObject("Sign");
    sign.transform().SetLocalScale(glm::vec3(0.01f));
    sign.AddComponent<Canvas>().SetRenderMode(CanvasRenderMode::WorldSpace);
    sign.GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    UiImage(sign, "Board", {0, 0}, {200, 100}, "", HexColor(0x00FF00));
    const glm::vec3 edge = Camera::main()->ScreenToWorldPoint({720.0f, 640.0f, 10.0f});  // right edge
    struct Case {
        float x;  // from the edge, in units (the board is 2 wide)
        int drawn;
    };
    for (const Case& c : {Case{0.0f, 1}, Case{0.9f, 1}, Case{5.0f, 0}}) {
        sign.transform().SetLocalPosition({edge.x + c.x, 0.0f, 0.0f});
        DrawFrame(scene);
        EXPECT_EQ(renderer->stats().translucent, c.drawn) << c.x;
    }
    sign.transform().SetLocalPosition({edge.x - 0.5f, 0.0f, 0.0f});  // half in view: its half shows
    DrawFrame(scene);
    EXPECT_TRUE(Near(Shoot("edge").Mean(352, 318, 4, 4), Hex(0x00FF00), 2.0f));
}

// Scene text is drawn while it may show: some of its line in view and some opacity.
TEST_F(GlRendererTest, SceneTextOutOfViewOrWhollyClearIsLeftOut) {
    MakeRenderer(360, 640);
    Scene scene;
    MakeCamera(scene, {0, 0, -10}, {0, 0, 0}, 40.0f);
    TextMesh& text = scene.CreateObject("Label").AddComponent<TextMesh>();
    text.text = "+356K";
    text.size = 0.5f;
    text.alignment = TextAlignment::Right;  // the line runs leftwards from its anchor
    const glm::vec3 edge = Camera::main()->ScreenToWorldPoint({720.0f, 640.0f, 10.0f});
    struct Case {
        float x;  // the anchor's distance past the right edge
        float alpha;
        int drawn;
    };
    for (const Case& c :
         {Case{-1.0f, 1.0f, 1}, Case{1.0f, 1.0f, 1}, Case{6.0f, 1.0f, 0}, Case{-1.0f, 0.0f, 0}}) {
        text.transform().SetLocalPosition({edge.x + c.x, 0.0f, 0.0f});
        text.color.a = c.alpha;
        DrawFrame(scene);
        EXPECT_EQ(renderer->stats().translucent, c.drawn) << c.x << " " << c.alpha;
    }
}

// A window that shows a model: the mesh sits in the screen canvases' plane (screen pixels) and a camera over
// the interface, looking at the whole screen from far enough back, draws it on top of the window's panel.
TEST_F(GlRendererTest, ACameraOverTheInterfaceDrawsItsMeshesOnTopOfTheCanvases) {
    MakeRenderer(360, 640);
    Scene scene;
    AddTestAtlas();
    GameObject& ui = scene.CreateObject("UI");
    ui.AddComponent<Canvas>();
    Image& cover = UiImage(ui, "Panel", {0, 0}, {0, 0}, "", HexColor(0xFFFFFF));
    cover.rectTransform()->SetAnchors({0, 0}, {1, 1});
    MakeSun(scene);
    const float fov = 20.0f;
    const float distance = 640.0f / std::tan(glm::radians(fov) * 0.5f);
    Camera& stage = MakeCamera(scene, {360.0f, 640.0f, -distance}, {0, 0, 0}, fov);
    stage.SetMain(false);
    stage.SetClipPlanes(distance * 0.5f, distance * 1.5f);
    Mesh(scene, nullptr, "Model", PrimitiveMesh::Box, {360.0f, 640.0f, 0.0f}, {100, 100, 100},
         HexColor(0xFF0000));

    DrawFrame(scene);
    Picture p = Shoot("stage-behind");
    EXPECT_TRUE(Near(p.Mean(175, 315, 10, 10), Hex(0xFFFFFF), 1.0f))
        << "an ordinary camera draws behind the panel";

    stage.SetOverInterface(true);
    DrawFrame(scene);
    p = Shoot("stage-over");
    const glm::vec3 model = p.Mean(175, 315, 10, 10);
    EXPECT_GT(model.r, 120.0f);
    EXPECT_LT(model.g, 60.0f) << "the model shows where the screen point is, over the panel";
    EXPECT_TRUE(Near(p.Mean(100, 315, 10, 10), Hex(0xFFFFFF), 1.0f))
        << "only the model: no sky over the panel";
}

TEST_F(GlRendererTest, ACameraBackgroundColoursTheSky) {
    MakeRenderer(90, 160);
    Scene scene;
    MakeCamera(scene, {0, 0, -10}, {0, 0, 0}, 40.0f).SetBackgroundColor(HexColor(0xFF8FB1));
    DrawFrame(scene);
    const Picture p = Shoot("pink");
    EXPECT_TRUE(Near(p.Mean(40, 155, 10, 4), Hex(0xFF8FB1), 6.0f));
}

TEST_F(GlRendererTest, ResizingChangesThePictureAndKeepsDrawing) {
    MakeRenderer(100, 200);
    Scene scene;
    DrawFrame(scene);
    EXPECT_EQ(Shoot("before").width, 100);
    renderer->SetDrawableSize(300, 400);
    EXPECT_EQ(renderer->letterbox().width, 225);
    DrawFrame(scene);
    const Picture after = Shoot("after");
    EXPECT_EQ(after.width, 300);
    EXPECT_EQ(after.height, 400);
    EXPECT_TRUE(renderer->ready());
}

TEST_F(GlRendererTest, TheAtlasGrowsThenStartsOverAndEveryGlyphStaysDrawable) {
    MakeRenderer(64, 64);
    FontLibrary fonts{"", ""};
    if (!fonts.hasTextFont()) GTEST_SKIP() << "no text font installed";
    UiAtlas atlas(fonts, 128, 256);
    int changes = 0;
    atlas.SetBeforeChange([&changes] { ++changes; });
    bool grew = false;
    for (int size = 20; size < 80 && atlas.generation() == 0; ++size) {
        for (char32_t cp = 'A'; cp <= 'Z'; ++cp) {
            const GlyphEntry& e = atlas.Glyph(cp, size);
            ASSERT_FALSE(e.blank());
            EXPECT_LE(e.rect.x + e.rect.width, atlas.size());
            EXPECT_EQ(&e, &atlas.Glyph(cp, size));  // asked again: the same entry
            grew = grew || atlas.size() == 256;
        }
    }
    EXPECT_TRUE(grew);
    EXPECT_GE(atlas.generation(), 1);
    EXPECT_GE(changes, 2);  // once to grow, once to start over
    EXPECT_FALSE(atlas.Glyph('Q', 30).blank());
    if (fonts.hasEmojiFont()) {
        EXPECT_FALSE(atlas.Emoji("\U0001FA99", 30).blank());
    }
    EXPECT_FALSE(atlas.Place(Bitmap(300, 10)));  // wider than the largest page can hold
}

TEST_F(GlRendererTest, SpritesShareTheAtlasWithTextAndComeBackAfterItStartsOver) {
    MakeRenderer(64, 64);
    AddTestAtlas();
    Resources::AddAtlas("Atlas/Big",
                        R"({"sprites": {"poster": {"shape": "roundedRect", "size": [400, 300]}}})");
    FontLibrary fonts{"", ""};
    UiAtlas atlas(fonts, 256, 256);
    SpriteCache sprites(fonts, atlas);
    const SpriteTexture circle = sprites.Get("Atlas/Test/circle");
    EXPECT_EQ(circle.texture, atlas.texture());
    EXPECT_EQ(circle.size, glm::vec2(64, 64));
    EXPECT_TRUE(circle.translucent);  // round: its corners are see-through
    EXPECT_LT(circle.uv1.x - circle.uv0.x, 1.0f);
    EXPECT_EQ(sprites.Get("Atlas/Test/panel").border, glm::vec4(32, 32, 32, 32));
    // Too large for the atlas (800 x 600 at twice its size): a texture of its own, all of it.
    const SpriteTexture poster = sprites.Get("Atlas/Big/poster");
    EXPECT_NE(poster.texture, atlas.texture());
    EXPECT_EQ(poster.uv0, glm::vec2(0, 1));
    // Missing sprites are plain white from a single texel.
    const SpriteTexture missing = sprites.Get("Atlas/Test/nothing");
    EXPECT_EQ(missing.uv0, missing.uv1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Atlas/Test/nothing"));
    // Fill the page with glyphs until it starts over; the circle then comes back somewhere valid.
    for (int size = 20; atlas.generation() == 0 && size < 200; ++size)
        atlas.Glyph('W', size);
    ASSERT_GE(atlas.generation(), 1);
    const SpriteTexture again = sprites.Get("Atlas/Test/circle");
    EXPECT_EQ(again.size, circle.size);
    EXPECT_GE(std::min(again.uv0.x, again.uv1.x), 0.0f);
    EXPECT_LE(std::max(again.uv0.y, again.uv1.y), 1.0f);
    EXPECT_NE(&sprites.Get("Atlas/Test/circle"), nullptr);
}

}  // namespace
}  // namespace engine::testing
