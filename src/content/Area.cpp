// The level area template: one prefab holding everything of one level's area, local to its root
// (which sits on the level's slot along z): the goblin field, the yards of the forge, the juice
// maker and the exchange, fenced on three sides with door 1 in front and a corridor to the next
// area; the celebration zone behind the door, the reset area at the corridor's far end, the camera
// zones, the tutorial's markers and the gate signs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/Bob.h"
#include "content/Forge.h"
#include "content/GateLookTarget.h"
#include "content/Look.h"
#include "content/SoundCue.h"
#include "content/Stations.h"
#include "content/Templates.h"
#include "content/animation/DoorAnimation.h"
#include "formations/FormationController.h"
#include "platform/animation/Animator.h"
#include "platform/base/StaticReset.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/WorldText.h"
#include "player/PlayerAnimatorController.h"
#include "presentation/TreeSwinger.h"
#include "presentation/TriggerArea.h"
#include "world/AreaChanger.h"
#include "world/InteractableDoor.h"
#include "world/NewAreaChanger.h"
#include "world/TargetsHolder.h"
#include "world/TriggerDoor.h"

namespace content {
using eng::GameObject;
using eng::Vec3;
using eng::Vec4;
using look::part;

namespace {

void fenceRun(eng::Transform& parent, const char* name, Vec3 from, Vec3 to) {
    const auto& m = look::meshes();
    const auto& mat = look::materials();
    GameObject* run = GameObject::create(name, &parent);
    const Vec3 d = to - from;
    const float len = glm::length(d);
    const Vec3 mid = (from + to) * 0.5f;
    run->transform().setLocalPosition(mid);
    run->transform().setLocalRotation(eng::math::lookRotation(d));
    // One solid wall for the physics; planks and posts for the eye.
    auto* wall = run->addComponent<eng::BoxCollider>();
    wall->setSize(Vec3(0.3f, 1.6f, len));
    wall->setCenter(Vec3(0.0f, 0.8f, 0.0f));
    part(run->transform(), "PlankLow", m.cube, mat.fence, Vec3(0, 0.35f, 0), Vec3(0.1f, 0.16f, len));
    part(run->transform(), "PlankHigh", m.cube, mat.fence, Vec3(0, 0.8f, 0), Vec3(0.1f, 0.16f, len));
    const int posts = std::max(2, static_cast<int>(len / 2.5f) + 1);
    for (int i = 0; i < posts; ++i) {
        float z = -len * 0.5f + len * static_cast<float>(i) / static_cast<float>(posts - 1);
        part(run->transform(), "Post", m.roundedBox, mat.fencePost, Vec3(0, 0.55f, z),
             Vec3(0.22f, 1.1f, 0.22f));
    }
}

void pad(eng::Transform& parent, const char* name, Vec3 at, eng::Vec2 size,
         const eng::MaterialPtr& material) {
    part(parent, name, look::meshes().roundedBox, material, at + Vec3(0, 0.01f, 0),
         Vec3(size.x, 0.04f, size.y));
}

// Trees and rocks outside the fences, placed the same way every time. The trees sway in the
// wind (a TreeSwinger over the "Trees" holder: each tree leans a little about x, resting in a
// direction of its own); the rocks sit apart so they stay still.
void scenery(eng::Transform& parent) {
    const auto& m = look::meshes();
    const auto& mat = look::materials();
    static const eng::MaterialPtr leaves = eng::Material::create("Leaves", Vec4(0.30f, 0.62f, 0.28f, 1));
    static const eng::MaterialPtr leavesLight =
        eng::Material::create("LeavesLight", Vec4(0.45f, 0.74f, 0.32f, 1));
    static const eng::MaterialPtr bark = eng::Material::create("Bark", Vec4(0.45f, 0.30f, 0.18f, 1));
    GameObject* trees = GameObject::create("Trees", &parent);
    GameObject* rocks = GameObject::create("Rocks", &parent);
    auto* swing = trees->addComponent<game::TreeSwinger>();
    swing->swingSpeedX = 1.1f;
    swing->swingSpeedRandomnessX = 0.35f;
    swing->swingMaxAngleX = 2.5f;
    swing->swingMaxAngleRandomnessX = 1.0f;
    swing->direction = 0.0f;
    swing->directionRandomness = 180.0f;
    std::uint32_t seed = 12345u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 70; ++i) {
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        const float x = side * (15.0f + next() * 24.0f);
        const float z = -62.0f + next() * 120.0f;
        const float h = 2.2f + next() * 1.8f;
        GameObject* tree = GameObject::create("Tree", &trees->transform());
        tree->transform().setLocalPosition(Vec3(x, 0, z));
        part(tree->transform(), "Trunk", m.cylinder, bark, Vec3(0, h * 0.3f, 0),
             Vec3(0.35f, h * 0.6f, 0.35f));
        if (next() < 0.5f) {
            part(tree->transform(), "Crown", m.sphere, next() < 0.5f ? leaves : leavesLight,
                 Vec3(0, h * 0.8f, 0), Vec3(h * 0.75f));
        } else {
            part(tree->transform(), "Crown", m.cone, leaves, Vec3(0, h * 0.85f, 0),
                 Vec3(h * 0.7f, h * 1.1f, h * 0.7f));
        }
    }
    for (int i = 0; i < 24; ++i) {
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        const float s = 0.5f + next() * 0.9f;
        part(rocks->transform(), "Rock", m.roundedBox, mat.stone,
             Vec3(side * (13.5f + next() * 10.0f), s * 0.25f, -55.0f + next() * 105.0f),
             Vec3(s, s * 0.6f, s * 0.8f), Vec3(0, next() * 90.0f, 0));
    }
}

eng::WorldText* sign(eng::Transform& parent, const char* name, Vec3 at, const std::string& text) {
    const auto& m = look::meshes();
    const auto& mat = look::materials();
    GameObject* go = GameObject::create(name, &parent);
    go->transform().setLocalPosition(at);
    part(go->transform(), "Board", m.roundedBox, mat.sign, Vec3(0, 2.3f, 0), Vec3(2.6f, 0.9f, 0.15f));
    part(go->transform(), "Pole", m.cylinder, mat.fencePost, Vec3(0, 1.0f, 0), Vec3(0.14f, 2.0f, 0.14f));
    auto* label = go->addComponent<eng::WorldText>();
    label->setText(text);
    label->setOffset(Vec3(0, 2.3f, 0));
    label->setWorldHeight(0.55f);
    label->setColor(Vec4(0.28f, 0.18f, 0.1f, 1.0f));
    return label;
}

// A trigger volume at a local place, on the area.
GameObject* trigger(eng::Transform& parent, const char* name, const char* tag, Vec3 at, Vec3 size) {
    GameObject* go = GameObject::create(name, &parent);
    if (tag) go->setTag(tag);
    go->transform().setLocalPosition(at);
    auto* box = go->addComponent<eng::BoxCollider>();
    box->setSize(size);
    box->setCenter(Vec3(0.0f, size.y * 0.5f, 0.0f));
    box->setIsTrigger(true);
    return go;
}

// A two-leaf gate whose "Open" animation swings both leaves; `halfWidth` from its centre to a
// hinge. Leaves with `solid` block the way while shut.
eng::Animator* gateLeaves(eng::Transform& gate, float halfWidth, float height, bool solid) {
    const auto& m = look::meshes();
    const auto& mat = look::materials();
    for (int side = -1; side <= 1; side += 2) {
        GameObject* leaf = GameObject::create(side < 0 ? "LeafLeft" : "LeafRight", &gate);
        leaf->transform().setLocalPosition(Vec3(side * halfWidth, 0, 0));
        const float w = halfWidth * 0.95f;
        part(leaf->transform(), "Board", m.roundedBox, mat.gate,
             Vec3(-side * w * 0.5f, height * 0.5f + 0.05f, 0), Vec3(w, height, 0.18f));
        if (!solid) continue;
        auto* box = leaf->addComponent<eng::BoxCollider>();
        box->setSize(Vec3(w, height + 0.1f, 0.3f));
        box->setCenter(Vec3(-side * w * 0.5f, height * 0.5f, 0));
    }
    auto* animator = gate.gameObject().addComponent<eng::Animator>();
    animator->setController(DoorAnimation::shared());
    auto* creak = gate.gameObject().addComponent<SoundCue>();  // the "Open" clip's first moment
    creak->operation = DoorAnimation::Options().openEvent;
    creak->sound = "door";
    return animator;
}

// The fences: both sides and the front, the corridor to the next area, and the back: two fixed
// pieces beside the corridor's mouth and the gap between them, which rises behind the player
// once they have come through (the doors' back fence).
GameObject* buildFences(eng::Transform& a) {
    fenceRun(a, "FenceLeft", Vec3(-12, 0, -45), Vec3(-12, 0, 35));
    fenceRun(a, "FenceRight", Vec3(12, 0, -45), Vec3(12, 0, 35));
    fenceRun(a, "FenceFrontLeft", Vec3(-12, 0, 35), Vec3(-2.2f, 0, 35));
    fenceRun(a, "FenceFrontRight", Vec3(2.2f, 0, 35), Vec3(12, 0, 35));
    fenceRun(a, "FenceBackLeft", Vec3(-12, 0, -45), Vec3(-2.2f, 0, -45));
    fenceRun(a, "FenceBackRight", Vec3(2.2f, 0, -45), Vec3(12, 0, -45));
    fenceRun(a, "CorridorLeft", Vec3(-2.2f, 0, 35), Vec3(-2.2f, 0, 55));
    fenceRun(a, "CorridorRight", Vec3(2.2f, 0, 35), Vec3(2.2f, 0, 55));
    GameObject* back = GameObject::create("BackFence", &a);
    fenceRun(back->transform(), "Gap", Vec3(-2.2f, 0, -45), Vec3(2.2f, 0, -45));
    back->setActive(false);
    return back;
}

// Door 1 (the way onward, opened by the level's coins) and door 2 (the side gate of the forge
// yard, open while the player is near), with their triggers and the doors' holder.
game::InteractableDoor* buildDoors(eng::Transform& a, GameObject* backFence) {
    GameObject* gate = GameObject::create("Gate", &a);
    gate->transform().setLocalPosition(Vec3(0, 0, 35));
    eng::Animator* door1 = gateLeaves(gate->transform(), 2.1f, 1.5f, true);
    trigger(a, "Door1Trigger", nullptr, Vec3(0, 0, 35), Vec3(4.4f, 2.0f, 5.0f))
        ->addComponent<game::TriggerDoor>()
        ->_id = 1;

    GameObject* side = GameObject::create("SideGate", &a);
    side->transform().setLocalPosition(Vec3(-3.6f, 0, -12));
    side->transform().setLocalEulerAngles(Vec3(0, 90, 0));
    fenceRun(a, "ForgeFenceNorth", Vec3(-4.2f, 0, -8.6f), Vec3(-3.6f, 0, -10.8f));
    fenceRun(a, "ForgeFenceSouth", Vec3(-3.6f, 0, -13.2f), Vec3(-4.2f, 0, -15.4f));
    eng::Animator* door2 = gateLeaves(side->transform(), 1.2f, 1.0f, false);
    trigger(a, "Door2Trigger", nullptr, Vec3(-3.6f, 0, -12), Vec3(5.0f, 2.0f, 4.0f))
        ->addComponent<game::TriggerDoor>()
        ->_id = 2;

    GameObject* holder = GameObject::create("Doors", &a);
    auto* doors = holder->addComponent<game::InteractableDoor>();
    doors->_animator = holder->addComponent<game::PlayerAnimatorController>();
    doors->_animators = {eng::Ref<eng::Animator>(), door1, door2};
    doors->_backFence = backFence;
    return doors;
}

// A goblin of the crowd that cheers behind the door of a finished level: the goblin's look,
// hopping, with no collider and no mind of its own.
const eng::Prefab& cheeringGoblinPrefab() {
    static const eng::Prefab prefab("CheeringGoblin", [] {
        // Each in a colour of the palette, in turn, so the crowd looks like every level's goblins.
        static std::size_t next = 0;
        static const eng::StaticReset nextReset{[] { next = 0; }};
        const auto& colours = look::palette();
        GameObject* go = GameObject::create("CheeringGoblin");
        GameObject* model = GameObject::create("Model", &go->transform());
        auto* body =
            part(model->transform(), "Body", look::meshes().goblin, look::materials().goblinSkin, Vec3(0.0f));
        eng::MaterialPropertyBlock tint;
        tint.setColor("_Color", colours[next++ % colours.size()]);
        body->setPropertyBlock(tint);
        auto* hop = model->addComponent<Bob>();
        hop->height = 0.35f;
        hop->period = 0.28f;
        return go;
    });
    return prefab;
}

// Zone 0 is the goblin field as the level is played; zone 1 the celebration behind door 1, shown
// once the level is finished, where a triangle of goblins cheers.
void buildZones(eng::Transform& a, GameObject& root, game::InteractableDoor* doors) {
    const auto& mat = look::materials();
    GameObject* field = GameObject::create("FieldZone", &a);
    GameObject* fieldOverlay = GameObject::create("FieldOverlay", &a);
    GameObject* party = GameObject::create("CelebrationZone", &a);
    // Beside the path to door 1, inside the camera's view when the door opens.
    party->transform().setLocalPosition(Vec3(3.2f, 0, 26.0f));
    GameObject* partyOverlay = GameObject::create("CelebrationOverlay", &a);
    static const eng::MaterialPtr festive = eng::Material::create("Festive", Vec4(0.96f, 0.86f, 0.55f, 1));
    pad(partyOverlay->transform(), "Carpet", Vec3(0, 0.02f, 27.5f), eng::Vec2(20.0f, 13.0f), festive);
    // Pennants on poles along the front fence.
    for (int i = 0; i < 5; ++i) {
        const float x = -8.0f + 4.0f * static_cast<float>(i);
        if (std::abs(x) < 2.5f) continue;  // the gate's opening
        part(partyOverlay->transform(), "FlagPole", look::meshes().cylinder, mat.fencePost,
             Vec3(x, 1.4f, 34.4f), Vec3(0.08f, 2.8f, 0.08f));
        part(partyOverlay->transform(), "Flag", look::meshes().cone, i % 2 ? mat.gate : festive,
             Vec3(x + 0.38f, 2.45f, 34.4f), Vec3(0.5f, 0.7f, 0.08f), Vec3(0, 0, 90));
    }
    party->setActive(false);
    partyOverlay->setActive(false);

    GameObject* look = GameObject::create("CheerLookAt", &a);
    look->transform().setLocalPosition(Vec3(0, 0, 27.5f));
    auto* crowd = root.addComponent<game::FormationController>();
    crowd->prefab = &cheeringGoblinPrefab();
    crowd->_numberOfRows = 3;
    crowd->_rowOffset = -0.55f;
    crowd->_xOffset = 1.1f;
    crowd->_yOffset = 1.0f;
    crowd->_lookTarget = &look->transform();

    auto* changer = root.addComponent<game::AreaChanger>();
    changer->_zone = {field, party};
    changer->_overlay = {fieldOverlay, partyOverlay};
    changer->_door = {eng::Ref<game::InteractableDoor>(), doors};
    changer->_formationController = crowd;
}

// The reset area just inside the next area's entrance, and the camera zones along the corridor:
// the first turns the camera towards the next area's gate, the second turns it back (and each
// gives the other camera back to a player who steps out of the corridor again).
void buildCorridor(eng::Transform& a) {
    trigger(a, "ResetArea", "ResetArea", Vec3(0, 0, 58), Vec3(4.4f, 2.0f, 4.0f));
    GameObject* start = trigger(a, "CameraZoneStart", nullptr, Vec3(0, 0, 38.5f), Vec3(4.4f, 2.0f, 1.0f));
    GameObject* end = trigger(a, "CameraZoneEnd", nullptr, Vec3(0, 0, 52.5f), Vec3(4.4f, 2.0f, 1.0f));
    GameObject* target = GameObject::create("NextGate", &a);
    target->transform().setLocalPosition(Vec3(0, 1.5f, 135.0f));
    auto* look = a.gameObject().addComponent<GateLookTarget>();
    look->target = &target->transform();
    look->corridorStart = start->addComponent<game::TriggerArea>();
    look->corridorStart->_shows = game::TriggerArea::Shows::ZoneCamera;
    look->corridorEnd = end->addComponent<game::TriggerArea>();
    look->corridorEnd->_shows = game::TriggerArea::Shows::FollowCamera;
}

// A bouncing arrow over a place the tutorial points at; hidden until the tutorial shows it.
eng::Transform* marker(eng::Transform& a, const char* name, Vec3 at) {
    static const eng::MaterialPtr arrow = eng::Material::create("Marker", Vec4(1.0f, 0.78f, 0.12f, 1));
    GameObject* go = GameObject::create(name, &a);
    go->transform().setLocalPosition(at);
    GameObject* shape = GameObject::create("Arrow", &go->transform());
    part(shape->transform(), "Head", look::meshes().cone, arrow, Vec3(0, 0.0f, 0), Vec3(0.9f, 0.9f, 0.9f),
         Vec3(180, 0, 0))
        ->setCastShadows(false);
    part(shape->transform(), "Shaft", look::meshes().cylinder, arrow, Vec3(0, 0.8f, 0),
         Vec3(0.3f, 0.8f, 0.3f))
        ->setCastShadows(false);
    shape->addComponent<Bob>()->height = 0.5f;
    go->setActive(false);
    return &go->transform();
}

void buildMarkers(eng::Transform& a, game::TargetsHolder& holder) {
    holder._targetGoblin = marker(a, "MarkerGoblins", Vec3(0, 3.0f, 8));
    holder._targetJuice = marker(a, "MarkerSellArea", Vec3(4.9f, 3.2f, -13.5f));
    holder._targetCollectBottle = marker(a, "MarkerJuice", Vec3(7.5f, 3.0f, -17.0f));
    holder._targetSell = marker(a, "MarkerExchange", Vec3(-0.1f, 3.2f, -26));
    holder._targetForge = marker(a, "MarkerForge", Vec3(-7, 3.2f, -12));
    holder._targetNextStage = marker(a, "MarkerDoor", Vec3(0, 3.4f, 35));
}

void buildGround(eng::Transform& a) {
    const auto& m = look::meshes();
    const auto& mat = look::materials();
    GameObject* ground = GameObject::create("Ground", &a);
    ground->setTag("Ground");
    ground->setLayer(eng::LayerMask::kGround);
    ground->transform().setLocalPosition(Vec3(0.0f, -0.5f, 7.5f));
    ground->addComponent<eng::BoxCollider>()->setSize(Vec3(26.0f, 1.0f, 105.0f));
    // The meadow runs on beyond the fences, so the camera never looks past the world's edge.
    part(ground->transform(), "Grass", m.cube, mat.grass, Vec3(0.0f, 0.0f, -7.5f), Vec3(90.0f, 1.0f, 120.0f))
        ->setCastShadows(false);
    scenery(a);
    pad(a, "Path", Vec3(0, 0, -18), eng::Vec2(3.0f, 44.0f), mat.path);
    pad(a, "Field", Vec3(0, 0, 9), eng::Vec2(20.0f, 22.0f), mat.dirt);
    pad(a, "ForgeYard", Vec3(-7, 0, -12), eng::Vec2(6.0f, 6.0f), mat.stone);
    pad(a, "JuiceYard", Vec3(7, 0, -14), eng::Vec2(6.0f, 6.0f), mat.stone);
    pad(a, "ExchangeYard", Vec3(0, 0, -26), eng::Vec2(6.0f, 4.0f), mat.stone);
    pad(a, "Corridor", Vec3(0, 0, 45), eng::Vec2(4.0f, 20.0f), mat.path);
}

}  // namespace

