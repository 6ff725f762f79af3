// The player on the real game scene: moving, the automatic attack, the swing and the hit.
#include <gtest/gtest.h>

#include "goblins/EnemyStateMachine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "player/Booster.h"
#include "player/PlayerAnimatorController.h"
#include "support/GameScene.h"
#include "support/Play.h"

using namespace game;
using eng::Vec2;
using eng::Vec3;

namespace {

struct PlayerScene : ::testing::Test {
    test::GameScene t;
    void SetUp() override {
        t.start(test::GameScene::kAllLevels);
        t.step(3);
    }
    eng::Animator& animator() { return *test::player().PlayerAnimator->Animator(); }
    bool hammerOn() { return test::player().ColliderHammer->enabled(); }
    // A goblin in the close area, straight ahead of the (unturned) player, with plenty of health.
    EnemyStateMachine* goblinAhead(float health = 100.0f) {
        EnemyStateMachine* g = test::spawnGoblin(test::playerPosition() + Vec3(0, 0, 1.5f));
        t.step();  // it starts, and the physics step sees it in the close area
        g->_health = health;
        return g;
    }
};

TEST_F(PlayerScene, StartsInMoveAndWalksAlongTheJoystick) {
    EXPECT_STREQ(test::playerState(), "move");
    const Vec3 before = test::playerPosition();
    test::stick(Vec2(0.0f, 0.5f));
    t.step(60);  // one second at the normal speed of 6 and half deflection
    test::releaseStick();
    EXPECT_NEAR(test::playerPosition().z - before.z, 3.0f, 0.1f);
    EXPECT_NEAR(test::playerPosition().x, before.x, 1e-4f);
    t.step();
    EXPECT_EQ(animator().getFloat("Speed"), 0.0f);  // joystick centred: stands, still in move
    EXPECT_STREQ(test::playerState(), "move");
}

TEST_F(PlayerScene, AGoblinCloseSwitchesToAttackAndTheSwingHitsOncePerContact) {
    EnemyStateMachine* g = goblinAhead();
    EXPECT_STREQ(test::playerState(), "attack");
    EXPECT_EQ(test::player().Speed(), 2.0f);
    EXPECT_TRUE(animator().getBool("Attack"));
    EXPECT_FALSE(hammerOn());

    // The swing's hit event at 0.35 s enables the hammer; its end at 0.7 s disables it.
    int framesOn = 0;
    float healthAfterFirstSwing = 0;
    for (int f = 0; f < 42; ++f) {
        t.step();
        if (hammerOn()) ++framesOn;
    }
    healthAfterFirstSwing = g->Health();
    EXPECT_GT(framesOn, 10);
    EXPECT_LT(framesOn, 30);
    EXPECT_FLOAT_EQ(healthAfterFirstSwing, 98.0f);  // one hit of damage 2
    t.step(42);
    EXPECT_FLOAT_EQ(g->Health(), 96.0f);  // the next swing is a new contact: one more hit

    // The rage bar filled once for this attack, however many hits.
    Booster& booster = GameFlowService::Instance->Booster.require();
    EXPECT_TRUE(booster.IsItSuccefullHit());
    EXPECT_NEAR(booster.x, 0.2f - 0.05f * 1.2f, 0.03f);
}

TEST_F(PlayerScene, TheLastGoblinGoneReturnsToIdleWithTheHammerOff) {
    EnemyStateMachine* g = goblinAhead(2.0f);  // one hit defeats it
    EXPECT_STREQ(test::playerState(), "attack");
    t.step(30);
    EXPECT_FALSE(g->gameObject().activeSelf());  // defeated and shrunk away
    EXPECT_STREQ(test::playerState(), "idle");
    EXPECT_EQ(test::player().Speed(), test::player().NormalSpeeed());
    EXPECT_FALSE(animator().getBool("Attack"));
    EXPECT_FALSE(hammerOn());
    EXPECT_FALSE(GameFlowService::Instance->Booster->IsItSuccefullHit());

    // The hit event outside the attack state leaves the hammer off.
    test::player().ActivateHammerCollider();
    EXPECT_FALSE(hammerOn());

    // (0.5, -0.5) sums to zero: centred, so the idle player does not start moving.
    test::stick(Vec2(0.5f, -0.5f));
    t.step(5);
    EXPECT_STREQ(test::playerState(), "idle");
    test::stick(Vec2(0.0f, 1.0f));
    t.step();
    EXPECT_STREQ(test::playerState(), "move");
    test::releaseStick();
}

TEST_F(PlayerScene, ACloseGoblinWinsOverTheJoystickInTheSameIdleFrame) {
    EnemyStateMachine* g = goblinAhead(2.0f);
    t.step(30);
    ASSERT_STREQ(test::playerState(), "idle");
    (void)g;
    test::stick(Vec2(0.0f, 1.0f));
    test::spawnGoblin(test::playerPosition() + Vec3(0, 0, 1.5f));
    t.step();
    EXPECT_STREQ(test::playerState(), "attack");
    test::releaseStick();
}

}  // namespace
