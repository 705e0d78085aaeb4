/*
 * Checks which objects can be drawn with the same built mesh. MeshShapeFor reduces a kind, a
 * corner radius, a scale and a detail to a MeshShape, and equal shapes mean a shared mesh. What
 * the scale of the copy can do alone must therefore not show in the shape, while what changes the
 * geometry must.
 */
#include "engine/render/frontend/MeshShape.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MeshShape, ObjectsOfOneKindShareAMeshAndOnlyWhatChangesTheBuildTellsThemApart) {
    struct Case {
        const char* what;
        MeshShape a;
        MeshShape b;
        bool same;
    };
    using P = PrimitiveMesh;
    using D = MeshDetail;
    // Boxes drop radius, size and detail. Rounded boxes keep their rounding per axis: 0.1 on {2,
    // 1, 1} gives 0.1 * 1 / 2 = 0.05 across x, and {4, 2, 2} gives 0.1 * 2 / 4, the same, while
    // {1, 2, 1} has its flatter share on y.
    const Case cases[] = {
        {"boxes of any size", MeshShapeFor(P::Box, 0.1f, {1, 1, 1}),
         MeshShapeFor(P::Box, 0.3f, {5, 2, 9}, D::Coarse), true},
        {"a sphere at two details", MeshShapeFor(P::Sphere, 0, {1, 1, 1}),
         MeshShapeFor(P::Sphere, 0, {1, 1, 1}, D::Medium), false},
        {"spheres of two sizes", MeshShapeFor(P::Sphere, 0, {1, 1, 1}), MeshShapeFor(P::Sphere, 0, {3, 3, 3}),
         true},
        {"rounded boxes scaled alike", MeshShapeFor(P::RoundedBox, 0.1f, {2, 1, 1}),
         MeshShapeFor(P::RoundedBox, 0.1f, {4, 2, 2}), true},
        {"rounded boxes of other proportions", MeshShapeFor(P::RoundedBox, 0.1f, {2, 1, 1}),
         MeshShapeFor(P::RoundedBox, 0.1f, {1, 2, 1}), false},
        {"a rounded box without rounding is a box", MeshShapeFor(P::RoundedBox, 0.0f, {2, 1, 1}),
         MeshShapeFor(P::Box, 0.1f, {1, 1, 1}), true},
        {"capsules of other proportions", MeshShapeFor(P::Capsule, 0, {1, 2, 1}),
         MeshShapeFor(P::Capsule, 0, {1, 4, 1}), false},
        {"a cone and a cylinder", MeshShapeFor(P::Cone, 0, {1, 1, 1}),
         MeshShapeFor(P::Cylinder, 0, {1, 1, 1}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a == c.b, c.same) << c.what;
}

TEST(MeshShape, RoundedBoxesAndCapsulesCarryTheirRoundingAsAShareOfTheUnitBox) {
    // The shape is built in a unit box and stretched by the scale afterwards, so the share on a
    // long side is made smaller to come out round.
    const MeshShape box = MeshShapeFor(PrimitiveMesh::RoundedBox, 0.25f, {2, 1, 1});
    EXPECT_EQ(box.mesh, PrimitiveMesh::RoundedBox);
    EXPECT_FLOAT_EQ(box.cornerRadius.x,
                    0.125f);  // a quarter of the smallest side, across a side twice as long
    EXPECT_FLOAT_EQ(box.cornerRadius.y, 0.25f);
    const MeshShape capsule = MeshShapeFor(PrimitiveMesh::Capsule, 0, {1, 2, 1});
    // The caps have a radius of 0.5, half the width, and 0.5 of a height of 2 is 0.25.
    EXPECT_FLOAT_EQ(capsule.capHeight, 0.25f);  // half spheres as wide as it is
    EXPECT_EQ(MeshShapeFor(PrimitiveMesh::RoundedBox, 0.0f, {1, 1, 1}).mesh, PrimitiveMesh::Box);
}

}  // namespace
}  // namespace engine
