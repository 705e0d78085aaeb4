#include "engine/render/gl/LitProgram.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    vLight = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uUseVertexColor;
uniform bool uUseTexture;
uniform vec4 uUvRect;  // where the sprite lies in its texture: lower-left corner, size
uniform bool uDoubleSided;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadow;
uniform bool uShadows;
uniform float uShadowTexel;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;

// Five compared and filtered reads (each blends 2x2 texels): a soft edge about four texels wide.
float Shadow(vec3 n, vec3 l) {
    if (!uShadows) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.z >= 1.0) return 1.0;
    float slope = clamp(1.0 - dot(n, l), 0.0, 1.0);
    float bias = uShadowTexel * (0.6 + 1.5 * slope);
    float z = p.z - bias;
    float d = uShadowTexel * 1.5;
    float sum = texture(uShadow, vec3(p.xy, z)) * 2.0;
    sum += texture(uShadow, vec3(p.xy + vec2(-d, -d), z));
    sum += texture(uShadow, vec3(p.xy + vec2(d, -d), z));
    sum += texture(uShadow, vec3(p.xy + vec2(-d, d), z));
    sum += texture(uShadow, vec3(p.xy + vec2(d, d), z));
    return sum / 6.0;
}

void main() {
    vec4 c = vec4(uColor.rgb * uColor.a, uColor.a);
    if (uUseVertexColor) c *= vec4(vColor.rgb * vColor.a, vColor.a);
    if (uUseTexture) c *= texture(uTexture, uUvRect.xy + vUv * uUvRect.zw);
    if (c.a <= 0.002) discard;
    vec3 n = normalize(vNormal);
    if (uDoubleSided && !gl_FrontFacing) n = -n;
    vec3 l = normalize(-uLightDirection);
    vec3 v = normalize(uCameraPosition - vWorld);
    float ndl = dot(n, l);
    // Wrapped diffuse keeps the terminator soft, as toys under a big window look.
    float diffuse = clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
    // Shadows take half the sun away: shaded parts keep the world's colours.
    float sun = ndl > -0.2 ? Shadow(n, l) : 0.0;
    float shade = mix(0.5, 1.0, sun);
    // Ambient from the sky above and a dimmer bounce from below.
    vec3 ambient = uAmbient * mix(0.72, 1.08, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), 40.0) * 0.18 * sun;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    // Weighted so that a sunlit wall shows its own colour and a shaded one about four fifths of it under
    // the usual bright ambient: light reads as shape, never as glare.
    vec3 lit = c.rgb * (ambient * 0.8 + uLightColor * diffuse * shade * 0.57) +
               (uLightColor * highlight + vec3(rim)) * c.a + uEmission * c.a;
    // A soft shoulder instead of a hard clip, so bright colours keep their hue.
    vec3 knee = vec3(0.8 * c.a);
    vec3 over = max(lit - knee, 0.0);
    lit = min(lit, knee) + over * (0.2 * c.a) / (over + 0.2 * c.a + 1e-5);
    fragColor = vec4(min(lit, vec3(c.a)), c.a);
}
)";

}  // namespace

LitProgram::LitProgram() {
    if (!m_program.Build("lit", kVertex, kFragment)) return;
    model = m_program.Uniform("uModel");
    normalMatrix = m_program.Uniform("uNormalMatrix");
    viewProjection = m_program.Uniform("uViewProjection");
    lightViewProjection = m_program.Uniform("uLightViewProjection");
    color = m_program.Uniform("uColor");
    emission = m_program.Uniform("uEmission");
    useVertexColor = m_program.Uniform("uUseVertexColor");
    useTexture = m_program.Uniform("uUseTexture");
    uvRect = m_program.Uniform("uUvRect");
    lightDirection = m_program.Uniform("uLightDirection");
    lightColor = m_program.Uniform("uLightColor");
    ambient = m_program.Uniform("uAmbient");
    cameraPosition = m_program.Uniform("uCameraPosition");
    shadows = m_program.Uniform("uShadows");
    shadowTexel = m_program.Uniform("uShadowTexel");
    doubleSided = m_program.Uniform("uDoubleSided");
    m_program.Use();
    glUniform1i(m_program.Uniform("uTexture"), kTextureUnit);
    glUniform1i(m_program.Uniform("uShadow"), kShadowUnit);
}

}  // namespace engine
