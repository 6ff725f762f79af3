// The player's parts on small fixtures: hammer values, reach widening, rage bar, the trigger
// channels, the generic handlers, the close list and the joystick's directions.
#include <gtest/gtest.h>

#include "carry/StackController.h"
#include "content/SubsystemJoins.h"
#include "core/Services.h"
#include "platform/input/Joystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "player/BigerScaleOfCone.h"
#include "player/Booster.h"
#include "player/CollisionHandler.h"
#include "player/EnemyDistanceController.h"
#include "player/HammerController.h"
#include "player/JoyStickReader.h"
#include "player/JoystickInput.h"
#include "player/LayersMaskHandler.h"
#include "player/PlayerInput.h"
#include "player/TriggerHammer.h"
#include "player/TriggerPlayer.h"
#include "store/StoreController.h"
#include "support/GameScene.h"
#include "support/Play.h"

using namespace game;
using eng::Prefs;
using eng::Vec2;
using eng::Vec3;

namespace {

// The tests drive the player's components directly: they build bare objects, set public fields by
// hand, raise the static channels or call the notification methods, and read the results back.
// Parts starts an engine for each test and lifts the delta-time cap to one second, so that a
// single step of 0.5 s counts in full. Saved values, channels and layer names are shared beyond
// one object, so the order of saving, raising and resetting matters. The last test uses the whole
// game scene, where contacts come from real overlaps.
struct Parts : ::testing::Test {
    test::TestEngine t{false};
    void SetUp() override {
        t.start();
        eng::Time::setMaximumDeltaTime(1.0f);
    }
};

// The parts sit as player > Character > Pivot, with Head and Cone both under Pivot, so scaling the
// pivot also scales those two.
struct HammerRig {
    HammerController* hammer;
    Transform* pivot;
    Transform* head;
    Transform* character;
    Transform* cone;
    StackController* stack;
};

// The goblin is a box of the given width because that width enters the hammer's reach. Run() is
// left to the caller, which first sets its own numbers on the returned hammer.
HammerRig hammerRig(float goblinWidth) {
    GameObject* flowGo = GameObject::create("flow");
    auto* flow = flowGo->addComponent<GameFlowService>();
    HammerRig r;
    r.stack = GameObject::create("stack")->addComponent<StackController>();
    flow->StackController = r.stack;
    GameObject* player = GameObject::create("player");
    r.character = &GameObject::create("Character", &player->transform())->transform();
    r.pivot = &GameObject::create("Pivot", r.character)->transform();
    r.head = &GameObject::create("Head", r.pivot)->transform();
    r.cone = &GameObject::create("Cone", r.pivot)->transform();
    auto* goblin = GameObject::create("goblin")->addComponent<eng::MeshRenderer>();
    goblin->setMesh(eng::MeshBuilder::box(Vec3(goblinWidth, 1, 1)));
    r.hammer = player->addComponent<HammerController>();
    r.hammer->_pivotPoint = r.pivot;
    r.hammer->_hamemrScale = r.head;
    r.hammer->_Character = r.character;
    r.hammer->_conKillArea = r.cone;
    r.hammer->_goblin = goblin;
    // The stack hears the capacity as it does in the game scene.
    content::joinSubsystems(*flow, *flowGo->addComponent<UIService>(), *flowGo->addComponent<FxService>());
    return r;
}

// Each value is a start plus the saved level times a step. OnBuyItem and the saved keys share
// their index: 0 is scale, 1 damage, 2 capacity. For the head this gives 1 + 2 x 0.15 = 1.3.
TEST_F(Parts, HammerValuesFollowTheSavedUpgrades) {
    HammerRig r = hammerRig(1.0f);
    r.hammer->_startCapacity = 4;
    r.hammer->_multiplierCapacity = 2;
    r.hammer->_startDamage = 10;
    r.hammer->_multiplierDamage = 1.1f;
    r.hammer->_multiplierScale = 1.1f;
    r.hammer->_multiplierScaleOfHeadHammer = 0.15f;
    r.hammer->Run();
    EXPECT_EQ(r.hammer->MaxCapacity(), 4);
    EXPECT_EQ(r.stack->MaxCollected(), 4);
    EXPECT_FLOAT_EQ(r.hammer->DamageAmount(), 10.0f);

    // The level is saved first, because it has to be there when the raised channel makes the
    // hammer recompute. Capacity becomes 4 + 2 x 2 = 8.
    Prefs::setInt("Upgrade2", 2);
    StoreController::OnBuyItem[2].raise();
    EXPECT_EQ(r.hammer->MaxCapacity(), 8);
    EXPECT_EQ(r.stack->MaxCollected(), 8);
    Prefs::setInt("Upgrade1", 3);
    StoreController::OnBuyItem[1].raise();
    // 10 + 3 x 1.1 = 13.3. The tolerance is tight enough to tell this from a compounding 10 x
    // 1.1^3 = 13.31.
    EXPECT_NEAR(r.hammer->DamageAmount(), 13.3f, 1e-4f);
    Prefs::setInt("Upgrade0", 2);
    StoreController::OnBuyItem[0].raise();
    EXPECT_NEAR(r.pivot->localScale().x, 4.3f, 1e-4f);  // 1 + 2 x 1.1 x (1 + 0.5)
    EXPECT_EQ(r.pivot->localScale().y, 1.0f);
    EXPECT_NEAR(r.head->localScale().x, 1.3f, 1e-5f);  // the head grows on every axis
    EXPECT_NEAR(r.head->localScale().z, 1.3f, 1e-5f);
}

// BiggingScale runs twice with no ResetScale between, since a second call must not widen the reach
// further.
TEST_F(Parts, WideningTheReachHappensOnceAndResetsExactly) {
    HammerRig r = hammerRig(0.45f);
    r.hammer->Run();
    auto* cone = GameObject::create("c")->addComponent<BigerScaleOfCone>();
    cone->_hammer = r.hammer;
    const Vec3 coneWorld = r.cone->position();
    cone->BiggingScale();
    cone->BiggingScale();
    EXPECT_NEAR(r.pivot->localScale().x, 1.05f, 1e-5f);
    // A child takes on its parent's scale, so the cone hangs under Character while the pivot is
    // wide and returns to the pivot on reset.
    EXPECT_EQ(r.cone->parent(), r.character);  // the visible cone stays its size
    EXPECT_EQ(r.cone->position(), coneWorld);
    cone->ResetScale();
    // Compared exactly, because dividing the widening out again could leave a rounding error.
    EXPECT_EQ(r.pivot->localScale(), r.hammer->CrrentPivotScale());
    EXPECT_EQ(r.cone->parent(), r.pivot);
}

// A hit adds twice AmountToIncrease, here 0.2, and sets a flag that makes further hits count for
// nothing until IsItSuccefullHit(false) clears it. Reaching 1 starts rage mode.
TEST_F(Parts, RageBarFillsOncePerAttackAndDrains) {
    auto* barGo = GameObject::create("bar");
    auto* bar = barGo->addComponent<eng::Image>();
    auto* booster = GameObject::create("booster")->addComponent<Booster>();
    booster->_barImage = bar;
    booster->AmountToIncrease = 0.1f;
    booster->_normalModeDecreaseingSpeed = 0.05f;
    booster->_rageModeDecreaseingSpeed = 0.15f;
    std::vector<bool> rage;
    Booster::OnRageMode.join(nullptr, "t", [&](bool v) { rage.push_back(v); });

    booster->x = 0.7f;
    TriggerHammer::OnEnemytriggered.raise();
    EXPECT_NEAR(booster->x, 0.9f, 1e-6f);
    TriggerHammer::OnEnemytriggered.raise();  // a second goblin in the same attack
    EXPECT_NEAR(booster->x, 0.9f, 1e-6f);

    booster->IsItSuccefullHit(false);  // the attack ended
    t.step(1, 0.2);                    // the fill tween is over; the bar drains 0.05/s
    // Chosen so that the hit overshoots: 0.85 + 0.2 = 1.05, which is cut to exactly 1.
    booster->x = 0.85f;
    TriggerHammer::OnEnemytriggered.raise();
    EXPECT_EQ(booster->x, 1.0f);
    EXPECT_TRUE(booster->RageMode());
    ASSERT_EQ(rage, (std::vector<bool>{true}));
    // The flag is cleared first, so that rage mode alone can be the reason the next hit adds
    // nothing.
    booster->IsItSuccefullHit(false);
    TriggerHammer::OnEnemytriggered.raise();  // rage mode: hits do not fill
    EXPECT_EQ(booster->x, 1.0f);

    t.step(20, 0.5);  // 1 / 0.15 s empties the bar, then it stays empty
    EXPECT_FALSE(booster->RageMode());
    // 20 steps of 0.5 s make 10 s and the drain takes about 6.7 s, so roughly six frames are left
    // with the bar empty.
    std::size_t falses = std::count(rage.begin(), rage.end(), false);
    EXPECT_GE(falses, 2u);  // raised every frame while the bar stays empty
}

// Switching the booster off and on again keeps one subscription to the hit channel; a hit fills
// the bar once, also while it is switched off, as before.
TEST_F(Parts, BoosterJoinsTheHitChannelOnce) {
    auto* bar = GameObject::create("bar")->addComponent<eng::Image>();
    auto* booster = GameObject::create("booster")->addComponent<Booster>();
    booster->_barImage = bar;
    booster->AmountToIncrease = 0.1f;
    t.step();
    for (int i = 0; i < 3; ++i) {
        booster->setEnabled(false);
        booster->setEnabled(true);
    }
    EXPECT_EQ(TriggerHammer::OnEnemytriggered.size(), 1u);
    booster->setEnabled(false);
    // Only the difference is checked, as the test does not set a starting value. No frame runs
    // before the second read, so no drain is mixed in.
    const float before = booster->x;
    TriggerHammer::OnEnemytriggered.raise();
    EXPECT_NEAR(booster->x - before, 0.2f, 1e-6f);

    // This removes the booster's entry from outside. Switching it on must join again, even though
    // it had joined before.
    TriggerHammer::OnEnemytriggered.clear();  // as the level restart does
    booster->setEnabled(true);
    EXPECT_EQ(TriggerHammer::OnEnemytriggered.size(), 1u);
}

// One subtraction undoes two additions of the same goblin, so the list holds objects and is not a
// tally of calls. Removing an object that was not added therefore changes nothing.
TEST_F(Parts, CloseListCountsEachGoblinOnce) {
    auto* close = GameObject::create("p")->addComponent<EnemyDistanceController>();
    t.step();
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    close->Addenemy(a);
    close->Addenemy(a);
    close->Addenemy(b);
    EXPECT_EQ(close->Count(), 2);
    close->SubtractEnemy(a);
    EXPECT_EQ(close->Count(), 1);
    EXPECT_TRUE(close->AreTheyClose());
    close->SubtractEnemy(GameObject::create("stranger"));
    EXPECT_EQ(close->Count(), 1);
    close->SubtractEnemy(b);
    EXPECT_FALSE(close->AreTheyClose());
}

TEST_F(Parts, CollisionHandlerWalksUntilADisabledOrMismatchedRecord) {
    GameObject* go = GameObject::create("h");
    auto* h = go->addComponent<CollisionHandler>();
    int first = 0, second = 0;
    CollisionHandler::triggerHandler a, b;
    a.otherTransformTag = "Collectible";
    a.onTriggerEnter.add([&] { ++first; });
    b.onTriggerEnter.add([&] { ++second; });
    // The list takes copies, so later changes must go through h->triggers and not through a or b.
    h->triggers = {a, b};
    // Sends the same object both as a 3D and as a 2D contact, so a count that rises by one shows
    // that just one kind was heard.
    auto touch = [&](const char* tag) {
        GameObject* other = GameObject::create("other");
        other->setTag(tag);
        auto* c = other->addComponent<eng::BoxCollider>();
        h->onTriggerEnter(*c);
        auto* c2 = other->addComponent<eng::Collider2D>();
        eng::Physics2D::sendTrigger(*go, eng::ContactPhase::Enter, *c2);
    };
    touch("Collectible");
    EXPECT_EQ(first, 1);  // 3D only: the 2D notification is ignored by a 3D handler
    EXPECT_EQ(second, 1);
    touch("Player");  // the first record does not match and ends the walk
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    h->type = CollisionHandler::PhysicType::Physic_2D;
    GameObject* other = GameObject::create("o");
    other->setTag("Collectible");
    h->onTriggerEnter(*other->addComponent<eng::BoxCollider>());
    EXPECT_EQ(first, 1);  // a 2D handler ignores 3D notifications
    // The tag matches here, so without the flag both counts would rise to 2. The second staying at
    // 1 shows that the walk stopped and did not merely skip a record.
    h->triggers[0].disable = true;
    eng::Physics2D::sendTrigger(*go, eng::ContactPhase::Enter, *other->addComponent<eng::Collider2D>());
    EXPECT_EQ(second, 1);  // a disabled record ends the walk too
}

// The names are looked up when the component is added, with no frame needed. A layer is an index
// but a mask is a bit, so layer 8 gives 256.
TEST_F(Parts, LayerLookupsByName) {
    auto* l = GameObject::create("l")->addComponent<LayersMaskHandler>();
    EXPECT_EQ(l->defaultLayer, 0);
    EXPECT_EQ(l->groundMask.value(), 1u << 8);
    eng::LayerMask::setLayerName(8, "");
    auto* l2 = GameObject::create("l2")->addComponent<LayersMaskHandler>();
    EXPECT_EQ(l2->groundMask.value(), 0u);
    // The names are global, so they are put back for whatever runs after this test.
    eng::LayerMask::resetLayerNames();
}

// The joystick's axes on the ground plane: a player input, its reader and a stick, no scene.
TEST_F(Parts, CameraRelativeDirections) {
    auto* service = GameObject::create("services")->addComponent<PlayerService>();
    GameObject::create("stick")->addComponent<eng::Joystick>();
    GameObject* player = GameObject::create("player");
    service->playerInput = player->addComponent<PlayerInput>();
    JoystickInput& input = *player->addComponent<JoystickInput>();
    JoyStickReader& reader = *player->addComponent<JoyStickReader>();
    t.step();
    Transform& cam = GameObject::create("TestCam")->transform();
    // For yaw 45 and pitch 30, forward is (sin 45 x cos 30, -sin 30, cos 45 x cos 30). Its y is
    // dropped and the rest is not stretched back to length 1, which leaves 0.6124 on x and z. The
    // right vector is already level, so it keeps its full length.
    struct Case {
        Vec3 euler;
        Vec2 axes;
        Vec3 expected;
    } cases[] = {
        {Vec3(54, 0, 0), Vec2(0.5f, -1.0f), Vec3(0.5f, 0, -1.0f)},  // yaw 0: the fixed axes, pitch ignored
        {Vec3(30, 45, 0), Vec2(0, 1), Vec3(0.6123724f, 0, 0.6123724f)},   // forward, length cos 30
        {Vec3(30, 45, 0), Vec2(1, 0), Vec3(0.7071068f, 0, -0.7071068f)},  // the camera's right, length 1
    };
    for (auto& c : cases) {
        cam.setEulerAngles(c.euler);
        // Check chooses between the fixed and the camera-relative reading, so it comes after the
        // camera has turned and before the step that produces the direction.
        input.Check(cam);
        test::stick(c.axes);
        t.step();
        EXPECT_NEAR(reader.Dir().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(reader.Dir().y, 0.0f, 1e-6f);
        EXPECT_NEAR(reader.Dir().z, c.expected.z, 1e-4f);
    }
    // The fixed reader stays chosen even if its camera turns later.
    cam.setEulerAngles(Vec3(50, 0, 0));
    input.Check(cam);
    // Turned without another Check. A reading that followed the camera would now give a z of about
    // 0 and an x of cos 50 = 0.64.
    cam.setEulerAngles(Vec3(50, 90, 0));
    test::stick(Vec2(0, 1));
    t.step();
    EXPECT_NEAR(reader.Dir().z, 1.0f, 1e-5f);
    test::releaseStick();
    t.step();
    EXPECT_EQ(reader.Dir(), Vec3(0.0f));  // released: the zero vector is raised too
}

// The player's trigger against tagged areas on the real scene.
TEST(TriggerPlayerScene, AreasRaiseTheirChannelsOncePerContact) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step(2);
    std::vector<std::string> got;
    TriggerPlayer::OnExchangeAreaTriggered.join(
        nullptr, "t", [&](GameObject* g) { got.push_back("exchange:" + g->tag()); });
    TriggerPlayer::OnShopAreaTriggered.join(nullptr, "t", [&] { got.push_back("shop"); });
    TriggerPlayer::OnExitShopArea.join(nullptr, "t", [&] { got.push_back("exitShop"); });
    TriggerPlayer::OnCollected.join(nullptr, "t", [&](GameObject*) { got.push_back("collected"); });
    TriggerPlayer::OnResetTrigger.join(nullptr, "t", [&](GameObject*) { got.push_back("reset"); });
    StackController& stack = GameFlowService::Instance->StackController.require();

    const Vec3 at = test::playerPosition();
    auto area = [&](const char* tag, Vec3 offset) {
        GameObject* go = GameObject::create(tag);
        go->setTag(tag);
        go->transform().setPosition(at + offset + Vec3(0, 1, 0));
        auto* box = go->addComponent<eng::BoxCollider>();
        box->setSize(Vec3(1.0f));
        box->setIsTrigger(true);
        return go;
    };
    GameObject* sell = area("SellArea", Vec3(0, 0, 0));
    t.step();
    EXPECT_EQ(got, (std::vector<std::string>{"exchange:SellArea"}));
    EXPECT_TRUE(stack.IsInArea());
    // The area vanishes around a player who stands still, so the stay has to end without either of
    // them moving away.
    eng::destroy(sell);
    t.step(2);
    EXPECT_FALSE(stack.IsInArea());

    got.clear();
    GameObject* shop = area("ShopArea", Vec3(0));
    // Three frames of overlap must give a single "shop". Moving the box 30 m off then ends the
    // contact.
    t.step(3);
    shop->transform().translate(Vec3(30, 0, 0));
    t.step();
    EXPECT_EQ(got, (std::vector<std::string>{"shop", "exitShop"}));

    got.clear();
    area("Collectible", Vec3(0));
    area("ResetArea", Vec3(0, 0, 0.2f));
    area("Scenery", Vec3(0));
    // The comparison covers order as well as count: five frames of overlap give one entry each for
    // two of the tags, and Scenery raises none of the joined channels.
    t.step(5);
    EXPECT_EQ(got, (std::vector<std::string>{"collected", "reset"}));
}

}  // namespace
