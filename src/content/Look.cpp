#include "content/Look.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace content::look {
using eng::Material;
using eng::MeshBuilder;
using eng::Vec3;
using eng::Vec4;

namespace {
Vec4 rgb(int r, int g, int b) {
    return Vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

// How far, in pixels on the screen, a coarser version of a round mesh may stray from the fine
// one: about a pixel, which the eye does not see on a shaded, edge-smoothed outline (at
// phone size, half the reference screen, it is half that).
constexpr float kLodStrayPixels = 1.25f;

// The largest bounding-sphere radius on the screen (pixels) at which a version whose round
// outlines have `segments` sides strays at most kLodStrayPixels: a polygon of n sides strays
// R (1 - cos(pi / n)) from its circle of radius R, here `curveShare` of the bounding radius.
float lodRadius(int segments, float curveShare) {
    const float stray = 1.0f - std::cos(eng::math::kPi / static_cast<float>(segments));
    return kLodStrayPixels / (stray * curveShare);
}

float boundingRadius(const eng::Mesh& m) {
    return glm::length(m.bounds().extents());
}

// A round primitive with coarser versions by segment count around.
template <class Make>
eng::MeshPtr withLods(eng::MeshPtr fine, float curveRadius, std::initializer_list<int> coarser, Make make) {
    std::vector<eng::MeshLod> lods;
    const float share = curveRadius / boundingRadius(*fine);
    for (int segments : coarser)
        lods.push_back({make(segments), lodRadius(segments, share)});
    fine->setLods(std::move(lods));
    return fine;
}

// How finely the goblin's pieces are cut, from the full model to the ones for a crowd farther
// off. Each coarser cut gives every piece about the same stray on the screen as the head's
// (sides grow with the square root of a curve's radius), so the head's decides when it shows.
struct GoblinDetail {
    int body, head, headRings, ear, leg, legRings, nose, noseRings;
};
// The full cut's body (eight-sided quarter circles) strays no more than its head does.
constexpr GoblinDetail kGoblinFull{2, 16, 12, 10, 8, 6, 8, 6};
constexpr GoblinDetail kGoblinCrowd[] = {{2, 14, 10, 9, 7, 5, 7, 5},
                                         {1, 12, 8, 7, 7, 4, 6, 4},
                                         {1, 8, 5, 5, 5, 2, 4, 3},
                                         {1, 5, 3, 3, 4, 2, 3, 2}};
constexpr float kGoblinHeadRadius = 0.2f;

// The goblin as one mesh: squat body, big head, pointy ears (the colour goes on all of it).
eng::MeshPtr makeGoblin(const GoblinDetail& d) {
    auto m = std::make_shared<eng::Mesh>("Goblin");
    auto add = [&](const eng::MeshPtr& piece, const eng::Mat4& t) {
        auto copy = *piece;
        for (auto& p : copy.positions)
            p = Vec3(t * eng::Vec4(p, 1.0f));
        eng::Mat4 n = glm::transpose(glm::inverse(t));
        for (auto& v : copy.normals)
            v = glm::normalize(Vec3(n * eng::Vec4(v, 0.0f)));
        std::uint32_t base = static_cast<std::uint32_t>(m->positions.size());
        m->positions.insert(m->positions.end(), copy.positions.begin(), copy.positions.end());
        m->normals.insert(m->normals.end(), copy.normals.begin(), copy.normals.end());
        m->uvs.insert(m->uvs.end(), copy.uvs.begin(), copy.uvs.end());
        for (auto i : copy.indices)
            m->indices.push_back(base + i);
    };
    auto at = [](Vec3 p, Vec3 s, Vec3 e = Vec3(0.0f)) {
        return glm::translate(eng::Mat4(1.0f), p) * glm::mat4_cast(eng::math::euler(e)) *
               glm::scale(eng::Mat4(1.0f), s);
    };
    add(MeshBuilder::roundedBox(Vec3(0.42f, 0.34f, 0.32f), 0.12f, d.body), at(Vec3(0, 0.2f, 0), Vec3(1)));
    add(MeshBuilder::sphere(kGoblinHeadRadius, d.head, d.headRings),
        at(Vec3(0, 0.5f, 0.02f), Vec3(1.05f, 0.95f, 1.0f)));
    add(MeshBuilder::cone(0.07f, 0.2f, d.ear), at(Vec3(-0.2f, 0.56f, 0), Vec3(1), Vec3(0, 0, 70)));
    add(MeshBuilder::cone(0.07f, 0.2f, d.ear), at(Vec3(0.2f, 0.56f, 0), Vec3(1), Vec3(0, 0, -70)));
    add(MeshBuilder::capsule(0.06f, 0.2f, d.leg, d.legRings), at(Vec3(-0.11f, 0.05f, 0), Vec3(1)));
    add(MeshBuilder::capsule(0.06f, 0.2f, d.leg, d.legRings), at(Vec3(0.11f, 0.05f, 0), Vec3(1)));
    add(MeshBuilder::sphere(0.05f, d.nose, d.noseRings), at(Vec3(0, 0.48f, 0.2f), Vec3(1)));  // nose
    MeshBuilder::orientToNormals(*m);
    m->finish();
    return m;
}

// The full goblin, with the crowd's versions for the sizes it stands at on the screen (the
// head is its largest curve).
eng::MeshPtr makeGoblin() {
    eng::MeshPtr full = makeGoblin(kGoblinFull);
    const float share = kGoblinHeadRadius / boundingRadius(*full);
    std::vector<eng::MeshLod> lods;
    for (const GoblinDetail& d : kGoblinCrowd)
        lods.push_back({makeGoblin(d), lodRadius(d.head, share)});
    full->setLods(std::move(lods));
    return full;
}
}  // namespace

const std::vector<Vec4>& palette() {
    // slate blue, violet, crimson, orange, gold, cyan, pink, white, charcoal, bronze
    static const std::vector<Vec4> p = {
        rgb(92, 110, 186), rgb(146, 92, 196),  rgb(206, 48, 66),   rgb(244, 140, 36), rgb(242, 200, 40),
        rgb(54, 200, 220), rgb(240, 120, 180), rgb(245, 245, 245), rgb(64, 64, 72),   rgb(176, 122, 64)};
    return p;
}

const Materials& materials() {
    static const Materials m = [] {
        Materials x;
        x.grass = Material::create("Grass", rgb(118, 190, 84));
        x.path = Material::create("Path", rgb(222, 196, 140));
        x.dirt = Material::create("Dirt", rgb(170, 128, 86));
        x.fence = Material::create("Fence", rgb(176, 118, 70));
        x.fencePost = Material::create("FencePost", rgb(132, 84, 50));
        x.wood = Material::create("Wood", rgb(150, 98, 56));
        x.steel = Material::create("Steel", rgb(150, 160, 176));
        x.steel->setSmoothness(0.7f);
        x.skin = Material::create("Skin", rgb(250, 205, 170));
        x.overalls = Material::create("Overalls", rgb(52, 112, 214));
        x.shirt = Material::create("Shirt", rgb(232, 70, 60));
        x.hair = Material::create("Hair", rgb(110, 64, 36));
        x.eyeWhite = Material::create("EyeWhite", rgb(255, 255, 255));
        x.eyeDark = Material::create("EyeDark", rgb(30, 30, 36));
        x.goblinSkin = Material::create("GoblinSkin", rgb(255, 255, 255));  // tinted per level
        x.goblinCloth = Material::create("GoblinCloth", rgb(120, 82, 52));
        x.cone = Material::create("ReachCone", Vec4(1.0f, 0.95f, 0.55f, 0.28f));
        x.cone->setTransparent(true);
        x.cone->setUnlit(true);
        x.stone = Material::create("Stone", rgb(168, 168, 160));
        x.gate = Material::create("Gate", rgb(196, 140, 70));
        x.sign = Material::create("Sign", rgb(250, 236, 200));
        x.shadowless = Material::create("Marker", Vec4(1.0f, 1.0f, 1.0f, 0.6f));
        x.shadowless->setTransparent(true);
        x.shadowless->setUnlit(true);
        return x;
    }();
    return m;
}

const Meshes& meshes() {
    static const Meshes m = [] {
        Meshes x;
        x.cube = MeshBuilder::box();
        x.sphere = MeshBuilder::sphere(0.5f);
        x.capsule = MeshBuilder::capsule(0.5f, 2.0f);
        x.cylinder = MeshBuilder::cylinder(0.5f, 1.0f);
        x.cone = MeshBuilder::cone(0.5f, 1.0f);
        x.plane = MeshBuilder::plane(eng::Vec2(1.0f));
        x.roundedBox = MeshBuilder::roundedBox(Vec3(1.0f), 0.18f);
        x.goblin = makeGoblin();
        x.goblinBody = x.goblin;
        // A crowd's small round parts (the goblins' eyes and clubs) get coarser versions for
        // the sizes they stand at on the screen; rings follow the segments around, two for
        // three. Shapes shared with the scenery keep one cut (each version is a batch of its own).
        x.goblinEye = withLods(MeshBuilder::sphere(0.5f), 0.5f, {12, 8, 6, 4},
                               [](int n) { return MeshBuilder::sphere(0.5f, n, std::max(3, n * 2 / 3)); });
        x.goblinClub = withLods(MeshBuilder::capsule(0.5f, 2.0f), 0.5f, {12, 8, 6, 4}, [](int n) {
            return MeshBuilder::capsule(0.5f, 2.0f, n, std::max(3, n * 2 / 3));
        });
        return x;
    }();
    return m;
}

eng::MeshRenderer* part(eng::Transform& parent, const char* name, const eng::MeshPtr& mesh,
                        const eng::MaterialPtr& material, const Vec3& localPos, const Vec3& localScale,
                        const Vec3& localEuler) {
    eng::GameObject* go = eng::GameObject::create(name, &parent);
    go->transform().setLocalPosition(localPos);
    go->transform().setLocalScale(localScale);
    go->transform().setLocalEulerAngles(localEuler);
    auto* r = go->addComponent<eng::MeshRenderer>();
    r->setMesh(mesh);
    r->setMaterial(material);
    return r;
}

}  // namespace content::look
