/*
 * Builds a fixed sample scene for renderer tests: a tower of factory floors, a pile of spheres, a
 * smoke burst, a world-space sign and a full game interface. BuildShowcase drives it all. It
 * registers the sprite atlas, sets up camera and light, then adds the world and finally the
 * canvases. The small helpers each create an object, attach one kind of component and return a
 * reference, so callers can adjust or nest the result. The scene owns everything created, so those
 * references must not outlive it. Interface positions are offsets in canvas units from an anchor
 * point, with y growing upwards.
 */
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::testing {

// Takes the three channels from the low 24 bits, and higher bits are ignored, so opacity comes
// through `alpha` alone. 0xFF9F43 gives red 255/255 = 1, green 159/255 = 0.62 and blue 67/255 =
// 0.26.
inline Color HexColor(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, alpha};
}

// The interface atlas the renderer tests draw from: the game's kinds of sprites, held in memory.
inline void AddTestAtlas() {
    // Images refer to these sprites by the atlas path plus the key, as in "Atlas/Test/panel". Each
    // bordered sprite has a border at least as wide as its corner radius (32 against 28 for the
    // panel), so slicing keeps the whole curve inside the unstretched corners. A smaller border
    // would distort the corners on wide boxes.
    Resources::AddAtlas("Atlas/Test", R"({"sprites": {
        "panel": {"shape": "roundedRect", "color": "#FFFFFF", "radius": 28, "size": [96, 96], "border": [32, 32, 32, 32]},
        "button": {"shape": "roundedRect", "color": "#FFFFFF", "radius": 36, "size": [96, 96], "border": [36, 36, 36, 36]},
        "bar": {"shape": "roundedRect", "color": "#FFFFFF", "radius": 16, "size": [48, 48], "border": [16, 16, 16, 16]},
        "circle": {"shape": "circle", "color": "#FFFFFF", "size": [64, 64]},
        "star": {"shape": "star", "color": "#FFFFFF", "points": 5, "innerRatio": 0.5, "size": [64, 64]},
        "sky": {"shape": "gradient", "color": "#D9F1FF", "endColor": "#6EC6F5", "vertical": true, "size": [64, 256]},
        "coin": {"emoji": "🪙", "size": [96, 96]},
        "diamond": {"emoji": "💎", "size": [96, 96]},
        "rocket": {"emoji": "🚀", "size": [128, 128]},
        "trophy": {"emoji": "🏆", "size": [128, 128]}
    }})");
}

// Position, scale and rotation are local to `parent`, so a part of a floor moves with its floor. A
// null parent is used for objects that stand directly in the scene. The returned object already
// has its MeshRenderer, which callers may fetch to change further settings.
inline GameObject& Mesh(Scene& scene, GameObject* parent, const std::string& name, PrimitiveMesh mesh,
                        glm::vec3 position, glm::vec3 scale, Color color, glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalEulerAngles(euler);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material.color = color;
    return o;
}

// Clip planes are fixed here at 0.3 and 300, so anything placed nearer or farther than that is not
// drawn, whatever position the caller picks.
inline Camera& MakeCamera(Scene& scene, glm::vec3 position, glm::vec3 euler, float fieldOfView) {
    GameObject& o = scene.CreateObject("Main Camera");
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalEulerAngles(euler);
    Camera& camera = o.AddComponent<Camera>();
    camera.SetFieldOfView(fieldOfView);
    camera.SetClipPlanes(0.3f, 300.0f);
    return camera;
}

// The ambient colour lives on the same light component, so a scene built without this light also
// lacks the showcase's bluish fill.
inline Light& MakeSun(Scene& scene) {
    GameObject& o = scene.CreateObject("Directional Light");
    o.transform().SetLocalEulerAngles({50.0f, 30.0f, 0.0f});
    Light& light = o.AddComponent<Light>();
    light.color = HexColor(0xFFF4E0);
    light.ambient = HexColor(0xC9DDF0);
    return light;
}

// A rectangle under `parent` anchored at its centre (or stretched over it with `stretch`).
inline GameObject& UiBox(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                         glm::vec2 anchor = glm::vec2(0.5f)) {
    GameObject& o = parent.CreateChild(name);
    RectTransform& rt = o.AddComponent<RectTransform>();
    // Both anchors are the same point, so the rectangle does not stretch with its parent: the size
    // delta is the full size, and the position is an offset from that point. With anchor (0.5, 1),
    // a y of -60 lies 60 units below the parent's top edge.
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return o;
}

