#pragma once
// AudioMixer: a tree of groups under one root named "Master", plus exposed parameters: names
// bound to a group's volume in dB, which game code sets and reads by name (setFloat("Volume",
// -80) silences everything routed through the bound group).
//
// Groups are found by path: findMatchingGroups("Master") returns every group whose path
// starts with the text, in tree order (a parent before its children, children in the order
// they were added), so for Master { Effects, Ambient } it is Master, Effects, Ambient.
//
// Structure (groups, parameters) is built on the main thread, normally at start-up; only the
// groups' volumes are read by the audio thread (see AudioMixerGroup).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"

namespace eng {

class AudioMixer {
public:
    explicit AudioMixer(std::string name = "Mixer");
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }
    AudioMixerGroup& master() { return *groups_.front(); }
    const AudioMixerGroup& master() const { return *groups_.front(); }

    // A new group under parent (the master when null). A parent of another mixer is refused
    // with a log line (the master is used); a name already used under the same parent gives
    // back that group.
    AudioMixerGroup& addGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // Exact path ("Master/Effects") or, failing that, the first group in tree order with
    // that name; null when none.
    AudioMixerGroup* findGroup(std::string_view pathOrName) const;
    std::vector<AudioMixerGroup*> findMatchingGroups(std::string_view subPath) const;
    // Every group in tree order.
    std::vector<AudioMixerGroup*> groups() const;

    // Binds `parameter` to the group's volume (dB). Rebinding a name moves it.
    void exposeVolume(std::string parameter, AudioMixerGroup& group);
    bool hasParameter(std::string_view parameter) const;
    std::vector<std::string> exposedParameters() const;
    // False (with a log line) when no parameter has that name.
    bool setFloat(std::string_view parameter, float value);
    std::optional<float> getFloat(std::string_view parameter) const;
    bool getFloat(std::string_view parameter, float& out) const;
    // Back to the value the parameter had when it was exposed.
    bool clearFloat(std::string_view parameter);

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
        float defaultValue;
    };
    const Parameter* parameter(std::string_view name) const;
    void collect(AudioMixerGroup* g, std::vector<AudioMixerGroup*>& out) const;

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // creation order; [0] is the master
    std::vector<Parameter> parameters_;
};

}  // namespace eng
