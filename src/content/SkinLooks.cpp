/*
 * Builds the geometry of all skins up front and hands it to a PlayerSkin component on the player.
 * addSkinLooks walks the tuning's skins in order and turns each into a Look: four clothing
 * colours, an optional headgear object and a hammer head object, both left inactive. Meshes and
 * materials come from one shared SkinParts, made on first use. Headgear is coloured per renderer,
 * hammer heads through a pair of materials per HammerMaterial. The clothes are the character's
 * existing renderers, found by name under "Body".
 */
#include "content/SkinLooks.h"

#include <array>
#include <string>

#include "content/Look.h"
#include "content/SkinPictures.h"
#include "content/Tuning.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "store/PlayerSkin.h"

namespace content {
using eng::GameObject;
using eng::MaterialPtr;
using eng::MeshPtr;
using eng::Vec3;
using eng::Vec4;
using look::part;

namespace {

// The tuning's colours carry no alpha, so w is fixed at 1.
Vec4 colourOf(std::uint32_t rgb) {
    return Vec4(rgbOf(rgb), 1.0f);
}

// A half sphere standing on its flat side (radius 0.5): helmets and caps that leave the face free.
MeshPtr makeDome() {
    MeshPtr sphere = eng::MeshBuilder::sphere(0.5f, 24, 12);
    // The vertices are changed on a copy, so the sphere the builder returned stays whole.
    auto dome = std::make_shared<eng::Mesh>(*sphere);
    for (std::size_t i = 0; i < dome->positions.size(); ++i)
        if (dome->positions[i].y < 0.0f) {
            // Lower vertices are flattened onto y 0 rather than removed, so the triangles still
            // refer to valid vertices: (0.3, -0.4, 0) becomes (0.3, 0, 0) and faces down.
            dome->positions[i].y = 0.0f;
            dome->normals[i] = Vec3(0.0f, -1.0f, 0.0f);
        }
    dome->finish();
    return dome;
}

struct SkinParts {
    MeshPtr dome = makeDome();
    MeshPtr gem = eng::MeshBuilder::sphere(0.5f, 6, 3, "Gem");  // few facets: it reads as cut
    MaterialPtr cloth = eng::Material::create("SkinCloth");
    MaterialPtr metal = [] {
        auto m = eng::Material::create("SkinMetal");
        m->setSmoothness(0.75f);
        return m;
    }();
    // Both are indexed by HammerMaterial's numeric value, so the enumeration and
    // kHammerMaterialNames must keep the same order and length.
    std::array<MaterialPtr, kHammerMaterialNames.size()> finish, trim;
};

// Built on the first call and kept until the program ends, so later skins and rebuilt scenes share
// these meshes and materials.
const SkinParts& parts() {
    static const SkinParts p = [] {
        SkinParts s;
        // A steel head with wooden bands is the world's own steel and wood (the forge's hammer,
        // the juice maker's): they draw in the same batches.
        static_assert(static_cast<int>(HammerMaterial::Steel) == 0);
        s.finish[0] = look::materials().steel;
        s.trim[0] = look::materials().wood;
        // Starts at 1 because slot 0 holds the world's materials. Slot 3, for example, gets
        // "Hammergold" and "HammerTrimgold"; the gloss goes on the finish only.
        for (std::size_t i = 1; i < s.finish.size(); ++i) {
            const HammerFinish f = finishOf(static_cast<HammerMaterial>(i));
            s.finish[i] =
                eng::Material::create("Hammer" + std::string(kHammerMaterialNames[i]), Vec4(f.colour, 1.0f));
            s.finish[i]->setSmoothness(f.smoothness);
            s.trim[i] = eng::Material::create("HammerTrim" + std::string(kHammerMaterialNames[i]),
                                              Vec4(f.trim, 1.0f));
        }
        return s;
    }();
    return p;
}

// Scales red, green and blue and keeps alpha: with k 0.8, (1, 0.5, 0, 1) becomes (0.8, 0.4, 0, 1).
Vec4 shaded(const Vec4& colour, float k) {
    return Vec4(Vec3(colour) * k, colour.w);
}

// Sets the colour on the renderer, not on the material: cloth and metal are shared by all skins,
// which differ in colour.
eng::MeshRenderer* tinted(eng::MeshRenderer* r, const Vec4& colour) {
    r->setColor(colour);
    return r;
}

// On the head (its centre at y 1.56, radius 0.25; the face looks along +z).
void buildHeadgear(eng::Transform& g, Headgear kind, const Vec4& colour) {
    const auto& m = look::meshes();
    const SkinParts& s = parts();
    // Fixed colours for the horns, the jewel and the star; the other parts follow the skin's
    // headgear colour.
    const Vec4 ivory(0.95f, 0.92f, 0.8f, 1.0f), ruby(0.85f, 0.1f, 0.2f, 1.0f), star(1.0f, 0.85f, 0.3f, 1.0f);
    switch (kind) {
        case Headgear::None:
            break;
        case Headgear::Cap:
            tinted(part(g, "Crown", s.dome, s.cloth, Vec3(0, 1.67f, -0.01f), Vec3(0.56f, 0.44f, 0.56f)),
                   colour);
            tinted(part(g, "Peak", m.roundedBox, s.cloth, Vec3(0, 1.69f, 0.28f), Vec3(0.42f, 0.04f, 0.26f)),
                   colour);
            tinted(part(g, "Button", m.sphere, s.cloth, Vec3(0, 1.9f, -0.01f), Vec3(0.07f)),
                   shaded(colour, 0.8f));
            break;
        case Headgear::Horns:
            // The sign flips both the position and the lean: side 1 stands at x 0.4 and turns by
            // -50 degrees about z, which tips the horn outwards.
            for (float side : {-1.0f, 1.0f})
                tinted(part(g, side < 0 ? "HornL" : "HornR", m.cone, s.cloth, Vec3(side * 0.4f, 1.9f, 0),
                            Vec3(0.16f, 0.46f, 0.16f), Vec3(0, 0, -side * 50.0f)),
                       ivory);
            // Horns sit on a full helmet, so this case runs on into the dome, rim and nose guard;
            // the two cases must stay adjacent and in this order.
            [[fallthrough]];
        case Headgear::Helmet:
            tinted(part(g, "Dome", s.dome, s.metal, Vec3(0, 1.655f, -0.01f), Vec3(0.6f, 0.58f, 0.6f)),
                   colour);
            tinted(part(g, "Rim", m.cylinder, s.metal, Vec3(0, 1.665f, -0.01f), Vec3(0.64f, 0.05f, 0.64f)),
                   shaded(colour, 0.85f));
            tinted(
                part(g, "NoseGuard", m.roundedBox, s.metal, Vec3(0, 1.6f, 0.29f), Vec3(0.06f, 0.15f, 0.04f)),
                shaded(colour, 0.85f));
            break;
        case Headgear::Crown:
            tinted(part(g, "Band", m.cylinder, s.metal, Vec3(0, 1.83f, 0), Vec3(0.42f, 0.12f, 0.42f)),
                   colour);
            for (int k = 0; k < 5; ++k) {
                // 1.2566 radians is a fifth of a turn, so the points stand evenly on a circle of
                // radius 0.18. Point 0 has sine 0 and cosine 1, which puts it at the front, above
                // the jewel.
                const float a = static_cast<float>(k) * 1.2566f;
                tinted(part(g, "Point", m.cone, s.metal,
                            Vec3(0.18f * std::sin(a), 1.95f, 0.18f * std::cos(a)), Vec3(0.1f, 0.14f, 0.1f)),
                       colour);
            }
            tinted(part(g, "Jewel", s.gem, s.metal, Vec3(0, 1.83f, 0.21f), Vec3(0.08f)), ruby);
            break;
        case Headgear::Wizard:
            tinted(part(g, "Brim", m.cylinder, s.cloth, Vec3(0, 1.75f, 0), Vec3(0.84f, 0.03f, 0.84f)),
                   colour);
            // Turning by -12 degrees about x leans the tip backwards, away from the face.
            tinted(part(g, "Cone", m.cone, s.cloth, Vec3(0, 2.1f, -0.06f), Vec3(0.52f, 0.72f, 0.52f),
                        Vec3(-12, 0, 0)),
                   colour);
            tinted(part(g, "Star", s.gem, s.metal, Vec3(0, 1.98f, 0.2f), Vec3(0.1f)), star);
            break;
    }
}

// Under the hammer's head node: the handle comes in along +z, the head lies across it (x).
void buildHammerHead(eng::Transform& h, HammerHead shape, HammerMaterial material) {
    const auto& m = look::meshes();
    const SkinParts& s = parts();
    // The material's value is the index here. Holding references is fine because parts() returns a
    // static object.
    const MaterialPtr& finish = s.finish[static_cast<std::size_t>(material)];
    const MaterialPtr& trim = s.trim[static_cast<std::size_t>(material)];
    switch (shape) {
        case HammerHead::Block:
            part(h, "Head", m.roundedBox, finish, Vec3(0.0f), Vec3(0.8f, 0.46f, 0.46f));
            // The bands measure 0.5 against the head's 0.46, so they stand out by 0.02 on each
            // side instead of sharing its surfaces.
            part(h, "BandL", m.roundedBox, trim, Vec3(-0.3f, 0, 0), Vec3(0.08f, 0.5f, 0.5f));
            part(h, "BandR", m.roundedBox, trim, Vec3(0.3f, 0, 0), Vec3(0.08f, 0.5f, 0.5f));
            break;
        case HammerHead::Mallet:
            // The cylinder's axis is y; 90 degrees about z lays it along x, across the handle.
            part(h, "Head", m.cylinder, finish, Vec3(0.0f), Vec3(0.58f, 0.84f, 0.58f), Vec3(0, 0, 90));
            part(h, "RingL", m.cylinder, trim, Vec3(-0.34f, 0, 0), Vec3(0.62f, 0.07f, 0.62f), Vec3(0, 0, 90));
            part(h, "RingR", m.cylinder, trim, Vec3(0.34f, 0, 0), Vec3(0.62f, 0.07f, 0.62f), Vec3(0, 0, 90));
            break;
        case HammerHead::Spiked: {
            part(h, "Head", m.sphere, finish, Vec3(0.0f), Vec3(0.62f));
            // Each row is a position and a rotation in degrees that points an upright cone away
            // from the ball. The -z side has no spike, since the handle comes in there.
            const Vec3 spikes[][2] = {{{0.38f, 0, 0}, {0, 0, -90}},
                                      {{-0.38f, 0, 0}, {0, 0, 90}},
                                      {{0, 0.38f, 0}, {0, 0, 0}},
                                      {{0, -0.38f, 0}, {180, 0, 0}},
                                      {{0, 0, 0.38f}, {90, 0, 0}}};
            for (const auto& spike : spikes)
                part(h, "Spike", m.cone, trim, spike[0], Vec3(0.16f, 0.24f, 0.16f), spike[1]);
            break;
        }
        case HammerHead::Maul:
            part(h, "FaceL", m.roundedBox, finish, Vec3(-0.3f, 0, 0), Vec3(0.28f, 0.58f, 0.58f));
            part(h, "FaceR", m.roundedBox, finish, Vec3(0.3f, 0, 0), Vec3(0.28f, 0.58f, 0.58f));
            // The faces' inner edges lie at x -0.16 and 0.16, and the core reaches 0.2 each way,
            // so it runs 0.04 into both and leaves no gap.
            part(h, "Core", m.roundedBox, trim, Vec3(0.0f), Vec3(0.4f, 0.3f, 0.3f));
            break;
        case HammerHead::Gem:
            part(h, "Head", s.gem, finish, Vec3(0.0f), Vec3(0.86f, 0.6f, 0.6f));
            part(h, "Collar", m.cylinder, trim, Vec3(0, 0, -0.28f), Vec3(0.22f, 0.12f, 0.22f),
                 Vec3(90, 0, 0));
            break;
    }
}

// The renderers under "Body" that each colour goes on.
void findClothes(eng::Transform& body, game::PlayerSkin& skin) {
    // A name without a node, or a node without a MeshRenderer, is skipped, so a list can end up
    // shorter than its names or empty.
    auto add = [&](std::vector<eng::Ref<eng::MeshRenderer>>& list, std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (eng::Transform* t = body.find(name))
                if (auto* r = t->gameObject().getComponent<eng::MeshRenderer>()) list.emplace_back(r);
    };
    add(skin._shirt, {"Torso", "ArmL", "ArmR"});
    // The belly takes the trousers' colour, as the bib does in the store picture.
    add(skin._trousers, {"LegL", "LegR", "Belly"});
    add(skin._boots, {"BootL", "BootR"});
    add(skin._hair, {"Hair"});
}

}  // namespace

// Each skin gets one entry in _looks, in tuning order, so index i is also the skin of picture i
// and card i in the store. None of the objects built per skin is active on return, skin 0's
// included.
game::PlayerSkin* addSkinLooks(GameObject& root, eng::Transform& character, eng::Transform& hammerHead) {
    eng::Transform* body = character.find("Body");
    // Without a "Body" the headgear hangs from the character itself and the clothes lists stay
    // empty.
    GameObject* headgear = GameObject::create("Headgear", body ? body : &character);
    auto* skin = root.addComponent<game::PlayerSkin>();
    if (body) findClothes(*body, *skin);
    const auto& looks = Tuning::get().skins;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const SkinLook& look = looks[i];
        const std::string name = "Skin" + std::to_string(i);
        game::PlayerSkin::Look l{
            colourOf(look.shirt), colourOf(look.trousers), colourOf(look.boots), colourOf(look.hair), {}, {}};
        // Headgear::None leaves l.headgear empty, so code that switches looks has to allow for
        // that; a hammer head is built for every skin.
        if (look.headgear != Headgear::None) {
            GameObject* g = GameObject::create(name, &headgear->transform());
            buildHeadgear(g->transform(), look.headgear, colourOf(look.headgearColor));
            g->setActive(false);
            l.headgear = g;
        }
        GameObject* head = GameObject::create(name, &hammerHead);
        buildHammerHead(head->transform(), look.hammerHead, look.hammerMaterial);
        head->setActive(false);
        l.hammerHead = head;
        skin->_looks.push_back(std::move(l));
    }
    return skin;
}

}  // namespace content
