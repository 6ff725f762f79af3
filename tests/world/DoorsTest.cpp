// Doors by number, door 1 opened by the coin target, the back fence, and the zone switch of a
// finished level.
#include <gtest/gtest.h>

#include "content/animation/DoorAnimation.h"
#include "core/GameFlowService.h"
#include "formations/FormationController.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/pool/ObjectPool.h"
#include "player/PlayerAnimatorController.h"
#include "player/PlayerStateMachine.h"
#include "player/TriggerPlayer.h"
#include "support/TestEngine.h"
#include "world/AreaChanger.h"
#include "world/InteractableDoor.h"
#include "world/LevelProgress.h"
#include "world/TriggerDoor.h"

using namespace game;

namespace {

struct Doors : ::testing::Test {
    test::TestEngine t{false};
    InteractableDoor* doors = nullptr;
    eng::Animator* animators[3] = {};
    GameObject* fence = nullptr;

    void SetUp() override {
        // Channels and other static state outlive a test. They are put back before the engine
        // starts, so that no listener from an earlier test hears the raises made here.
        eng::ChannelRegistry::clearAll();
        eng::StaticReset::resetAll();
        t.start();
        GameObject* go = GameObject::create("Doors");
        doors = go->addComponent<InteractableDoor>();
        doors->_animator = go->addComponent<PlayerAnimatorController>();
        for (int i = 0; i < 3; ++i) {
            GameObject* d = GameObject::create("Door" + std::to_string(i));
            GameObject::create("LeafLeft", &d->transform());
            GameObject::create("LeafRight", &d->transform());
            animators[i] = d->addComponent<eng::Animator>();
            animators[i]->setController(content::DoorAnimation::shared());
            // The position in _animators is the door number that the channels carry: raise(2)
            // reaches the third entry.
            doors->_animators.emplace_back(animators[i]);
        }
        fence = GameObject::create("BackFence");
        fence->setActive(false);
        doors->_backFence = fence;
        // The holder starts during this step and raises its fence, so tests find the fence already
        // up although it was switched off above.
        t.step();
    }
    // Looks at the animator's parameter and not at the leaves, so a test sees the change right
    // after a raise, without stepping the engine.
    bool open(int i) const { return animators[i]->getBool("Open"); }
};

TEST_F(Doors, DoorsOpenAndCloseByNumber) {
    TriggerDoor::DoorEntered.raise(2);
    EXPECT_TRUE(open(2));
    EXPECT_FALSE(open(1));
    TriggerDoor::DoorExited.raise(2);
    EXPECT_FALSE(open(2));
}

// Door 1 opened by the coin target stays open when the player leaves its trigger, until the next
// area is entered; then it closes, and leaving its trigger closes it as before.
TEST_F(Doors, TheCoinTargetOpensDoorOneUntilTheNextAreaIsEntered) {
    LevelProgress::OnFinishLevelForOpeningDoor.raise();
    EXPECT_TRUE(open(1));
    EXPECT_TRUE(doors->opened);
    // While `opened` is set, leaving door 1 does not close it. The hold is for door 1 alone, as
    // the exit from door 2 shows.
    TriggerDoor::DoorExited.raise(1);
    EXPECT_TRUE(open(1));
    TriggerDoor::DoorExited.raise(2);  // the other doors close as before
    EXPECT_FALSE(open(2));
    TriggerPlayer::OnResetTrigger.raise(nullptr);
    EXPECT_FALSE(open(1));
    EXPECT_FALSE(doors->opened);
    // Opened by a direct call this time, not through the coin target's channel. With the hold
    // gone, the same exit that was ignored above closes the door.
    doors->OpenDoor(1);
    TriggerDoor::DoorExited.raise(1);
    EXPECT_FALSE(open(1));
}

// A holder switched off (its area passed) hears nothing; back on, it listens again.
TEST_F(Doors, ASwitchedOffHolderStopsListening) {
    doors->gameObject().setActive(false);
    TriggerDoor::DoorEntered.raise(2);
    LevelProgress::OnFinishLevelForOpeningDoor.raise();
    EXPECT_FALSE(open(2));
    EXPECT_FALSE(open(1));
    doors->gameObject().setActive(true);
    TriggerDoor::DoorEntered.raise(2);
    EXPECT_TRUE(open(2));
    // Exactly one listener: switching off must remove the old one and switching on must join once.
    // A leftover or a second join would make this 2, and each raise would be handled twice.
    EXPECT_EQ(TriggerDoor::DoorEntered.size(), 1u);
}

TEST_F(Doors, TheFirstDoorHolderRaisesItsFenceAtStartAndEveryOneOnAReset) {
    EXPECT_TRUE(fence->activeSelf());  // the first to start at program start
    // The flag is static, so all holders share it. The first one to start finds it set, raises its
    // fence and clears it; a holder that starts later leaves its fence alone until a reset.
    EXPECT_FALSE(InteractableDoor::_startOfGame);

    GameObject* second = GameObject::create("MoreDoors");
    auto* other = second->addComponent<InteractableDoor>();
    GameObject* otherFence = GameObject::create("OtherFence");
    otherFence->setActive(false);
    other->_backFence = otherFence;
    t.step();
    EXPECT_FALSE(otherFence->activeSelf());
    // A reset does not look at the flag: the second holder raises its fence although it was not
    // the first to start.
    TriggerPlayer::OnResetTrigger.raise(nullptr);
    EXPECT_TRUE(otherFence->activeSelf());
}

TEST_F(Doors, AMissingAnimatorIsLoggedAndChangesNothing) {
    eng::LogCapture logs;
    // The fixture fills numbers 0 to 2, so 7 lies past the end of the list and must be caught
    // before the list is read.
    TriggerDoor::DoorEntered.raise(7);
    EXPECT_EQ(logs.count("no animator for door 7"), 1);
}

// A trigger at a door: the player walking in and out, with real physics.
TEST(DoorTrigger, DoorOneOpensOnlyByCoinsAndClosesWhenThePlayerLeaves) {
    test::TestEngine t{false};
    eng::ChannelRegistry::clearAll();
    t.start();
    std::vector<std::pair<char, int>> heard;
    // No door holder exists in this test. These two listeners write down what the triggers raise,
    // in order, with '+' for entering and '-' for leaving.
    TriggerDoor::DoorEntered.join(nullptr, "t", [&](int id) { heard.push_back({'+', id}); });
    TriggerDoor::DoorExited.join(nullptr, "t", [&](int id) { heard.push_back({'-', id}); });
    for (int id : {1, 2}) {
        GameObject* d = GameObject::create("DoorTrigger" + std::to_string(id));
        d->transform().setPosition(Vec3(id * 10.0f, 0, 0));
        auto* box = d->addComponent<eng::BoxCollider>();
        box->setSize(Vec3(2, 2, 2));
        box->setIsTrigger(true);
        d->addComponent<TriggerDoor>()->_id = id;
    }
    GameObject* player = GameObject::create("Player");
    player->setTag("Player");
    auto* cc = player->addComponent<eng::CharacterController>();
    for (int id : {1, 2}) {
        // move takes a displacement, not a destination, so the current position is subtracted to
        // land on the trigger's centre.
        cc->move(Vec3(id * 10.0f, 0, 0) - player->transform().position());
        // The engine has to step while the player stands inside, or the overlap would not be
        // noticed before the next move takes the player out again.
        t.step(2);
        // The box reaches 1 unit from its centre, so 20 units along z leave it completely.
        cc->move(Vec3(0, 0, 20));
        t.step(2);
    }
    // There is no {'+', 1}: walking up to door 1 raises nothing, because the coins open it, while
    // leaving it is reported like at any other door. The exact comparison also rules out repeated
    // raises.
    const std::vector<std::pair<char, int>> want = {{'-', 1}, {'+', 2}, {'-', 2}};
    EXPECT_EQ(heard, want);
}

TEST(AreaChange, AFinishedLevelOpensZoneOneWithItsTriangle) {
    test::TestEngine t{false};
    eng::ChannelRegistry::clearAll();
    eng::StaticReset::resetAll();
    t.start();
    auto* flow = GameObject::create("flow")->addComponent<GameFlowService>();
    GameObject* player = GameObject::create("player");
    auto* psm = player->addComponent<PlayerStateMachine>();
    // The state machine is only here to be wired into the flow service with the player's
    // transform. Disabled, it does not run its own updates during the steps.
    psm->setEnabled(false);
    psm->_transformPlayer = &player->transform();
    flow->PlayerStateMachine = psm;

    GameObject* area = GameObject::create("Area");
    auto* changer = area->addComponent<AreaChanger>();
    for (int z = 0; z < 4; ++z) {
        GameObject* zone = GameObject::create("Zone" + std::to_string(z), &area->transform());
        GameObject* overlay = GameObject::create("Overlay" + std::to_string(z), &area->transform());
        // Only zone 0 starts switched on, so the finish has to switch one pair off and another on
        // for the loop below to pass.
        zone->setActive(z == 0);
        overlay->setActive(z == 0);
        changer->_zone.emplace_back(zone);
        changer->_overlay.emplace_back(overlay);
    }
    GameObject* doorGo = GameObject::create("Doors", &area->transform());
    auto* door = doorGo->addComponent<InteractableDoor>();
    GameObject* leaves = GameObject::create("Door1", &doorGo->transform());
    auto* anim = leaves->addComponent<eng::Animator>();
    anim->setController(content::DoorAnimation::shared());
    // The empty reference at index 0 keeps the list position equal to the door number, so the one
    // real animator is door 1. The changer's _door list is filled the same way.
    door->_animators = {Ref<eng::Animator>(), Ref<eng::Animator>(anim)};
    changer->_door = {Ref<InteractableDoor>(), Ref<InteractableDoor>(door)};
    eng::Prefab cheer{"Cheer", [] { return GameObject::create("cheer"); }};
    auto* fc = area->addComponent<FormationController>();
    fc->prefab = &cheer;
    fc->_numberOfRows = 2;
    fc->_xOffset = 1.0f;
    fc->_yOffset = 1.0f;
    fc->_lookTarget = &player->transform();
    changer->_formationController = fc;
    // All fields are wired by hand before this first step, so the components start with them in
    // place.
    t.step();

    // The capture begins just before the raise, so lines logged during the set-up are not counted.
    eng::LogCapture logs;
    LevelProgress::OnFinishedLvl.raise(6);
    // 6 / 4 = 1.5, rounded to the even 2, in a line that says what it is.
    EXPECT_EQ(logs.count("area 'Area': level 6 comes next, zone cycle 2 of 4 zones"), 1);
    for (int z = 0; z < 4; ++z) {
        EXPECT_EQ(changer->_zone[z]->activeSelf(), z == 1);
        EXPECT_EQ(changer->_overlay[z]->activeSelf(), z == 1);
    }
    // The changer reaches the door through its own list: nothing in this test raises the coin
    // target's channel or a door trigger's.
    EXPECT_TRUE(anim->getBool("Open"));
    ASSERT_EQ(fc->Containers().size(), 1u);
    // The container hangs under the zone that was just switched on, not under the area itself, so
    // it is shown and hidden with that zone.
    EXPECT_EQ(fc->Containers()[0]->transform().parent(), &changer->_zone[1]->transform());

    // Switched off behind the player: the cheering goblins go back to the pool, and a later
    // finish builds nothing there.
    EXPECT_EQ(eng::ObjectPool::current().inUse(cheer), 6u);
    area->setActive(false);
    t.step();
    EXPECT_TRUE(fc->Containers().empty());
    EXPECT_EQ(eng::ObjectPool::current().inUse(cheer), 0u);
    // The changer must have stopped listening when its area was switched off. If it still heard
    // this, goblins would be taken from the pool for an area the player has left.
    LevelProgress::OnFinishedLvl.raise(7);
    EXPECT_EQ(eng::ObjectPool::current().inUse(cheer), 0u);
}

}  // namespace
