/*
 * Holds the GLSL for lit surfaces in pieces and joins them into one of three programs. Meshes and
 * spheres have their own vertex and fragment stages, while the lighting text between head and
 * fragment is common to both, so a change there alters every surface. The constructor builds the
 * chosen program, looks up its uniform locations and ties its samplers to fixed texture units.
 * Per-copy values such as placement, colour and emission arrive as vertex attributes; what stays
 * the same for a whole draw arrives through the uniforms.
 */
#include "engine/render/gl/LitProgram.h"

#include <string>

namespace engine {
namespace {

// One copy of a mesh per instance: its placement, normal matrix, colour and glow come with the instance.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aTint;
layout(location = 12) in vec3 aEmission;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vTint;
flat out vec3 vEmission;
#ifndef PLAIN
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
#ifndef PLAIN
    vUv = aUv;
    vColor = aColor;
#endif
    vTint = aTint;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

// The lighting both surfaces share.
const char* kShading = R"(
uniform mat4 uLightViewProjection;
uniform sampler2DShadow uShadow;
uniform bool uShadows;
uniform float uShadowTexel;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;

// Five compared and filtered reads (each blends 2x2 texels): a soft edge about four texels wide.
float Shadow(vec3 n, vec3 l, vec4 light) {
    if (!uShadows) return 1.0;
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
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

// `c` is the premultiplied surface colour, `n` the unit normal, `light` the point in the sun's clip space.
vec4 Shade(vec4 c, vec3 n, vec3 world, vec4 light, vec3 emission) {
    vec3 l = normalize(-uLightDirection);
    vec3 v = normalize(uCameraPosition - world);
    float ndl = dot(n, l);
    // Wrapped diffuse keeps the terminator soft, as toys under a big window look.
    float diffuse = clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
    // Shadows take half the sun away: shaded parts keep the world's colours.
    float sun = ndl > -0.2 ? Shadow(n, l, light) : 0.0;
    float shade = mix(0.5, 1.0, sun);
    // Ambient from the sky above and a dimmer bounce from below.
    vec3 ambient = uAmbient * mix(0.72, 1.08, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), 40.0) * 0.18 * sun;
    // Clamped at 1 too: a normal straight at the eye may come out a hair over, and pow of a negative is NaN.
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * 0.12;
    // Weighted so that a sunlit wall shows its own colour and a shaded one about four fifths of it under
    // the usual bright ambient: light reads as shape, never as glare.
    vec3 lit = c.rgb * (ambient * 0.8 + uLightColor * diffuse * shade * 0.57) +
               (uLightColor * highlight + vec3(rim)) * c.a + emission * c.a;
    // A soft shoulder instead of a hard clip, so bright colours keep their hue.
    vec3 knee = vec3(0.8 * c.a);
    vec3 over = max(lit - knee, 0.0);
    lit = min(lit, knee) + over * (0.2 * c.a) / (over + 0.2 * c.a + 1e-5);
    return vec4(min(lit, vec3(c.a)), c.a);
}
)";

// Colours are premultiplied before they are combined, so the product stays premultiplied: a white
// tint at alpha 0.5 times an opaque red vertex gives (0.5, 0, 0, 0.5). uUvRect maps the mesh's
// 0..1 range into the sprite's part of the texture: with (0.25, 0.5, 0.25, 0.25), corner (1, 1)
// reads (0.5, 0.75). Nearly invisible pixels are dropped and so write no depth either. The normal
// is normalised again because interpolation between vertices shortens it, and a back face turns it
// round to be lit from the side the eye sees.
const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vTint;
flat in vec3 vEmission;
uniform bool uDoubleSided;
#ifndef PLAIN
in vec2 vUv;
in vec4 vColor;
uniform bool uUseVertexColor;
uniform bool uUseTexture;
uniform vec4 uUvRect;  // where the sprite lies in its texture: lower-left corner, size
uniform sampler2D uTexture;
#endif

void main() {
    vec4 c = vec4(vTint.rgb * vTint.a, vTint.a);
#ifndef PLAIN
    if (uUseVertexColor) c *= vec4(vColor.rgb * vColor.a, vColor.a);
    if (uUseTexture) c *= texture(uTexture, uUvRect.xy + vUv * uUvRect.zw);
#endif
    if (c.a <= 0.002) discard;
    vec3 n = normalize(vNormal);
    if (uDoubleSided && !gl_FrontFacing) n = -n;
    // The sun's view of the point is found here rather than passed from the vertices: each value passed
    // costs the rasteriser's set-up of every triangle.
    fragColor = Shade(c, n, vWorld, uLightViewProjection * vec4(vWorld, 1.0), vEmission);
}
)";

