// The HUD and the panels of the game scene: the coin counter's count-up, the health bar, the
// tap to start, the store fade, the win count-up; and the two small animators on fixtures.
#include <gtest/gtest.h>

#include <functional>

#include "carry/StackController.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/Services.h"
#include "goblins/EnemyAI.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/Text.h"
#include "player/TriggerPlayer.h"
#include "presentation/HudController.h"
#include "presentation/ImageAnimator.h"
#include "presentation/ScaleAnim.h"
#include "presentation/UiManager.h"
#include "presentation/UiTapToStart.h"
#include "support/GameScene.h"
#include "support/Play.h"

using namespace game;

namespace {

// Each test begins one frame into the game scene, with the start panel still up and the round not
// started.
struct Hud : ::testing::Test {
    test::GameScene t;
    void SetUp() override {
        t.start(test::GameScene::kAllLevels);
        t.step();
    }
    UiManager& ui() { return UIService::Instance->uiManager.require(); }
    std::string counter() { return ui().txtCollectibleCoin->text(); }
    float storeAlpha() { return ui()._canvasGroup->alpha(); }
};

TEST_F(Hud, TheCoinCounterReadsNumberAndX) {
    // 1234 gets no thousands separator and 120 keeps its last zero. The shorter text comes after
    // the longer one, so a digit left over from 1234 would show.
    const std::pair<int, const char*> cases[] = {{0, "0x"}, {1234, "1234x"}, {120, "120x"}};
    for (const auto& [coins, text] : cases) {
        ui().SetText(coins);
        EXPECT_EQ(counter(), text);
    }
}

TEST_F(Hud, TheCounterCountsUpToTheNewTotalInHalfASecond) {
    // The total and the text are set together, so the count-up has a known place to start from:
    // 100, both stored and shown.
    ui().collectablesCount = 100;
    ui().SetText(100);
    StackController& stack = GameFlowService::Instance->StackController.require();
    stack.AdedMoney(50);
    // Takes the new total, 100 + 50, and not the coins to add. It also clears the stack's waiting
    // coins at once, before the first frame of the count.
    ui().AddCollectibleCoin(150);
    EXPECT_EQ(counter(), "100x");
    EXPECT_EQ(stack.AdedMoney(), 0) << "the waiting coins are being shown now";
    int last = 100;
    for (int f = 0; f < 29; ++f) {  // a little under 0.5 s
        t.step();
        const std::string text = counter();
        ASSERT_EQ(text.back(), 'x');
        const int shown = std::stoi(text);
        EXPECT_GE(shown, last);
        EXPECT_LT(shown, 150);
        last = shown;
        EXPECT_EQ(ui().CollectibleCount(), 100) << "the total settles only when the count ends";
    }
    EXPECT_GT(last, 130);
    // 31 frames in all, about 0.517 s, just past the end of the count.
    t.step(2);
    EXPECT_EQ(counter(), "150x");
    EXPECT_EQ(ui().CollectibleCount(), 150);
}

TEST_F(Hud, TheHealthBarFallsWithEveryAttackAndShowsEmptyBelowZero) {
    eng::Image& bar = ui()._healthBar.require();
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    // 1 - 0.3 - 0.3 leaves 0.4. The next hit of 0.6 takes the health itself to -0.2, as it is not
    // held at zero; only the bar's fill stops at 0.
    EnemyAI::OnEnemyAttack.raise(0.3f);
    EnemyAI::OnEnemyAttack.raise(0.3f);
    EXPECT_NEAR(bar.fillAmount(), 0.4f, 1e-6f);
    EnemyAI::OnEnemyAttack.raise(0.6f);
    EXPECT_NEAR(eng::findObjectOfType<HudController>()->_health, -0.2f, 1e-6f);
    EXPECT_EQ(bar.fillAmount(), 0.0f);
}

TEST_F(Hud, ATapAnywhereStartsTheRoundOnce) {
    int started = 0;
    GameFlowService::Instance->gameEvents->OnGameStarted.join(nullptr, "test", [&] { ++started; });
    EXPECT_TRUE(ui().startPanel->activeSelf());
    EXPECT_FALSE(ui().hudPanel->activeSelf());
    // The first tap hides the start panel, so the second must find nothing left to start. Press
    // and release each get a frame of their own.
    for (int tap = 0; tap < 2; ++tap) {
        t.backend().pointerDown(eng::Vec2(900.0f, 1500.0f + 100.0f * static_cast<float>(tap)));
        t.step();
        t.backend().pointerUp(eng::Vec2(900.0f, 1500.0f));
        t.step();
    }
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(ui().startPanel->activeSelf());
    EXPECT_TRUE(ui().hudPanel->activeSelf());
}

// Nothing plays behind the start panel: any press starts the round (a key, a gamepad's button
// or stick, any mouse button: also beside the canvas on a wide window, where the tap area is
// not under the pointer), and the player moves only once it has started.
TEST(StartPanel, AnyPressStartsTheRound) {
    using eng::GamepadButton;
    using eng::KeyCode;
    struct Case {
        const char* what;
        std::function<void(eng::HeadlessBackend&)> press;
    } cases[] = {
        {"the D key", [](eng::HeadlessBackend& b) { b.pressKey(KeyCode::D); }},
        {"Enter", [](eng::HeadlessBackend& b) { b.pressKey(KeyCode::Enter); }},
        {"a gamepad button", [](eng::HeadlessBackend& b) { b.pressGamepadButton(GamepadButton::South); }},
        {"a gamepad stick", [](eng::HeadlessBackend& b) { b.setGamepadStick(eng::Vec2(0.0f, 1.0f)); }},
        {"the right mouse button",
         [](eng::HeadlessBackend& b) {
             b.pointerDown(eng::Vec2(900, 1500), eng::kMousePointerId, eng::kMouseRight);
         }},
    };
    // A started round has put its start panel away, so every case needs a fresh scene.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameScene t;
        t.start(test::GameScene::kAllLevels);
        t.step(2);
        UiManager& ui = UIService::Instance->uiManager.require();
        int started = 0;
        GameFlowService::Instance->gameEvents->OnGameStarted.join(nullptr, "test", [&] { ++started; });
        // The gamepad is announced before the press, and the single step below has to handle both.
        t.backend().queueInput(eng::InputEvent::gamepadConnected(true));
        c.press(t.backend());
        t.step();
        EXPECT_EQ(started, 1);
        EXPECT_FALSE(ui.startPanel->activeSelf());
        EXPECT_TRUE(ui.hudPanel->activeSelf());
    }
}

