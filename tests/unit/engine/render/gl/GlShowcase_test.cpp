#include <gtest/gtest.h>

#include "unit/engine/render/gl/GlTestContext.h"
#include "unit/engine/render/gl/ShowcaseScene.h"

namespace engine::testing {
namespace {

// The factory-like scene with its interface, at the design size: the picture to look at (set
// STACKWORKS_RENDER_SHOTS to keep it), and the places a player's eye goes first.
TEST_F(GlRendererTest, TheShowcaseDrawsTheInterfaceOverTheFactory) {
    MakeRenderer(720, 1280);
    Scene scene;
    BuildShowcase(scene);
    DrawFrame(scene);
    const Picture p = Shoot("showcase");
    ASSERT_EQ(p.width, 720);
    EXPECT_TRUE(Near(p.Mean(150, 90, 20, 20), Hex(0x5BD16A), 3.0f));  // the collect button, left of its label
    EXPECT_TRUE(Near(p.Mean(200, 246, 20, 8), Hex(0x5BD16A), 3.0f));  // the filled part of the progress bar
    EXPECT_FALSE(Near(p.Mean(560, 246, 20, 8), Hex(0x5BD16A), 40.0f));   // and its empty part
    EXPECT_TRUE(Near(p.Mean(290, 1230, 20, 10), Hex(0xFFFFFF), 14.0f));  // the gold bar's panel
    EXPECT_GT(renderer->stats().meshes, 40);
    EXPECT_GT(renderer->stats().shadowCasters, 40);
    // Everything of the interface comes from one atlas: a handful of draws, not one per item.
    EXPECT_GT(renderer->stats().interfaceItems, 20);
    EXPECT_LT(renderer->stats().drawCalls, 8);
}

}  // namespace
}  // namespace engine::testing
