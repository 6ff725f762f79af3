// The tutorial's stages over a probe the test sets, and the off-screen pointer's arithmetic.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameFlowService.h"
#include "core/PrefKeys.h"
#include "core/SaveData.h"
#include "core/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "player/TriggerPlayer.h"
#include "presentation/UiManager.h"
#include "support/GameScene.h"
#include "support/Play.h"
#include "support/TestEngine.h"
#include "tutorial/IndicatorPointer.h"
#include "tutorial/IndicatorPointerHelper.h"
#include "tutorial/TutiralStateMachine.h"
#include "tutorial/TutorialStates.h"

namespace {

using game::TutiralStateMachine;

// The tests write the plain fields and the machine reads them through the TutorialProbe interface,
// so a change made between two steps is what the next check sees. The defaults describe a player
// carrying nothing, with room for 5, nothing affordable and the level still running.
struct FakeProbe : game::TutorialProbe {
    int goblins = 0, bottles = 0, cap = 5, waiting = 0;
    bool afford[3] = {false, false, false};
    bool finished = false;
    int goblinsCarried() const override { return goblins; }
    int bottlesCarried() const override { return bottles; }
    int capacity() const override { return cap; }
    int bottlesWaiting() const override { return waiting; }
    // The range test comes first, so a slot outside 0 to 2 answers false and the array is not read
    // past its end.
    bool affordable(int slot) const override { return slot >= 0 && slot < 3 && afford[slot]; }
    bool stageFinished() const override { return finished; }
};

// A headless engine with SaveData and a tutorial machine whose probe the test drives.
struct TutorialRig {
    ::test::TestEngine t{false};
    // These three are null until build() runs, and none of them owns what it points to. The
    // helpers below that read machine or pointer therefore need build() first.
    TutiralStateMachine* machine = nullptr;
    FakeProbe* probe = nullptr;
    game::IndicatorPointer* pointer = nullptr;
    // Index i belongs to saved key i + 1: markers[0] is the goblin marker of key 1, markers[5] the
    // next-stage marker of key 6.
    eng::GameObject* markers[6] = {};

    // The channels are static and outlive a test, so handlers left by an earlier one would upset
    // the size() checks; they are cleared before anything can join. SaveData is created here and
    // not in build(), because setKeys() needs its Instance while the machine does not exist yet.
    TutorialRig() {
        eng::ChannelRegistry::clearAll();
        t.start();
        eng::GameObject::create("SaveData")->addComponent<game::SaveData>();
    }
    // Writing and reading both go through this one composition, so a key set by a test is the same
    // one keyOf() reads back.
    static std::string key(int k) { return game::PrefKeys::Composite(game::PrefKeys::TUTURIAL, k); }
    // Call this before build() to play a returning player: the machine picks its stage during the
    // step at the end of build(), and keys written later miss that choice.
    static void setKeys(std::initializer_list<int> keys) {
        for (int k : keys)
            game::SaveData::Instance->SaveValue(key(k), 1);
    }
    static int keyOf(int k) { return game::SaveData::Instance->GetValue(key(k)); }