const eng::Prefab& areaPrefab() {
    static const eng::Prefab prefab("LevelArea", [] {
        GameObject* area = GameObject::create("LevelArea");
        eng::Transform& a = area->transform();
        buildGround(a);
        GameObject* backFence = buildFences(a);
        game::InteractableDoor* doors = buildDoors(a, backFence);
        buildZones(a, *area, doors);
        buildCorridor(a);

        auto* holder = area->addComponent<game::TargetsHolder>();
        GameObject* armyPlace = GameObject::create("ArmyPlace", &a);
        armyPlace->transform().setLocalPosition(Vec3(0, 0, 4));
        holder->_placeOfExmapleArmy = &armyPlace->transform();
        buildForge(a);
        buildStations(a, *holder);
        buildMarkers(a, *holder);
        // The start sign, the gate's sign for the next level, and the gate's back for this one.
        holder->_gateTxt = {sign(a, "SignStart", Vec3(-2.3f, 0, -33), "Level"),
                            sign(a, "SignGate", Vec3(3.8f, 0, 33), "Level"),
                            sign(a, "SignGateBack", Vec3(-3.8f, 0, 37), "Level")};
        return area;
    });
    return prefab;
}

// The area the player stands in: the active one whose stretch of z (from its back fence to the
// next area's) holds the player, else the newest active one.
const eng::GameObject* areaAround(const game::NewAreaChanger& areas, float playerZ) {
    const eng::GameObject* newest = nullptr;
    for (const auto& ref : areas._spawned) {
        const eng::GameObject* a = ref.get();
        if (!a || !a->activeInHierarchy()) continue;
        newest = a;
        const float z = a->transform().position().z;
        if (playerZ >= z - 45.0f && playerZ < z + 55.0f) return a;
    }
    return newest;
}

}  // namespace content
