#pragma once
// The mixer: a tree of buses (groups) whose volumes are exposed as named parameters in decibels.
//
// The default layout is the game's: "Master" with "Music" and "Effects" under it, exposed as
// "MasterVolume", "MusicVolume" and "EffectsVolume". A bus's gain is 10^(dB/20) times the gain of the
// buses above it; -80 dB or less is silence (gain exactly 0). Values are kept within -80..+20 dB.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer {
public:
    static constexpr float kSilenceDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    // Builds the default layout (Master, Music, Effects and their three parameters).
    AudioMixer();
    // Sources still routed to this mixer's groups are detached and keep only their own volume.
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Adds a bus under `parent` (nullptr for a root). A name already in use is refused with an error and the
    // existing bus is returned.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent);
    // Exposes the volume of `group` under a parameter name, for settings screens.
    void ExposeVolume(std::string parameter, AudioMixerGroup& group);

    AudioMixerGroup* FindGroup(std::string_view name);
    const AudioMixerGroup* FindGroup(std::string_view name) const;
    AudioMixerGroup& Master() { return *master_; }
    AudioMixerGroup& Music() { return *music_; }
    AudioMixerGroup& Effects() { return *effects_; }

    // Sets an exposed parameter in decibels, clamped to -80..+20, and applies it at once to every source routed
    // through the bus. Unknown names and non-finite values are refused (false, with a warning).
    bool SetFloat(std::string_view parameter, float decibels);
    // Reads an exposed parameter; false for an unknown name (then `decibels` is left alone). `decibels` may be
    // null to ask only whether the parameter exists.
    bool GetFloat(std::string_view parameter, float* decibels) const;
    std::vector<std::string> ParameterNames() const;

    // 10^(dB/20); -80 dB or below gives exactly 0.
    static float DecibelsToGain(float decibels);
    // The inverse, for sliders that work in linear volume: 20 log10(gain), clamped to -80..+20; gain 0 gives -80.
    static float GainToDecibels(float gain);

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    const Parameter* FindParameter(std::string_view name) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
    AudioMixerGroup* master_ = nullptr;
    AudioMixerGroup* music_ = nullptr;
    AudioMixerGroup* effects_ = nullptr;
};

}  // namespace engine
