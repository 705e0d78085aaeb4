#include "engine/render/gl/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

glm::vec4 Shade(float y) {
    const float t = std::clamp(y + 0.5f, 0.0f, 1.0f);
    const float v = 0.82f + 0.18f * t;
    return {v, v, v, 1.0f};
}

void AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({p, n, uv, Shade(p.y)});
}

// Two triangles a-b-c, a-c-d (OrientOutward sets their winding).
void AddQuadIndices(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A flat face: origin corner, the texture's right and up edges as seen from outside, the outward normal.
void AddFace(MeshData& m, glm::vec3 origin, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    AddVertex(m, origin, n, {0, 0});
    AddVertex(m, origin + u, n, {1, 0});
    AddVertex(m, origin + u + v, n, {1, 1});
    AddVertex(m, origin + v, n, {0, 1});
    AddQuadIndices(m, base, base + 1, base + 2, base + 3);
}

// A disc cap at height y facing up (+1) or down (-1).
void AddCap(MeshData& m, float y, float facing, int segments) {
    const glm::vec3 n{0.0f, facing, 0.0f};
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    AddVertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        AddVertex(m, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n,
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
        m.indices.insert(m.indices.end(), {centre, a, a + 1});
    }
}

// A grid of rows x columns quads from a vertex function (row-major, (columns + 1) vertices a row).
template <class F>
void AddGrid(MeshData& m, int columns, int rows, F&& vertex) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c)
            vertex(c, r);
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            AddQuadIndices(m, a, a + 1, a + stride + 1, a + stride);
        }
    }
}

// Turns every triangle so that cross(b - a, c - a) agrees with its corners' normals.
void OrientOutward(MeshData& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

}  // namespace

