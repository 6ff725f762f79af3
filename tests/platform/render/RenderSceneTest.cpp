// The per-frame draw list: batching, counting, culling, colours, shadows and particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderScene.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Builds the frame's draw list from live objects and checks its batches, instances and counts. In
// the fixture, renderer() puts a mesh and a material on a new object, and build() fills the shared
// list from the scene and returns its counts. A batch refers to its instances by a first index and
// a count into list.instances, which is how tests find the colours and positions that belong to
// it. One test lets the engine's own frame do the building, and ParticleSystemTest advances a
// particle system by hand without any draw list.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* camGo = GameObject::create("camera");
        camGo->setTag("MainCamera");
        camGo->transform().setPosition(Vec3(0, 30, -40));
        camGo->transform().lookAt(Vec3(0, 0, 10));
        cam = camGo->addComponent<Camera>();
        // The far plane has to lie beyond the most distant object used, the sphere at 200, or it
        // would be culled.
        cam->setClipPlanes(0.3f, 500.0f);
    }

    // The mesh may be null, which one test uses to make a renderer with nothing to draw. The
    // returned component belongs to its new object.
    MeshRenderer* renderer(const MeshPtr& mesh, const MaterialPtr& mat, Vec3 pos = Vec3(0)) {
        auto* go = GameObject::create("r");
        go->transform().setPosition(pos);
        auto* r = go->addComponent<MeshRenderer>();
        r->setMesh(mesh);
        r->setMaterial(mat);
        return r;
    }

    // Each call refills the list and does not add to it, so batches and instances read afterwards
    // describe the latest build only.
    RenderStats build() {
        scene.build(list);
        return list.stats;
    }

    // Declared first, so the engine exists before the members below are made and is destroyed
    // after them.
    test::TestEngine t{false};
    Camera* cam = nullptr;
    RenderScene scene;
    DrawList list;
    MeshPtr cube = MeshBuilder::box();
    MaterialPtr stone = Material::create("stone", Vec4(0.5f, 0.5f, 0.5f, 1));
    MaterialPtr grass = Material::create("grass", Vec4(0.2f, 0.8f, 0.2f, 1));
};

TEST_F(DrawListTest, AThousandRenderersOfOneMeshAndMaterialAreOneDrawCall) {
    // Forty columns, with i / 40 as an integer row: x runs from -10 to 9.5 and z from 0 to 12, all
    // within view, so that none is culled and the counts are exact.
    for (int i = 0; i < 1000; ++i)
        renderer(cube, stone,
                 Vec3(static_cast<float>(i % 40) * 0.5f - 10.0f, 0, static_cast<float>(i / 40) * 0.5f));
    RenderStats s = build();
    EXPECT_EQ(s.objects, 1000);
    EXPECT_EQ(s.instances, 1000);
    EXPECT_EQ(s.drawCalls, 1);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].instanceCount, 1000u);
    EXPECT_EQ(list.instances.size(), 1000u);
}

TEST_F(DrawListTest, EachRendererDrawsTheLevelOfDetailThatFitsItsSizeOnTheScreen) {
    // Moved to the origin, so that an object's z is also its distance from the camera.
    cam->transform().setPosition(Vec3(0.0f));
    cam->transform().setRotation(math::identity());  // looking along +z
    MeshPtr fine = MeshBuilder::sphere(0.5f, 24, 16);
    MeshPtr mid = MeshBuilder::sphere(0.5f, 12, 8);
    MeshPtr coarse = MeshBuilder::sphere(0.5f, 6, 4);
    // Unsorted, and one entry without a mesh: it is dropped, the others kept coarsest last.
    fine->setLods({{coarse, 10.0f}, {nullptr, 50.0f}, {mid, 40.0f}});
    ASSERT_EQ(fine->lods().size(), 2u);
    EXPECT_EQ(fine->lods().back().mesh, coarse);
    // A bounding radius of 0.87 m: about 290 px of radius at 5 m, 29 at 50 m, 7 at 200 m.
    renderer(fine, stone, Vec3(0, 0, 5));
    renderer(fine, stone, Vec3(0, 0, 50));
    renderer(fine, stone, Vec3(0, 0, 200));
    // The thresholds are radii in pixels: 290 is above 40 and draws fine, 29 lies between 10 and
    // 40 and draws mid, and 7 is below 10 and draws coarse.
    RenderStats s = build();
    ASSERT_EQ(list.batches.size(), 3u);
    std::vector<const Mesh*> drawn;
    for (const DrawBatch& b : list.batches)
        drawn.push_back(b.mesh.get());
    // Exactly one batch per level: a level used twice would leave another one at 0.
    for (const MeshPtr& m : {fine, mid, coarse})
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), m.get()), 1) << m->triangleCount();
    EXPECT_EQ(s.drawCalls, 3);
    // Without a camera nothing is judged by size: everything at full detail.
    scene.build(list, nullptr);
    // This build overload looks for the camera itself. With the only one disabled it finds none,
    // and the three renderers fall into a single batch of the full mesh.
    cam->setEnabled(false);
    scene.build(list);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].mesh, fine);
}

