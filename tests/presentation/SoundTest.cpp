// The sound table and the mixer controller: the master volume for each stored sound setting,
// plays by name and index, the timed fade, and what an unknown name or index does.
#include <gtest/gtest.h>

#include <optional>

#include "content/sounds/GameSounds.h"
#include "core/PrefKeys.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/Synth.h"
#include "platform/storage/Prefs.h"
#include "presentation/MixerController.h"
#include "presentation/SfxManager.h"
#include "support/TestEngine.h"

namespace {
using game::SfxManager;
using game::Sounds;

// The clip is a 440 Hz tone, five seconds long unless told otherwise. That outlasts the 3.1 s the
// timed fade test runs, so a source that has stopped there was stopped by the fade and not by the
// end of its clip.
Sounds entry(const std::string& name, const std::string& clip, float volume, float seconds = 5.0f) {
    Sounds s;
    s.name = name;
    s.Clip = eng::synth::makeClip(clip, eng::synth::tone(440.0f, seconds));
    s.Volume = volume;
    return s;
}

struct SoundFixture : ::testing::Test {
    std::optional<test::TestEngine> t;
    SfxManager* sfx = nullptr;

    void SetUp() override { boot(std::nullopt); }

    // A fresh engine whose store holds this sound state (none: never stored), and the table.
    void boot(std::optional<int> storedState, std::vector<Sounds> table = {entry("tone", "tone", 0.8f)}) {
        // The old engine goes before the statics are reset, and the new one is built after. SetUp
        // has already booted once, so a test that calls boot() again with its own table replaces a
        // running engine.
        t.reset();
        eng::StaticReset::resetAll();
        t.emplace(false);
        t->start();
        // Stored before the controller is added, so the setting is in place when the controller
        // looks for it.
        if (storedState) eng::Prefs::setInt(game::PrefKeys::SOUND_STATE, *storedState);
        // Holds the new components back until the end of this function, so masterMixer and
        // soundsArray are filled in before they wake. Without it the controller would report a
        // missing mixer as soon as it is added, as the test with the bare object shows.
        eng::BuildBatch batch;
        eng::AudioMixer& mixer = eng::AudioEngine::get().mixer();
        content::configureGameMixer(mixer);
        eng::GameObject* go = eng::GameObject::create("Sound");
        go->addComponent<game::MixerController>()->masterMixer = &mixer;
        sfx = go->addComponent<SfxManager>();
        sfx->soundsArray = std::move(table);
    }
    // A mixer without this parameter reads as 99, which matches neither of the levels expected
    // here (0 and -80).
    float volumeDb() { return eng::AudioEngine::get().mixer().getFloat("Volume").value_or(99.0f); }
    std::vector<eng::AudioEngine::VoiceInfo> voices() { return eng::AudioEngine::get().voices(); }
};

TEST_F(SoundFixture, MasterVolumeFollowsTheStoredSoundSetting) {
    struct Case {
        std::optional<int> stored;
        float db;
    };
    // Never stored counts as on: a fresh install is not silent. Only a stored 1 is on otherwise.
    const Case cases[] = {{std::nullopt, 0.0f}, {1, 0.0f}, {0, -80.0f}, {7, -80.0f}, {-1, -80.0f}};
    for (const Case& c : cases) {
        boot(c.stored);
        // Opened after the boot, so the count covers what the first step logs.
        eng::LogCapture log;
        t->step();
        EXPECT_FLOAT_EQ(volumeDb(), c.db) << (c.stored ? std::to_string(*c.stored) : "missing");
        // 7 and -1 are odd and log one line each; a missing value, 0 and 1 log none.
        const bool odd = c.stored && *c.stored != 0 && *c.stored != 1;
        EXPECT_EQ(log.count("neither 0 (off) nor 1 (on)"), odd ? 1 : 0);
    }
    // The last case left -1 stored and the master at -80 dB. True brings the sound back to 0 dB
    // and false mutes it, the reverse of what the name suggests.
    sfx->RestrictSounds(true);
    EXPECT_FLOAT_EQ(volumeDb(), 0.0f);
    sfx->RestrictSounds(false);
    EXPECT_FLOAT_EQ(volumeDb(), -80.0f);
}

TEST_F(SoundFixture, EverySourcePlaysThroughTheEffectsGroup) {
    boot(std::nullopt, {entry("a", "a", 0.5f), entry("b", "b", 0.5f)});
    t->step();
    sfx->Play("a");
    sfx->PlayOneShot("b");
    sfx->PlayOneShot("b");  // one-shots overlap
    auto v = voices();
    // One voice from Play and two from the one-shots; the second one-shot does not cut off the
    // first.
    ASSERT_EQ(v.size(), 3u);
    for (auto& voice : v)
        EXPECT_EQ(voice.group, "Master/Effects") << voice.clip;
    EXPECT_EQ(sfx->soundsArray[1].Source->voiceCount(), 2);
}

TEST_F(SoundFixture, PlayWithADurationHoldsThenFadesOverASecondAndRestoresTheVolume) {
    t->step();
    eng::AudioSource& source = *sfx->soundsArray[0].Source;
    // Held at 0.8 for 2 s, then down to 0 over one second: at 2.5 s the volume is 0.8 * 0.5 = 0.4.
    // The tolerance of 0.03 is about two frames of that slope.
    sfx->Play("tone", 2.0f);
    t->run(1.9);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 0.8f);
    t->run(0.6);  // 2.5 s after the call: halfway down
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.volume(), 0.4f, 0.03f);
    t->run(0.6);  // 3.1 s: stopped, back at its own volume for the next play
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 0.8f);
}