MeshData BuildBox() {
    MeshData m;
    const float h = 0.5f;
    // Texture axes as a viewer outside each face sees them (left-handed: looking along +z, +x is right).
    AddFace(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    AddFace(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    AddFace(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
    AddFace(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
    AddFace(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    AddFace(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
    OrientOutward(m);
    return m;
}

MeshData BuildSphere(int segments, int rings) {
    MeshData m;
    AddGrid(m, segments, rings, [&](int c, int r) {
        const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);  // from the top
        const float phi = 2.0f * kPi * static_cast<float>(c) / static_cast<float>(segments);
        const glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        AddVertex(m, n * 0.5f, n,
                  {1.0f - static_cast<float>(c) / static_cast<float>(segments),
                   1.0f - static_cast<float>(r) / static_cast<float>(rings)});
    });
    OrientOutward(m);
    return m;
}

MeshData BuildCylinder(int segments) {
    MeshData m;
    AddGrid(m, segments, 1, [&](int c, int r) {
        const float phi = 2.0f * kPi * static_cast<float>(c) / static_cast<float>(segments);
        const glm::vec3 n{std::cos(phi), 0.0f, std::sin(phi)};
        const float y = r == 0 ? 0.5f : -0.5f;
        AddVertex(m, {0.5f * n.x, y, 0.5f * n.z}, n,
                  {1.0f - static_cast<float>(c) / static_cast<float>(segments), y + 0.5f});
    });
    AddCap(m, 0.5f, 1.0f, segments);
    AddCap(m, -0.5f, -1.0f, segments);
    OrientOutward(m);
    return m;
}

MeshData BuildCone(int segments) {
    MeshData m;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const float slope = 0.5f;
    const float ny = slope / std::sqrt(1.0f + slope * slope);
    const float nr = 1.0f / std::sqrt(1.0f + slope * slope);
    AddGrid(m, segments, 1, [&](int c, int r) {
        const float phi = 2.0f * kPi * static_cast<float>(c) / static_cast<float>(segments);
        const glm::vec3 n{nr * std::cos(phi), ny, nr * std::sin(phi)};
        const float radius = r == 0 ? 0.0f : 0.5f;
        const float y = r == 0 ? 0.5f : -0.5f;
        AddVertex(m, {radius * std::cos(phi), y, radius * std::sin(phi)}, n,
                  {1.0f - static_cast<float>(c) / static_cast<float>(segments), y + 0.5f});
    });
    AddCap(m, -0.5f, -1.0f, segments);
    OrientOutward(m);
    return m;
}

MeshData BuildPlane() {
    MeshData m;
    AddFace(m, {-0.5f, 0.0f, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    OrientOutward(m);
    return m;
}

MeshData BuildQuad() {
    MeshData m;
    AddFace(m, {-0.5f, -0.5f, 0.0f}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    OrientOutward(m);
    return m;
}

MeshData BuildRoundedBox(const glm::vec3& radius, int cornerSegments) {
    const glm::vec3 r = glm::clamp(radius, glm::vec3(1e-4f), glm::vec3(0.5f));
    const glm::vec3 inner = glm::vec3(0.5f) - r;
    cornerSegments = std::max(1, cornerSegments);
    // Grid coordinates along each axis: the rounded strip at each end in even angle steps, one flat span
    // between.
    auto coordinates = [&](int axis) {
        std::vector<float> t;
        for (int k = 0; k <= cornerSegments; ++k) {
            const float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(cornerSegments);
            t.push_back(-inner[axis] - r[axis] * std::cos(a));
        }
        for (int k = 0; k <= cornerSegments; ++k) {
            const float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(cornerSegments);
            t.push_back(inner[axis] + r[axis] * std::sin(a));
        }
        return t;
    };
    const std::vector<float> axes[3] = {coordinates(0), coordinates(1), coordinates(2)};
    MeshData m;
    // Each cube face as a grid over its two other axes, every grid point pushed onto the rounded surface:
    // clamp to the inner box, then out along the (per-axis scaled) direction by the radius.
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = -1; side <= 1; side += 2) {
            const int ua = (axis + 1) % 3;
            const int va = (axis + 2) % 3;
            const auto& us = axes[ua];
            const auto& vs = axes[va];
            AddGrid(m, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1, [&](int c, int row) {
                glm::vec3 q{0.0f};
                q[axis] = 0.5f * static_cast<float>(side);
                q[ua] = us[static_cast<size_t>(c)];
                q[va] = vs[static_cast<size_t>(row)];
                const glm::vec3 core = glm::clamp(q, -inner, inner);
                const glm::vec3 dir = glm::normalize((q - core) / r);
                const glm::vec3 p = core + dir * r;
                const glm::vec3 n = glm::normalize(dir / r);
                const glm::vec2 uv{q[ua] + 0.5f, q[va] + 0.5f};
                AddVertex(m, p, n, uv);
            });
        }
    }
    OrientOutward(m);
    return m;
}

MeshData BuildCapsule(float capHeight, int segments, int capRings) {
    const float h = std::clamp(capHeight, 1e-3f, 0.5f);
    capRings = std::max(1, capRings);
    MeshData m;
    // Rings from the top pole to the bottom one: the upper cap, the side, the lower cap.
    const int rows = capRings * 2 + 1;
    AddGrid(m, segments, rows, [&](int c, int row) {
        float y = 0.0f;
        float ring = 1.0f;  // radius as a share of 0.5
        float capY = 0.0f;  // the ellipsoid's own vertical part, for the normal
        if (row <= capRings) {
            const float a = 0.5f * kPi * static_cast<float>(row) / static_cast<float>(capRings);
            ring = std::sin(a);
            capY = std::cos(a);
            y = 0.5f - h + h * capY;
        } else {
            const float a =
                0.5f * kPi * static_cast<float>(row - capRings - 1) / static_cast<float>(capRings);
            ring = std::cos(a);
            capY = -std::sin(a);
            y = -0.5f + h + h * capY;
        }
        const float phi = 2.0f * kPi * static_cast<float>(c) / static_cast<float>(segments);
        const glm::vec3 p{0.5f * ring * std::cos(phi), y, 0.5f * ring * std::sin(phi)};
        // The ellipsoid (0.5, h, 0.5): its normal divides each axis by its radius.
        const glm::vec3 n =
            glm::normalize(glm::vec3(ring * std::cos(phi) / 0.5f, capY / h, ring * std::sin(phi) / 0.5f));
        AddVertex(m, p, n, {1.0f - static_cast<float>(c) / static_cast<float>(segments), y + 0.5f});
    });
    OrientOutward(m);
    return m;
}

}  // namespace engine