TEST_F(DrawListTest, OpaqueBatchesAndTheirInstancesComeNearToFar) {
    // The camera at (0, 30, -40) looks toward +z: larger z is farther.
    renderer(cube, stone, Vec3(0, 0, 30));
    renderer(cube, stone, Vec3(0, 0, 0));
    renderer(cube, grass, Vec3(0, 0, 10));
    renderer(cube, stone, Vec3(0, 0, 20));
    build();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].material, stone);  // its nearest instance is the nearest of all
    std::vector<float> z;
    // Column 3 of the world matrix holds the translation, so its z is the object's position.
    for (const InstanceData& d : list.instances)
        z.push_back(d.world[3].z);
    // The grass cube at 10 is nearer than two of the stones but still comes last: a batch's
    // instances stay together, and sorting by distance works among batches and then inside each
    // one.
    EXPECT_EQ(z, (std::vector<float>{0, 20, 30, 10}));
}

TEST_F(DrawListTest, TwoMaterialsAreTwoDrawCallsAndInstancesStayWithTheirBatch) {
    // The materials alternate, so the builder has to gather five instances of each from an
    // interleaved order.
    for (int i = 0; i < 10; ++i)
        renderer(cube, i % 2 ? grass : stone, Vec3(static_cast<float>(i), 0, 0));
    RenderStats s = build();
    EXPECT_EQ(s.drawCalls, 2);
    EXPECT_EQ(s.instances, 10);
    for (const DrawBatch& b : list.batches) {
        EXPECT_EQ(b.instanceCount, 5u);
        // No renderer overrides its colour, so an instance that slipped into the wrong batch would
        // show the other material's colour.
        for (std::uint32_t i = 0; i < b.instanceCount; ++i)
            EXPECT_EQ(list.instances[b.firstInstance + i].color, b.material->color());
    }
}

TEST_F(DrawListTest, InactiveDisabledMeshlessAndOffScreenRenderersAreNotCounted) {
    renderer(cube, stone);
    renderer(cube, stone)->gameObject().setActive(false);
    renderer(cube, stone)->setEnabled(false);
    renderer(nullptr, stone);
    auto* parent = GameObject::create("parent");
    // This renderer is active itself and is hidden only through its parent, which is switched off
    // on the next line.
    renderer(cube, stone)->transform().setParent(&parent->transform());
    parent->setActive(false);
    renderer(cube, stone, Vec3(0, 30, -80));  // behind the camera
    RenderStats s = build();
    EXPECT_EQ(s.objects, 1);
    // Only the cube behind the camera counts as culled; the inactive, disabled and meshless ones
    // show up in neither count.
    EXPECT_EQ(s.culled, 1);
    EXPECT_EQ(s.drawCalls, 1);
}

