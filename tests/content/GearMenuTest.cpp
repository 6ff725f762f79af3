// The gear menu: opened by its button or Escape, the sound and vibration switches (stored, so
// they survive a restart), and "Reset progress" behind its confirm step.
#include <gtest/gtest.h>

#include "content/GearMenu.h"
#include "core/GameFlowService.h"
#include "core/PrefKeys.h"
#include "platform/audio/AudioEngine.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/TriggerHammer.h"
#include "support/GameScene.h"

namespace {
using content::GearMenu;
using eng::Prefs;
using game::PrefKeys;

eng::Transform* findDeep(eng::Transform& t, std::string_view name) {
    if (t.gameObject().name() == name) return &t;
    for (int i = 0; i < t.childCount(); ++i)
        if (eng::Transform* hit = findDeep(*t.child(i), name)) return hit;
    return nullptr;
}

struct Gear : ::testing::Test {
    test::TempDir data;
    std::optional<test::GameScene> t;
    GearMenu* menu = nullptr;

    void SetUp() override { boot(); }
    // A run of the game on the same data (a restart when called again).
    void boot() {
        t.reset();
        t.emplace(data.path());
        t->start(test::GameScene::kAllLevels);
        t->step(2);
        menu = eng::findObjectOfType<GearMenu>();
        ASSERT_NE(menu, nullptr);
        // The gear sits on the HUD, which the start panel's tap brings up.
        t->backend().pointerDown(eng::Vec2(540, 960));
        t->step();
        t->backend().pointerUp(eng::Vec2(540, 960));
        t->step();
    }
    eng::GameObject& part(const char* name) {
        eng::Transform* found = findDeep(menu->transform(), name);
        if (!found)  // the gear button sits on the HUD
            if (eng::GameObject* go = eng::World::current().findObject(name)) found = &go->transform();
        EXPECT_NE(found, nullptr) << name;
        return found->gameObject();
    }
    // A tap through the input path, at the middle of a UI element.
    void tap(const char* name) {
        const eng::Vec2 at = eng::RectTransform::of(part(name)).screenRect().center();
        t->backend().pointerDown(at);
        t->step();
        t->backend().pointerUp(at);
        t->step();
    }
    void press(eng::KeyCode key) {
        t->backend().pressKey(key);
        t->step();
        t->backend().releaseKey(key);
        t->step();
    }
    std::string label(const char* button) {
        return part(button).transform().find("Text")->gameObject().getComponent<eng::Text>()->text();
    }
    float volumeDb() { return eng::AudioEngine::get().mixer().getFloat("Volume").value_or(99.0f); }
};

TEST_F(Gear, TheGearButtonAndEscapeOpenItAndTapsBehindItNeverReachTheJoystick) {
    EXPECT_FALSE(menu->IsOpen());
    tap("GearButton");
    EXPECT_TRUE(menu->IsOpen());
    // A finger going down on the dimmed screen belongs to the menu.
    t->backend().pointerDown(eng::Vec2(540, 150));
    t->step();
    const eng::Finger* finger = eng::InputSystem::get().finger(0);
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->startedOverUi);
    t->backend().pointerUp(eng::Vec2(540, 150));
    t->step();
    press(eng::KeyCode::Escape);
    EXPECT_FALSE(menu->IsOpen());
    press(eng::KeyCode::Escape);
    EXPECT_TRUE(menu->IsOpen());
    tap("CloseButton");
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(Gear, SwitchesStartOnAndTheSoundSwitchSilencesAtOnce) {
    tap("GearButton");
    EXPECT_EQ(label("SoundButton"), "Sound: On");
    EXPECT_EQ(label("VibrationButton"), "Vibration: On");
    EXPECT_FLOAT_EQ(volumeDb(), 0.0f);
    tap("SoundButton");
    EXPECT_EQ(label("SoundButton"), "Sound: Off");
    EXPECT_FLOAT_EQ(volumeDb(), -80.0f);
    EXPECT_EQ(Prefs::getInt(PrefKeys::SOUND_STATE, 9), 0);
    tap("SoundButton");
    EXPECT_FLOAT_EQ(volumeDb(), 0.0f);
    EXPECT_EQ(Prefs::getInt(PrefKeys::SOUND_STATE), 1);
}

TEST_F(Gear, SettingsSurviveARestart) {
    tap("GearButton");
    tap("SoundButton");
    tap("VibrationButton");
    boot();
    EXPECT_FLOAT_EQ(volumeDb(), -80.0f);
    menu->Open();
    EXPECT_EQ(label("SoundButton"), "Sound: Off");
    EXPECT_EQ(label("VibrationButton"), "Vibration: Off");
}

TEST_F(Gear, AHitRumblesTheGamepadOnlyWhileVibrationIsOn) {
    auto& input = eng::InputSystem::get();
    game::TriggerHammer::OnEnemytriggered.raise();
    auto rumble = input.takeRumble();
    ASSERT_TRUE(rumble.has_value());
    EXPECT_GT(rumble->strength, 0.0f);
    EXPECT_LE(rumble->seconds, 0.2f);  // brief
    menu->ToggleVibration();
    game::TriggerHammer::OnEnemytriggered.raise();
    EXPECT_FALSE(input.takeRumble().has_value());
    EXPECT_EQ(Prefs::getInt(PrefKeys::VIBRATION_STATE, 9), 0);
}

TEST_F(Gear, ResetAsksFirstThenWipesTheProgressButKeepsTheSwitches) {
    Prefs::setInt(PrefKeys::LEVEL, 3);
    Prefs::setInt(PrefKeys::COIN, 50);
    menu->ToggleSound();  // off: a setting, not progress
    tap("GearButton");
    tap("ResetButton");
    EXPECT_TRUE(menu->IsConfirming());
    press(eng::KeyCode::Escape);  // backs out of the question, not out of the menu
    EXPECT_FALSE(menu->IsConfirming());
    EXPECT_TRUE(menu->IsOpen());
    tap("ResetButton");
    tap("CancelButton");
    EXPECT_FALSE(menu->IsConfirming());
    EXPECT_EQ(Prefs::getInt(PrefKeys::LEVEL), 3);

    const auto firstFlow = game::GameFlowService::Instance->instanceId();
    tap("ResetButton");
    tap("ConfirmButton");
    t->step(2);
    EXPECT_NE(game::GameFlowService::Instance->instanceId(), firstFlow);  // the game scene again
    EXPECT_EQ(Prefs::getInt(PrefKeys::LEVEL), 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::COIN), 0);
    EXPECT_EQ(Prefs::getInt(PrefKeys::SOUND_STATE, 9), 0);
    EXPECT_EQ(Prefs::getInt(PrefKeys::VIBRATION_STATE, 9), 1);
    EXPECT_FLOAT_EQ(volumeDb(), -80.0f);
    menu = eng::findObjectOfType<GearMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsOpen());
}

}  // namespace
