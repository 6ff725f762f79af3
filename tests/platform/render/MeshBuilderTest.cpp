// Procedural meshes: sizes, normals and winding.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/base/Log.h"
#include "platform/render/MeshBuilder.h"

using namespace eng;

namespace {

// Measures the meshes that MeshBuilder makes: their bounds, the area and winding of their
// triangles and the length of their normals. Shape pairs a builder call with the size its mesh
// should have, so one loop can check every shape and name it in a failure. Two further tests join
// parts into sub-meshes and refuse indices that have no vertex.
struct Shape {
    std::string name;
    std::function<MeshPtr()> make;
    Vec3 size;
};

TEST(MeshBuilderTest, EveryShapeHasItsSizeUnitNormalsAndFrontFacesOutward) {
    const Shape shapes[] = {
        {"box", [] { return MeshBuilder::box(Vec3(1, 2, 3)); }, Vec3(1, 2, 3)},
        {"plane", [] { return MeshBuilder::plane(Vec2(4, 6), 3); }, Vec3(4, 0, 6)},
        {"sphere", [] { return MeshBuilder::sphere(0.5f); }, Vec3(1, 1, 1)},
        {"capsule", [] { return MeshBuilder::capsule(0.4f, 1.8f); }, Vec3(0.8f, 1.8f, 0.8f)},
        {"cylinder", [] { return MeshBuilder::cylinder(0.5f, 2.0f); }, Vec3(1, 2, 1)},
        {"cone", [] { return MeshBuilder::cone(0.5f, 1.0f); }, Vec3(1, 1, 1)},
        {"roundedBox", [] { return MeshBuilder::roundedBox(Vec3(1, 0.5f, 2), 0.1f, 3); }, Vec3(1, 0.5f, 2)},
    };
    for (const Shape& s : shapes) {
        MeshPtr m = s.make();
        ASSERT_TRUE(m->valid()) << s.name;
        EXPECT_GT(m->triangleCount(), 0u) << s.name;
        Vec3 size = m->bounds().size();
        // The tolerance leaves room for round shapes, whose flat segments may fall slightly short
        // of the true radius on an axis.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(size[i], s.size[i], 0.02f) << s.name << " axis " << i;
        int outward = 0, counted = 0;
        // Written as t + 2 < size because the size is unsigned: subtracting from it would wrap
        // around for an empty list.
        for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
            Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                 c = m->positions[m->indices[t + 2]];
            // Counter-clockwise from the front in our left-handed axes: the plain cross product
            // points into the surface.
            Vec3 face = -glm::cross(b - a, c - a);
            EXPECT_GT(glm::length(face), 1e-9f) << s.name << ": a triangle without area (a pole, a tip)";
            ++counted;
            Vec3 centroid = (a + b + c) / 3.0f;
            // The other shapes bulge outward around their centre, so a front face points away from
            // it. A plane is flat, its centre lies in the plane and the dot product would be 0, so
            // it is checked for facing up instead.
            if (s.name == "plane" ? face.y > 0.0f : glm::dot(face, centroid - m->bounds().center()) > 0.0f)
                ++outward;
        }
        EXPECT_EQ(outward, counted) << s.name;
        for (const Vec3& n : m->normals)
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << s.name;
    }
}

TEST(MeshBuilderTest, PartsBecomeSubMeshesOneMaterialSlotEach) {
    Mesh bottle("Bottle");
    MeshBuilder::appendSubMesh(bottle, *MeshBuilder::cylinder(0.1f, 0.25f));
    MeshBuilder::appendSubMesh(bottle, *MeshBuilder::cylinder(0.04f, 0.05f),
                               glm::translate(Mat4(1.0f), Vec3(0, 0.15f, 0)));
    MeshBuilder::appendSubMesh(bottle, *MeshBuilder::cylinder(0.09f, 0.2f));
    ASSERT_TRUE(bottle.finish());
    EXPECT_EQ(bottle.subMeshCount(), 3);
    // The parts share one index list, and each sub-mesh starts where the one before it ends.
    EXPECT_EQ(bottle.subMesh(1).indexStart, bottle.subMesh(0).indexCount);
    // The second part is 0.05 tall and centred at 0.15, so it reaches 0.15 + 0.025 = 0.175, above
    // the first part's top at 0.125.
    EXPECT_NEAR(bottle.bounds().max.y, 0.175f, 1e-4f);
    // Slots past the last sub-mesh draw the last one again.
    EXPECT_EQ(bottle.subMesh(9).indexStart, bottle.subMesh(2).indexStart);
}

TEST(MeshBuilderTest, IndicesPastTheVerticesAreRefusedWithAReason) {
    LogCapture log;
    Mesh m("Broken");
    m.positions = {Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
    // Three vertices allow the indices 0 to 2, so 5 would read past the end of the positions.
    m.indices = {0, 1, 5};
    EXPECT_FALSE(m.finish());
    EXPECT_FALSE(m.valid());
    EXPECT_TRUE(log.contains("Broken"));
}

}  // namespace
