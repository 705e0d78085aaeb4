/*
 * Checks the flat records that UiDrawList::Collect makes from a scene's canvases and particle
 * systems: their order, and the placement, alpha, clipping and per-kind data they carry. Each test
 * builds a small scene, collects it into a UiDrawRecords and reads the lists inside. Canvas
 * records lead to their items through ItemsOf, and particle records lead to their quads through
 * QuadsOf with a first index and a count. Collecting again into the same records starts them over
 * in the same storage, so references to single records are taken after the collection they belong
 * to. The particle tests use a fixture that installs a seeded random source.
 */
#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::UiTest;

// Keeps the order of the records, so comparing the result checks order and count at once. The
// names are read through the records' object pointers, so the objects must still be alive.
std::vector<std::string> Names(const std::vector<UiDrawRecord>& items) {
    std::vector<std::string> names;
    for (const UiDrawRecord& item : items)
        names.push_back(item.object->name());
    return names;
}

// "Top" is created first but has the higher sorting order, so its item comes last. "Label" is a
// child of "Panel" and therefore comes before "Front", the next sibling of "Panel". The inactive
// "Hidden" leaves no record.
TEST_F(UiTest, DrawingGoesByCanvasOrderThenParentsBeforeChildrenInSiblingOrder) {
    Canvas& top = MakeCanvas("Top", 1);
    Canvas& bottom = MakeCanvas("Bottom", 0);
    ImageBox(top.gameObject(), "Tip", {0, 0}, {10, 10});
    Image& panel = ImageBox(bottom.gameObject(), "Panel", {0, 0}, {300, 300});
    Box(panel.gameObject(), "Label", {0, 0}, {100, 20}).AddComponent<Text>();
    ImageBox(bottom.gameObject(), "Front", {0, 0}, {10, 10});
    GameObject& hidden = ImageBox(bottom.gameObject(), "Hidden", {0, 0}, {10, 10}).gameObject();
    hidden.SetActive(false);

    UiDrawRecords records;
    UiDrawList::Collect(scene, records);
    // A reference to the list inside the records, not a copy.
    const std::vector<UiDrawRecord>& items = records.items;
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Panel", "Label", "Front", "Tip"}));
    // Column 3 of a glm matrix is the translation. "Panel" sits at the middle of its canvas, so
    // that must be the screen's centre.
    EXPECT_EQ(glm::vec2(items[0].matrix[3]), kCentre);  // screen pixels
}

TEST_F(UiTest, GroupsFadeWhatIsBelowThemAndMasksClipIt) {
    Canvas& canvas = MakeCanvas();
    GameObject& window = Box(canvas, "Window", {0, 0}, {400, 400});
    window.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& frame = window.AddComponent<Image>();
    frame.SetColor({1, 1, 1, 0.5f});
    window.AddComponent<Mask>().SetShowMaskGraphic(false);
    GameObject& inner = Box(window, "Inner", {100, 0}, {400, 100});
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    inner.AddComponent<Image>();
    GameObject& fx = Box(inner, "Fx", {0, 0}, {10, 10});
    fx.AddComponent<ParticleSystem>();

    UiDrawRecords records;
    UiDrawList::Collect(scene, records);
    const std::vector<UiDrawRecord>& items = records.items;
    ASSERT_EQ(Names(items), (std::vector<std::string>{"Inner", "Fx"}));  // the mask hides its own graphic
    // The window's group and the inner group multiply: 0.5 x 0.5 = 0.25. The 0.5 in the frame's
    // colour belongs to the window's own graphic and is not handed down to children.
    EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
    EXPECT_TRUE(items[0].clipped);
    // The clip is the whole mask rectangle in canvas units, given as lower-left corner and size.
    // "Inner" spans x -100..300 and so sticks out at the right, but the clip is not cut down to
    // the item's own extent.
    EXPECT_EQ(items[0].clip, (Rect{{-200, -200}, {400, 400}}));
    EXPECT_EQ(items[1].kind, UiDrawKind::Particles);

    // At a group alpha of zero everything below it is invisible, and no record is made at all. The
    // reference taken above sees the refilled list.
    window.GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    UiDrawList::Collect(scene, records);
    EXPECT_TRUE(items.empty());
}

