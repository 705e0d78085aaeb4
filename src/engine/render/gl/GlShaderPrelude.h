#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class ShaderTarget { DesktopGl33, Gles30 };

// The target this build's renderer runs on.
#if defined(__EMSCRIPTEN__)
inline constexpr ShaderTarget kShaderTarget = ShaderTarget::Gles30;
#else
inline constexpr ShaderTarget kShaderTarget = ShaderTarget::DesktopGl33;
#endif

// The renderer's shaders are written once, in GLSL 3.30 core starting with "#version 330 core", which GLSL
// ES 3.00 reads the same but for its first lines: for ES the version line becomes "#version 300 es" with
// high precision for floats, integers and every sampler the shaders use (ES gives fragment shaders no
// default float precision and shadow samplers none at all). Sources for the desktop, and sources without
// that version line, come back as they are.
std::string ShaderForTarget(std::string_view source, ShaderTarget target = kShaderTarget);

}  // namespace engine
