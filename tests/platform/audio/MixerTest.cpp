// Mixer groups, decibels and exposed parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Decibels.h"
#include "platform/base/Log.h"

using namespace eng;

namespace {

// The gain is 10^(dB/20), so -20 dB gives 0.1. At -80 dB that formula would give 0.0001, but the
// conversion cuts to exactly 0 there, and the tolerance is tight enough to tell the two apart.
TEST(Decibels, GainConversions) {
    struct Case {
        float db, gain;
    };
    const Case cases[] = {{0.0f, 1.0f},      {-6.0f, 0.501187f}, {-20.0f, 0.1f},
                          {6.0f, 1.995262f}, {-80.0f, 0.0f},     {-120.0f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(audio::dbToGain(c.db), c.gain, 1e-5f) << c.db;
    EXPECT_NEAR(audio::gainToDb(0.5f), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(audio::gainToDb(1.0f), 0.0f);
    // The logarithm of 0 has no finite value, so silence maps to the floor of -80 dB.
    EXPECT_FLOAT_EQ(audio::gainToDb(0.0f), -80.0f);
}

std::vector<std::string> paths(const std::vector<AudioMixerGroup*>& groups) {
    std::vector<std::string> out;
    for (auto* g : groups)
        out.push_back(g->path());
    return out;
}

TEST(AudioMixer, MatchingGroupsComeInTreeOrderMasterFirst) {
    AudioMixer m;
    AudioMixerGroup& effects = m.addGroup("Effects");
    m.addGroup("Ambient");
    m.addGroup("Hits", &effects);
    // The order is depth first: Hits was added last but comes right after its parent Effects,
    // ahead of Ambient.
    EXPECT_EQ(
        paths(m.findMatchingGroups("Master")),
        (std::vector<std::string>{"Master", "Master/Effects", "Master/Effects/Hits", "Master/Ambient"}));
    EXPECT_EQ(paths(m.findMatchingGroups("Master/Ambient")), (std::vector<std::string>{"Master/Ambient"}));
    EXPECT_TRUE(m.findMatchingGroups("Music").empty());
    // A bare group name and its full path lead to the same group object.
    EXPECT_EQ(m.findGroup("Hits"), m.findGroup("Master/Effects/Hits"));
    EXPECT_EQ(&m.addGroup("Effects"), &effects);  // same name, same parent: the same group
}

TEST(AudioMixer, GroupGainsMultiplyDownTheTree) {
    AudioMixer m;
    AudioMixerGroup& fx = m.addGroup("Effects");
    m.master().setVolumeDb(-6.0206f);
    fx.setVolumeDb(-6.0206f);
    // Both faders are at about half gain, and a group's effective gain includes its parent's: 0.5
    // x 0.5 = 0.25.
    EXPECT_NEAR(fx.effectiveGain(), 0.25f, 1e-4f);
    fx.setMuted(true);
    EXPECT_FLOAT_EQ(fx.effectiveGain(), 0.0f);
    fx.setMuted(false);
    fx.setVolumeDb(-200.0f);  // clamped to silence
    EXPECT_FLOAT_EQ(fx.volumeDb(), -80.0f);
    EXPECT_FLOAT_EQ(fx.effectiveGain(), 0.0f);
}

TEST(AudioMixer, ExposedVolumeIsSetAndReadByName) {
    AudioMixer m;
    m.exposeVolume("Volume", m.master());
    EXPECT_TRUE(m.setFloat("Volume", -80.0f));
    EXPECT_EQ(m.getFloat("Volume"), -80.0f);
    EXPECT_FLOAT_EQ(m.master().gain(), 0.0f);
    float v = 1.0f;
    EXPECT_TRUE(m.getFloat("Volume", v));
    EXPECT_FLOAT_EQ(v, -80.0f);
    EXPECT_TRUE(m.clearFloat("Volume"));
    // Clearing puts the exposed volume back to 0 dB, which is full gain and not silence.
    EXPECT_EQ(m.getFloat("Volume"), 0.0f);

    LogCapture log;
    EXPECT_FALSE(m.setFloat("Volum", 0.0f));
    EXPECT_TRUE(log.contains("no exposed parameter 'Volum'"));
    // An empty result keeps an unknown name apart from a parameter whose value happens to be 0.
    EXPECT_EQ(m.getFloat("Volum"), std::nullopt);
}

}  // namespace
