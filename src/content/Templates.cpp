/*
 * Assembles the player, the goblin and the army as object trees, adding colliders, behaviours and
 * animation and setting the references between them, largely with numbers from Tuning. buildPlayer
 * makes a player at once through helpers that each add one part; their order matters, because
 * later steps take pointers returned by earlier ones. goblinPrefab and armyPrefab instead return
 * shared prefabs made on first use, and the army refers to the goblin prefab as its unit. A goblin
 * carries its collectible body as an inactive child, so the standing and the collectible form
 * belong to one tree.
 */
#include "content/Templates.h"

#include "carry/Collectible.h"
#include "content/Forge.h"
#include "content/GoblinStrikes.h"
#include "content/Look.h"
#include "content/SkinLooks.h"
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
#include "goblins/EnemyStateMachine.h"
#include "goblins/Throw.h"
#include "goblins/TriggerCloseArea.h"
#include "goblins/VfxController.h"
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
#include "player/EnemyDistanceController.h"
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
#include "world/TargetsHolder.h"

namespace content {
using eng::GameObject;
using eng::Vec3;
using eng::Vec4;
using look::part;

namespace {

// Callers choose the count, speed, size and colour, while lifetime and spread are the same for
// each burst. At speed 4 a particle covers about 4 * 0.45 = 1.8 units before it ends, if nothing
// slows it.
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
    // Pieces are placed from the character's origin at the soles, with +z as the front. Parent new
    // pieces to this transform, since one hung on the character directly would miss the bobbing.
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
    // Belly and torso overlap between heights 0.75 and 1.02. The belly is slightly wider and
    // deeper (0.7 by 0.46 against 0.66 by 0.44), so the overalls cover the shirt there instead of
    // flickering against it.
    part(b, "Belly", m.roundedBox, mat.overalls, Vec3(0.0f, 0.84f, 0.01f), Vec3(0.7f, 0.36f, 0.46f));
    part(b, "ArmL", m.capsule, mat.shirt, Vec3(-0.42f, 1.05f, 0.05f), Vec3(0.18f, 0.3f, 0.18f),
         Vec3(0, 0, -12));
    part(b, "ArmR", m.capsule, mat.shirt, Vec3(0.42f, 1.05f, 0.05f), Vec3(0.18f, 0.3f, 0.18f),
         Vec3(0, 0, 12));
    part(b, "Head", m.sphere, mat.skin, Vec3(0.0f, 1.56f, 0.0f), Vec3(0.5f));
    // Larger than the head but flattened and set back by 0.04, so the hair covers the crown and
    // leaves the eyes at z 0.23 in front.
    part(b, "Hair", m.sphere, mat.hair, Vec3(0.0f, 1.66f, -0.04f), Vec3(0.52f, 0.34f, 0.5f));
    part(b, "EyeL", m.sphere, mat.eyeDark, Vec3(-0.09f, 1.6f, 0.23f), Vec3(0.07f));
    part(b, "EyeR", m.sphere, mat.eyeDark, Vec3(0.09f, 1.6f, 0.23f), Vec3(0.07f));
    part(b, "Nose", m.sphere, mat.skin, Vec3(0.0f, 1.52f, 0.25f), Vec3(0.09f));
}

}  // namespace