TEST_F(UiTest, AnImageRecordCarriesItsSpriteFillPlacementAndAlpha) {
    Canvas& canvas = MakeCanvas();
    GameObject& window = Box(canvas, "Window", {0, 0}, {400, 400});
    window.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& bar = ImageBox(window, "Bar", {10, 20}, {200, 40});
    // The pivot decides where the own-space origin lies in the rectangle. With (0, 1) the 200 x 40
    // bar spans x 0..200 and y -40..0, while the anchored position (10, 20) now places its
    // upper-left corner.
    bar.rectTransform()->SetPivot({0.0f, 1.0f});
    bar.SetSprite("Atlas/UI/bar");
    bar.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Radial360);
    bar.SetFillOrigin(2);
    bar.SetFillClockwise(false);
    bar.SetFillAmount(0.3f);
    bar.SetPreserveAspect(true);

    UiDrawRecords records;
    UiDrawList::Collect(scene, records);
    ASSERT_EQ(records.items.size(), 1u);
    const UiDrawRecord& r = records.items[0];
    EXPECT_EQ(r.kind, UiDrawKind::Image);
    EXPECT_EQ(r.image.sprite, "Atlas/UI/bar");
    EXPECT_EQ(r.image.type, ImageType::Filled);
    EXPECT_EQ(r.image.fillMethod, FillMethod::Radial360);
    EXPECT_EQ(r.image.fillOrigin, 2);
    EXPECT_FALSE(r.image.fillClockwise);
    EXPECT_FLOAT_EQ(r.image.fillAmount, 0.3f);
    EXPECT_TRUE(r.image.preserveAspect);
    EXPECT_EQ(r.image.pivot, glm::vec2(0.0f, 1.0f));
    // The colour keeps its own alpha of 0.8, and the separate alpha field already includes it (0.8
    // x 0.5 = 0.4). Multiplying the two when drawing would count the colour's alpha twice.
    EXPECT_EQ(r.color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_FLOAT_EQ(r.alpha, 0.4f);                   // the group's half of the colour's own
    EXPECT_EQ(r.rect, (Rect{{0, -40}, {200, 40}}));   // own space: the pivot at the upper left
    EXPECT_EQ(glm::vec2(r.matrix[3]), At({10, 20}));  // in screen pixels
    EXPECT_FALSE(r.clipped);
}

