// Voices: what plays, where it is, how it is routed, and the samples the mixer writes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Decibels.h"
#include "platform/audio/Synth.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// A clip of `seconds` of a constant level: easy to predict after mixing.
AudioClipPtr flatClip(const char* name, float seconds, float level = 0.5f) {
    return synth::makeClip(name, synth::Buffer(synth::framesFor(seconds), level));
}

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override { t.start(); }
    AudioSource* makeSource(AudioClipPtr clip) {
        auto* s = GameObject::create("speaker")->addComponent<AudioSource>();
        s->setClip(std::move(clip));
        return s;
    }
    AudioEngine& audio() { return AudioEngine::get(); }
    test::TestEngine t{false};
};

TEST_F(AudioFixture, PlayAdvancesWithTheFrameAndEndsOrLoops) {
    AudioSource* s = makeSource(flatClip("half", 0.5f));
    s->play();
    EXPECT_TRUE(s->isPlaying());
    t.step(15);
    EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
    t.step(20);  // past the end of a one-time clip
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);

    s->setLoop(true);
    s->play();
    t.step(36);  // 0.6 s into a 0.5 s loop
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 0u);
}

TEST_F(AudioFixture, PitchSpeedsPlaybackAndTimeScaleDoesNot) {
    AudioSource* s = makeSource(flatClip("long", 2.0f));
    s->setPitch(2.0f);
    s->play();
    Time::setTimeScale(0.25f);  // sounds follow real time
    t.step(30);
    EXPECT_NEAR(s->time(), 1.0f, 1e-4f);
    Time::setTimeScale(1.0f);
}

TEST_F(AudioFixture, OneShotsOverlapAndFollowTheSourceVolume) {
    AudioSource* s = makeSource(flatClip("music", 1.0f));
    AudioClipPtr ding = flatClip("ding", 0.1f);
    s->setVolume(0.8f);
    s->play();
    s->playOneShot(ding, 0.5f);
    t.step(2);
    s->playOneShot(ding);
    EXPECT_EQ(s->voiceCount(), 3);
    auto voices = audio().voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_EQ(voices[1].clip, "ding");
    EXPECT_TRUE(voices[1].oneShot);
    EXPECT_NEAR(voices[1].volume, 0.4f, 1e-6f);
    EXPECT_GT(voices[1].time, voices[2].time);  // the first ding started earlier
    s->setVolume(0.5f);                         // a fade reaches the one-shots too
    EXPECT_NEAR(audio().voices()[1].volume, 0.25f, 1e-6f);
    t.step(12);  // both dings over, the main voice goes on
    EXPECT_EQ(s->voiceCount(), 1);
    EXPECT_TRUE(s->isPlaying());
    s->playOneShot(ding);
    s->stop();  // ends the one-shot too
    EXPECT_EQ(s->voiceCount(), 0);
}

TEST_F(AudioFixture, SourceRoutedToAGroupTakesItsGain) {
    AudioMixer& m = audio().mixer();
    m.addGroup("Effects");
    m.addGroup("Ambient");
    m.exposeVolume("Volume", m.master());
    AudioSource* s = makeSource(flatClip("hit", 1.0f));
    s->setOutputAudioMixerGroup(m.findMatchingGroups("Master")[1]);
    s->setVolume(0.5f);
    s->play();
    m.findGroup("Effects")->setVolumeDb(-6.0206f);
    auto v = audio().voices().at(0);
    EXPECT_EQ(v.group, "Master/Effects");
    EXPECT_NEAR(v.gain, 0.25f, 1e-4f);
    m.setFloat("Volume", -80.0f);
    EXPECT_FLOAT_EQ(audio().voices().at(0).gain, 0.0f);
    // Still playing while silenced, as a mixer fader would leave it.
    EXPECT_TRUE(s->isPlaying());
    // A source with no group goes through the master.
    m.setFloat("Volume", 0.0f);
    s->setOutputAudioMixerGroup(nullptr);
    EXPECT_EQ(audio().voices().at(0).group, "Master");
    EXPECT_NEAR(audio().voices().at(0).gain, 0.5f, 1e-6f);
}

TEST_F(AudioFixture, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    AudioSource* s = makeSource(nullptr);
    // Clip and flag are set after the component was added, as a sound table does.
    s->setClip(flatClip("ambient", 1.0f));
    s->setLoop(true);
    s->setPlayOnAwake(true);
    EXPECT_FALSE(s->isPlaying());
    t.step();
    EXPECT_TRUE(s->isPlaying());
    s->gameObject().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject().setActive(true);
    t.step();
    EXPECT_TRUE(s->isPlaying());

    AudioSource* quiet = makeSource(flatClip("nope", 1.0f));
    t.step();
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioFixture, DestroyedSourceStopsItsVoices) {
    AudioSource* s = makeSource(flatClip("x", 1.0f));
    s->play();
    s->playOneShot(flatClip("y", 1.0f));
    destroy(&s->gameObject());
    t.step();
    EXPECT_EQ(audio().voiceCount(), 0u);
}