TEST_F(SoundFixture, TheFirstEntryOfANameIsTheOnePlayed) {
    // Same name, different clips: the clip name of the voice tells which entry was played.
    boot(std::nullopt, {entry("dup", "first", 0.5f), entry("dup", "second", 0.5f)});
    t->step();
    sfx->Play("dup");
    auto v = voices();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].clip, "first");
}

TEST_F(SoundFixture, AnUnknownNameOrIndexPlaysNothingAndIsLoggedOnce) {
    t->step();
    eng::LogCapture log;
    // Three calls by two routes, plain and timed play and the one-shot, still give a single line
    // for this name.
    sfx->Play("nope");
    sfx->Play("nope", 1.0f);
    sfx->PlayOneShot("nope");
    sfx->Play("Tone");  // names are case-sensitive
    eng::AudioSource* source = sfx->soundsArray[0].Source.get();
    // The table has one entry, so 1 is the first index past its end. Each bad index is reported
    // once, so 1 and -1 give a line each.
    sfx->PlayOneShot(source, 1);
    sfx->PlayOneShot(source, 1);
    sfx->PlayOneShot(source, -1);
    // Longer than the 1 s hold and 1 s fade asked for above, so a voice started late by the timed
    // play would have had time to show up.
    t->run(3.0);
    EXPECT_TRUE(voices().empty());
    EXPECT_EQ(log.count("no sound called 'nope'"), 1);
    EXPECT_EQ(log.count("no sound called 'Tone'"), 1);
    EXPECT_EQ(log.count("sound index 1 is outside"), 1);
    EXPECT_EQ(log.count("sound index -1 is outside"), 1);
    sfx->PlayOneShot(source, 0);  // an index inside the table plays on the given source
    EXPECT_EQ(source->voiceCount(), 1);
}

TEST_F(SoundFixture, ControllerWithoutAMixerStaysIdleWithOneLine) {
    eng::LogCapture log;
    // No batch here: the controller wakes inside addComponent, before a mixer could be assigned,
    // so its line is already in the log on return.
    eng::GameObject* go = eng::GameObject::create("Bare");
    auto* mixer = go->addComponent<game::MixerController>();
    EXPECT_EQ(log.count("has no masterMixer"), 1);
    mixer->RestrictMaster(false);
    mixer->SetMixer(game::MixerController::SoundType::ambient, sfx->soundsArray[0].Source.get());
    // The fixture's own mixer is still at 0 dB; had the call reached it, it would read -80. The
    // single line in the log shows that neither call adds a message.
    EXPECT_FLOAT_EQ(volumeDb(), 0.0f);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SoundFixture, AmbientTypeRoutesToTheAmbientGroupAndAnUnknownTypeDoesNothing) {
    t->step();
    auto* mixer = sfx->mixerController.get();
    eng::AudioSource* source = sfx->soundsArray[0].Source.get();
    mixer->SetMixer(game::MixerController::SoundType::ambient, source);
    EXPECT_EQ(source->outputAudioMixerGroup()->path(), "Master/Ambient");
    // The source starts from the ambient group, so this also shows that an unknown type does not
    // clear the routing set before.
    mixer->SetMixer(static_cast<game::MixerController::SoundType>(5), source);
    EXPECT_EQ(source->outputAudioMixerGroup()->path(), "Master/Ambient");
}

}  // namespace
