#include "content/Templates.h"

#include "carry/Collectible.h"
#include "carry/Throw.h"
#include "content/Forge.h"
#include "content/Look.h"
#include "content/SoundCue.h"
#include "content/Stations.h"
#include "content/Tuning.h"
#include "content/animation/DoorAnimation.h"
#include "content/animation/GoblinAnimation.h"
#include "content/animation/PlayerAnimation.h"
#include "formations/BoxFormation.h"
#include "formations/ExampleArmy.h"
#include "goblins/CollectibleLvl.h"
#include "goblins/CollectobleRemoverId.h"
#include "goblins/ColorChanger.h"
#include "goblins/ColorController.h"
#include "goblins/EnemyAI.h"
#include "goblins/EnemyAnimator.h"
#include "goblins/EnemyDistanceController.h"
#include "goblins/EnemyStateMachine.h"
#include "goblins/TriggerCloseArea.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/WorldText.h"
#include "player/BigerScaleOfCone.h"
#include "player/HammerController.h"
#include "player/JoyStickReader.h"
#include "player/JoystickInput.h"
#include "player/PlayerAnimatorController.h"
#include "player/PlayerInput.h"
#include "player/PlayerStateMachine.h"
#include "player/PlayerVfx.h"
#include "player/TriggerHammer.h"
#include "player/TriggerPlayer.h"
#include "presentation/TreeSwinger.h"
#include "presentation/VfxController.h"
#include "world/TargetsHolder.h"