inline Image& UiImage(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                      const std::string& sprite, Color color, glm::vec2 anchor = glm::vec2(0.5f)) {
    Image& image = UiBox(parent, name, position, size, anchor).AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    // These are the atlas sprites that define a border. The match is on the full name, so a new
    // bordered sprite must be added here too or it will not be sliced. A caller that needs another
    // type sets it after this returns.
    if (sprite == "Atlas/Test/panel" || sprite == "Atlas/Test/button" || sprite == "Atlas/Test/bar")
        image.SetType(ImageType::Sliced);
    return image;
}

inline Text& UiText(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                    const std::string& text, int fontSize, Color color,
                    TextAnchor alignment = TextAnchor::MiddleCenter, glm::vec2 anchor = glm::vec2(0.5f)) {
    Text& t = UiBox(parent, name, position, size, anchor).AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetColor(color);
    t.SetAlignment(alignment);
    return t;
}

// One floor of the factory tower: wall, trim, slab, machine, belt with rollers and products, a worker.
inline void AddFloor(Scene& scene, int index, const char* face) {
    // Floors are 4 units apart, the same as the wall height, and each wall is centred 2 above its
    // floor's origin. Walls therefore meet without gaps: floor 1 covers y 4 to 8. Changing one
    // number means changing the others.
    const float y = static_cast<float>(index) * 4.0f;
    GameObject& floor = scene.CreateObject("Floor" + std::to_string(index));
    floor.transform().SetLocalPosition({0.0f, y, 0.0f});
    Mesh(scene, &floor, "Wall", PrimitiveMesh::Box, {0, 2.0f, 2.2f}, {9.0f, 4.0f, 0.4f}, HexColor(0xFFF1D6));
    Mesh(scene, &floor, "Trim", PrimitiveMesh::RoundedBox, {0, 3.85f, 1.9f}, {9.2f, 0.35f, 0.9f},
         HexColor(0xFF9F43));
    Mesh(scene, &floor, "Slab", PrimitiveMesh::RoundedBox, {0, 0.0f, 0.0f}, {9.4f, 0.5f, 4.6f},
         HexColor(0xF4F1E8));
    // Mesh has just added the renderer, so the pointer fetched here to set the corner radius is
    // not null.
    Mesh(scene, &floor, "Machine", PrimitiveMesh::RoundedBox, {-3.2f, 1.25f, 0.6f}, {1.8f, 2.0f, 1.8f},
         HexColor(0x58C3FF))
        .GetComponent<MeshRenderer>()
        ->cornerRadius = 0.2f;
    Mesh(scene, &floor, "Belt", PrimitiveMesh::RoundedBox, {0.9f, 0.6f, 0.2f}, {5.6f, 0.35f, 1.4f},
         HexColor(0x4A4F5A));
    // The cylinders are turned 90 degrees about x so that their axes point along z, towards the
    // camera. Their x runs from -1.5 to 3.25 in steps of 0.95, which stays within the belt's span
    // of -1.9 to 3.7.
    for (int r = 0; r < 6; ++r)
        Mesh(scene, &floor, "Roller", PrimitiveMesh::Cylinder, {-1.5f + r * 0.95f, 0.42f, -0.52f},
             {0.3f, 0.08f, 0.3f}, HexColor(0x9AA3B0), {90.0f, 0.0f, 0.0f});
    for (int p = 0; p < 3; ++p) {
        GameObject& product = Mesh(scene, &floor, "Product", PrimitiveMesh::Sphere,
                                   {-0.6f + p * 1.6f, 1.2f, 0.1f}, glm::vec3(0.8f), HexColor(0xFFD45A));
        // The icon is a child of the product and inherits its 0.8 scale. The local offset of -0.52
        // thus becomes about 0.42 world units towards the camera, and the text shrinks by the same
        // factor. Resizing the product keeps the face in proportion.
        GameObject& icon = scene.CreateObject("Icon", &product);
        icon.transform().SetLocalPosition({0.0f, 0.0f, -0.52f});
        TextMesh& text = icon.AddComponent<TextMesh>();
        text.text = face;
        text.size = 0.62f;
    }
    // An empty parent groups the body parts, so the worker can be moved as one. Its height of 0.25
    // is the top of the slab, which is 0.5 thick and centred on 0.
    GameObject& worker = scene.CreateObject("Worker", &floor);
    worker.transform().SetLocalPosition({3.6f, 0.25f, 0.4f});
    Mesh(scene, &worker, "Body", PrimitiveMesh::Capsule, {0, 1.0f, 0}, {0.8f, 1.4f, 0.6f},
         HexColor(0xFF8FB1));
    Mesh(scene, &worker, "Head", PrimitiveMesh::Sphere, {0, 2.05f, 0}, glm::vec3(0.7f), HexColor(0xFFE0BD));
    Mesh(scene, &worker, "Hat", PrimitiveMesh::Cone, {0, 2.55f, 0}, {0.6f, 0.45f, 0.6f}, HexColor(0xFFC93C));
}