TEST_F(UiTest, ATextRecordCarriesItsRunsFittedSizeStyleAndAlignment) {
    // A run is a stretch of text in one colour. Closing the colour tag in the second case starts
    // another run, which gives "120" and " gold". The third case has no colour tag, so it stays
    // one run and is not marked as rich.
    const struct {
        const char* text;
        bool rich;
        size_t runs;
    } cases[] = {
        {"120 gold", false, 1},
        {"<color=#FF0000>120</color> gold", true, 2},
        {"a <b>bold</b> word", false, 1},  // tags other than colour stay as written
        {"", false, 0},
    };
    Canvas& canvas = MakeCanvas();
    Text& text = Box(canvas, "Label", {0, 0}, {200, 60}).AddComponent<Text>();
    text.SetColor({1, 1, 1, 1});
    text.SetFontStyle(FontStyle::BoldAndItalic);
    text.SetAlignment(TextAnchor::LowerRight);
    text.SetBestFit(true);
    text.SetBestFitRange(12, 48);
    // Every size is 4 em wide and 1 em tall: 200 x 60 fits size 50, so the range caps it at 48.
    Text::SetMeasure([](std::string_view, int size) { return glm::vec2(size * 4.0f, size); });
    UiDrawRecords records;
    for (const auto& c : cases) {
        text.SetText(c.text);
        // Collected again after each SetText, because the record points at the widget's own runs
        // and an earlier one would describe the old text.
        UiDrawList::Collect(scene, records);
        // Holds for the empty text too: the widget still gets a record, only with no runs in it.
        ASSERT_EQ(records.items.size(), 1u) << c.text;
        const UiDrawRecord& r = records.items[0];
        EXPECT_EQ(r.kind, UiDrawKind::Text);
        EXPECT_EQ(r.text.text, c.text);
        EXPECT_EQ(r.text.richText, c.rich) << c.text;
        ASSERT_EQ(r.text.runs.size(), c.runs) << c.text;
        EXPECT_EQ(r.text.runs.data(), text.runs().data()) << "the widget's own runs, not a copy";
        EXPECT_EQ(r.text.fontSize, 48);
        EXPECT_TRUE(r.text.bestFit);
        EXPECT_EQ(r.text.minSize, 12);
        EXPECT_EQ(r.text.maxSize, 48);
        EXPECT_EQ(r.text.style, FontStyle::BoldAndItalic);
        EXPECT_EQ(r.text.alignment, TextAnchor::LowerRight);
    }
    text.SetText("<color=#FF0000>120</color> gold");
    UiDrawList::Collect(scene, records);
    // The tagged run takes the colour of its tag, and the run outside the tag falls back to the
    // widget's own white.
    EXPECT_EQ(records.items[0].text.runs[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(records.items[0].text.runs[1].text, " gold");
    EXPECT_EQ(records.items[0].text.runs[1].color, (Color{1, 1, 1, 1}));
    Text::SetMeasure({});
}

TEST_F(UiTest, CanvasRecordsHoldTheirSpaceOrderPlacementAndTheirOwnItems) {
    Canvas& top = MakeCanvas("Top", 2);
    ImageBox(top.gameObject(), "TopA", {0, 0}, {10, 10});
    Canvas& screen = MakeCanvas("Screen", 0);
    ImageBox(screen.gameObject(), "ScreenA", {0, 0}, {10, 10});
    ImageBox(screen.gameObject(), "ScreenB", {0, 0}, {10, 10});
    GameObject& sign = scene.CreateObject("Sign");
    sign.SetLayer(5);
    sign.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    sign.transform().SetLocalScale(glm::vec3(0.01f));
    Canvas& world = sign.AddComponent<Canvas>();
    world.SetRenderMode(CanvasRenderMode::WorldSpace);
    world.SetSortingOrder(7);
    world.rectTransform()->SetSizeDelta({200, 100});
    ImageBox(sign, "Board", {0, 0}, {200, 100});
    // Stays alive until the test ends, so its canvas exists during the collection and has to be
    // left out because of its scene.
    Scene other;
    other.CreateObject("Elsewhere").AddComponent<Canvas>();

    UiDrawRecords records;
    UiDrawList::Collect(scene, records);
    ASSERT_EQ(records.canvases.size(), 3u) << "another scene's canvas is not this one's to draw";
    // World canvases first, then screen canvases by sorting order.
    const UiCanvasRecord& w = records.canvases[0];
    EXPECT_EQ(w.space, UiCanvasSpace::World);
    // The world canvas has the highest sorting order of the three and still comes first. The order
    // only ranks canvases within the same space.
    EXPECT_EQ(w.sortingOrder, 7);
    EXPECT_EQ(w.layer, 5);
    EXPECT_EQ(w.position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(w.canvasToWorld, sign.transform().localToWorldMatrix());
    EXPECT_EQ(records.canvases[1].space, UiCanvasSpace::Screen);
    EXPECT_EQ(records.canvases[1].sortingOrder, 0);
    EXPECT_EQ(records.canvases[1].canvasToWorld, screen.CanvasToWorld());
    EXPECT_EQ(records.canvases[2].sortingOrder, 2);
    // Runs parallel to records.canvases: the world canvas, then the screen canvases of order 0 and
    // order 2.
    const std::vector<std::vector<std::string>> owned = {{"Board"}, {"ScreenA", "ScreenB"}, {"TopA"}};
    for (size_t c = 0; c < records.canvases.size(); ++c) {
        std::vector<std::string> names;
        // The link is checked both ways: ItemsOf leads from the canvas to its items, and
        // item.canvas must be the index of that same canvas record.
        for (const UiDrawRecord& item : records.ItemsOf(records.canvases[c])) {
            names.push_back(item.object->name());
            EXPECT_EQ(item.canvas, c);
        }
        EXPECT_EQ(names, owned[c]);
    }
}

TEST_F(UiTest, NestedMasksClipTheirChildrenToWhatBothLeaveInCanvasSpace) {
    Canvas& canvas = MakeCanvas();
    GameObject& outer = Box(canvas, "Outer", {0, 0}, {200, 200});
    outer.AddComponent<RectMask2D>();
    GameObject& inner = Box(outer, "Inner", {100, 0}, {200, 100});
    // The scale shrinks the inner mask's 200 x 100 rectangle to 100 x 50 on the canvas, so a clip
    // taken from the unscaled size would be wrong.
    inner.transform().SetLocalScale(glm::vec3(0.5f));
    inner.AddComponent<RectMask2D>();
    inner.AddComponent<Image>();
    ImageBox(inner, "Icon", {0, 0}, {50, 50});
    ImageBox(canvas.gameObject(), "Outside", {0, 0}, {10, 10});

    UiDrawRecords records;
    UiDrawList::Collect(scene, records);
    ASSERT_EQ(Names(records.items), (std::vector<std::string>{"Inner", "Icon", "Outside"}));
    const UiDrawRecord& own = records.items[0];
    EXPECT_TRUE(own.clipped) << "a mask's graphic is clipped by the masks above, not by itself";
    EXPECT_EQ(own.clip, (Rect{{-100, -100}, {200, 200}}));
    // The inner mask covers x 50..150 and y -25..25 of the canvas (half of 200 x 100 around x 100).
    const UiDrawRecord& icon = records.items[1];
    EXPECT_TRUE(icon.clipped);
    // The outer mask ends at x 100, so of the inner mask's x 50..150 only 50..100 is left. The
    // height of 50 lies wholly inside the outer mask and is kept.
    EXPECT_EQ(icon.clip, (Rect{{50, -25}, {50, 50}}));
    // "Outside" is a sibling of the outer mask and comes after it, so the clip must end with the
    // mask's subtree.
    EXPECT_FALSE(records.items[2].clipped);
}

// Particles of a point emitter, standing still, each 4 units wide.
class UiParticlesTest : public UiTest {
protected:
    // Installs a pointer to the member below, which is already constructed when a constructor body
    // runs.
    UiParticlesTest() { Random::InstallCosmetic(&random); }
    // The destructor body runs before the members are destroyed, so the pointer is withdrawn while
    // its target still exists.
    ~UiParticlesTest() override { Random::InstallCosmetic(nullptr); }

    // A point shape and zero speed keep each particle exactly where it was emitted, so the tests
    // can predict the quads. With playOnAwake off, the particles come from the explicit Emit
    // calls.
    static ParticleSystem& Emitter(GameObject& object, SimulationSpace space) {
        ParticleSystem& fx = object.AddComponent<ParticleSystem>();
        fx.playOnAwake = false;
        fx.simulationSpace = space;
        fx.shape.type = ParticleShapeType::Point;
        fx.startSpeed = MinMaxFloat::Constant(0.0f);
        fx.startSize = MinMaxFloat::Constant(4.0f);
        fx.startColor = MinMaxColor::Constant({1.0f, 0.5f, 0.0f, 1.0f});
        fx.sprite = "Atlas/UI/star";
        return fx;
    }

    // A fixed seed gives the same sequence on every run.
    SeededRandom random{7};
};

TEST_F(UiParticlesTest, InterfaceParticlesComeAsQuadsInTheirObjectsSpace) {
    Canvas& canvas = MakeCanvas();
    GameObject& local = Box(canvas, "Local", {-100, 0}, {10, 10});
    Emitter(local, SimulationSpace::Local).Emit(2);
    GameObject& world = Box(canvas, "World", {100, 0}, {10, 10});
    world.transform().SetLocalScale(glm::vec3(2.0f));
    ParticleSystem& trail = Emitter(world, SimulationSpace::World);
    UiDrawRecords records;
    UiDrawList::Collect(scene, records);  // lays the emitter out where it emits
    trail.Emit(1);
    // The object moves on; its particle stays in the world, 50 pixels (25 own units) behind it.
    world.GetComponent<RectTransform>()->SetAnchoredPosition({150, 0});
    UiDrawList::Collect(scene, records);

    ASSERT_EQ(records.items.size(), 2u);
    EXPECT_TRUE(records.sceneParticles.empty()) << "interface particles are drawn with their canvas";
    const UiDrawRecord& a = records.items[0];
    EXPECT_EQ(a.kind, UiDrawKind::Particles);
    EXPECT_EQ(a.particles.sprite, "Atlas/UI/star");
    ASSERT_EQ(a.particles.count, 2u);
    // The record holds no quads itself, only a range in the shared list. Their centres are zero
    // because they are in the object's own space, and the object's place at x -100 is left to the
    // record's matrix.
    for (const ParticleQuad& q : records.QuadsOf(a.particles.first, a.particles.count)) {
        EXPECT_EQ(q.centre, glm::vec3(0.0f));
        EXPECT_FLOAT_EQ(q.size, 4.0f);
        EXPECT_EQ(q.color, (Color{1.0f, 0.5f, 0.0f, 1.0f}));
    }
    const UiDrawRecord& b = records.items[1];
    ASSERT_EQ(b.particles.count, 1u);
    const ParticleQuad& q = records.QuadsOf(b.particles.first, 1)[0];
    // The particle was emitted at x 100 and the object now stands at 150 with scale 2, so in own
    // units it is (100 - 150) / 2 = -25. The tolerance allows for rounding in the conversion from
    // world space.
    EXPECT_NEAR(q.centre.x, -25.0f, 1e-3f);
    EXPECT_NEAR(q.centre.y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(q.size, 2.0f) << "a world size in the object's doubled units";
}

TEST_F(UiParticlesTest, SceneParticlesComeInWorldSpaceWhileTheyAreEnabled) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent.transform().SetLocalScale(glm::vec3(3.0f));
    GameObject& puff = parent.CreateChild("Puff");
    puff.SetLayer(4);
    puff.transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    ParticleSystem& smoke = Emitter(puff, SimulationSpace::Local);
    smoke.Emit(3);
    // Never emits, so it must not take up a record, although it is active and enabled.
    ParticleSystem& idle = Emitter(scene.CreateObject("Idle"), SimulationSpace::World);
    // A rectangle outside any canvas is no interface: its particles are the scene's.
    GameObject& loose = scene.CreateObject("Loose");
    loose.AddComponent<RectTransform>();
    Emitter(loose, SimulationSpace::World).Emit(1);

    UiDrawRecords records;
    UiDrawList::Collect(scene, records);
    ASSERT_EQ(records.sceneParticles.size(), 2u) << "a system with no live particle has nothing to draw";
    EXPECT_EQ(idle.particleCount(), 0);
    const SceneParticlesRecord& s = records.sceneParticles[0];
    // The parent's scale of 3 applies to the child's offset: 10 + 3 x 1 = 13 and 3 x 2 = 6.
    EXPECT_EQ(s.position, glm::vec3(13.0f, 6.0f, 0.0f));
    EXPECT_EQ(s.layer, 4);
    EXPECT_EQ(s.sprite, "Atlas/UI/star");
    ASSERT_EQ(s.count, 3u);
    for (const ParticleQuad& q : records.QuadsOf(s.first, s.count)) {
        // Scene particles arrive already in world space, so the centre equals the system's
        // position, where interface quads would have been at zero. The size follows suit: 4 x 3 =
        // 12.
        EXPECT_EQ(q.centre, glm::vec3(13.0f, 6.0f, 0.0f));
        EXPECT_FLOAT_EQ(q.size, 12.0f);  // sized with the system's scale
    }
    EXPECT_EQ(records.sceneParticles[1].count, 1u);

    puff.SetActive(false);
    UiDrawList::Collect(scene, records);
    // Deactivating "Puff" leaves the single particle of "Loose". The three quads of "Puff" must go
    // along with its record, so one quad remains.
    EXPECT_EQ(records.sceneParticles.size(), 1u);
    EXPECT_EQ(records.quads.size(), 1u) << "the records start over each frame";
}

TEST_F(UiTest, CollectingAgainRefillsTheSameStorage) {
    Canvas& canvas = MakeCanvas();
    for (int i = 0; i < 20; ++i)
        ImageBox(canvas.gameObject(), "Icon", {0, 0}, {10, 10});
    UiDrawRecords records;
    UiDrawList::Collect(scene, records);
    // The first collection may allocate. Its addresses are the baseline, and they stay the same
    // only if later collections empty the lists without giving up their capacity.
    const UiDrawRecord* items = records.items.data();
    const UiCanvasRecord* canvases = records.canvases.data();
    for (int frame = 0; frame < 3; ++frame)
        UiDrawList::Collect(scene, records);
    EXPECT_EQ(records.items.size(), 20u);
    EXPECT_EQ(records.items.data(), items) << "steady frames must not allocate the records again";
    EXPECT_EQ(records.canvases.data(), canvases);
}

}  // namespace
}  // namespace engine