TEST_F(DrawListTest, PropertyBlocksColourEachSlotWithoutTouchingTheSharedMaterial) {
    MaterialPtr glass = Material::create("glass", Vec4(0.8f, 0.9f, 1.0f, 0.4f));
    glass->setTransparent(true);
    MaterialPtr cap = Material::create("cap", Vec4(0.6f, 0.1f, 0.1f, 1));
    MaterialPtr juice = Material::create("juice", Vec4(1, 1, 1, 1));
    auto* bottle = renderer(cube, glass);
    // Slots 1 and 2 go beyond the cube's single sub-mesh, so each of them draws that same sub-mesh
    // once more with its own material.
    bottle->setMaterial(1, cap);
    bottle->setMaterial(2, juice);
    MaterialPropertyBlock b;
    b.setColor("_Color", Vec4(1, 0.5f, 0, 1));
    bottle->setPropertyBlock(b, 2);
    EXPECT_EQ(bottle->effectiveColor(2), Vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(bottle->effectiveColor(0), glass->color());
    // Other renderers use this material too, so the override must stay on the bottle and leave the
    // material white.
    EXPECT_EQ(juice->color(), Vec4(1.0f));

    // A renderer-wide override applies where no slot override says otherwise.
    auto* tinted = renderer(cube, juice, Vec3(2, 0, 0));
    MaterialPropertyBlock read;
    tinted->getPropertyBlock(read);
    EXPECT_TRUE(read.isEmpty());
    read.setColor("_Color", Vec4(0, 1, 0, 1));
    tinted->setPropertyBlock(read);

    RenderStats s = build();
    EXPECT_EQ(s.objects, 2);
    // The bottle draws once for each of its three slots and the tinted cube once: 4 instances from
    // 2 objects.
    EXPECT_EQ(s.instances, 4);
    EXPECT_EQ(s.drawCalls, 3);  // glass, cap, juice (both juice instances share one batch)
    EXPECT_TRUE(list.batches.back().material->transparent());  // transparent batches last
    for (const DrawBatch& batch : list.batches) {
        if (batch.material != juice) continue;
        ASSERT_EQ(batch.instanceCount, 2u);
        // The bottle's instance has to come before the tinted cube's, and each keeps its own
        // colour although they share a batch.
        EXPECT_EQ(list.instances[batch.firstInstance].color, Vec4(1, 0.5f, 0, 1));
        EXPECT_EQ(list.instances[batch.firstInstance + 1].color, Vec4(0, 1, 0, 1));
    }
}

TEST_F(DrawListTest, AnOverrideForAMissingSlotIsRefusedWithAMessage) {
    LogCapture log;
    auto* r = renderer(cube, stone);
    r->setColor(4, Vec4(1, 0, 0, 1));
    EXPECT_TRUE(log.contains("no material slot 4"));
    // The refused colour must not land on the one slot that does exist.
    EXPECT_EQ(r->effectiveColor(0), stone->color());
}

TEST_F(DrawListTest, CharactersGetBlobShadowsAndParticlesBecomeBillboards) {
    auto* hero = renderer(cube, stone, Vec3(1, 0.5f, 2));
    hero->setBlobShadow(true);
    auto* fx = GameObject::create("fx")->addComponent<ParticleSystem>();
    fx->settings().burstCount = 7;
    fx->play();
    RenderStats s = build();
    ASSERT_EQ(list.blobShadows.size(), 1u);
    // The cube is 1 high and centred at 0.5, so its underside is at 0, where the shadow lies; the
    // radius of 0.5 is half its width.
    EXPECT_NEAR(list.blobShadows[0].position.y, 0.0f, 1e-5f);
    EXPECT_NEAR(list.blobShadows[0].radius, 0.5f, 1e-5f);
    EXPECT_EQ(s.billboards, 7);
    EXPECT_EQ(s.drawCalls, 3);  // the mesh batch, billboards, shadows
}

TEST_F(DrawListTest, CameraAndLightingBlocksComeFromTheSceneAndWorldBoundsFollowTheTransform) {
    auto* sun = GameObject::create("sun");
    sun->transform().setEulerAngles(Vec3(50, 30, 0));
    sun->addComponent<Light>()->setIntensity(1.2f);
    auto* r = renderer(cube, stone, Vec3(5, 0, 5));
    r->transform().setLocalScale(Vec3(2));
    build();
    EXPECT_TRUE(list.camera.valid);
    EXPECT_NEAR(glm::dot(list.lighting.lightDirection, sun->transform().forward()), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(list.lighting.lightIntensity, 1.2f);
    Bounds wb = r->worldBounds();
    // A cube of size 1 scaled by 2 reaches 1 to each side of its centre at 5, so it spans 4 to 6.
    EXPECT_NEAR(wb.min.x, 4.0f, 1e-5f);
    EXPECT_NEAR(wb.max.z, 6.0f, 1e-5f);
}

TEST_F(DrawListTest, TheHeadlessBackendKeepsTheLastFramesCounts) {
    t.addScene("S", [this] {
        for (int i = 0; i < 5; ++i)
            renderer(cube, grass, Vec3(static_cast<float>(i), 0, 0));
    });
    t.start();
    // No call to build() here: the engine's frame makes the list, and the counts are read back
    // from the backend.
    t.step();
    EXPECT_EQ(t.backend().lastStats().objects, 5);
    EXPECT_EQ(t.backend().lastStats().drawCalls, 1);
}

TEST(ParticleSystemTest, ABurstPlaysFadesAndEnds) {
    test::TestEngine t{false};
    auto* ps = GameObject::create("fx")->addComponent<ParticleSystem>();
    ParticleSettings& s = ps->settings();
    s.burstCount = 10;
    s.lifetime = 0.5f;
    // Without jitter each particle lives exactly 0.5 seconds, which the exact alpha and the empty
    // count below depend on.
    s.lifetimeJitter = 0.0f;
    // Shorter than the lifetime, so that there is a moment when the system no longer plays but its
    // particles are still alive.
    s.duration = 0.2f;
    s.useColorOverLifetime = true;
    s.colorOverLifetime = Gradient::twoColor(Vec4(1, 1, 1, 1), Vec4(1, 1, 1, 0));
    EXPECT_FALSE(ps->isAlive());
    ps->play();
    EXPECT_TRUE(ps->isPlaying());
    // The burst comes out within play() itself, before any time is simulated.
    EXPECT_EQ(ps->particleCount(), 10);
    ps->simulate(0.25f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    // At 0.25 of 0.5 seconds a particle is halfway through its life, so an alpha going from 1 to 0
    // reads 0.5.
    EXPECT_NEAR(ps->particles()[0].color.w, 0.5f, 1e-4f);
    // Brings the age to 0.55 seconds, past the lifetime, so every particle is gone.
    ps->simulate(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
    ps->play();
    // With true, the particles are removed at once and do not live out their time.
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
