#pragma once
// One bus of the audio mixer: a name, an optional parent bus and a volume in decibels.
#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, const AudioMixerGroup* parent);
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const { return name_; }
    const AudioMixerGroup* Parent() const { return parent_; }
    // The mixer holding this bus, so that whoever is handed a group can reach its exposed parameters.
    AudioMixer& Mixer() const { return *mixer_; }

    // This bus's own volume; the mixer's exposed parameters write it.
    float VolumeDecibels() const { return volumeDb_; }
    void SetVolumeDecibels(float decibels) { volumeDb_ = decibels; }

    // Linear gain of this bus times that of every bus above it.
    float Gain() const;
    // True when this bus is `other` or feeds into it.
    bool RoutesThrough(const AudioMixerGroup& other) const;

private:
    AudioMixer* mixer_;
    std::string name_;
    const AudioMixerGroup* parent_;
    float volumeDb_ = 0.0f;
};

}  // namespace engine