namespace content {
using eng::GameObject;
using eng::Vec3;
using eng::Vec4;
using look::part;

namespace {

eng::ParticleSystem* burst(eng::Transform& parent, const char* name, Vec3 at, Vec4 color, int count,
                           float speed, float size) {
    GameObject* go = GameObject::create(name, &parent);
    go->transform().setLocalPosition(at);
    auto* ps = go->addComponent<eng::ParticleSystem>();
    auto& s = ps->settings();
    s.burstCount = count;
    s.speed = speed;
    s.size = size;
    s.startColor = color;
    s.lifetime = 0.45f;
    s.spreadAngle = 70.0f;
    return ps;
}

void buildPlayerModel(eng::Transform& character) {
    const auto& m = look::meshes();
    const auto& mat = look::materials();
    // "Body" bobs with the animation; the hammer pivot swings on its own.
    GameObject* body = GameObject::create("Body", &character);
    eng::Transform& b = body->transform();
    part(b, "LegL", m.capsule, mat.overalls, Vec3(-0.17f, 0.42f, 0.0f), Vec3(0.26f, 0.42f, 0.26f));
    part(b, "LegR", m.capsule, mat.overalls, Vec3(0.17f, 0.42f, 0.0f), Vec3(0.26f, 0.42f, 0.26f));
    part(b, "BootL", m.roundedBox, mat.hair, Vec3(-0.17f, 0.07f, 0.06f), Vec3(0.24f, 0.14f, 0.34f));
    part(b, "BootR", m.roundedBox, mat.hair, Vec3(0.17f, 0.07f, 0.06f), Vec3(0.24f, 0.14f, 0.34f));
    // The round shadow sits at the bottom of its renderer's bounds: a flat sole between the boots
    // carries it, centred under the character.
    part(b, "Sole", m.roundedBox, mat.hair, Vec3(0.0f, 0.01f, 0.04f), Vec3(0.3f, 0.02f, 0.3f))
        ->setBlobShadow(true, 0.62f);
    part(b, "Torso", m.roundedBox, mat.shirt, Vec3(0.0f, 1.05f, 0.0f), Vec3(0.66f, 0.6f, 0.44f));
    part(b, "Belly", m.roundedBox, mat.overalls, Vec3(0.0f, 0.84f, 0.01f), Vec3(0.7f, 0.36f, 0.46f));
    part(b, "ArmL", m.capsule, mat.shirt, Vec3(-0.42f, 1.05f, 0.05f), Vec3(0.18f, 0.3f, 0.18f),
         Vec3(0, 0, -12));
    part(b, "ArmR", m.capsule, mat.shirt, Vec3(0.42f, 1.05f, 0.05f), Vec3(0.18f, 0.3f, 0.18f),
         Vec3(0, 0, 12));
    part(b, "Head", m.sphere, mat.skin, Vec3(0.0f, 1.56f, 0.0f), Vec3(0.5f));
    part(b, "Hair", m.sphere, mat.hair, Vec3(0.0f, 1.66f, -0.04f), Vec3(0.52f, 0.34f, 0.5f));
    part(b, "EyeL", m.sphere, mat.eyeDark, Vec3(-0.09f, 1.6f, 0.23f), Vec3(0.07f));
    part(b, "EyeR", m.sphere, mat.eyeDark, Vec3(0.09f, 1.6f, 0.23f), Vec3(0.07f));
    part(b, "Nose", m.sphere, mat.skin, Vec3(0.0f, 1.52f, 0.25f), Vec3(0.09f));
}

}  // namespace

namespace {

// The hammer's pieces that the controllers hold on to.
struct HammerParts {
    eng::Transform* pivot = nullptr;
    eng::Transform* head = nullptr;
    eng::Transform* trigger = nullptr;
    eng::BoxCollider* triggerBox = nullptr;
    eng::Transform* cone = nullptr;
};

// The trigger that touches the world's areas and items, and the close area that lists goblins.
game::EnemyDistanceController* buildPlayerTriggers(GameObject& root, eng::Transform& character) {
    GameObject* trigger = GameObject::create("PlayerTrigger", &root.transform());
    auto* cap = trigger->addComponent<eng::CapsuleCollider>();
    cap->setRadius(0.5f);
    cap->setHeight(1.8f);
    cap->setCenter(Vec3(0.0f, 0.9f, 0.0f));
    cap->setIsTrigger(true);
    trigger->addComponent<game::TriggerPlayer>();

    auto* close = root.addComponent<game::EnemyDistanceController>();
    GameObject* closeArea = GameObject::create("CloseArea", &character);
    auto* sphere = closeArea->addComponent<eng::SphereCollider>();
    sphere->setRadius(1.7f);
    sphere->setCenter(Vec3(0.0f, 0.5f, 1.2f));
    sphere->setIsTrigger(true);
    closeArea->addComponent<game::TriggerCloseArea>()->enemyDistanceController = close;
    return close;
}

// The hammer: a pivot at the shoulders carrying the handle, the head, its trigger and the
// visible reach cone. Its rest pose is raised a little; the swing smashes it down in front.
HammerParts buildHammer(eng::Transform& character) {
    const auto& m = look::meshes();
    const auto& mat = look::materials();
    HammerParts h;
    GameObject* pivot = GameObject::create("HammerPivot", &character);
    h.pivot = &pivot->transform();
    h.pivot->setLocalPosition(Vec3(0.0f, 1.2f, 0.3f));
    h.pivot->setLocalEulerAngles(Vec3(-30.0f, 0.0f, 0.0f));
    part(*h.pivot, "Handle", m.cylinder, mat.wood, Vec3(0.0f, 0.0f, 0.75f), Vec3(0.09f, 1.5f, 0.09f),
         Vec3(90, 0, 0));
    GameObject* head = GameObject::create("HammerHead", h.pivot);
    h.head = &head->transform();
    h.head->setLocalPosition(Vec3(0.0f, 0.0f, 1.55f));
    part(*h.head, "Head", m.roundedBox, mat.steel, Vec3(0.0f), Vec3(0.8f, 0.46f, 0.46f));
    part(*h.head, "BandL", m.roundedBox, mat.wood, Vec3(-0.3f, 0.0f, 0.0f), Vec3(0.08f, 0.5f, 0.5f));
    part(*h.head, "BandR", m.roundedBox, mat.wood, Vec3(0.3f, 0.0f, 0.0f), Vec3(0.08f, 0.5f, 0.5f));
    GameObject* hammerTrigger = GameObject::create("HammerTrigger", h.pivot);
    h.trigger = &hammerTrigger->transform();
    h.trigger->setLocalPosition(Vec3(0.0f, 0.0f, 1.55f));
    h.triggerBox = hammerTrigger->addComponent<eng::BoxCollider>();
    h.triggerBox->setSize(Vec3(1.3f, 1.1f, 1.3f));
    h.triggerBox->setIsTrigger(true);
    hammerTrigger->addComponent<game::TriggerHammer>();
    h.triggerBox->setEnabled(false);  // only during the hit window of a swing
    auto* cone = part(*h.pivot, "ReachCone", m.cone, mat.cone, Vec3(0.0f, -1.0f, 1.4f),
                      Vec3(1.6f, 0.02f, 1.6f), Vec3(30, 0, 0));
    cone->setCastShadows(false);
    h.cone = &cone->transform();
    return h;
}

game::HammerController* addHammerController(GameObject& root, eng::Transform& character,
                                            const HammerParts& h) {
    const Tuning& t = Tuning::get();
    auto* hammer = root.addComponent<game::HammerController>();
    hammer->_pivotPoint = h.pivot;
    hammer->_Character = &character;
    hammer->_conKillArea = h.cone;
    hammer->_hamemrScale = h.head;
    hammer->_damageAreaScale = h.trigger;
    hammer->_startDamage = t.hammer.startDamage;
    hammer->_multiplierDamage = t.hammer.multiplierDamage;
    hammer->_startCapacity = t.hammer.startCapacity;
    hammer->_multiplierCapacity = t.hammer.multiplierCapacity;
    hammer->_multiplierScale = t.hammer.multiplierScale;
    hammer->_multiplierScaleOfHeadHammer = t.hammer.multiplierScaleOfHead;
    return hammer;
}

game::PlayerAnimatorController* addPlayerAnimation(GameObject& root) {
    const Tuning& t = Tuning::get();
    auto* animator = root.addComponent<eng::Animator>();
    PlayerAnimation::Options anim;
    anim.swingLength = t.swing.clipLength;
    anim.hitTime = t.swing.hitTime;
    animator->setController(PlayerAnimation::build(anim));
    auto* animatorController = root.addComponent<game::PlayerAnimatorController>();
    animatorController->_animator = animator;
    return animatorController;
}

}  // namespace

PlayerParts buildPlayer(eng::Joystick* joystick) {
    const Tuning& t = Tuning::get();
    PlayerParts p;
    GameObject* root = GameObject::create("Player");
    root->setTag("Player");
    p.root = root;

    auto* controller = root->addComponent<eng::CharacterController>();
    controller->setRadius(0.4f);
    controller->setHeight(1.8f);
    controller->setCenter(Vec3(0.0f, 0.9f, 0.0f));

    // The character model turns to face the walking direction; colliders and triggers that must
    // point ahead hang below it.
    GameObject* character = GameObject::create("Character", &root->transform());
    eng::Transform& model = character->transform();
    buildPlayerModel(model);
    auto* close = buildPlayerTriggers(*root, model);
    const HammerParts hammerParts = buildHammer(model);
    auto* animatorController = addPlayerAnimation(*root);

    p.input = root->addComponent<game::PlayerInput>();
    p.joystickInput = root->addComponent<game::JoystickInput>();
    auto* reader = root->addComponent<game::JoyStickReader>();

    p.hammer = addHammerController(*root, model, hammerParts);
    auto* cone = root->addComponent<game::BigerScaleOfCone>();
    cone->_hammer = p.hammer;

    auto* vfx = root->addComponent<game::PlayerVfx>();
    vfx->_particleUpgrade =
        burst(root->transform(), "UpgradeFx", Vec3(0, 1.0f, 0), Vec4(1.0f, 0.85f, 0.2f, 1), 30, 4, 0.2f);

    auto* psm = root->addComponent<game::PlayerStateMachine>();
    psm->PlayerAnimator = animatorController;
    psm->_normalSpeed = t.player.normalSpeed;
    psm->ColliderHammer = hammerParts.triggerBox;
    psm->_transformPlayer = &root->transform();
    psm->ChangeJoystickToAnimSpeedRatio = t.player.joystickToAnimSpeed;
    psm->Character = &model;
    psm->_enemyDistanceController = close;
    psm->JoyStickReader = reader;
    psm->_joystick = joystick;
    psm->_characterController = controller;
    psm->_biggerScaleOfCone = cone;
    p.stateMachine = psm;
    return p;
}

GameObject* buildReferenceGoblin() {
    GameObject* go = GameObject::create("GoblinSize");
    auto* r = go->addComponent<eng::MeshRenderer>();
    r->setMesh(look::meshes().goblin);
    r->setMaterial(look::materials().goblinSkin);
    r->setEnabled(false);  // never drawn: only its bounds are read
    return go;
}

const eng::Prefab& goblinPrefab() {
    static const eng::Prefab prefab("Goblin", [] {
        const auto& m = look::meshes();
        const auto& mat = look::materials();
        GameObject* go = GameObject::create("Goblin");
        go->setTag("Enemy");
        auto* capsule = go->addComponent<eng::CapsuleCollider>();
        capsule->setRadius(0.22f);
        capsule->setHeight(0.7f);
        capsule->setCenter(Vec3(0.0f, 0.35f, 0.0f));
        auto* renderer = go->addComponent<eng::MeshRenderer>();
        renderer->setMesh(m.goblin);
        renderer->setMaterial(mat.goblinSkin);
        renderer->setBlobShadow(true, 0.3f);
        part(go->transform(), "EyeL", m.sphere, mat.eyeDark, Vec3(-0.08f, 0.54f, 0.18f), Vec3(0.07f));
        part(go->transform(), "EyeR", m.sphere, mat.eyeDark, Vec3(0.08f, 0.54f, 0.18f), Vec3(0.07f));
        GameObject* club = GameObject::create("Club", &go->transform());
        club->transform().setLocalPosition(Vec3(0.26f, 0.25f, 0.05f));
        part(club->transform(), "Stick", m.capsule, mat.goblinCloth, Vec3(0.0f, 0.14f, 0.0f),
             Vec3(0.07f, 0.16f, 0.07f), Vec3(20, 0, 0));

        auto* esm = go->addComponent<game::EnemyStateMachine>();
        auto* changer = go->addComponent<game::ColorChanger>();  // starts after the state machine
        auto* colors = go->addComponent<game::ColorController>();
        colors->_colorChanger = changer;
        auto* vfx = go->addComponent<game::VfxController>();
        vfx->_attackParticle =
            burst(go->transform(), "HitFx", Vec3(0, 0.5f, 0), Vec4(1, 1, 0.7f, 1), 10, 3, 0.12f);
        go->addComponent<game::EnemyAI>();
        auto* animator = go->addComponent<eng::Animator>();
        GoblinAnimation::Options anim;
        anim.body = "Club";
        animator->setController(GoblinAnimation::build(anim));
        go->addComponent<game::EnemyAnimator>()->_animator = animator;

        // The body: a direct child, inactive while the goblin stands.
        GameObject* body = GameObject::create("GoblinBody", &go->transform());
        body->setTag("Collectible");
        auto* bodyRenderer = body->addComponent<eng::MeshRenderer>();
        bodyRenderer->setMesh(m.goblinBody);
        bodyRenderer->setMaterial(mat.goblinSkin);
        bodyRenderer->setBlobShadow(true, 0.35f);
        auto* bodyBox = body->addComponent<eng::BoxCollider>();
        bodyBox->setSize(Vec3(0.45f, 0.7f, 0.36f));
        bodyBox->setCenter(Vec3(0.0f, 0.35f, 0.0f));
        bodyBox->setIsTrigger(true);
        auto* rb = body->addComponent<eng::Rigidbody>();
        rb->setIsKinematic(true);
        rb->setFreezeRotation(true);
        auto* lvl = body->addComponent<game::CollectibleLvl>();
        lvl->meshreder = bodyRenderer;
        body->addComponent<game::CollectobleRemoverId>()->_enemyStateMachine = esm;
        auto* thrower = body->addComponent<game::Throw>();
        thrower->_rb = rb;
        thrower->_boxCollider = bodyBox;
        body->addComponent<game::Collectible>()->_groundY = 0.45f;
        addFlight(*body);
        body->setActive(false);

        esm->collectibleLvl = lvl;
        esm->vfxControler = vfx;
        esm->colorChanger = changer;
        esm->_deformedEenmy = body;
        esm->_colorController = colors;
        return go;
    });
    return prefab;
}

const eng::Prefab& armyPrefab() {
    static const eng::Prefab prefab("Army", [] {
        const Tuning& t = Tuning::get();
        GameObject* go = GameObject::create("Army");
        auto* box = go->addComponent<game::BoxFormation>();
        box->_noise = t.formation.noise;
        box->_nthOffset = t.formation.nthOffset;
        auto* army = go->addComponent<game::ExampleArmy>();
        army->boxFormation = box;
        army->_unitPrefab = &goblinPrefab();
        army->setEnabled(false);  // the loader starts armies one after another
        go->addComponent<game::Army>();
        return go;
    });
    return prefab;
}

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

}  // namespace

