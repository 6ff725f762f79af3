#include "content/Look.h"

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

// The goblin as one mesh: squat body, big head, pointy ears (the colour goes on all of it).
eng::MeshPtr makeGoblin() {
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
    add(MeshBuilder::roundedBox(Vec3(0.42f, 0.34f, 0.32f), 0.12f, 3), at(Vec3(0, 0.2f, 0), Vec3(1)));
    add(MeshBuilder::sphere(0.2f, 16, 12), at(Vec3(0, 0.5f, 0.02f), Vec3(1.05f, 0.95f, 1.0f)));
    add(MeshBuilder::cone(0.07f, 0.2f, 10), at(Vec3(-0.2f, 0.56f, 0), Vec3(1), Vec3(0, 0, 70)));
    add(MeshBuilder::cone(0.07f, 0.2f, 10), at(Vec3(0.2f, 0.56f, 0), Vec3(1), Vec3(0, 0, -70)));
    add(MeshBuilder::capsule(0.06f, 0.2f, 8, 6), at(Vec3(-0.11f, 0.05f, 0), Vec3(1)));
    add(MeshBuilder::capsule(0.06f, 0.2f, 8, 6), at(Vec3(0.11f, 0.05f, 0), Vec3(1)));
    add(MeshBuilder::sphere(0.05f, 8, 6), at(Vec3(0, 0.48f, 0.2f), Vec3(1)));  // nose
    MeshBuilder::orientToNormals(*m);
    m->finish();
    return m;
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
