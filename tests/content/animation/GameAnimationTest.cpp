// The player, goblin and door controllers on minimal rigs with the default child names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/animation/DoorAnimation.h"
#include "content/animation/GoblinAnimation.h"
#include "content/animation/PlayerAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "support/TestEngine.h"

using namespace eng;
using content::DoorAnimation;
using content::GoblinAnimation;
using content::PlayerAnimation;

namespace {

// Runs the code-built animation controllers on small object trees and reads the results back from
// transforms, state names and recorded events. The listener stores the frame number of each swing
// event, so a beat can be checked as a list of frames. The tests set animator parameters, step the
// engine in fixed slices of mostly 0.05 s, and then look at the pose. Expected frames follow from
// that slice: changing it, or adding a step before a swing starts, shifts them.
class SwingListener : public Component {
public:
    std::vector<int> hits, ends;
    SwingListener() {
        defineOperation(PlayerAnimation::kHitEvent, [this] { hits.push_back(int(Time::frameCount())); });
        defineOperation(PlayerAnimation::kEndEvent, [this] { ends.push_back(int(Time::frameCount())); });
    }
};

// For a turn about the x axis alone, x is sin(a/2) and w is cos(a/2), so twice their arctangent is
// the signed angle in degrees. A rotation that mixes axes would not give a meaningful number.
float pitch(const Transform& t) {
    return 2.0f * std::atan2(t.localRotation().x, t.localRotation().w) * math::kRad2Deg;
}
// The same for a turn about y: at -95 degrees y is about -0.737 and w about 0.676, which gives -95
// back.
float yaw(const Transform& t) {
    return 2.0f * std::atan2(t.localRotation().y, t.localRotation().w) * math::kRad2Deg;
}

struct GameAnimationFixture : ::testing::Test {
    test::TestEngine t{false};
    LogCapture log;
    void SetUp() override { t.start(); }
    // Builds a chain, not siblings: each name becomes the child of the one before, so {"Body",
    // "HammerPivot"} gives root, Body, HammerPivot. It returns the root.
    GameObject* rig(const std::string& name, std::initializer_list<const char*> children) {
        GameObject* root = GameObject::create(name);
        Transform* parent = &root->transform();
        for (const char* c : children)
            parent = &GameObject::create(c, parent)->transform();
        return root;
    }
};

TEST_F(GameAnimationFixture, PlayerSwingsWhileAttackingWithItsEvents) {
    GameObject* hero = rig("Player", {"Body", "HammerPivot"});
    Transform& pivot = *hero->transform().find("Body")->find("HammerPivot");
    auto* rx = hero->addComponent<SwingListener>();
    auto* anim = hero->addComponent<Animator>();
    anim->setController(PlayerAnimation::build());
    EXPECT_EQ(anim->currentStateName(), "Locomotion");

    anim->setBool("Attack", true);
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 28; ++i) {  // two swings of 0.7 s in frames of 0.05 s
        t.step(1, 0.05);
        lowest = std::min(lowest, pitch(pivot));
        highest = std::max(highest, pitch(pivot));
    }
    EXPECT_EQ(anim->currentStateName(), "Swing");
    // The hit falls 0.35 s into the swing, which is 7 frames of 0.05 s, and again 14 frames later;
    // the ends fall on each full 0.7 s.
    EXPECT_EQ(rx->hits, (std::vector<int>{7, 21}));
    EXPECT_EQ(rx->ends, (std::vector<int>{14, 28}));
    EXPECT_LT(lowest, -60.0f);  // raised over the shoulder
    EXPECT_GT(highest, 60.0f);  // smashed down in front

    // Rage: twice the rate, half the period.
    anim->setFloat("Multiplier", 2.0f);
    rx->hits.clear();
    t.step(14, 0.05);
    // A frame now advances the clip by 0.1 s. The swing that starts after frame 28 stands at 0.3 s
    // in frame 31 and 0.4 s in frame 32, so the hit at 0.35 s is reported in 32, and the next one
    // 7 frames on.
    EXPECT_EQ(rx->hits, (std::vector<int>{32, 39}));  // every 7 frames instead of 14

    // No goblin left: back to standing, and no more events.
    anim->setBool("Attack", false);
    t.step();
    EXPECT_EQ(anim->currentStateName(), "Locomotion");
    rx->hits.clear();
    // Two seconds would hold several swings, so an event still firing could not be missed.
    t.step(40, 0.05);
    EXPECT_TRUE(rx->hits.empty());
    EXPECT_EQ(log.count("no transform"), 0);
}

