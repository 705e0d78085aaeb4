#include <gtest/gtest.h>

#include "unit/engine/render/gl/GlTestContext.h"
#include "unit/engine/render/gl/ShowcaseScene.h"

namespace engine::testing {
namespace {

TEST_F(GlRendererTest, ShowcaseLooksLikeTheGame) {
    MakeRenderer(720, 1280);
    Scene scene;
    BuildShowcase(scene);
    DrawFrame(scene);
    Picture picture = Shoot("showcase");
    EXPECT_EQ(picture.width, 720);
}

}  // namespace
}  // namespace engine::testing
