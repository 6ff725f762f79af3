// The game's sounds in the scene: each channel of the game plays its sound through the table,
// the ambient loop runs on the ambient group, the door creaks as it opens; and the synthesised
// clips are short, clean and unlike each other.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "carry/StackController.h"
#include "content/sounds/GameSounds.h"
#include "core/PrefKeys.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/Synth.h"
#include "platform/storage/Prefs.h"
#include "player/TriggerHammer.h"
#include "player/TriggerPlayer.h"
#include "presentation/SfxManager.h"
#include "store/StoreController.h"
#include "support/GameScene.h"
#include "world/LevelProgress.h"

namespace {
using eng::AudioEngine;

struct SceneSounds : ::testing::Test {
    test::GameScene t;
    void SetUp() override {
        t.start(test::GameScene::kAllLevels);
        t.step(2);
    }
    // The one-time sounds playing now (the ambient loop aside).
    std::vector<std::string> cues() {
        std::vector<std::string> out;
        for (auto& v : AudioEngine::get().voices())
            if (v.clip != "ambient") out.push_back(v.clip);
        return out;
    }
};

TEST_F(SceneSounds, AmbientLoopsOnTheAmbientGroupFromTheStart) {
    auto voices = AudioEngine::get().voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "ambient");
    EXPECT_EQ(voices[0].group, "Master/Ambient");
    EXPECT_TRUE(voices[0].loop);
    EXPECT_GT(voices[0].gain, 0.0f);
    EXPECT_EQ(AudioEngine::get().mixer().getFloat("Volume"), 0.0f);  // a fresh install is audible
}

TEST_F(SceneSounds, HeadlessTheLoopRunsWithoutBeingSynthesised) {
    auto* table = eng::findObjectOfType<game::SfxManager>();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->Find("ambient"), nullptr);
    EXPECT_TRUE(AudioEngine::get().isClipPlaying("ambient"));
    EXPECT_FALSE(table->Find("ambient")->Clip->hasSamples()) << "no device hears it";
}

TEST_F(SceneSounds, EachGameChannelPlaysItsSound) {
    eng::GameObject* body = eng::GameObject::create("Body");
    struct Case {
        const char* sound;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"hit", [] { game::TriggerHammer::OnEnemytriggered.raise(); }},
        {"pop", [body] { game::TriggerPlayer::OnCollected.raise(body); }},
        {"coin", [] { game::StackController::OnReachedShop.raise(1); }},
        {"squeeze", [] { game::StackController::OnReachedJuiceMaker.raise(1); }},
        {"buy", [] { game::StoreController::OnBuyItem[0].raise(); }},
        {"buy", [] { game::StoreController::OnBuyItem[1].raise(); }},
        {"buy", [] { game::StoreController::OnBuyItem[2].raise(); }},
        {"level", [] { game::LevelProgress::OnFinishedLvl.raise(2); }},
    };
    for (const Case& c : cases) {
        for (auto& v : AudioEngine::get().voices())
            if (v.clip != "ambient") AudioEngine::get().stopVoice(v.id);
        c.raise();
        EXPECT_EQ(cues(), std::vector<std::string>{c.sound}) << c.sound;
        for (auto& v : AudioEngine::get().voices())
            if (v.clip == c.sound) {
                EXPECT_EQ(v.group, "Master/Effects");
            }
    }
}

TEST_F(SceneSounds, BottlesClinkOnlyWhenTheJuiceMakerHasSomeToHandOver) {
    game::TriggerPlayer::OnJuiceAreaTriggeerd.raise();
    EXPECT_TRUE(cues().empty());  // nothing waiting
    eng::Prefs::setInt(game::PrefKeys::GENERATEDJUICE, 3);
    eng::Prefs::setInt(game::PrefKeys::COLLECTEDGOBLIN, 1);
    game::TriggerPlayer::OnJuiceAreaTriggeerd.raise();
    EXPECT_TRUE(cues().empty());  // goblins on board: the bottles stay
    eng::Prefs::setInt(game::PrefKeys::COLLECTEDGOBLIN, 0);
    game::TriggerPlayer::OnJuiceAreaTriggeerd.raise();
    EXPECT_EQ(cues(), std::vector<std::string>{"bottle"});
}