TEST_F(GameAnimationFixture, SwitchingToTheRunningSwingKeepsTheBeat) {
    GameObject* hero = rig("Player", {"Body", "HammerPivot"});
    auto* rx = hero->addComponent<SwingListener>();
    auto* anim = hero->addComponent<Animator>();
    anim->setController(PlayerAnimation::build());
    anim->setBool("Attack", true);
    t.step(5, 0.05);
    // The switch comes after 5 frames, before the hit, and the switch back after 10, between hit
    // and end. If either started the clip afresh, the events would come late; instead the lists
    // equal those of an uninterrupted swing.
    anim->setBool("Run", true);
    t.step(5, 0.05);
    EXPECT_EQ(anim->currentStateName(), "RunSwing");
    anim->setBool("Run", false);
    t.step(18, 0.05);
    EXPECT_EQ(anim->currentStateName(), "Swing");
    EXPECT_EQ(rx->hits, (std::vector<int>{7, 21}));
    EXPECT_EQ(rx->ends, (std::vector<int>{14, 28}));
}

TEST_F(GameAnimationFixture, RunningBlendsBySpeed) {
    GameObject* hero = rig("Player", {"Body", "HammerPivot"});
    Transform& body = *hero->transform().find("Body");
    auto* anim = hero->addComponent<Animator>();
    anim->setController(PlayerAnimation::build());
    t.step(8, 0.05);
    const float standingLean = pitch(body);
    anim->setFloat("Speed", 1.0f);
    t.step(8, 0.05);
    EXPECT_NEAR(standingLean, 0.0f, 1e-3f);
    EXPECT_NEAR(pitch(body), 8.0f, 0.01f);  // the run's forward lean
    anim->setFloat("Speed", 0.5f);
    t.step();
    // Half speed gives half the lean, 8 * 0.5 = 4 degrees, after a single step.
    EXPECT_NEAR(pitch(body), 4.0f, 0.01f);
}

TEST_F(GameAnimationFixture, GoblinLungesWhileAttacking) {
    GameObject* goblin = rig("Goblin", {"Body"});
    Transform& body = *goblin->transform().find("Body");
    auto* anim = goblin->addComponent<Animator>();
    anim->setController(GoblinAnimation::build());
    t.step(12, 0.05);
    // Idle moves the body up and down but not forward, so any z seen later comes from the attack.
    EXPECT_EQ(body.localPosition().z, 0.0f);
    EXPECT_GT(body.localPosition().y, 0.0f);  // idle bob
    anim->setBool("Attack", true);
    float reach = 0.0f;
    for (int i = 0; i < 16; ++i) {
        t.step(1, 0.05);
        // The furthest point is kept, since the body need not be there in the last frame.
        reach = std::max(reach, body.localPosition().z);
    }
    EXPECT_EQ(anim->currentStateName(), "Attack");
    EXPECT_GT(reach, 0.15f);
    anim->setBool("Attack", false);
    t.step();
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(GameAnimationFixture, DoorLeavesOpenAndCloseOnOpen) {
    GameObject* door = GameObject::create("Door");
    // The two leaves are siblings under the door, which is why rig(), which nests its children, is
    // not used.
    Transform& left = GameObject::create("LeafLeft", &door->transform())->transform();
    Transform& right = GameObject::create("LeafRight", &door->transform())->transform();
    auto* anim = door->addComponent<Animator>();
    anim->setController(DoorAnimation::build());
    t.step(5, 0.05);
    EXPECT_NEAR(yaw(left), 0.0f, 1e-3f);
    anim->setBool("Open", true);
    t.step(6, 0.05);  // halfway
    // 0.3 s in, each leaf has turned 95 / 2 = 47.5 degrees, in opposite directions.
    EXPECT_NEAR(yaw(left), -47.5f, 0.05f);
    EXPECT_NEAR(yaw(right), 47.5f, 0.05f);
    // 14 frames make 0.7 s, and the leaves rest at 95 degrees.
    t.step(8, 0.05);
    EXPECT_NEAR(yaw(left), -95.0f, 1e-3f);
    EXPECT_NEAR(yaw(right), 95.0f, 1e-3f);
    anim->setBool("Open", false);
    t.step(12, 0.05);
    EXPECT_NEAR(yaw(left), 0.0f, 1e-3f);
    EXPECT_NEAR(yaw(right), 0.0f, 1e-3f);
}

}  // namespace