// A sphere drawn as a square facing the eye: each pixel finds where its ray meets the sphere, and the
// surface there is lit as a mesh's would be, its depth written so that spheres and meshes cut each other.
const char* kSphereVertex = R"(
layout(location = 0) in vec4 aSphere;  // centre, radius
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aEmission;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vQuad;
flat out vec4 vSphere;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
    vec3 toEye = uCameraPosition - aSphere.xyz;
    float d = length(toEye);
    vec3 f = toEye / d;
    vec3 right = normalize(cross(abs(f.y) > 0.99 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0), f));
    vec3 up = cross(f, right);
    // Wide enough for the cone of rays from the eye that touch the sphere, where it crosses the centre.
    float extent = aSphere.w * d / sqrt(max(d * d - aSphere.w * aSphere.w, 1e-6));
    vQuad = aSphere.xyz + (right * aCorner.x + up * aCorner.y) * extent;
    vSphere = aSphere;
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProjection * vec4(vQuad, 1.0);
}
)";

// Solves for the ray's distance to the sphere; as dir has unit length, the quadratic's leading
// term is 1 and drops out. From an eye 5 away from the centre of a sphere of radius 1, the middle
// ray has b = -5 and h = 25 - 24 = 1, so it hits at 5 - 1 = 4, the nearer of the two crossings. A
// negative h means the ray passes by, which trims the square to a disc. Dividing the offset from
// the centre by the radius already gives a unit normal.
const char* kSphereFragment = R"(
in vec3 vQuad;
flat in vec4 vSphere;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform mat4 uViewProjection;

void main() {
    vec3 dir = normalize(vQuad - uCameraPosition);
    vec3 oc = uCameraPosition - vSphere.xyz;
    float b = dot(dir, oc);
    float h = b * b - (dot(oc, oc) - vSphere.w * vSphere.w);
    if (h < 0.0) discard;
    vec3 world = uCameraPosition + dir * (-b - sqrt(h));
    vec4 clip = uViewProjection * vec4(world, 1.0);
    gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
    vec4 c = vec4(vColor.rgb * vColor.a, vColor.a);
    fragColor = Shade(c, (world - vSphere.xyz) / vSphere.w, world, uLightViewProjection * vec4(world, 1.0),
                      vEmission);
}
)";

}  // namespace

// Needs a current GL context. When the build fails, the constructor leaves early and every
// location keeps its initial -1.
LitProgram::LitProgram(LitSurface surface) {
    const bool sphere = surface == LitSurface::Sphere;
    // GLSL wants the version directive ahead of everything else, so the PLAIN define follows it.
    // Both stages get the same head, which keeps the outputs of one matched to the inputs of the
    // other.
    const std::string head =
        std::string("#version 330 core\n") + (surface == LitSurface::PlainMesh ? "#define PLAIN\n" : "");
    const std::string vertex = head + (sphere ? kSphereVertex : kVertex);
    // The lighting has to come before the fragment body, which calls Shade, writes fragColor and,
    // for spheres, reads uCameraPosition, all declared there. Shade squeezes what passes 0.8 of
    // alpha: on an opaque surface a lit value of 1.0 becomes 0.8 + 0.2 * 0.2 / 0.4 = 0.9.
    const std::string fragment = head + kShading + (sphere ? kSphereFragment : kMeshFragment);
    const char* name = sphere ? "lit sphere" : surface == LitSurface::PlainMesh ? "lit plain" : "lit";
    if (!m_program.Build(name, vertex.c_str(), fragment.c_str())) return;
    // The surfaces declare different uniforms: PlainMesh and Sphere have no texture or vertex
    // colour switches, and Sphere has no uDoubleSided. GL ignores a glUniform call at location -1,
    // so a uniform that a surface lacks can stay at that value.
    viewProjection = m_program.Uniform("uViewProjection");
    lightViewProjection = m_program.Uniform("uLightViewProjection");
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
    // glUniform1i writes to the program in use, so this has to come before the sampler units are
    // set. The program is still in use when the constructor returns.
    m_program.Use();
    const GLint texture = m_program.Uniform("uTexture");
    if (texture >= 0) glUniform1i(texture, kTextureUnit);
    // Samplers start out at unit 0, and GL rejects a draw whose samplers of different types share
    // a unit, so the shadow map needs one apart from the sprite's. The program remembers the
    // setting, so once is enough.
    glUniform1i(m_program.Uniform("uShadow"), kShadowUnit);
}

}  // namespace engine