// A factory-like world and a game-like interface: what the renderer is for, to look at and to measure.
inline void BuildShowcase(Scene& scene, int floors = 3) {
    AddTestAtlas();
    MakeCamera(scene, {0.0f, 6.5f, -30.0f}, {6.0f, 0.0f, 0.0f}, 32.0f);
    MakeSun(scene);
    Mesh(scene, nullptr, "Ground", PrimitiveMesh::Plane, {0.0f, -0.3f, 0.0f}, {80.0f, 1.0f, 80.0f},
         HexColor(0x9ED88C));
    // Faces repeat after five floors: with six floors, the last one uses the first face again.
    const char* faces[] = {"😀", "😎", "🤩", "😍", "🥳"};
    for (int i = 0; i < floors; ++i)
        AddFloor(scene, i, faces[i % 5]);
    // The pile at the collection point, and a puff of smoke over it.
    for (int i = 0; i < 5; ++i)
        Mesh(scene, nullptr, "Piled", PrimitiveMesh::Sphere,
             {2.2f + (i % 3) * 0.7f, 0.15f + (i / 3) * 0.6f, -3.6f}, glm::vec3(0.7f),
             HexColor(i % 2 ? 0xFFC93C : 0xFF6B6B));
    GameObject& smoke = scene.CreateObject("Smoke");
    smoke.transform().SetLocalPosition({2.9f, 1.4f, -4.0f});
    ParticleSystem& puff = smoke.AddComponent<ParticleSystem>();
    // Looping is off and the rate is zero, so the system emits nothing by itself and the burst
    // below is the sole source of particles.
    puff.looping = false;
    puff.rateOverTime = 0.0f;
    puff.startSize = MinMaxFloat::Between(0.5f, 0.9f);
    puff.startSpeed = MinMaxFloat::Constant(0.0f);
    puff.shape.type = ParticleShapeType::Sphere;
    puff.shape.radius = 0.6f;
    puff.startColor = MinMaxColor::Constant(HexColor(0xFFFFFF, 0.8f));
    // The burst comes after the settings so that its particles start with this size, colour and
    // shape. With zero start speed they stay around the sphere they were spawned in.
    puff.Emit(10);

    // A sign standing in the scene: a world-space canvas.
    GameObject& sign = scene.CreateObject("Sign");
    sign.transform().SetLocalPosition({-2.6f, 6.2f, -2.6f});
    // Scales canvas units to world units: the 260 by 110 board becomes 2.6 by 1.1 in the scene.
    sign.transform().SetLocalScale(glm::vec3(0.01f));
    Canvas& signCanvas = sign.AddComponent<Canvas>();
    signCanvas.SetRenderMode(CanvasRenderMode::WorldSpace);
    // The RectTransform is not added here but comes with the Canvas, so this line has to follow
    // AddComponent<Canvas>.
    sign.GetComponent<RectTransform>()->SetSizeDelta({260.0f, 110.0f});
    UiImage(sign, "Board", {0, 0}, {260, 110}, "Atlas/Test/panel", HexColor(0xFFFFFF));
    UiText(sign, "Label", {0, 0}, {240, 90}, "Lv 12", 54, HexColor(0x1F2A44));

    // The interface: the currency bar, side buttons, the multiplier badge, a list and the collect button.
    GameObject& ui = scene.CreateObject("UIRoot");
    // The timing test looks this object up by the name "UIRoot" to add more widgets, so renaming
    // it breaks that test.
    ui.AddComponent<Canvas>();
    GameObject& root = ui;
    // Offsets from the top centre: the gold bar spans x -320 to -20 and the diamond bar 20 to 320,
    // leaving a gap of 40. Each currency icon overlaps the left end of its bar by design of these
    // numbers.
    const glm::vec2 top{0.5f, 1.0f};
    UiImage(root, "GoldBar", {-170, -60}, {300, 70}, "Atlas/Test/panel", HexColor(0xFFFFFF, 0.95f), top);
    UiImage(root, "Coin", {-290, -60}, {76, 76}, "Atlas/Test/coin", HexColor(0xFFFFFF), top);
    UiText(root, "Gold", {-150, -60}, {220, 60}, "1.25M", 34, HexColor(0x1F2A44), TextAnchor::MiddleCenter,
           top);
    UiImage(root, "DiamondBar", {170, -60}, {300, 70}, "Atlas/Test/panel", HexColor(0xFFFFFF, 0.95f), top);
    UiImage(root, "Diamond", {50, -60}, {76, 76}, "Atlas/Test/diamond", HexColor(0xFFFFFF), top);
    // The colour tag encloses the whole amount, so this label exercises coloured text runs while
    // the colour argument is only the fallback.
    UiText(root, "Diamonds", {190, -60}, {220, 60}, "<color=#0080C8>3,480</color>", 34, HexColor(0x1F2A44),
           TextAnchor::MiddleCenter, top);
    const glm::vec2 left{0.0f, 0.5f};
    // The circle, icon and caption share one step of 130, which keeps each group together: the
    // circles sit at y 160 and 30, the captions 42 below them.
    for (int i = 0; i < 2; ++i) {
        UiImage(root, "Side" + std::to_string(i), {70, 160 - i * 130}, {104, 104}, "Atlas/Test/circle",
                HexColor(0xFFFFFF), left);
        UiImage(root, "Icon" + std::to_string(i), {70, 165 - i * 130}, {66, 66},
                i == 0 ? "Atlas/Test/rocket" : "Atlas/Test/trophy", HexColor(0xFFFFFF), left);
        UiText(root, "Caption" + std::to_string(i), {70, 118 - i * 130}, {120, 30},
               i == 0 ? "Boost" : "Missions", 20, HexColor(0x1F2A44), TextAnchor::MiddleCenter, left);
    }
    UiImage(root, "Badge", {-90, -180}, {120, 120}, "Atlas/Test/star", HexColor(0xFFC93C), {1.0f, 1.0f});
    UiText(root, "BadgeText", {-90, -184}, {100, 50}, "x2", 34, HexColor(0xFFFFFF), TextAnchor::MiddleCenter,
           {1.0f, 1.0f});

    // A list in a masked panel: the last row is cut at the panel's edge.
    Image& list = UiImage(root, "List", {150, 60}, {300, 220}, "Atlas/Test/panel", HexColor(0xFFFFFF, 0.92f),
                          {0.5f, 0.5f});
    list.gameObject().AddComponent<Mask>();
    // Rows are children of the masked object, which is what makes the mask apply to them. The
    // panel reaches down to y -110. Row 3 is centred at 70 - 192 = -122 and spans -149 to -95, so
    // just its top 15 units show.
    for (int i = 0; i < 4; ++i) {
        UiImage(list.gameObject(), "Row" + std::to_string(i), {0, 70 - i * 64}, {270, 54}, "Atlas/Test/bar",
                HexColor(i % 2 ? 0xE7DDFB : 0xD9F1FF));
        UiText(list.gameObject(), "RowText" + std::to_string(i), {10, 70 - i * 64}, {240, 50},
               "Floor " + std::to_string(i + 1) + "  🏭", 26, HexColor(0x1F2A44), TextAnchor::MiddleLeft);
    }

    // The progress of the next upgrade and the collect button.
    const glm::vec2 bottom{0.5f, 0.0f};
    UiImage(root, "Track", {0, 250}, {520, 36}, "Atlas/Test/bar", HexColor(0x1F2A44, 0.15f), bottom);
    Image& fill = UiImage(root, "Fill", {0, 250}, {512, 28}, "Atlas/Test/bar", HexColor(0x5BD16A), bottom);
    // UiImage made this bar sliced because of its sprite, so the filled type must be set
    // afterwards. At 0.62 about 317 of the 512 units are filled, inside a track that leaves a
    // margin of 4 on each side.
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Horizontal);
    fill.SetFillAmount(0.62f);
    UiImage(root, "Collect", {0, 130}, {440, 130}, "Atlas/Test/button", HexColor(0x5BD16A), bottom);
    UiText(root, "CollectText", {0, 136}, {400, 90}, "COLLECT 💰", 48, HexColor(0xFFFFFF),
           TextAnchor::MiddleCenter, bottom);
    // The timer's left edge is at x 245 and the collect button ends at 220, so the two do not
    // overlap. A radial fill of 0.7 covers 252 of 360 degrees.
    Image& timer =
        UiImage(root, "Timer", {290, 130}, {90, 90}, "Atlas/Test/circle", HexColor(0xFF6B6B), bottom);
    timer.SetType(ImageType::Filled);
    timer.SetFillMethod(FillMethod::Radial360);
    timer.SetFillOrigin(2);
    timer.SetFillAmount(0.7f);
}

}  // namespace engine::testing