TEST(StartPanel, UntilTheRoundStartsThePlayerStandsWhateverTheStick) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step(2);
    UiManager& ui = UIService::Instance->uiManager.require();
    // Input that reaches nothing on the panel (its tap area out of the way) leaves the round
    // where it is: the joystick may be pushed, the player stands and sells nothing.
    eng::findObjectOfType<UiTapToStart>()->gameObject().setActive(false);
    const eng::Vec3 at = test::playerPosition();
    test::stick(eng::Vec2(0.0f, 1.0f));
    t.run(1.0);
    EXPECT_TRUE(ui.startPanel->activeSelf());
    EXPECT_NEAR(glm::length(test::playerPosition() - at), 0.0f, 1e-4f);
    // With the tap area switched off the round is started by a direct call. The stick is still
    // pushed from before, so the player sets off without new input.
    ui.OnStartBtnClicked();
    t.run(1.0);
    test::releaseStick();
    EXPECT_GT(test::playerPosition().z - at.z, 3.0f);
}

TEST_F(Hud, TheStoreFadesInAtTheShopAndOutWhenLeft) {
    TriggerPlayer::OnExitShopArea.raise();  // leaving while it is hidden does nothing
    t.step();
    EXPECT_FALSE(ui()._store->activeSelf());

    // A quick fade: a quarter of a second each way.
    TriggerPlayer::OnShopAreaTriggered.raise();
    EXPECT_TRUE(ui()._store->activeSelf());
    // Half of the quarter second, so an alpha near 0.5. One frame moves it by about 0.07, hence
    // the wide tolerance.
    t.run(0.125);
    const float half = storeAlpha();
    EXPECT_NEAR(half, 0.5f, 0.1f);
    TriggerPlayer::OnExitShopArea.raise();  // half way in: out from where it is
    t.step();
    EXPECT_LT(storeAlpha(), half);
    // About 0.22 s into the fade out and still active, though it began at half alpha. The fade
    // takes its full quarter second from wherever it starts; at the speed of a full fade it would
    // have ended after 0.125 s.
    t.run(0.2);
    EXPECT_TRUE(ui()._store->activeSelf());
    // Now about 0.32 s, past the end. The store object is switched off only once the fade is over,
    // not when the player leaves.
    t.run(0.1);
    EXPECT_EQ(storeAlpha(), 0.0f);
    EXPECT_FALSE(ui()._store->activeSelf());

    TriggerPlayer::OnShopAreaTriggered.raise();
    t.run(0.3);
    EXPECT_EQ(storeAlpha(), 1.0f);
    EXPECT_TRUE(ui()._store->activeSelf());
}