namespace {

// The hammer's pieces that the controllers hold on to.
struct HammerParts {
    // Plain pointers into the tree that buildHammer makes; the struct owns none of them. Head,
    // trigger and cone all hang below the pivot and follow its swing.
    eng::Transform* pivot = nullptr;
    eng::Transform* head = nullptr;
    eng::Transform* trigger = nullptr;
    eng::BoxCollider* triggerBox = nullptr;
    eng::Transform* cone = nullptr;
};

// The trigger that touches the world's areas and items, and the close area that lists goblins.
game::EnemyDistanceController* buildPlayerTriggers(GameObject& root, eng::Transform& character) {
    GameObject* trigger = GameObject::create("PlayerTrigger", &root.transform());
    // Radius 0.5 against the character controller's 0.4: the trigger reaches 0.1 further out, so
    // it can touch an item or area before the solid capsule is stopped by something there. A
    // height of 1.8 centred at 0.9 stands it on the ground.
    auto* cap = trigger->addComponent<eng::CapsuleCollider>();
    cap->setRadius(0.5f);
    cap->setHeight(1.8f);
    cap->setCenter(Vec3(0.0f, 0.9f, 0.0f));
    cap->setIsTrigger(true);
    trigger->addComponent<game::TriggerPlayer>();

    // The list sits on the root while the sphere that feeds it hangs below the character and turns
    // with it. The pointer set on TriggerCloseArea joins the two, and the same controller is
    // returned for the other users of the list.
    auto* close = root.addComponent<game::EnemyDistanceController>();
    GameObject* closeArea = GameObject::create("CloseArea", &character);
    auto* sphere = closeArea->addComponent<eng::SphereCollider>();
    // Centred 1.2 ahead with radius 1.7, the area reaches 2.9 in front but only 0.5 behind, so it
    // favours goblins the player faces.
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
    // A negative turn about x lifts the +z side. At 30 degrees the head, 1.55 along the pivot,
    // rests at height 1.2 + 1.55 * 0.5 = 1.98 and about 0.3 + 1.34 = 1.64 ahead.
    h.pivot->setLocalEulerAngles(Vec3(-30.0f, 0.0f, 0.0f));
    // Turned 90 degrees so that the cylinder's long axis runs along the pivot's z, toward the
    // head.
    part(*h.pivot, "Handle", m.cylinder, mat.wood, Vec3(0.0f, 0.0f, 0.75f), Vec3(0.09f, 1.5f, 0.09f),
         Vec3(90, 0, 0));
    GameObject* head = GameObject::create("HammerHead", h.pivot);
    h.head = &head->transform();
    h.head->setLocalPosition(Vec3(0.0f, 0.0f, 1.55f));
    // Its pieces come with the skins (content/SkinLooks).
    GameObject* hammerTrigger = GameObject::create("HammerTrigger", h.pivot);
    // A sibling of the head at the same offset, not its child, so scaling the visible head leaves
    // the hit area alone and each can grow by its own amount. If the rest offset changes, change
    // both.
    h.trigger = &hammerTrigger->transform();
    h.trigger->setLocalPosition(Vec3(0.0f, 0.0f, 1.55f));
    h.triggerBox = hammerTrigger->addComponent<eng::BoxCollider>();
    h.triggerBox->setSize(Vec3(1.3f, 1.1f, 1.3f));
    h.triggerBox->setIsTrigger(true);
    hammerTrigger->addComponent<game::TriggerHammer>();
    h.triggerBox->setEnabled(false);  // only during the hit window of a swing
    // The cone's 30 degrees cancel the pivot's -30 about the same axis, so the flat disc lies
    // level in the rest pose. A new rest angle needs the opposite angle here; during a swing the
    // disc tilts with the pivot.
    auto* cone = part(*h.pivot, "ReachCone", m.cone, mat.cone, Vec3(0.0f, -1.0f, 1.4f),
                      Vec3(1.6f, 0.02f, 1.6f), Vec3(30, 0, 0));
    // A flat marker of reach should not darken the ground like a solid thing.
    cone->setCastShadows(false);
    h.cone = &cone->transform();
    return h;
}

// Hands over references and tuning values only; the controller works out the upgraded damage,
// capacity and sizes. The parts must come from buildHammer for the same character.
game::HammerController* addHammerController(GameObject& root, eng::Transform& character,
                                            const HammerParts& h) {
    const Tuning& t = Tuning::get();
    auto* hammer = root.addComponent<game::HammerController>();
    hammer->_pivotPoint = h.pivot;
    hammer->_Character = &character;
    hammer->_conKillArea = h.cone;
    // Head and damage area are both plain transforms, so swapping these two lines would compile
    // and scale the wrong one.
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

// Builds the animation from the tuned swing and wraps the animator for the state machine. The hit
// time must lie within the clip length for the strike to fall inside the swing. Both are put in
// when the controller is built, so changing the tuning later does not alter it.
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

// Each call makes a new player in the scene and returns the handles that other builders need. The
// joystick pointer goes unchecked into the state machine, so it has to stay valid as long as the
// player does.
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
    // GoblinStrikes and the state machine below receive the same controller, so both work from one
    // list of nearby goblins.
    root->addComponent<GoblinStrikes>()->closeArea = close;
    const HammerParts hammerParts = buildHammer(model);
    // Must follow buildHammer, whose head is an empty node until the skins put pieces on it.
    addSkinLooks(*root, model, *hammerParts.head);
    auto* animatorController = addPlayerAnimation(*root);

    p.input = root->addComponent<game::PlayerInput>();
    p.joystickInput = root->addComponent<game::JoystickInput>();
    auto* reader = root->addComponent<game::JoyStickReader>();

    p.hammer = addHammerController(*root, model, hammerParts);
    p.hammerHead = hammerParts.head;
    // Takes the hammer controller, so it can be wired only after p.hammer is set.
    auto* cone = root->addComponent<game::BigerScaleOfCone>();
    cone->_hammer = p.hammer;

    auto* vfx = root->addComponent<game::PlayerVfx>();
    vfx->_particleUpgrade =
        burst(root->transform(), "UpgradeFx", Vec3(0, 1.0f, 0), Vec4(1.0f, 0.85f, 0.2f, 1), 30, 4, 0.2f);

    // Comes last because it refers to parts from nearly all the steps above: animation, hammer
    // trigger, close list, input reader and cone.
    auto* psm = root->addComponent<game::PlayerStateMachine>();
    psm->PlayerAnimator = animatorController;
    psm->_normalSpeed = t.player.normalSpeed;
    psm->ColliderHammer = hammerParts.triggerBox;
    // The root is the transform that carries the character controller, while Character, set below,
    // is the model that turns. Giving the root for both would turn the PlayerTrigger and the
    // effects along with the model.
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

// Uses the same mesh as the goblin prefab, so sizes read from it follow a change of mesh. It has
// no Enemy tag, collider or behaviour, so it does not take part as a goblin.
GameObject* buildReferenceGoblin() {
    GameObject* go = GameObject::create("GoblinSize");
    auto* r = go->addComponent<eng::MeshRenderer>();
    r->setMesh(look::meshes().goblin);
    r->setMaterial(look::materials().goblinSkin);
    r->setEnabled(false);  // never drawn: only its bounds are read
    return go;
}

const eng::Prefab& goblinPrefab() {
    // The first call makes the prefab and later calls return the same one, so its address can be
    // kept, as armyPrefab does. Inside, the standing goblin is made first, then the body, and the
    // references between them are set at the end.
    static const eng::Prefab prefab("Goblin", [] {
        const auto& m = look::meshes();
        const auto& mat = look::materials();
        GameObject* go = GameObject::create("Goblin");
        go->setTag("Enemy");
        auto* capsule = go->addComponent<eng::CapsuleCollider>();
        capsule->setRadius(0.22f);
        capsule->setHeight(0.7f);
        // Half of the 0.7 height, so the capsule's bottom is at the goblin's origin and it stands
        // on the ground without an offset.
        capsule->setCenter(Vec3(0.0f, 0.35f, 0.0f));
        auto* renderer = go->addComponent<eng::MeshRenderer>();
        renderer->setMesh(m.goblin);
        renderer->setMaterial(mat.goblinSkin);
        renderer->setBlobShadow(true, 0.3f);
        part(go->transform(), "EyeL", m.goblinEye, mat.eyeDark, Vec3(-0.08f, 0.54f, 0.18f), Vec3(0.07f));
        part(go->transform(), "EyeR", m.goblinEye, mat.eyeDark, Vec3(0.08f, 0.54f, 0.18f), Vec3(0.07f));
        // This empty node is the grip: the stick is set 0.14 above it, so turning the node swings
        // the stick about its lower part rather than its middle.
        GameObject* club = GameObject::create("Club", &go->transform());
        club->transform().setLocalPosition(Vec3(0.26f, 0.25f, 0.05f));
        part(club->transform(), "Stick", m.goblinClub, mat.goblinCloth, Vec3(0.0f, 0.14f, 0.0f),
             Vec3(0.07f, 0.16f, 0.07f), Vec3(20, 0, 0));

        auto* esm = go->addComponent<game::EnemyStateMachine>();
        auto* changer = go->addComponent<game::ColorChanger>();  // starts after the state machine
        auto* colors = go->addComponent<game::ColorController>();
        colors->_colorChanger = changer;
        auto* vfx = go->addComponent<game::VfxController>();
        vfx->_attackParticle =
            burst(go->transform(), "HitFx", Vec3(0, 0.5f, 0), Vec4(1, 1, 0.7f, 1), 10, 3, 0.12f);
        // In the player's close area a goblin swings its club; the strike of each swing calls
        // AttackPhase, which hurts the player within the goblin's reach.
        auto* ai = go->addComponent<game::EnemyAI>();
        ai->DamageAmount = Tuning::get().combat.goblinDamage;
        ai->_distance = Tuning::get().combat.goblinReach;
        auto* animator = go->addComponent<eng::Animator>();
        // One controller for the whole crowd (it is frozen, and shared like a mesh).
        static const std::shared_ptr<const eng::AnimatorController> controller = [] {
            GoblinAnimation::Options anim;
            // Refers by name to the Club child made above, so renaming one means renaming the
            // other. The animation moves this child and leaves the goblin's own transform to its
            // behaviours.
            anim.body = "Club";
            anim.attackEvent = "AttackPhase";
            return GoblinAnimation::build(anim);
        }();
        animator->setController(controller);
        // Only looked at: away from the camera it moves at a quarter of the frames (a goblin
        // close enough to strike the player is always in view, so its swing keeps full time).
        animator->setCulling(eng::AnimatorCulling::ReduceWhenAway);
        go->addComponent<game::EnemyAnimator>()->_animator = animator;

        // The body: a direct child, inactive while the goblin stands.
        GameObject* body = GameObject::create("GoblinBody", &go->transform());
        // The body has its own tag, mesh and collider, so once active it counts as an item to code
        // that goes by tags, separately from its Enemy parent.
        body->setTag("Collectible");
        auto* bodyRenderer = body->addComponent<eng::MeshRenderer>();
        bodyRenderer->setMesh(m.goblinBody);
        bodyRenderer->setMaterial(mat.goblinSkin);
        bodyRenderer->setBlobShadow(true, 0.35f);
        auto* bodyBox = body->addComponent<eng::BoxCollider>();
        bodyBox->setSize(Vec3(0.45f, 0.7f, 0.36f));
        // As with the standing capsule, half the height puts the box's bottom at the origin, so
        // body and goblin rest on the same ground line.
        bodyBox->setCenter(Vec3(0.0f, 0.35f, 0.0f));
        bodyBox->setIsTrigger(true);
        auto* rb = body->addComponent<eng::Rigidbody>();
        // Kinematic, so gravity does not pull the body down when it is switched on. The frozen
        // rotation starts to matter once it is made dynamic: it then falls or flies without
        // tumbling.
        rb->setIsKinematic(true);
        rb->setFreezeRotation(true);
        auto* lvl = body->addComponent<game::CollectibleLvl>();
        // This is the body's renderer, not the standing goblin's, so a level look applied through
        // it leaves the goblin itself unchanged.
        lvl->meshreder = bodyRenderer;
        // Points back from the body to its goblin, while _deformedEenmy below points the other
        // way, so either side can reach the other.
        body->addComponent<game::CollectobleRemoverId>()->_enemyStateMachine = esm;
        auto* thrower = body->addComponent<game::Throw>();
        // Throw gets the body's own rigidbody and box; the capsule on the goblin is not part of a
        // throw.
        thrower->_rb = rb;
        thrower->_boxCollider = bodyBox;
        body->addComponent<game::Collectible>()->_groundY = 0.45f;
        // The returned animator is not kept, because it stays on the body as a component.
        addFlight(*body);
        body->setActive(false);

        // The state machine was added before the body and its components existed, so its
        // references are filled in here. A further part that it should drive needs its line here
        // too.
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
        // Calling goblinPrefab here makes the goblin prefab if nobody has asked for it yet.
        // Keeping its address is sound because the prefab is a static and outlives the armies.
        army->_unitPrefab = &goblinPrefab();
        // An army placed in a scene stays idle until something enables this component.
        army->setEnabled(false);  // the loader starts armies one after another
        go->addComponent<game::Army>();
        return go;
    });
    return prefab;
}

}  // namespace content
