/*
 * Keeps a tree of volume groups and a table of named parameters that point at them. Groups are
 * owned by one flat list whose first entry is the master, while each group's children are plain
 * pointers into it. Lookups flatten the tree with collect() and then compare paths or names.
 * Setting a parameter writes straight to its group's volume, so two parameters bound to one group
 * share a value.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/base/Log.h"

namespace eng {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // The group constructor is private to its friend AudioMixer, so make_unique could not call it.
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr)));
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup& AudioMixer::addGroup(std::string name, AudioMixerGroup* parent) {
    if (parent && &parent->mixer() != this) {
        Log::error("mixer '{}': group '{}' cannot hang under '{}' of mixer '{}'; using Master", name_, name,
                   parent->path(), parent->mixer().name());
        parent = nullptr;
    }
    if (!parent) parent = &master();
    // Only direct children are compared, so the same name may appear under different parents.
    for (AudioMixerGroup* c : parent->children_)
        if (c->name() == name) return *c;
    // Each group has its own heap allocation, so pointers already handed out stay valid when this
    // vector grows.
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name), parent)));
    AudioMixerGroup* g = groups_.back().get();
    parent->children_.push_back(g);
    return *g;
}

void AudioMixer::collect(AudioMixerGroup* g, std::vector<AudioMixerGroup*>& out) const {
    out.push_back(g);
    for (AudioMixerGroup* c : g->children_)
        collect(c, out);
}

std::vector<AudioMixerGroup*> AudioMixer::groups() const {
    std::vector<AudioMixerGroup*> out;
    collect(groups_.front().get(), out);
    return out;
}

AudioMixerGroup* AudioMixer::findGroup(std::string_view pathOrName) const {
    // Paths are tried across the whole tree before names, so an exact path beats an earlier group
    // that merely has that name.
    const auto all = groups();
    for (AudioMixerGroup* g : all)
        if (g->path() == pathOrName) return g;
    for (AudioMixerGroup* g : all)
        if (g->name() == pathOrName) return g;
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::findMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    // This is a plain text prefix, not a whole path step: "Master/Eff" also finds
    // "Master/Effects".
    for (AudioMixerGroup* g : groups())
        if (std::string_view(g->path()).starts_with(subPath)) out.push_back(g);
    return out;
}

void AudioMixer::exposeVolume(std::string parameter, AudioMixerGroup& group) {
    if (&group.mixer() != this) {
        Log::error("mixer '{}': cannot expose '{}' on a group of mixer '{}'", name_, parameter,
                   group.mixer().name());
        return;
    }
    for (Parameter& p : parameters_) {
        if (p.name == parameter) {
            p.group = &group;
            // Rebinding also takes a new default from the group's present volume, which is what
            // clearFloat() will restore.
            p.defaultValue = group.volumeDb();
            return;
        }
    }
    parameters_.push_back({std::move(parameter), &group, group.volumeDb()});
}

const AudioMixer::Parameter* AudioMixer::parameter(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::hasParameter(std::string_view name) const {
    return parameter(name) != nullptr;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (const Parameter& p : parameters_)
        out.push_back(p.name);
    return out;
}

bool AudioMixer::setFloat(std::string_view name, float value) {
    const Parameter* p = parameter(name);
    if (!p) {
        Log::warn("mixer '{}' has no exposed parameter '{}'", name_, name);
        return false;
    }
    p->group->setVolumeDb(value);
    return true;
}

std::optional<float> AudioMixer::getFloat(std::string_view name) const {
    const Parameter* p = parameter(name);
    if (!p) return std::nullopt;
    return p->group->volumeDb();
}

bool AudioMixer::getFloat(std::string_view name, float& out) const {
    auto v = getFloat(name);
    // When the parameter is unknown, out keeps the caller's value.
    if (v) out = *v;
    return v.has_value();
}

bool AudioMixer::clearFloat(std::string_view name) {
    const Parameter* p = parameter(name);
    if (!p) return false;
    p->group->setVolumeDb(p->defaultValue);
    return true;
}

}  // namespace eng