    // Builds the machine with its pointer and six inactive markers, and starts it.
    void build() {
        // Probe, pointer and all six targets are set before the closing step, since that step
        // starts the machine and the first stage already uses them.
        eng::GameObject* go = eng::GameObject::create("Tutorial");
        machine = go->addComponent<TutiralStateMachine>();
        auto fake = std::make_unique<FakeProbe>();
        // The raw pointer has to be taken before the move, because the unique_ptr is null
        // afterwards. The machine then owns the probe, so this pointer is good only as long as the
        // machine keeps it.
        probe = fake.get();
        machine->SetProbe(std::move(fake));
        eng::GameObject* p = eng::GameObject::create("Pointer");
        pointer = p->addComponent<game::IndicatorPointer>();
        // Hidden at first, so a true pointerShown() can only mean that a stage switched it on.
        p->setActive(false);
        machine->indicatorPointer = pointer;
        // The addresses are listed in stage order, which lets the loop pair target i with marker
        // i. Swapping two entries would make the pointingAt() checks fail for the wrong reason.
        eng::Ref<eng::Transform>* targets[6] = {&machine->_targetGoblin,        &machine->_targetJuice,
                                                &machine->_targetCollectBottle, &machine->_targetSell,
                                                &machine->_targetForge,         &machine->_targetNextStage};
        for (int i = 0; i < 6; ++i) {
            markers[i] = eng::GameObject::create("Marker" + std::to_string(i + 1));
            // Inactive like the pointer, so an active marker proves that its stage turned it on.
            markers[i]->setActive(false);
            *targets[i] = &markers[i]->transform();
        }
        t.step();  // start
    }
    // A machine without a state gives "none", so a failed check prints a readable word and no null
    // state is followed.
    std::string stage() const { return machine->CurrentState() ? machine->CurrentState()->Name() : "none"; }
    bool pointerShown() const { return pointer->gameObject().activeSelf(); }
    eng::Transform* pointingAt() const { return pointer->target.get(); }
};

// Googletest makes a new fixture object for each test, so each test gets its own engine, save data
// and cleared channels. The tests still call build() themselves, since some must set keys first.
struct Tutorial : ::testing::Test, TutorialRig {};

// With no key saved, the single step inside build() is enough to enter the goblin stage, save key
// 1, light the marker and aim the pointer.
TEST_F(Tutorial, FirstRunStartsOnTheGoblinStageAndMarksIt) {
    build();
    EXPECT_EQ(stage(), "GoblinState");
    EXPECT_EQ(keyOf(1), 1);
    EXPECT_TRUE(markers[0]->activeSelf());
    EXPECT_EQ(pointingAt(), &markers[0]->transform());
    EXPECT_TRUE(machine->enabled());
}

// A returning player passes the stages already done in the start call.
TEST(TutorialResume, SavedKeysResumeAtTheFirstStageNotDone) {
    struct Case {
        std::initializer_list<int> keys;
        const char* stage;
        bool enabled;
    };
    // The third row has keys 5 and 6 but not 4 and still resumes at the sell stage, so the first
    // gap decides and not the highest key or the number of keys. In the last row no stage is left
    // to do: the machine rests on NextStage and is disabled.
    const Case cases[] = {
        {{1, 2, 3}, "SellBottleState", true},
        {{1, 2, 3, 4}, "ForgeState", true},
        {{1, 2, 3, 5, 6}, "SellBottleState", true},
        {{1, 2, 3, 4, 5, 6}, "NextStage", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // A new rig for each row, which is why this is a plain TEST. Row three leaves out key 4
        // just after row two saved it, so shared save data would change its result.
        TutorialRig rig;
        TutorialRig::setKeys(c.keys);
        rig.build();
        EXPECT_EQ(rig.stage(), c.stage);
        EXPECT_EQ(rig.machine->enabled(), c.enabled);
    }
}

// The pointer is already up after the start step alone. A size of 1 shows that the sell stage
// joined the channel once while the earlier stages were passed.
TEST_F(Tutorial, KeysOneToThreeShowThePointerOnTheSellStage) {
    setKeys({1, 2, 3});
    build();
    EXPECT_EQ(stage(), "SellBottleState");
    EXPECT_TRUE(pointerShown());
    EXPECT_EQ(game::TriggerPlayer::OnExchangeAreaTriggered.size(), 1u);
}

// The start call passes the sell stage on its way to the forge. A handler left on the exchange
// channel would let a later visit there act for a stage that is over, so its size must be 0 while
// the shop channel has exactly one.
TEST_F(Tutorial, ResumingOnTheForgeLeavesNoSellHandlerBehind) {
    setKeys({1, 2, 3, 4});
    build();
    EXPECT_EQ(stage(), "ForgeState");
    EXPECT_EQ(game::TriggerPlayer::OnExchangeAreaTriggered.size(), 0u);
    EXPECT_EQ(game::TriggerPlayer::OnShopAreaTriggered.size(), 1u);
}

// Disabling the machine does not take the last stage off its channel: the reset trigger still has
// its one handler.
TEST_F(Tutorial, AllDoneDisablesTheMachineButNextStageStillListens) {
    setKeys({1, 2, 3, 4, 5, 6});
    build();
    EXPECT_FALSE(machine->enabled());
    EXPECT_EQ(stage(), "NextStage");
    EXPECT_EQ(game::TriggerPlayer::OnResetTrigger.size(), 1u);
}

TEST_F(Tutorial, AFullStackOfGoblinsPointsAtTheJuiceMaker) {
    build();
    // The load grows by one a step up to the probe's capacity of 5, and the stage is left when 5
    // of 5 are carried.
    for (int g = 1; g <= 5; ++g) {
        probe->goblins = g;
        t.step();
    }
    t.step();  // the juice stage's first check
    EXPECT_EQ(stage(), "JuiceState");
    EXPECT_EQ(keyOf(2), 1);
    EXPECT_TRUE(pointerShown());
    EXPECT_EQ(pointingAt(), &markers[1]->transform());
    // Leaving a stage has to switch its own marker off, or two places would be marked at once.
    EXPECT_FALSE(markers[0]->activeSelf());
    EXPECT_TRUE(markers[1]->activeSelf());
}

TEST_F(Tutorial, BottlesAlreadyWaitingSkipToTheBottleStage) {
    build();
    // Nothing is carried here, yet two waiting bottles take the machine from the goblin stage to
    // the bottle stage within one step. Key 2 is saved all the same; without it a restart would
    // resume at the skipped juice stage, as the first missing key decides.
    probe->waiting = 2;
    t.step();
    EXPECT_EQ(stage(), "CollectBottleState");
    EXPECT_EQ(keyOf(2), 1);  // set on entry
    // Key 3 and the pointer's new target come from the bottle stage's own first check, one step
    // after the change of stage.
    t.step();
    EXPECT_EQ(keyOf(3), 1);
    EXPECT_EQ(pointingAt(), &markers[2]->transform());
}

TEST_F(Tutorial, TheWholeFirstLoop) {
    build();
    probe->goblins = 5;
    // Two steps: the first leaves the goblin stage with 5 of 5 carried, the second is the juice
    // stage's first check. The load may drop to 0 only after that.
    t.step(2);
    EXPECT_EQ(stage(), "JuiceState");
    probe->goblins = 0;  // all delivered
    t.step();
    EXPECT_EQ(stage(), "CollectBottleState");
    probe->waiting = 3;
    t.step();
    // The three bottles move from waiting to carried. Three is less than the capacity of 5, so
    // picking up all that wait ends the stage without a full stack.
    probe->waiting = 0;
    probe->bottles = 3;
    t.step();
    EXPECT_EQ(stage(), "SellBottleState");
    t.step();
    EXPECT_EQ(keyOf(4), 1);
    EXPECT_EQ(pointingAt(), &markers[3]->transform());
    eng::GameObject* exchange = eng::GameObject::create("Exchange");
    exchange->setTag("ExchangeArea");
    // The stage changes inside raise() itself, with no step before the next check. The pointer and
    // the sell marker must be off by the time it returns.
    game::TriggerPlayer::OnExchangeAreaTriggered.raise(exchange);
    EXPECT_EQ(stage(), "ForgeState");
    EXPECT_FALSE(pointerShown());
    EXPECT_FALSE(markers[3]->activeSelf());
    // One affordable slot is enough, here the middle one. The next step saves key 5 and points at
    // the forge.
    probe->afford[1] = true;
    t.step();
    EXPECT_EQ(keyOf(5), 1);
    EXPECT_EQ(pointingAt(), &markers[4]->transform());
    game::TriggerPlayer::OnShopAreaTriggered.raise();
    EXPECT_EQ(stage(), "NextStage");
    // Savedvalue is 1 once the forge stage has been done, by a shop visit here. The tests below
    // show that it decides whether NextStage may go back to the forge.
    EXPECT_EQ(machine->Savedvalue, 1.0f);
    probe->finished = true;
    t.step();
    EXPECT_EQ(keyOf(6), 1);
    EXPECT_TRUE(pointerShown());
    EXPECT_EQ(pointingAt(), &markers[5]->transform());
    // The handler removes itself while it is being raised: afterwards the channel is empty and the
    // pointer hidden, but the machine stays on NextStage because no stage follows.
    game::TriggerPlayer::OnResetTrigger.raise(exchange);
    EXPECT_FALSE(pointerShown());
    EXPECT_EQ(game::TriggerPlayer::OnResetTrigger.size(), 0u);
    EXPECT_EQ(stage(), "NextStage");
}

// Slots 0 and 2 become affordable in the same step. One shop handler shows that the forge stage
// was entered once and not once per slot, and the empty exchange channel shows that the sell stage
// let go although nobody visited the exchange.
TEST_F(Tutorial, TwoAffordableUpgradesMakeOneForgeStage) {
    setKeys({1, 2, 3});
    build();
    probe->afford[0] = probe->afford[2] = true;
    t.step();
    EXPECT_EQ(stage(), "ForgeState");
    EXPECT_EQ(game::TriggerPlayer::OnShopAreaTriggered.size(), 1u);
    EXPECT_EQ(game::TriggerPlayer::OnExchangeAreaTriggered.size(), 0u);
}

TEST_F(Tutorial, VisitingTheShopBeforeAnythingIsAffordableNeverComesBack) {
    setKeys({1, 2, 3, 4});
    build();
    // The visit counts even though nothing can be bought: key 5 is saved and Savedvalue becomes 1.
    // That is why an upgrade affordable later, given three steps, does not bring the forge stage
    // back.
    game::TriggerPlayer::OnShopAreaTriggered.raise();
    EXPECT_EQ(keyOf(5), 1);
    EXPECT_EQ(stage(), "NextStage");
    EXPECT_EQ(machine->Savedvalue, 1.0f);
    probe->afford[0] = true;
    t.step(3);
    EXPECT_EQ(stage(), "NextStage");
}

TEST_F(Tutorial, AFinishedLevelWithoutTheShopReturnsToTheForgeOnce) {
    setKeys({1, 2, 3, 4});
    build();
    probe->finished = true;
    t.step();
    EXPECT_EQ(stage(), "NextStage");
    // No shop visit and nothing affordable so far, so Savedvalue is still 0 and the way back to
    // the forge stays open.
    EXPECT_EQ(machine->Savedvalue, 0.0f);
    probe->afford[2] = true;
    t.step();
    EXPECT_EQ(stage(), "ForgeState");
    t.step();  // marks key 5 and, the level being finished, hands over again
    EXPECT_EQ(keyOf(5), 1);
    EXPECT_EQ(stage(), "NextStage");
    EXPECT_EQ(machine->Savedvalue, 1.0f);
    // The level is still finished and slot 2 still affordable, the same conditions that caused the
    // return. If it were not limited to once, these steps would swing between the two stages.
    t.step(3);
    EXPECT_EQ(stage(), "NextStage");
}

// ---- the pointer's arithmetic, on a 1080 x 1920 screen ----

TEST(IndicatorPointerHelper, ArrowPositionsAndAngles) {
    // Centre is half the screen and bounds is 0.9 of that half, so the arrow's area runs from 54
    // to 1026 across and from 96 to 1824 up.
    const eng::Vec3 centre(540, 960, 0), bounds(486, 864, 0);
    EXPECT_EQ(centre, eng::Vec3(0.5f * 1080, 0.5f * 1920, 0));
    EXPECT_EQ(bounds, eng::Vec3(0.5f * 1080 * 0.9f, 0.5f * 1920 * 0.9f, 0));
    struct Case {
        // Projected holds the target's screen point in pixels with its depth in z, where a
        // negative depth means behind the camera.
        eng::Vec3 projected;
        eng::Vec2 arrow;
        float degrees;
    };
    // Row two lies (160, 2040) from the centre, a slope of 12.75; y stops at 864, so x is 864 /
    // 12.75 = 67.76 and the arrow sits at (607.76, 1824). Row three lies (960, 440) away; x stops
    // at 486 and y becomes 222.75. Row four is behind the camera, so its offset (-440, -860) is
    // turned round to (440, 860) before it is cut at the top edge.
    const Case cases[] = {
        {{2000, 960, 5}, {1026, 960}, 0.0f},
        {{700, 3000, 5}, {607.76f, 1824}, 85.52f},
        {{1500, 1400, 5}, {1026, 1182.75f}, 24.62f},
        {{100, 100, -5}, {982.05f, 1824}, 62.9f},
    };
    for (const Case& c : cases) {
        // The call overwrites the position it is given, so it works on a copy of the row.
        eng::Vec3 p = c.projected;
        float angle = 0.0f;
        game::IndicatorPointerHelper::GetArrowIndicatorPositionAndAngle(p, angle, centre, bounds);
        EXPECT_NEAR(p.x, c.arrow.x, 0.05f);
        EXPECT_NEAR(p.y, c.arrow.y, 0.05f);
        EXPECT_EQ(p.z, 0.0f);
        // The helper returns radians while the table is in degrees.
        EXPECT_NEAR(angle * 180.0f / 3.14159265f, c.degrees, 0.05f);
    }
}

// Visible means strictly inside: x of 0 or 1080, y of 1920 and a depth of 0 all fail. The last two
// points share the pixel of the visible one, so there depth alone decides.
TEST(IndicatorPointerHelper, TheScreensEdgesCountAsOffScreen) {
    const eng::Vec2 screen(1080, 1920);
    using H = game::IndicatorPointerHelper;
    EXPECT_TRUE(H::IsTargetVisible(eng::Vec3(540, 960, 5), screen));
    EXPECT_FALSE(H::IsTargetVisible(eng::Vec3(0, 500, 5), screen));
    EXPECT_FALSE(H::IsTargetVisible(eng::Vec3(1080, 500, 5), screen));
    EXPECT_FALSE(H::IsTargetVisible(eng::Vec3(540, 1920, 5), screen));
    EXPECT_FALSE(H::IsTargetVisible(eng::Vec3(540, 960, -5), screen));
    EXPECT_FALSE(H::IsTargetVisible(eng::Vec3(540, 960, 0), screen));
}

}  // namespace

namespace {

TEST(IndicatorPointer, ShowsTheArrowOnlyWhileTheTargetIsOffScreen) {
    ::test::TestEngine t{false};
    eng::ChannelRegistry::clearAll();
    t.start();
    eng::GameObject* cam = eng::GameObject::create("Camera");
    cam->addComponent<eng::Camera>();
    eng::GameObject* target = eng::GameObject::create("Target");
    // Straight ahead of the default camera, so the target projects to the middle of the screen.
    target->transform().setPosition(eng::Vec3(0, 0, 10));
    eng::GameObject* p = eng::GameObject::create("Pointer");
    auto* pointer = p->addComponent<game::IndicatorPointer>();
    // The arrow is a child, so it can be hidden while the pointer's own object goes on updating
    // and can show it again.
    eng::GameObject* arrow = eng::GameObject::create("Arrow", &p->transform());
    pointer->pointerRectTransform = &eng::RectTransform::of(*arrow);
    int reached = 0;
    game::IndicatorPointer::OnReachedTarget.join(nullptr, "count", [&] { ++reached; });

    t.step();  // no target yet: nothing shown
    EXPECT_FALSE(arrow->activeSelf());
    pointer->target = &target->transform();
    t.step();
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(reached, 1);

    // Only x changes, so the target leaves through the right edge at mid height. That is why the
    // arrow is expected at y 960 with no turn, and why the reached count stays at 1.
    target->transform().setPosition(eng::Vec3(100, 0, 10));  // far to the right
    t.step();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(reached, 1);
    // The whole arrow (100 px here) inside the inset edge at x 1026: its centre 50 px in.
    const eng::Rect drawn = eng::RectTransform::of(*arrow).screenRect();
    EXPECT_NEAR(drawn.center().x, 976.0f, 0.01f);
    EXPECT_NEAR(drawn.center().y, 960.0f, 0.01f);
    EXPECT_NEAR(drawn.max().x, 1026.0f, 0.01f);
    EXPECT_NEAR(p->transform().eulerAngles().z, 0.0f, 0.01f);
}

// The game's own pointer: the arrow graphic is drawn centred on the point the pointer computes,
// turned about its middle, wholly inside the inset rectangle and below the HUD's top band (it
// used to hang off its corner pivot, ~53 px beside the point and mostly off screen to the right).
TEST(IndicatorPointer, TheGamesArrowIsDrawnOnItsPointInsideTheInsetAndBelowTheHud) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    game::UIService::Instance->uiManager->OnStartBtnClicked();  // the HUD shows
    auto& machine = game::GameFlowService::Instance->tutiralStateMachine.require();
    machine.setEnabled(false);  // the test points the arrow itself
    game::IndicatorPointer& pointer = machine.indicatorPointer.require();
    pointer.gameObject().setActive(true);
    eng::GameObject* target = eng::GameObject::create("Target");
    pointer.target = &target->transform();
    const eng::Vec2 screen = eng::Screen::size();
    // A margin of 0.05 on each side leaves the same rectangle as half extents of 0.9 about the
    // centre, taken from the actual screen size.
    const eng::Rect inset{0.05f * screen.x, 0.05f * screen.y, 0.9f * screen.x, 0.9f * screen.y};
    const eng::Vec3 player = test::playerPosition();
    struct Case {
        const char* where;
        // World offset from the player: x runs to the right of the screen and z up it. The degree
        // ranges are wide, as the exact angle is checked against the drawn position further down.
        eng::Vec3 offset;
        float fromDegrees, toDegrees;  // where the arrow points
    } cases[] = {
        {"right", {60, 0, 0}, -30, 30}, {"up", {0, 0, 150}, 60, 120}, {"up and right", {40, 0, 90}, 10, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        target->transform().setPosition(player + c.offset);
        t.step(2);
        const float hudBottom = pointer._hudBand.require().screenRect().y;
        // The HUD band reaches below the top of the inset, so it is the tighter limit there and
        // the last bounds check is not covered by the one before it.
        EXPECT_LT(hudBottom, inset.max().y);
        eng::RectTransform& arrow = pointer.pointerRectTransform.require();
        ASSERT_TRUE(arrow.gameObject().activeInHierarchy());
        // The picture fills the circle inside the arrow's square, whichever way it is turned.
        eng::Vec2 corners[4];
        arrow.screenCorners(corners);
        // Corners 0 and 2 are opposite, so their midpoint is the centre at any rotation. Half the
        // side from 0 to 1 is the radius of the circle inside the square.
        const eng::Vec2 centre = 0.5f * (corners[0] + corners[2]);
        const float r = 0.5f * glm::length(corners[1] - corners[0]);
        // An arrow shrunk to nothing would pass all the bounds checks below, so its size is
        // checked first.
        EXPECT_GT(r, 30.0f);
        const eng::Vec2 at(pointer.transform().position());
        EXPECT_NEAR(glm::length(centre - at), 0.0f, 0.5f) << "drawn on its point";
        EXPECT_GE(centre.x - r, inset.x - 0.5f);
        EXPECT_GE(centre.y - r, inset.y - 0.5f);
        EXPECT_LE(centre.x + r, inset.max().x + 0.5f);
        EXPECT_LE(centre.y + r, inset.max().y + 0.5f);
        EXPECT_LE(centre.y + r, hudBottom + 0.5f) << "below the HUD";
        // On the line from the screen's centre towards the target, turned along it.
        const eng::Vec2 away = at - screen * 0.5f;
        const float degrees = glm::degrees(std::atan2(away.y, away.x));
        float turned = pointer.transform().eulerAngles().z;
        // Euler angles may come as 0 to 360 while atan2 gives -180 to 180; a turn of 350 becomes
        // -10 so that the two can be compared.
        if (turned > 180.0f) turned -= 360.0f;
        EXPECT_NEAR(turned, degrees, 0.5f);
        // The check above only shows that turn and position agree with each other. The range ties
        // both to the side where the target really is.
        EXPECT_GE(turned, c.fromDegrees);
        EXPECT_LE(turned, c.toDegrees);
    }
}

}  // namespace
