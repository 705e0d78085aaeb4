#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::UiTest;

std::vector<std::string> Names(const std::vector<UiDrawRecord>& items) {
    std::vector<std::string> names;
    for (const UiDrawRecord& item : items)
        names.push_back(item.object->name());
    return names;
}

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
    const std::vector<UiDrawRecord>& items = records.items;
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Panel", "Label", "Front", "Tip"}));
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
    EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
    EXPECT_TRUE(items[0].clipped);
    EXPECT_EQ(items[0].clip, (Rect{{-200, -200}, {400, 400}}));
    EXPECT_EQ(items[1].kind, UiDrawKind::Particles);

    window.GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    UiDrawList::Collect(scene, records);
    EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace engine
