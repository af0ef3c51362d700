/*
 * Keeps bus volumes in decibels and turns them into linear gain. The constructor builds the
 * default tree and binds a parameter name to each of its buses; SetFloat() finds the parameter,
 * writes the clamped value into its bus and has AudioSource recompute the gain of the sources
 * routed through it. Buses are owned through unique_ptr, so the plain pointers held by parameters,
 * child buses and sources stay valid while groups_ grows.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

AudioMixer::AudioMixer() {
    master_ = &AddGroup("Master", nullptr);
    music_ = &AddGroup("Music", master_);
    effects_ = &AddGroup("Effects", master_);
    ExposeVolume("MasterVolume", *master_);
    ExposeVolume("MusicVolume", *music_);
    ExposeVolume("EffectsVolume", *effects_);
}

// Runs while groups_ still exists, which the detaching needs: it asks each source's group for its
// mixer.
AudioMixer::~AudioMixer() { AudioSource::DetachFromMixer(*this); }

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (AudioMixerGroup* existing = FindGroup(name)) {
        Log::Error("Audio mixer: a group named \"" + name + "\" already exists");
        return *existing;
    }
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), parent));
    return *groups_.back();
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    // A name already exposed is pointed at the new group, so names stay unique; the earlier group
    // keeps its volume.
    for (Parameter& p : parameters_)
        if (p.name == parameter) {
            p.group = &group;
            return;
        }
    parameters_.push_back({std::move(parameter), &group});
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    for (auto& g : groups_)
        if (g->Name() == name) return g.get();
    return nullptr;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->Name() == name) return g.get();
    return nullptr;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const Parameter* p = FindParameter(parameter);
    if (p == nullptr) {
        Log::Warning("Audio mixer: no exposed parameter named \"" + std::string(parameter) + "\"");
        return false;
    }
    // Infinities are refused as well, not clamped; a NaN would pass through std::clamp into the
    // stored volume.
    if (!std::isfinite(decibels)) {
        Log::Warning("Audio mixer: parameter \"" + std::string(parameter) + "\" refused a value that is not a number");
        return false;
    }
    p->group->SetVolumeDecibels(std::clamp(decibels, kSilenceDecibels, kMaxDecibels));
    // Comes after the write, because gains are computed from the stored volumes.
    AudioSource::RefreshGains(*p->group);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float* decibels) const {
    const Parameter* p = FindParameter(parameter);
    if (p == nullptr) return false;
    if (decibels != nullptr) *decibels = p->group->VolumeDecibels();
    return true;
}

std::vector<std::string> AudioMixer::ParameterNames() const {
    std::vector<std::string> names;
    for (const Parameter& p : parameters_) names.push_back(p.name);
    return names;
}

// 0 dB gives 1, -20 dB gives 0.1, and 40 dB is capped at 20 and gives 10.
float AudioMixer::DecibelsToGain(float decibels) {
    if (!(decibels > kSilenceDecibels)) return 0.0f;  // also NaN
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    // The negated test also sends NaN and negative gains to silence before log10 sees them.
    if (!(gain > 0.0f)) return kSilenceDecibels;
    // Gain 0.5 gives about -6 dB; 0.00001 would be -100 dB and is raised to -80.
    return std::clamp(20.0f * std::log10(gain), kSilenceDecibels, kMaxDecibels);
}

}  // namespace engine
