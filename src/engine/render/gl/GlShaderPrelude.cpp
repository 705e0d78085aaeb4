/*
 * Swaps the desktop version line at the head of a shader for the ES version and precision lines,
 * leaving the body untouched.
 */
#include "engine/render/gl/GlShaderPrelude.h"

namespace engine {
namespace {

constexpr std::string_view kDesktopVersion = "#version 330 core\n";
constexpr std::string_view kEsPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

}  // namespace

std::string ShaderForTarget(std::string_view source, ShaderTarget target) {
    // substr stops at the source's end, so a shorter or empty source just compares unequal.
    if (target == ShaderTarget::DesktopGl33 || source.substr(0, kDesktopVersion.size()) != kDesktopVersion)
        return std::string(source);
    std::string out(kEsPrelude);
    out += source.substr(kDesktopVersion.size());
    return out;
}

}  // namespace engine