TEST_F(Hud, TheWinPanelCountsTheCoinsUp) {
    ui().collectablesCount = 6;
    ui().ShowWinPanel();
    // Each change of the text with the time it was first seen. The text is read before the step,
    // so "1x" must be there as soon as the panel is shown; a leftover text or a "0x" would make a
    // seventh entry.
    std::vector<std::pair<double, std::string>> seen;
    // 200 frames are about 3.3 s. The sixth coin is due at 2.5 s, which leaves room to catch a
    // count that runs past 6.
    for (int f = 0; f < 200; ++f) {
        const std::string text = ui().txtWinCollectible->text();
        if (seen.empty() || seen.back().second != text) seen.push_back({eng::Time::timeAsDouble(), text});
        t.step();
    }
    ASSERT_EQ(seen.size(), 6u);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(seen[static_cast<std::size_t>(n - 1)].second, std::to_string(n) + "x");
        if (n > 1) {
            // 0.02 s is a little more than one frame, the finest the change can be timed.
            EXPECT_NEAR(
                seen[static_cast<std::size_t>(n - 1)].first - seen[static_cast<std::size_t>(n - 2)].first,
                0.5, 0.02);
        }
    }
}

TEST_F(Hud, ALargeWinCountStillTakesAboutThreeSeconds) {
    // At half a second a coin this would take 500,000 s, so a large count has to move in bigger
    // steps. Two of the three seconds give about 666,667, inside the bounds below.
    ui().collectablesCount = 1000000;
    ui().startRoutine(ui().UpdateWinCollectibles());
    t.run(2.0);
    const int midway = std::stoi(ui().txtWinCollectible->text());
    EXPECT_GT(midway, 600000);
    EXPECT_LT(midway, 700000);
    t.run(1.05);
    EXPECT_EQ(ui().txtWinCollectible->text(), "1000000x");
}

struct Animators : ::testing::Test {
    test::TestEngine t{false};
    void SetUp() override { t.start(); }
};

TEST_F(Animators, TheFrameAnimationPlaysTwiceAndHidesItself) {
    GameObject* go = GameObject::create("flash");
    auto* image = go->addComponent<eng::Image>();
    std::vector<eng::SpritePtr> frames;
    for (int i = 0; i < 10; ++i)
        frames.push_back(eng::ProceduralSprites::white(2));
    // Switched off before the animator is added, so its image and sprites are filled in before it
    // is first enabled.
    go->setActive(false);
    auto* animator = go->addComponent<ImageAnimator>();
    animator->_image = image;
    animator->_sprites = frames;
    t.step();
    // Index of the sprite now shown, or -1 if it is none of these. The ten sprites look alike and
    // are told apart by pointer alone.
    auto frame = [&] {
        for (int i = 0; i < 10; ++i)
            if (image->sprite() == frames[static_cast<std::size_t>(i)]) return i;
        return -1;
    };
    // Hundredths of a second, so step counts read as time. Ten sprites in 0.5 s are 0.05 s each,
    // and the last one, index 9, begins at step 45.
    constexpr double dt = 0.01;
    go->setActive(true);
    EXPECT_EQ(frame(), 0);
    t.step(45, dt);
    EXPECT_EQ(frame(), 9);  // 0.45 s
    t.step(5, dt);
    EXPECT_EQ(frame(), 0);  // 0.5 s: again from the first
    // 149 steps since it was enabled, 1.49 s: the object must still be active, and the very next
    // step switches it off.
    t.step(99, dt);
    EXPECT_TRUE(go->activeSelf());
    t.step(1, dt);
    EXPECT_FALSE(go->activeSelf());  // 1.5 s after it was enabled

    go->setActive(true);  // every activation plays it again
    EXPECT_EQ(frame(), 0);
    // The same 150 steps as the first time, so no time or pass count is carried over from the
    // earlier run.
    t.step(150, dt);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(Animators, ThePulseGoesToItsScaleAndBackForEver) {
    GameObject* go = GameObject::create("label");
    auto* pulse = go->addComponent<ScaleAnim>();
    // Half a second each way, so a full pulse from 1 to 1.2 and back lasts one second, or 60
    // frames.
    pulse->_duration = 0.5f;
    pulse->_targetScale = eng::Vec3(1.2f);
    t.step();    // starts, and moves in its first frame
    t.step(29);  // 0.5 s
    EXPECT_NEAR(go->transform().localScale().x, 1.2f, 1e-4f);
    t.step(30);
    EXPECT_NEAR(go->transform().localScale().x, 1.0f, 1e-4f);
    // 6.25 s since the start: six whole pulses and a quarter, which is halfway up, so 1.1. The
    // tween is still registered, as it has no last pulse.
    t.run(5.25);
    EXPECT_NEAR(go->transform().localScale().x, 1.1f, 0.01f);
    EXPECT_TRUE(eng::Tweens::isTweening(*go));
}

}  // namespace