TEST_F(AudioFixture, ARecipeClipPlaysItsLengthUnmadeUntilADevicePlaysIt) {
    int made = 0;
    auto recipe = [&made] {
        ++made;
        return synth::Buffer(synth::framesFor(0.5f), 0.5f);
    };
    AudioClipPtr clip = synth::recipeClip("later", 0.5f, recipe);
    EXPECT_NEAR(clip->length(), 0.5, 1e-9);
    AudioSource* s = makeSource(clip);
    s->play();
    t.step(10);  // headless: the voice runs on, nothing is made
    EXPECT_TRUE(audio().isClipPlaying("later"));
    EXPECT_FALSE(clip->hasSamples());
    EXPECT_EQ(made, 0);
    audio().attachDevice(48000);  // what plays now is made before the device hears it
    EXPECT_TRUE(clip->hasSamples());
    AudioSource* other = makeSource(synth::recipeClip("second", 0.5f, recipe));
    other->play();
    EXPECT_EQ(made, 2);
    std::array<float, 4> out{};
    audio().mix(out.data(), 2);
    EXPECT_GT(out[0], 0.0f);
    // A recipe that makes another length than it announced is fitted to the announced one.
    AudioClipPtr odd = synth::recipeClip("odd", 0.01f, [] { return synth::Buffer(3, 0.25f); });
    EXPECT_EQ(odd->samples().size(), synth::framesFor(0.01f));
    EXPECT_EQ(odd->samples()[2], 0.25f);
    EXPECT_EQ(odd->samples()[3], 0.0f);
}

TEST_F(AudioFixture, MixingAKnownClipWritesTheExpectedSamples) {
    AudioEngine& a = audio();
    a.attachDevice(48000);
    const synth::Buffer ramp = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    AudioSource* s = makeSource(synth::makeClip("ramp", ramp));
    s->setVolume(0.5f);
    a.mixer().master().setVolumeDb(-6.0206f);  // x 0.5
    s->play();
    std::array<float, 16> out{};  // 8 stereo frames: the clip ends after 6
    a.mix(out.data(), 8);
    for (int i = 0; i < 8; ++i) {
        const float want = i < 6 ? ramp[static_cast<std::size_t>(i)] * 0.25f : 0.0f;
        EXPECT_NEAR(out[2 * i], want, 1e-5f) << i;
        EXPECT_NEAR(out[2 * i + 1], want, 1e-5f) << i;
    }
    EXPECT_FALSE(s->isPlaying());  // the device clock moved it to its end
    a.mixer().master().setVolumeDb(0.0f);

    // Half pitch: every other output sample is interpolated half way.
    s->setVolume(1.0f);
    s->setPitch(0.5f);
    s->play();
    a.mix(out.data(), 4);
    const float want[] = {0.0f, 0.05f, 0.1f, 0.15f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(out[2 * i], want[i], 1e-5f) << i;
    s->stop();

    // Stereo clips keep their channels apart.
    s->setPitch(1.0f);
    s->setClip(synth::makeStereoClip("lr", {0.3f, 0.3f}, {-0.2f, -0.2f}));
    s->play();
    a.mix(out.data(), 2);
    EXPECT_NEAR(out[0], 0.3f, 1e-6f);
    EXPECT_NEAR(out[1], -0.2f, 1e-6f);
}

TEST_F(AudioFixture, LoudSumsAreBentBelowFullScale) {
    AudioEngine& a = audio();
    a.attachDevice();
    for (int i = 0; i < 6; ++i)
        makeSource(flatClip("loud", 0.01f, 0.9f))->play();  // sums to 5.4
    makeSource(nullptr);
    std::array<float, 8> out{};
    a.mix(out.data(), 4);
    for (float v : out) {
        EXPECT_LE(v, 1.0f);
        EXPECT_GT(v, 0.95f);
    }
}

TEST_F(AudioFixture, VolumeChangesGlideAcrossOneBuffer) {
    AudioEngine& a = audio();
    a.attachDevice();
    AudioSource* s = makeSource(flatClip("pad", 1.0f, 0.5f));
    s->play();
    std::array<float, 8> out{};
    a.mix(out.data(), 4);
    EXPECT_NEAR(out[6], 0.5f, 1e-6f);
    s->setVolume(0.0f);
    a.mix(out.data(), 4);  // 0.5 -> 0 over four frames
    const float want[] = {0.375f, 0.25f, 0.125f, 0.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(out[2 * i], want[i], 1e-6f) << i;
}

TEST_F(AudioFixture, MixOnAnotherThreadWhileTheGamePlaysAndStops) {
    AudioEngine& a = audio();
    a.attachDevice();
    AudioClipPtr clip = flatClip("tick", 0.01f, 0.1f);
    AudioSource* s = makeSource(clip);
    std::thread device([&a] {
        std::vector<float> buf(2 * 256);
        for (int i = 0; i < 400; ++i)
            a.mix(buf.data(), 256);
    });
    for (int i = 0; i < 400; ++i) {
        s->playOneShot(clip);
        if (i % 3 == 0) s->stop();
        s->setVolume(static_cast<float>(i % 10) / 10.0f);
    }
    device.join();
    EXPECT_LE(a.voiceCount(), a.maxVoices());
}

TEST_F(AudioFixture, ShutdownClosesTheDeviceBeforeTheMixerGoes) {
    int closed = 0;
    audio().attachDevice(44100, [&] { ++closed; });
    EXPECT_TRUE(audio().hasDevice());
    t.shutdown();
    EXPECT_EQ(closed, 1);
}

TEST_F(AudioFixture, VoiceLimitEndsTheOldestOneShot) {
    AudioEngine& a = audio();
    a.setMaxVoices(3);
    AudioSource* s = makeSource(flatClip("bed", 1.0f));
    s->play();
    s->playOneShot(flatClip("a", 1.0f));
    s->playOneShot(flatClip("b", 1.0f));
    s->playOneShot(flatClip("c", 1.0f));
    auto v = a.voices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].clip, "bed");
    EXPECT_EQ(v[1].clip, "b");
    EXPECT_EQ(v[2].clip, "c");
}

}  // namespace
