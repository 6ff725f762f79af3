#include "content/Stations.h"

#include "carry/Juicmaker.h"
#include "carry/MoverViaSpline.h"
#include "carry/StackController.h"
#include "carry/Stacker.h"
#include "content/Look.h"
#include "content/PadView.h"
#include "content/Templates.h"
#include "content/Tuning.h"
#include "core/Waiter.h"
#include "goblins/BottleLevel.h"
#include "goblins/CollectibleLvl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/spline/SplineAnimate.h"
#include "platform/spline/SplineContainer.h"
#include "platform/ui/WorldText.h"
#include "player/PlayerStateMachine.h"
#include "world/TargetsHolder.h"

namespace content {
using eng::GameObject;
using eng::Transform;
using eng::Vec3;
using eng::Vec4;
using look::part;

namespace {

// Where the stations stand in an area (local to its root, which sits on the level's slot).
constexpr float kHammerRestY = 2.15f;
const Vec3 kJuiceMaker(7.5f, 0.0f, -13.5f);
const Vec3 kShelf(7.5f, 0.0f, -15.4f);  // on the camera's side of the machine
const Vec3 kCounter(2.1f, 0.0f, -26.0f);

struct BottleLook {
    eng::MeshPtr mesh;
    eng::MaterialPtr glass, cap, juice;
};

// One mesh of three sub-meshes, a round flask 0.3 m tall centred on its middle: glass (body
// and neck), cap, juice. The juice is white so the level tint shows as it is.
const BottleLook& bottleLook() {
    static const BottleLook b = [] {
        using eng::MeshBuilder;
        auto at = [](float y) { return glm::translate(eng::Mat4(1.0f), Vec3(0.0f, y, 0.0f)); };
        BottleLook x;
        eng::Mesh glass("BottleGlass");
        MeshBuilder::appendSubMesh(glass, *MeshBuilder::sphere(0.11f, 18, 12), at(-0.04f));
        MeshBuilder::appendSubMesh(glass, *MeshBuilder::cylinder(0.036f, 0.1f, 12), at(0.09f));
        glass.subMeshes.clear();  // body and neck draw as one part
        auto mesh = std::make_shared<eng::Mesh>("Bottle");
        MeshBuilder::appendSubMesh(*mesh, glass);
        MeshBuilder::appendSubMesh(*mesh, *MeshBuilder::cylinder(0.044f, 0.04f, 12), at(0.15f));
        MeshBuilder::appendSubMesh(*mesh, *MeshBuilder::sphere(0.097f, 18, 12), at(-0.045f));
        mesh->finish();
        x.mesh = mesh;
        x.glass = eng::Material::create("BottleGlass", Vec4(0.88f, 0.96f, 1.0f, 0.28f));
        x.glass->setTransparent(true);
        x.glass->setSmoothness(0.9f);
        x.cap = eng::Material::create("BottleCap", Vec4(0.55f, 0.32f, 0.16f, 1.0f));
        x.juice = eng::Material::create("Juice", Vec4(1.0f));
        return x;
    }();
    return b;
}

eng::WorldText* label(Transform& parent, const char* name, Vec3 at, const std::string& text, float height,
                      Vec4 color) {
    GameObject* go = GameObject::create(name, &parent);
    go->transform().setLocalPosition(at);
    auto* t = go->addComponent<eng::WorldText>();
    t->setText(text);
    t->setWorldHeight(height);
    t->setColor(color);
    t->setOutline(true, Vec4(0.1f, 0.06f, 0.02f, 1.0f));
    return t;
}

GameObject* anchor(Transform& parent, const char* name, Vec3 at) {
    GameObject* go = GameObject::create(name, &parent);
    go->transform().setLocalPosition(at);
    return go;
}

// A bottle standing for juice of `level` on a sign: the bottle's own look, the juice tinted.
void signBottle(Transform& parent, const char* name, Vec3 at, float scale, int level) {
    const BottleLook& b = bottleLook();
    GameObject* go = anchor(parent, name, at);
    go->transform().setLocalScale(Vec3(scale));
    auto* r = go->addComponent<eng::MeshRenderer>();
    r->setMesh(b.mesh);
    r->setMaterials({b.glass, b.cap, b.juice});
    const auto& colors = look::palette();
    if (level >= 1 && level <= static_cast<int>(colors.size()))
        r->setColor(2, colors[static_cast<std::size_t>(level - 1)]);
    r->setCastShadows(false);
}

// A coin on a sign: a gold disc turned to face the follow camera, which looks down at it from
// behind and above.
void signCoin(Transform& parent, const char* name, Vec3 at, float diameter) {
    static const eng::MaterialPtr gold = eng::Material::create("CoinGold", Vec4(1.0f, 0.8f, 0.2f, 1.0f));
    auto* r = part(parent, name, look::meshes().cylinder, gold, at, Vec3(diameter, 0.04f, diameter),
                   Vec3(-55.0f, 0.0f, 0.0f));
    r->setCastShadows(false);
}

// A tagged trigger volume on the ground with a pad that shows where to stand: dim inside, a
// bright frame round the edge, and a plate that fills out while the player stands on it.
GameObject* area(Transform& parent, const char* name, const char* tag, Vec3 at, Vec3 size, Vec4 color) {
    GameObject* go = anchor(parent, name, at);
    go->setTag(tag);
    auto* box = go->addComponent<eng::BoxCollider>();
    box->setSize(size);
    box->setCenter(Vec3(0.0f, size.y * 0.5f, 0.0f));
    box->setIsTrigger(true);
    addStandingPad(go->transform(), eng::Vec2(size.x, size.z), color);
    return go;
}

// The machine: a press with a hopper on top (the intake), a spout toward the shelf and a
// hammer over the hopper.
void buildJuiceMachine(Transform& a, game::TargetsHolder& holder) {
    const auto& m = look::meshes();
    const auto& mat = look::materials();
    static const eng::MaterialPtr press = eng::Material::create("Press", Vec4(0.93f, 0.55f, 0.2f, 1.0f));
    GameObject* machine = anchor(a, "JuiceMaker", kJuiceMaker);
    Transform& t = machine->transform();
    part(t, "Body", m.roundedBox, press, Vec3(0.0f, 0.8f, 0.0f), Vec3(2.2f, 1.6f, 1.7f));
    part(t, "Hopper", m.cone, mat.steel, Vec3(0.0f, 1.85f, 0.0f), Vec3(1.2f, 0.5f, 1.2f), Vec3(180, 0, 0));
    part(t, "Spout", m.cylinder, mat.steel, Vec3(0.0f, 1.0f, 0.95f), Vec3(0.22f, 0.35f, 0.22f),
         Vec3(90, 0, 0));
    machine->addComponent<eng::BoxCollider>()->setSize(Vec3(2.2f, 1.6f, 1.7f));
    machine->getComponent<eng::BoxCollider>()->setCenter(Vec3(0.0f, 0.8f, 0.0f));
    holder._target.push_back(&anchor(t, "Intake", Vec3(0.0f, 2.0f, 0.0f))->transform());
    holder._PlaceOfGeneration = &anchor(t, "Generation", Vec3(0.0f, 1.0f, -1.15f))->transform();

    GameObject* hammer = anchor(a, "JuiceHammer", kJuiceMaker + Vec3(0.0f, kHammerRestY, 0.0f));
    part(hammer->transform(), "Handle", m.cylinder, mat.wood, Vec3(0.0f, 0.7f, 0.0f),
         Vec3(0.12f, 1.0f, 0.12f));
    part(hammer->transform(), "Head", m.roundedBox, mat.steel, Vec3(0.0f, 0.15f, 0.0f),
         Vec3(0.7f, 0.4f, 0.4f));
    holder.JuiceMakerHammer = hammer;

    // The count of waiting bottles floats over the machine beside a bottle; the sign on its front
    // says what the machine is.
    holder._JuiceNymbers =
        label(t, "JuiceCount", Vec3(0.35f, 3.9f, 0.0f), "0", 1.0f, Vec4(1.0f, 0.95f, 0.55f, 1.0f));
    signBottle(t, "JuiceCountBottle", Vec3(-0.4f, 3.85f, 0.0f), 2.6f, 1);
    label(t, "JuiceSign", Vec3(0.0f, 0.9f, -0.9f), "JUICE", 0.45f, Vec4(1.0f));
}

// The shelf the bottles wait on (solid, and deep enough that the player never touches them),
// its three columns, and the hand-over area in front of it.
void buildOutputShelf(Transform& a, game::TargetsHolder& holder) {
    const auto& m = look::meshes();
    const auto& mat = look::materials();
    GameObject* shelf = anchor(a, "Shelf", kShelf);
    part(shelf->transform(), "Top", m.roundedBox, mat.wood, Vec3(0.0f, 0.42f, 0.0f), Vec3(2.3f, 0.84f, 1.0f));
    auto* box = shelf->addComponent<eng::BoxCollider>();
    box->setSize(Vec3(2.3f, 0.84f, 1.0f));
    box->setCenter(Vec3(0.0f, 0.42f, 0.0f));
    for (int c = 0; c < 3; ++c) {
        const float x = -0.6f + 0.6f * static_cast<float>(c);
        holder._stackPlace.push_back(&anchor(shelf->transform(), "Place", Vec3(x, 0.93f, 0.0f))->transform());
    }
    area(a, "JuiceArea", "Juice", kShelf + Vec3(0.0f, 0.0f, -1.55f), Vec3(2.6f, 2.0f, 1.8f),
         Vec4(0.55f, 0.85f, 1.0f, 0.9f));
}

// The sell counter: a table by the path with the sell point on top, its "Sell" sign and, over
// it, what each bottle pays.
void buildSellCounter(Transform& a, game::TargetsHolder& holder) {
    const auto& m = look::meshes();
    const auto& mat = look::materials();
    GameObject* counter = anchor(a, "SellCounter", kCounter);
    Transform& t = counter->transform();
    part(t, "Counter", m.roundedBox, mat.wood, Vec3(0.0f, 0.5f, 0.0f), Vec3(1.4f, 1.0f, 2.2f));
    part(t, "Top", m.roundedBox, mat.sign, Vec3(0.0f, 1.02f, 0.0f), Vec3(1.5f, 0.08f, 2.3f));
    part(t, "Board", m.roundedBox, mat.gate, Vec3(0.45f, 1.9f, 0.0f), Vec3(0.12f, 0.9f, 2.2f));
    part(t, "PostL", m.cylinder, mat.fencePost, Vec3(0.45f, 1.2f, -1.0f), Vec3(0.1f, 1.4f, 0.1f));
    part(t, "PostR", m.cylinder, mat.fencePost, Vec3(0.45f, 1.2f, 1.0f), Vec3(0.1f, 1.4f, 0.1f));
    auto* box = counter->addComponent<eng::BoxCollider>();
    box->setSize(Vec3(1.4f, 1.0f, 2.2f));
    box->setCenter(Vec3(0.0f, 0.5f, 0.0f));
    GameObject* point = anchor(t, "SellPoint", Vec3(0.0f, 1.15f, 0.0f));
    holder._target.push_back(&point->transform());
    holder._cnetreOfShop = &point->transform();
    label(t, "SellSign", Vec3(0.0f, 3.7f, 0.0f), "SELL", 0.7f, Vec4(1.0f, 0.9f, 0.3f, 1.0f));
    // What a bottle pays, one line a level: the bottle in its colour, the coins, a coin.
    for (int level = 1; level <= 3; ++level) {
        const Vec3 line(-0.35f, 2.9f - 0.55f * static_cast<float>(level - 1), 0.0f);
        signBottle(t, "PriceBottle", line + Vec3(-0.6f, -0.05f, 0.0f), 1.8f, level);
        label(t, "Price", line, std::to_string(1 << (level - 1)), 0.46f, Vec4(1.0f));
        signCoin(t, "PriceCoin", line + Vec3(0.55f, 0.0f, 0.0f), 0.38f);
    }
    area(a, "ExchangeArea", "ExchangeArea", Vec3(-0.3f, 0.0f, kCounter.z), Vec3(3.4f, 2.0f, 3.6f),
         Vec4(1.0f, 0.82f, 0.3f, 0.9f));
}

}  // namespace

eng::SplineAnimate* addFlight(GameObject& item) {
    const Tuning& t = Tuning::get();
    auto* flight = item.addComponent<eng::SplineAnimate>();
    flight->setDuration(t.stack.carrierFlight);
    flight->setEase(Tuning::ease(t.stack.carrierEase));
    flight->setEnabled(false);  // the carrier enables it for a flight
    return flight;
}

const eng::Prefab& bottlePrefab() {
    static const eng::Prefab prefab("Bottle", [] {
        const BottleLook& b = bottleLook();
        GameObject* go = GameObject::create("Bottle");
        go->setTag("Juice");
        auto* r = go->addComponent<eng::MeshRenderer>();
        r->setMesh(b.mesh);
        r->setMaterials({b.glass, b.cap, b.juice});
        auto* box = go->addComponent<eng::BoxCollider>();
        box->setSize(Vec3(0.22f, 0.3f, 0.22f));
        box->setIsTrigger(true);
        go->addComponent<game::BottleLevel>()->_renderer = r;
        addFlight(*go);
        return go;
    });
    return prefab;
}

const eng::Prefab& stackGoblinPrefab() {
    static const eng::Prefab prefab("StackedGoblin", [] {
        GameObject* go = GameObject::create("StackedGoblin");
        go->setTag("Collectible");
        auto* r = go->addComponent<eng::MeshRenderer>();
        r->setMesh(look::meshes().goblinBody);
        r->setMaterial(look::materials().goblinSkin);
        auto* box = go->addComponent<eng::BoxCollider>();
        box->setSize(Vec3(0.45f, 0.7f, 0.36f));
        box->setCenter(Vec3(0.0f, 0.35f, 0.0f));
        box->setIsTrigger(true);
        go->addComponent<game::CollectibleLvl>()->meshreder = r;
        addFlight(*go);
        return go;
    });
    return prefab;
}

const eng::Prefab& carrierPrefab() {
    static const eng::Prefab prefab("Carrier", [] {
        GameObject* go = GameObject::create("Carrier");
        auto* mover = go->addComponent<game::MoverViaSpline>();
        GameObject* path = GameObject::create("Path", &go->transform());
        mover->_splineContainer = path->addComponent<eng::SplineContainer>();
        const char* names[3] = {"Start", "Middle", "End"};
        for (std::size_t k = 0; k < 3; ++k)
            mover->_node[k] = &GameObject::create(names[k], &path->transform())->transform();
        mover->_landingGrace = Tuning::get().stack.landingGrace;
        return go;
    });
    return prefab;
}

namespace {

// Under the character (which turns to face the way it walks): the base, whose rotation lays
// stacked goblins on their backs across the shoulders (head to the right, face up), and the one
// place the stack rises from, a little left of centre so goblins (whose feet are their pivot)
// and bottles (pivot in the middle) both sit near the middle of the back.
struct BackParts {
    Transform* base = nullptr;
    Transform* place = nullptr;
    Transform* top = nullptr;
};

BackParts buildBack(Transform& character) {
    BackParts p;
    GameObject* base = GameObject::create("StackBase", &character);
    base->transform().setLocalPosition(Vec3(0.0f, 0.95f, -0.5f));
    // Columns: x -> backward, y -> right, z -> down; with the 180 degree turn of a stacked goblin
    // its head points right and its face up.
    const glm::mat3 axes(Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(0, -1, 0));
    base->transform().setLocalRotation(glm::quat_cast(axes));
    p.base = &base->transform();
    p.place = &anchor(character, "StackPlace", Vec3(-0.18f, 0.95f, -0.5f))->transform();
    p.top = &anchor(character, "TopOfCharacter", Vec3(0.0f, 1.9f, 0.0f))->transform();
    return p;
}

game::Juicmaker* buildJuiceMaker(game::StackController& stack) {
    const Tuning& t = Tuning::get();
    GameObject* go = GameObject::create("Juicmaker");
    auto* juice = go->addComponent<game::Juicmaker>();
    auto* places = go->addComponent<game::Stacker>();
    places->i = {0, 0, 0};
    juice->_stacker = places;
    juice->_bottlePf = &bottlePrefab();
    juice->_distanceVertical = t.stack.bottleSpacing;
    juice->_duration = t.juice.duration;
    juice->_durationOfHammer = t.juice.durationOfHammer;
    juice->Y = kHammerRestY + t.juice.hammerLift;
    juice->_stackController = &stack;
    juice->wiater = go->addComponent<game::Waiter>();
    return juice;
}

}  // namespace

game::StackController* buildStack(const PlayerParts& player) {
    const Tuning& t = Tuning::get();
    Transform* character = player.stateMachine ? player.stateMachine->Character.get() : nullptr;
    Transform& model = character ? *character : player.root->transform();
    const BackParts back = buildBack(model);

    auto* stacker = player.root->addComponent<game::Stacker>();
    stacker->i = {0};
    stacker->_place = {back.place};

    GameObject* go = GameObject::create("StackController");
    auto* stack = go->addComponent<game::StackController>();
    stack->BasePositioin(back.base);
    stack->TopOfCharacter(back.top);
    stack->Parent(&go->transform());
    stack->Stacker(stacker);
    stack->TargetScale({Vec3(1.0f), Vec3(1.0f)});
    stack->DistanceBetweenVerticalCollectibles({t.stack.goblinSpacing, t.stack.bottleSpacing});
    stack->CollectibleObj({&stackGoblinPrefab(), &bottlePrefab()});
    stack->MoverViaSplinePf(&carrierPrefab());

    // Sparkles over the stack while it is full.
    GameObject* full = anchor(model, "StackFull", Vec3(0.0f, 2.4f, -0.5f));
    auto* sparkle = full->addComponent<eng::ParticleSystem>();
    auto& s = sparkle->settings();
    s.looping = true;
    s.burstCount = 0;
    s.emissionRate = 14.0f;
    s.duration = 1.0f;
    s.speed = 1.2f;
    s.size = 0.12f;
    s.lifetime = 0.7f;
    s.spreadAngle = 40.0f;
    s.gravityModifier = 0.0f;
    s.startColor = Vec4(1.0f, 0.9f, 0.35f, 1.0f);
    stack->ParticleSystem(sparkle);

    stack->JuiceMaker(buildJuiceMaker(*stack));
    return stack;
}

void buildStations(Transform& a, game::TargetsHolder& holder) {
    holder._target.clear();
    holder._stackPlace.clear();
    buildJuiceMachine(a, holder);
    buildOutputShelf(a, holder);
    buildSellCounter(a, holder);
    area(a, "SellArea", "SellArea", kJuiceMaker + Vec3(-2.9f, 0.0f, 0.0f), Vec3(3.4f, 2.0f, 3.4f),
         Vec4(0.6f, 0.9f, 0.45f, 0.9f));
    holder._collectArea = &anchor(a, "CollectArea", Vec3(0.0f, 0.0f, 9.0f))->transform();
}

}  // namespace content