// The area of one level, local to its root (which sits on the level's slot along z): the
// goblin field, the yards of the forge, the juice maker and the exchange, fenced on three sides
// with the gate to the next level in front.
const eng::Prefab& areaPrefab() {
    static const eng::Prefab prefab("LevelArea", [] {
        const auto& m = look::meshes();
        const auto& mat = look::materials();
        GameObject* area = GameObject::create("LevelArea");
        eng::Transform& a = area->transform();

        GameObject* ground = GameObject::create("Ground", &a);
        ground->setTag("Ground");
        ground->setLayer(eng::LayerMask::kGround);
        ground->transform().setLocalPosition(Vec3(0.0f, -0.5f, 7.5f));
        ground->addComponent<eng::BoxCollider>()->setSize(Vec3(26.0f, 1.0f, 105.0f));
        // The meadow runs on beyond the fences, so the camera never looks past the world's edge.
        part(ground->transform(), "Grass", m.cube, mat.grass, Vec3(0.0f, 0.0f, -7.5f),
             Vec3(90.0f, 1.0f, 120.0f))
            ->setCastShadows(false);
        scenery(a);
        pad(a, "Path", Vec3(0, 0, -18), eng::Vec2(3.0f, 44.0f), mat.path);
        pad(a, "Field", Vec3(0, 0, 9), eng::Vec2(20.0f, 22.0f), mat.dirt);
        pad(a, "ForgeYard", Vec3(-7, 0, -12), eng::Vec2(6.0f, 6.0f), mat.stone);
        pad(a, "JuiceYard", Vec3(7, 0, -14), eng::Vec2(6.0f, 6.0f), mat.stone);
        pad(a, "ExchangeYard", Vec3(0, 0, -26), eng::Vec2(6.0f, 4.0f), mat.stone);

        fenceRun(a, "FenceLeft", Vec3(-12, 0, -45), Vec3(-12, 0, 35));
        fenceRun(a, "FenceRight", Vec3(12, 0, -45), Vec3(12, 0, 35));
        fenceRun(a, "FenceFrontLeft", Vec3(-12, 0, 35), Vec3(-2.2f, 0, 35));
        fenceRun(a, "FenceFrontRight", Vec3(2.2f, 0, 35), Vec3(12, 0, 35));
        fenceRun(a, "BackFence", Vec3(-12, 0, -45), Vec3(12, 0, -45));
        // The corridor to the next level's area.
        fenceRun(a, "CorridorLeft", Vec3(-2.2f, 0, 35), Vec3(-2.2f, 0, 55));
        fenceRun(a, "CorridorRight", Vec3(2.2f, 0, 35), Vec3(2.2f, 0, 55));

        // Door 1: a two-leaf gate, shut until the level is finished.
        GameObject* gate = GameObject::create("Gate", &a);
        gate->transform().setLocalPosition(Vec3(0, 0, 35));
        for (int side = -1; side <= 1; side += 2) {
            GameObject* leaf = GameObject::create(side < 0 ? "LeafLeft" : "LeafRight", &gate->transform());
            leaf->transform().setLocalPosition(Vec3(side * 2.1f, 0, 0));
            part(leaf->transform(), "Board", m.roundedBox, mat.gate, Vec3(-side * 1.0f, 0.8f, 0),
                 Vec3(2.0f, 1.5f, 0.18f));
            leaf->addComponent<eng::BoxCollider>()->setSize(Vec3(2.0f, 1.6f, 0.3f));
            leaf->getComponent<eng::BoxCollider>()->setCenter(Vec3(-side * 1.0f, 0.8f, 0));
        }
        gate->addComponent<eng::Animator>()->setController(DoorAnimation::shared());
        auto* creak = gate->addComponent<SoundCue>();  // the "Open" clip's first moment
        creak->operation = DoorAnimation::Options().openEvent;
        creak->sound = "door";

        auto* holder = area->addComponent<game::TargetsHolder>();
        GameObject* armyPlace = GameObject::create("ArmyPlace", &a);
        armyPlace->transform().setLocalPosition(Vec3(0, 0, 4));
        holder->_placeOfExmapleArmy = &armyPlace->transform();
        buildForge(a);
        buildStations(a, *holder);
        // The start sign, the gate's sign for the next level, and the gate's back for this one.
        holder->_gateTxt = {sign(a, "SignStart", Vec3(-3.6f, 0, -33), "Level"),
                            sign(a, "SignGate", Vec3(3.8f, 0, 33), "Level"),
                            sign(a, "SignGateBack", Vec3(-3.8f, 0, 37), "Level")};
        return area;
    });
    return prefab;
}

}  // namespace content