TEST_F(SceneSounds, TheGateCreaksWhenItStartsToOpenNotWhenItCloses) {
    eng::GameObject* gate = eng::World::current().findObject("Gate");
    ASSERT_NE(gate, nullptr);
    auto* animator = gate->getComponent<eng::Animator>();
    animator->setBool("Open", true);
    t.step();
    EXPECT_EQ(cues(), std::vector<std::string>{"door"});
    t.run(1.0);
    animator->setBool("Open", false);
    t.run(1.0);
    EXPECT_TRUE(cues().empty());
}

TEST_F(SceneSounds, SoundOffSilencesEverythingThroughTheMaster) {
    game::TriggerHammer::OnEnemytriggered.raise();
    eng::Prefs::setInt(game::PrefKeys::SOUND_STATE, 0);
    eng::SceneManager::loadScene("All Levels");
    t.step(2);
    EXPECT_EQ(AudioEngine::get().mixer().getFloat("Volume"), -80.0f);
    for (auto& v : AudioEngine::get().voices())
        EXPECT_EQ(v.gain, 0.0f) << v.clip;
}

// Measures of a clip that the ear agrees with: how bright it is (zero crossings per second),
// how hard its edges are (largest step between samples), and how it starts and ends.
struct Measure {
    double seconds, peak, crossingsPerSecond, largestStep, first, last;
};
Measure measure(const eng::AudioClip& c) {
    const auto& s = c.samples();
    Measure m{c.length(), c.peak(), 0, 0, std::abs(s.front()), std::abs(s.back())};
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        m.largestStep = std::max(m.largestStep, static_cast<double>(std::abs(s[i] - s[i - 1])));
        if ((s[i] >= 0.0f) != (s[i - 1] >= 0.0f)) ++crossings;
    }
    m.crossingsPerSecond = crossings / m.seconds;
    return m;
}

TEST(GameSounds, ShortCleanAndUnlikeEachOther) {
    std::map<std::string, Measure> m;
    for (auto name : content::gameSoundNames()) {
        auto clip = content::makeGameSound(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        m[std::string(name)] = measure(*clip);
    }
    for (auto& [name, x] : m) {
        EXPECT_LE(x.peak, 0.9) << name;  // headroom: nothing clips when a few overlap
        EXPECT_GE(x.peak, 0.3) << name;
        EXPECT_LT(x.largestStep, 0.3) << name;  // no square edges, no clicks
        if (name == "ambient") continue;
        EXPECT_LE(x.seconds, 1.0) << name;  // cues are short
        EXPECT_LT(x.first, 0.01) << name;   // they start and end in silence
        EXPECT_LT(x.last, 0.01) << name;
    }
    // The thump is the darkest, the glass the brightest, the pop the shortest.
    for (auto& [name, x] : m) {
        if (name != "hit") {
            EXPECT_GT(x.crossingsPerSecond, m["hit"].crossingsPerSecond) << name;
        }
        if (name != "bottle") {
            EXPECT_LT(x.crossingsPerSecond, m["bottle"].crossingsPerSecond) << name;
        }
        if (name != "pop") {
            EXPECT_GT(x.seconds, m["pop"].seconds) << name;
        }
    }
}

TEST(GameSounds, EachRecipeIsAsLongAsItSaysItIs) {
    for (const content::GameSound& g : content::gameSounds())
        EXPECT_EQ(g.make().size(), eng::synth::framesFor(g.seconds)) << g.name;
}

TEST(GameSounds, TheAmbientLoopWrapsWithoutASeam) {
    auto clip = content::makeAmbientSound();
    const auto& s = clip->samples();
    EXPECT_NEAR(clip->length(), 4.0, 1e-3);
    // The jump from the last sample back to the first is no larger than the steps inside.
    EXPECT_LT(std::abs(s.back() - s.front()), measure(*clip).largestStep);
}

}  // namespace
