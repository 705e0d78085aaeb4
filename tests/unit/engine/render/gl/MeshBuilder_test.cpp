#include "engine/render/gl/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

namespace engine {
namespace {

struct MeshCase {
    const char* what;
    std::function<MeshData()> build;
};
// Names the case in test listings and failure messages.
void PrintTo(const MeshCase& c, std::ostream* os) {
    *os << c.what;
}

class BuiltInMesh : public ::testing::TestWithParam<MeshCase> {};

TEST_P(BuiltInMesh, FillsTheUnitBoxWithOutwardFacingTriangles) {
    const MeshData mesh = GetParam().build();
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    glm::vec3 lo{1e9f}, hi{-1e9f};
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4);
        EXPECT_GE(v.color.r, 0.8f);  // the soft vertical shade, never dark
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(lo[axis], -0.5f - 1e-5f);
        EXPECT_LE(hi[axis], 0.5f + 1e-5f);
    }
    EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4);  // one unit across
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-7f) continue;  // the poles' collapsed triangles
        ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f)
            << GetParam().what << " triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, BuiltInMesh,
    ::testing::Values(
        MeshCase{"box", [] { return BuildBox(); }}, MeshCase{"sphere", [] { return BuildSphere(); }},
        MeshCase{"cylinder", [] { return BuildCylinder(); }}, MeshCase{"cone", [] { return BuildCone(); }},
        MeshCase{"plane", [] { return BuildPlane(); }}, MeshCase{"quad", [] { return BuildQuad(); }},
        MeshCase{"rounded box", [] { return BuildRoundedBox(glm::vec3(0.1f)); }},
        MeshCase{"stretched rounded box",
                 [] {
                     return BuildRoundedBox({0.05f, 0.4f, 0.2f});
                 }},
        MeshCase{"capsule", [] { return BuildCapsule(0.25f); }},
        MeshCase{"sphere-like capsule", [] { return BuildCapsule(0.5f); }}));

TEST(MeshBuilder, FlatPiecesFaceTheWayTheirNamesSay) {
    for (const MeshVertex& v : BuildPlane().vertices)
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    for (const MeshVertex& v : BuildQuad().vertices)
        EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));  // towards a camera looking along +z
}

TEST(MeshBuilder, RoundedBoxCornersFollowTheirRadiusPerAxis) {
    // Built for an object scaled (4, 1, 2) with a world radius of 0.2: 0.05, 0.2 and 0.1 in its own units.
    const glm::vec3 r{0.05f, 0.2f, 0.1f};
    const MeshData mesh = BuildRoundedBox(r);
    const glm::vec3 inner = glm::vec3(0.5f) - r;
    for (const MeshVertex& v : mesh.vertices) {
        // Scaled back to world proportions, every vertex outside the inner box lies on a sphere of 0.2.
        const glm::vec3 beyond = glm::max(glm::abs(v.position) - inner, glm::vec3(0.0f));
        if (beyond.x > 1e-5f && beyond.y > 1e-5f && beyond.z > 1e-5f) {
            EXPECT_NEAR(glm::length(beyond / r), 1.0f, 1e-4);
        }
    }
    // The flat middle of each face is one quad: the mesh stays small.
    EXPECT_LT(mesh.indices.size() / 3, 700u);
}

TEST(MeshBuilder, CapsuleEndsAreRoundAndItsSidesStraight) {
    const MeshData mesh = BuildCapsule(0.2f);
    bool side = false;
    for (const MeshVertex& v : mesh.vertices) {
        // The straight side runs between the caps' rims at y = +-0.3.
        if (std::abs(v.position.y) < 0.3f + 1e-4f) {
            EXPECT_NEAR(glm::length(glm::vec2(v.position.x, v.position.z)), 0.5f, 1e-4);
            EXPECT_NEAR(v.normal.y, 0.0f, 1e-4);
            side = true;
        }
    }
    EXPECT_TRUE(side);
    // The poles: the caps close at the top and bottom of the unit box.
    float top = 0.0f;
    for (const MeshVertex& v : mesh.vertices)
        top = std::max(top, v.position.y);
    EXPECT_NEAR(top, 0.5f, 1e-5);
}

}  // namespace
}  // namespace engine
