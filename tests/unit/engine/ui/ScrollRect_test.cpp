#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/Mask.h"
#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// A 200 x 300 vertical list in the middle of the screen whose 200 x 1000 content starts at its top.
class ScrollTest : public testing::UiTest {
protected:
    ScrollTest() {
        GameObject& view = Box(MakeCanvas(), "Scroll", {0, 0}, {200, 300});
        view.AddComponent<Image>();
        view.AddComponent<RectMask2D>();
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& list = view.CreateChild("Content");
        content = &list.AddComponent<RectTransform>();
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({200, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(&list);
        scroll->SetAxes(false, true);
        scroll->SetMovementType(ScrollMovement::Clamped);
        UiLayout::Update();
    }

    // Drags from the middle of the list by `dy` pixels in a few moves and lets go.
    void DragBy(float dy) {
        UiEvents::PointerDown(At({0, 0}));
        for (int i = 1; i <= 4; ++i)
            UiEvents::PointerMove(At({0, dy * i / 4.0f}));
        UiEvents::PointerUp(At({0, dy}));
    }

    float Offset() const { return content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DraggingMovesTheContentWithinItsEndsWhenClamped) {
    // The drag starts once past the threshold, so the content follows the finger from there on.
    DragBy(400);
    const float firstMove = 400 - 100;  // the first move (100) only started the drag
    EXPECT_FLOAT_EQ(Offset(), firstMove);
    DragBy(1000);
    EXPECT_FLOAT_EQ(Offset(), 700);  // 1000 of content in a 300 view
    DragBy(-2000);
    EXPECT_FLOAT_EQ(Offset(), 0);
    EXPECT_FLOAT_EQ(content->transform().localPosition().x, 0);  // the horizontal axis stays put
}

TEST_F(ScrollTest, NormalizedPositionRunsFromTheBottomToTheTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(Offset(), 700);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(Offset(), 525);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
}

TEST_F(ScrollTest, TheWheelScrollsTheListUnderThePointerAndStopsAtItsEnds) {
    struct Case {
        ScrollMovement movement;
        float lines;
        float offset;  // after the turn, from the top
    };
    const Case cases[] = {
        {ScrollMovement::Clamped, -2.0f, 2 * ScrollRect::kWheelStep},     // down shows what lies below
        {ScrollMovement::Clamped, 1.0f, 0.0f},                            // never past the top
        {ScrollMovement::Clamped, -100.0f, 700.0f},                       // nor the bottom
        {ScrollMovement::Elastic, -100.0f, 700.0f},                       // no stretching under a wheel
        {ScrollMovement::Clamped, -0.5f, 0.5f * ScrollRect::kWheelStep},  // a trackpad's fraction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        scroll->SetMovementType(c.movement);
        content->SetAnchoredPosition({0, 0});
        UiLayout::Update();
        EXPECT_TRUE(UiEvents::Wheel(At({0, 0}), c.lines));
        EXPECT_FLOAT_EQ(Offset(), c.offset);
    }
    // Away from the list the wheel finds nothing to scroll.
    content->SetAnchoredPosition({0, 0});
    EXPECT_FALSE(UiEvents::Wheel(At({0, 400}), -1.0f));
    EXPECT_FLOAT_EQ(Offset(), 0.0f);
}

TEST_F(ScrollTest, ElasticContentStretchesPastTheEndAndSpringsBack) {
    scroll->SetMovementType(ScrollMovement::Elastic);
    scroll->SetInertia(false);
    UiEvents::PointerDown(At({0, 0}));
    UiEvents::PointerMove(At({0, -20}));   // starts the drag
    UiEvents::PointerMove(At({0, -220}));  // 200 past the top
    EXPECT_LT(Offset(), 0.0f);
    EXPECT_GT(Offset(), -200.0f);  // it resists
    UiEvents::PointerUp(At({0, -220}));
    for (int i = 0; i < 120; ++i)
        scene.Tick(1.0f / 60.0f);
    EXPECT_NEAR(Offset(), 0.0f, 0.5f);
}

TEST_F(ScrollTest, ADragOverAButtonScrollsInsteadOfClicking) {
    int clicks = 0;
    Button& row = ButtonBox(content->gameObject(), "Row", {0, -50}, {200, 100}, clicks);
    RectTransform::Of(row.gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});  // hangs from the content's top
    UiLayout::Update();
    UiEvents::PointerDown(At({0, 90}));  // on the row, which sits in the view's top 100 pixels
    UiEvents::PointerMove(At({0, 120}));
    UiEvents::PointerMove(At({0, 150}));
    EXPECT_TRUE(UiEvents::dragging());
    EXPECT_FALSE(UiEvents::PointerUp(At({0, 150})));
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(Offset(), 30);

    // A wobble within the threshold is still a tap.
    UiEvents::PointerDown(At({0, 90}));
    UiEvents::PointerMove(At({4, 96}));
    EXPECT_TRUE(UiEvents::PointerUp(At({4, 96})));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, AFlickGlidesOnAfterTheReleaseAndSlowsDown) {
    UiEvents::PointerDown(At({0, -100}));
    for (int i = 1; i <= 6; ++i) {
        UiEvents::PointerMove(At({0, -100.0f + 20.0f * i}));
        scene.Tick(1.0f / 60.0f);
    }
    UiEvents::PointerUp(At({0, 20}));
    const float released = Offset();
    EXPECT_GT(scroll->velocity().y, 0.0f);
    scene.Tick(1.0f / 60.0f);
    const float firstStep = Offset() - released;
    EXPECT_GT(firstStep, 0.0f);
    for (int i = 0; i < 30; ++i)
        scene.Tick(1.0f / 60.0f);
    const float before = Offset();
    scene.Tick(1.0f / 60.0f);
    EXPECT_LT(Offset() - before, firstStep);
}

}  // namespace
}  // namespace engine
