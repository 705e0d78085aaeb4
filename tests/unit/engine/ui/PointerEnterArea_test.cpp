/*
 * Moves a pointer over areas on a canvas and counts how often their enter handlers run. PointerAt
 * is static and takes only a position, so it finds the areas through the list they join when the
 * scene ticks. A newly made or newly shown area therefore needs a tick before the pointer can
 * enter it.
 */
#include "engine/ui/PointerEnterArea.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/UiEvents.h"
#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// A 100 x 100 area in the middle of a screen canvas.
class PointerEnterAreaTest : public testing::UiTest {
protected:
    // The canvas has to stay declared before the object, because members are initialised in
    // declaration order and Box needs the canvas.
    PointerEnterAreaTest() : canvas(MakeCanvas()), object(Box(canvas, "Coin", {0, 0}, {100, 100})) {
        area = &object.AddComponent<PointerEnterArea>();
        area->onEnter = [this] { ++enters; };
        scene.Tick(0.016f);  // the area wakes and lists itself
    }

    Canvas& canvas;
    GameObject& object;
    PointerEnterArea* area = nullptr;
    int enters = 0;
};

TEST_F(PointerEnterAreaTest, ComingOverTheAreaCallsItOnceUntilThePointerHasLeft) {
    // The count is a running total, so it stays at 1 while the pointer moves about inside and when
    // it leaves. The area reaches 50 units from its centre, which puts -49 just inside.
    const struct {
        glm::vec2 at;
        int enters;
    } path[] = {
        {{-200, 0}, 0},  // outside
        {{-40, 0}, 1},   // onto it
        {{0, 0}, 1},     // about on it
        {{40, 40}, 1},   // still on it
        {{200, 0}, 1},   // off again
        {{0, -49}, 2},   // onto it once more, near the edge
    };
    for (const auto& step : path) {
        PointerEnterArea::PointerAt(At(step.at));
        EXPECT_EQ(enters, step.enters) << step.at.x << ", " << step.at.y;
    }
}

TEST_F(PointerEnterAreaTest, AHiddenAreaIsNotEnteredAndAShownOneStartsOutside) {
    PointerEnterArea::PointerAt(At({0, 0}));
    ASSERT_EQ(enters, 1);
    object.SetActive(false);
    PointerEnterArea::PointerAt(At({200, 0}));
    PointerEnterArea::PointerAt(At({0, 0}));
    EXPECT_EQ(enters, 1);
    object.SetActive(true);
    scene.Tick(0.016f);
    PointerEnterArea::PointerAt(At({0, 0}));
    EXPECT_EQ(enters, 2) << "shown again under the pointer, it is entered at the next move";
}

TEST_F(PointerEnterAreaTest, TheAreaTakesNoTapFromWhatLiesUnderIt) {
    int clicks = 0;
    Button& under = ButtonBox(canvas.gameObject(), "Buy", {0, 0}, {300, 300}, clicks);
    // Parented to the larger button, the area lies over its middle, where the tap lands.
    object.transform().SetParent(&under.gameObject().transform(), false);
    EXPECT_TRUE(UiEvents::Tap(At({0, 0})));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEnterAreaTest, AnAreaWhoseHandlerHidesAnotherLeavesItAlone) {
    GameObject& second = Box(canvas, "Second", {0, 0}, {100, 100});
    int secondEnters = 0;
    second.AddComponent<PointerEnterArea>().onEnter = [&] { ++secondEnters; };
    scene.Tick(0.016f);
    // Both areas cover the same spot, so one move would enter both. The first handler hides the
    // second area while that move is still being handled, and the second must then be passed over.
    area->onEnter = [&] {
        ++enters;
        second.SetActive(false);
    };
    PointerEnterArea::PointerAt(At({0, 0}));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(secondEnters, 0);
}

}  // namespace
}  // namespace engine
