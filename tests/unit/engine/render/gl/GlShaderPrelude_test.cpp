/*
 * Checks how desktop GLSL source is rewritten per target: unchanged for desktop GL, its leading
 * version line swapped for an ES prelude on GLES, and left alone when that line does not open the
 * source.
 */
#include "engine/render/gl/GlShaderPrelude.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr const char* kShader =
    "#version 330 core\n"
    "#define PLAIN\n"
    "uniform sampler2DShadow uShadow;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(1.0); }\n";

TEST(GlShaderPrelude, TheDesktopGetsItsShadersAsWritten) {
    EXPECT_EQ(ShaderForTarget(kShader, ShaderTarget::DesktopGl33), kShader);
}

TEST(GlShaderPrelude, OpenGlEsGetsItsVersionAndPrecisionsInPlaceOfTheDesktopsVersionLine) {
    const std::string es = ShaderForTarget(kShader, ShaderTarget::Gles30);
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u) << "the version line must come first";
    EXPECT_EQ(es.find("#version 330"), std::string::npos);
    // GLSL ES 3.00 gives fragment shaders no default precision for float or sampler2DShadow, so
    // kShader would not compile there without these.
    for (const char* precision : {"precision highp float;", "precision highp int;",
                                  "precision highp sampler2D;", "precision highp sampler2DShadow;"}) {
        EXPECT_NE(es.find(precision), std::string::npos) << precision;
    }
    // The body, defines first, follows the prelude unchanged.
    const std::string body = std::string(kShader).substr(std::string("#version 330 core\n").size());
    // Comparing only the tail leaves the prelude's length and order free.
    EXPECT_EQ(es.substr(es.size() - body.size()), body);
}

TEST(GlShaderPrelude, SourcesWithoutTheDesktopsVersionLineAreLeftAlone) {
    // The last source differs only by its leading space: the version line counts only at the very
    // first character.
    for (const char* source :
         {"", "void main() {}\n", "#version 300 es\nvoid main() {}\n", " #version 330 core\n"})
        EXPECT_EQ(ShaderForTarget(source, ShaderTarget::Gles30), source);
}

}  // namespace
}  // namespace engine
